/*
 * Fills one card from a character and reports its choice to the menu. The menu sets
 * characterSelectMenu and index on each clone before calling Init; OnSelect then hands that index
 * back, so the card itself keeps no record of its character.
 */
#include "levelselect/CharacterSelectOption.h"

#include "data/Character.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Template.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/RectTransform.h"
#include "foundation/LocalizableBase.h"
#include "levelselect/CharacterSelectMenu.h"
#include "ui/MenuText.h"
#include "ui/ToggleAnimatorButton.h"

namespace Tamsel {

void CharacterSelectOption::Init(const Character* character) {
    // A null character leaves the card as it was.
    if (!character) return;
    // The old picture goes first, so Init can be repeated on a card without stacking pictures.
    // Clearing the reference matters when the new character has no template: nothing then points
    // at the destroyed picture.
    if (characterImageObject) engine::Object::Destroy(characterImageObject.get());
    characterImageObject = nullptr;
    if (character->characterResultTemplate && characterImageParent)
        characterImageObject =
            engine::Instantiate(*character->characterResultTemplate, &characterImageParent->gameObject());
    MenuText::ShowKey(characterName.get(), character->characterNameKey);
    MenuText::ShowKey(characterText.get(), character->characterDescriptionKey);
    MenuText::ShowKey(characterEffect0.get(), character->characterEffectKey0);
    MenuText::ShowKey(characterEffect1.get(), character->characterEffectKey1);
}

void CharacterSelectOption::OnSelect() {
    // Without a menu the choice is dropped.
    if (CharacterSelectMenu* menu = characterSelectMenu.get()) menu->OnApplyCharacter(index);
}

engine::RectTransform* CharacterSelectOption::rectTransform() const {
    return gameObject().GetComponent<engine::RectTransform>();
}

ENGINE_REGISTER(CharacterSelectOption, engine::Behaviour) {
    type.Field("characterImageParent", &CharacterSelectOption::characterImageParent);
    type.Field("characterName", &CharacterSelectOption::characterName);
    type.Field("characterText", &CharacterSelectOption::characterText);
    type.Field("characterEffect0", &CharacterSelectOption::characterEffect0);
    type.Field("characterEffect1", &CharacterSelectOption::characterEffect1);
    type.Field("toggle", &CharacterSelectOption::toggle);
    type.Field("index", &CharacterSelectOption::index);
    type.Method("OnSelect", &CharacterSelectOption::OnSelect);
}

}  // namespace Tamsel

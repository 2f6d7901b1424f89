#pragma once
// One card of the character menu: the character's picture (made from its result template),
// name, description and two effect lines, and the toggle that chooses it.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class RectTransform;
class SceneObject;
}  // namespace engine

namespace Tamsel {

class Character;
class CharacterSelectMenu;
class LocalizableBase;
class ToggleAnimatorButton;

class CharacterSelectOption : public engine::Behaviour {
public:
    engine::Ref<engine::RectTransform> characterImageParent;
    engine::Ref<LocalizableBase> characterName;
    engine::Ref<LocalizableBase> characterText;
    engine::Ref<LocalizableBase> characterEffect0;
    engine::Ref<LocalizableBase> characterEffect1;
    engine::Ref<ToggleAnimatorButton> toggle;
    engine::Ref<CharacterSelectMenu> characterSelectMenu;
    int index = 0;
    engine::Ref<engine::SceneObject> characterImageObject;

    void Init(const Character* character);
    // The toggle's choice.
    void OnSelect();
    engine::RectTransform* rectTransform() const;
};

}  // namespace Tamsel

/*
 * Shows a character on a panel that is already in the scene: both texts are resolved by
 * AnnouncementText when it is shown, and the picture is set directly on the image.
 */
#include "ui/GetCharacterMenu.h"

#include "data/Character.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/Image.h"
#include "foundation/LocalizableBase.h"
#include "foundation/Utility.h"
#include "ui/AnnouncementText.h"

namespace Tamsel {

void GetCharacterMenu::Awake() {
    main = Utility::EnsureInstance(main, this);
}

void GetCharacterMenu::ShowCharacter(const std::shared_ptr<Character>& character) {
    SetIsOpen(true);
    // By now the panel is open; without a character its texts and picture simply stay as they
    // were.
    if (!character) return;
    // Name, description and picture are filled independently, so a panel may leave out any of
    // them.
    if (LocalizableBase* t = characterName.get())
        t->Translate(Translation(AnnouncementText(character->characterNameKey)));
    if (LocalizableBase* t = characterDescription.get())
        t->Translate(Translation(AnnouncementText(character->characterDescriptionKey)));
    if (engine::Image* image = characterImage.get()) image->sprite = character->characterImage;
}

ENGINE_REGISTER(GetCharacterMenu, SubMenuComponent) {
    type.Field("characterName", &GetCharacterMenu::characterName);
    type.Field("characterDescription", &GetCharacterMenu::characterDescription);
    type.Field("characterImage", &GetCharacterMenu::characterImage);
    type.Method("Close", &GetCharacterMenu::Close);
}

}  // namespace Tamsel

#pragma once
// An in-scene panel that announces a newly obtained character with its picture, name and
// description. GetCharacterMenu::main is the first one.

#include <memory>

#include "engine/core/Object.h"
#include "ui/SubMenuComponent.h"

namespace engine {
class Image;
}

namespace Tamsel {

class Character;
class LocalizableBase;

class GetCharacterMenu : public SubMenuComponent {
public:
    static inline engine::Ref<GetCharacterMenu> main;

    engine::Ref<LocalizableBase> characterName;
    engine::Ref<LocalizableBase> characterDescription;
    engine::Ref<engine::Image> characterImage;

    void ShowCharacter(const std::shared_ptr<Character>& character);
    void Close() { SetIsOpen(false); }

    void Awake() override;
};

}  // namespace Tamsel

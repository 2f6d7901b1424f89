#pragma once
// An in-scene panel that announces a newly obtained spice (ability) with its icon, name and
// description. GetAbilityMenu::main is the first one.

#include <memory>

#include "engine/core/Object.h"
#include "ui/SubMenuComponent.h"

namespace engine {
class Image;
}

namespace Tamsel {

class Ability;
class LocalizableBase;

class GetAbilityMenu : public SubMenuComponent {
public:
    static inline engine::Ref<GetAbilityMenu> main;

    engine::Ref<LocalizableBase> abilityTitle;
    engine::Ref<LocalizableBase> abilityDescription;
    engine::Ref<engine::Image> abilityIcon;

    void ShowAbility(const std::shared_ptr<Ability>& ability);
    void Close() { SetIsOpen(false); }

    void Awake() override;
};

}  // namespace Tamsel

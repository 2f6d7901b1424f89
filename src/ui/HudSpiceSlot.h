#pragma once
// One spice (ability) slot of the HUD: its icon shows the slot's ability, and its button
// works only while the slot holds one.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace Tamsel {

class Ability;

class HudSpiceSlot : public engine::Behaviour {
public:
    engine::Ref<engine::Image> iconImage;
    engine::Ref<engine::Button> button;
    std::shared_ptr<Ability> abilityValue;

    const std::shared_ptr<Ability>& ability() const { return abilityValue; }
    void SetAbility(std::shared_ptr<Ability> a);
};

}  // namespace Tamsel

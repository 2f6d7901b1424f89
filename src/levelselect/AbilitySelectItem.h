#pragma once
// One spice of the spice panel's grid: its icon (faded while no whole use is owned), the
// fill bar of the fragments towards the next use, the counter of complete uses on a badge,
// the glow while the spice stands in a slot and the selection frame.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
class RectTransform;
class Slider;
class TextBase;
}  // namespace engine

namespace Tamsel {

class Ability;

class AbilitySelectItem : public engine::Behaviour {
public:
    int index = 0;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Image> glow;
    engine::Ref<engine::Image> select;
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::TextBase> progressText;
    engine::Ref<engine::TextBase> requirementText;
    // Its parent object is the badge.
    engine::Ref<engine::TextBase> overflowText;

    int fragments() const { return fragments_; }
    const std::shared_ptr<Ability>& ability() const { return ability_; }

    void ApplyAbility(std::shared_ptr<Ability> ability, int fragments);
    // Bar and texts only: icon, colour and badge stay.
    void ApplyFragments(const Ability& ability, int fragments);
    void OnClick();
    engine::RectTransform* rectTransform() const;

private:
    std::shared_ptr<Ability> ability_;
    int fragments_ = 0;
};

}  // namespace Tamsel

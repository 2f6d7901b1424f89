#pragma once
// One board of the spice-bag presentation: a spice's name, icon, rank and description, its
// fragment bar with the current and required counts, the usable count and the fragments
// still to come. Optional parts may be left empty in the template.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
class Image;
class RectTransform;
class Slider;
}  // namespace engine

namespace Tamsel {

class LocalizableBase;

class ResultRewardAbilityNode : public engine::Behaviour {
public:
    engine::Ref<LocalizableBase> nameLocalizable;
    engine::Ref<LocalizableBase> gainLocalizable;  // optional
    engine::Ref<engine::Image> iconImage;
    engine::Ref<engine::Animator> iconAnimator;
    engine::Ref<engine::Slider> progressSlider;        // optional
    engine::Ref<LocalizableBase> curValueLocalizable;  // optional
    engine::Ref<LocalizableBase> maxValueLocalizable;  // optional
    engine::Ref<LocalizableBase> usableCountLocalizable;
    engine::Ref<engine::Animator> usableCountAnimator;  // optional
    engine::Ref<LocalizableBase> descriptionLocalizable;
    engine::Ref<LocalizableBase> rankLocalizable;

    // The board's UI rectangle, looked up on first use and kept.
    engine::RectTransform* rectTrans();

private:
    engine::Ref<engine::RectTransform> rectTrans_;
};

}  // namespace Tamsel

/*
 * Moves a slider by a signed step and keeps the result inside the slider's range.
 */
#include "ui/SliderIncrement.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/Slider.h"

namespace Tamsel {

void SliderIncrement::OnIncrement() {
    engine::Slider* s = slider.get();
    if (!s) return;
    // Sorted because std::clamp needs its bounds in order, and a slider may have minValue above
    // maxValue.
    const float lo = std::min(s->minValue, s->maxValue), hi = std::max(s->minValue, s->maxValue);
    const float next = std::clamp(s->value() + value, lo, hi);
    if (next != s->value()) s->SetValue(next);
}

ENGINE_REGISTER(SliderIncrement, engine::Behaviour) {
    type.Field("slider", &SliderIncrement::slider);
    type.Field("value", &SliderIncrement::value);
    type.Method("OnIncrement", &SliderIncrement::OnIncrement);
}

}  // namespace Tamsel

/*
 * Keeps a value inside its range and converts between that value, a 0..1 fraction and a touch
 * position. A touch passes through SetFromPointer, SetNormalizedValue and SetValue, which clamps,
 * stores, redraws and then notifies. UpdateVisuals goes the other way, from the stored value to
 * the anchors of the fill and handle.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float Slider::ClampValue(float v) const {
    // std::clamp needs ordered bounds, so a range given backwards, such as 10 to 0, is sorted
    // first.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::nearbyint(v);
    return v;
}

void Slider::SetValue(float v) {
    const float c = ClampValue(v);
    // Compared after clamping: setting 1.5 on a 0..1 slider already at 1 raises nothing.
    const bool changed = c != valueValue;
    valueValue = c;
    UpdateVisuals();
    // Raised last, so listeners find the new value stored and the visuals moved.
    if (changed) onValueChanged.Invoke(c);
}

void Slider::SetValueWithoutNotify(float v) {
    valueValue = ClampValue(v);
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0.0f;
    // A backwards range works too: 7 in 10 to 0 gives -3 / -10 = 0.3.
    return std::clamp((valueValue - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float v) {
    SetValue(minValue + (maxValue - minValue) * std::clamp(v, 0.0f, 1.0f));
}

void Slider::UpdateVisuals() {
    const float n = normalizedValue();
    const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    const int axis = direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
    auto set = [axis](Vector2& v, float f) { (axis == 0 ? v.x : v.y) = f; };
    if (RectTransform* fill = fillRect.get()) {
        // Both anchors are copied whole and changed on one axis, which keeps the other axis as
        // laid out. At 0.3 the fill spans 0 to 0.3, or 0.7 to 1 when reversed.
        Vector2 a0 = fill->anchorMin, a1 = fill->anchorMax;
        set(a0, reversed ? 1.0f - n : 0.0f);
        set(a1, reversed ? 1.0f : n);
        fill->anchorMin = a0;
        fill->anchorMax = a1;
    }
    if (RectTransform* handle = handleRect.get()) {
        Vector2 a0 = handle->anchorMin, a1 = handle->anchorMax;
        const float at = reversed ? 1.0f - n : n;
        set(a0, at);
        set(a1, at);
        handle->anchorMin = a0;
        handle->anchorMax = a1;
    }
}

void Slider::SetFromPointer(const PointerEventData& e) {
    const RectTransform* rt = GetComponent<RectTransform>();
    const Canvas* canvas = GetComponentInParent<Canvas>();
    if (!rt || !canvas) return;
    // Brings the touch into the slider's own space, where rect() is measured.
    const Vector3 local =
        canvas->LocalToScreen(transform()).inverse().MultiplyPoint({e.position.x, e.position.y, 0.0f});
    const Rect r = rt->rect();
    const int axis = direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
    const float size = axis == 0 ? r.width : r.height;
    if (size <= 0.0f) return;
    // With r.x at -50 and a width of 200, a local x of 10 gives 60 / 200 = 0.3, which RightToLeft
    // turns into 0.7.
    float t = axis == 0 ? (local.x - r.x) / size : (local.y - r.y) / size;
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) t = 1.0f - t;
    SetNormalizedValue(t);
}

void Slider::OnUIPointerDown(PointerEventData& e) {
    Selectable::OnUIPointerDown(e);
    if (IsInteractable()) SetFromPointer(e);
}

void Slider::OnUIDrag(PointerEventData& e) {
    if (IsInteractable()) SetFromPointer(e);
}

void Slider::OnEnable() {
    // The field is public and registered, so it can be filled without SetValue; this clamps it
    // without raising the event.
    valueValue = ClampValue(valueValue);
    UpdateVisuals();
}

ENGINE_REGISTER_ENUM(Slider::Direction,
                     {{"LeftToRight", 0}, {"RightToLeft", 1}, {"BottomToTop", 2}, {"TopToBottom", 3}});
ENGINE_REGISTER(Slider, Selectable) {
    type.Field("fillRect", &Slider::fillRect);
    type.Field("handleRect", &Slider::handleRect);
    type.Field("direction", &Slider::direction);
    type.Field("minValue", &Slider::minValue);
    type.Field("maxValue", &Slider::maxValue);
    type.Field("wholeNumbers", &Slider::wholeNumbers);
    type.Field("value", &Slider::valueValue);
    type.Field("onValueChanged", &Slider::onValueChanged);
}

}  // namespace engine

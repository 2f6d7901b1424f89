/*
 * Scrolls a content rectangle behind a viewport by changing the content's anchoredPosition. Drags
 * add the pointer's movement, converted to the viewport's units, and Clamp then holds the content
 * within the ranges, which are how far it exceeds the viewport. LateUpdate clamps again, so
 * positions set elsewhere are also brought back.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* ScrollRect::view() const {
    if (RectTransform* v = viewport.get()) return v;
    return GetComponent<RectTransform>();
}

// Zero when the content fits or either rectangle is absent, which pins the content at its start.
float ScrollRect::verticalRange() const {
    const RectTransform* c = content.get();
    const RectTransform* v = view();
    if (!c || !v) return 0.0f;
    return std::max(0.0f, c->rect().height - v->rect().height);
}

float ScrollRect::horizontalRange() const {
    const RectTransform* c = content.get();
    const RectTransform* v = view();
    if (!c || !v) return 0.0f;
    return std::max(0.0f, c->rect().width - v->rect().width);
}

// 1 is the top and 0 the bottom. Content 500 high in a view of 200 has a range of 300, so y = 75
// gives 0.75; with nothing to scroll it reports 1.
float ScrollRect::verticalNormalizedPosition() const {
    const float range = verticalRange();
    if (range <= 0.0f || !content) return 1.0f;
    return 1.0f - std::clamp(content->anchoredPosition.y / range, 0.0f, 1.0f);
}

void ScrollRect::SetVerticalNormalizedPosition(float v) {
    if (RectTransform* c = content.get())
        c->anchoredPosition.y = (1.0f - std::clamp(v, 0.0f, 1.0f)) * verticalRange();
}

// Content moves up to show what is below and left to show what is on the right, hence 0..range for
// y and -range..0 for x.
void ScrollRect::Clamp() {
    RectTransform* c = content.get();
    if (!c) return;
    c->anchoredPosition.y = std::clamp(c->anchoredPosition.y, 0.0f, verticalRange());
    c->anchoredPosition.x = std::clamp(c->anchoredPosition.x, -horizontalRange(), 0.0f);
}

// Nothing has to be remembered here, as every drag event carries its own delta.
void ScrollRect::OnUIBeginDrag(PointerEventData&) {}

void ScrollRect::OnUIDrag(PointerEventData& e) {
    RectTransform* c = content.get();
    RectTransform* v = view();
    const Canvas* canvas = GetComponentInParent<Canvas>();
    if (!c || !v || !canvas) return;
    // The touch's movement in the viewport's own units.
    const Matrix4x4 toLocal = canvas->LocalToScreen(v->transform()).inverse();
    // Both points go through the same matrix, so their difference accounts for the canvas scale
    // and any rotation of the viewport.
    const Vector3 now = toLocal.MultiplyPoint({e.position.x, e.position.y, 0.0f});
    const Vector3 before = toLocal.MultiplyPoint({e.position.x - e.delta.x, e.position.y - e.delta.y, 0.0f});
    if (vertical) c->anchoredPosition.y += now.y - before.y;
    if (horizontal) c->anchoredPosition.x += now.x - before.x;
    Clamp();
}

void ScrollRect::OnUIEndDrag(PointerEventData&) {}

void ScrollRect::LateUpdate() {
    // The content may have changed size since the last drag.
    Clamp();
}

ENGINE_REGISTER(ScrollRect, Behaviour) {
    type.Field("content", &ScrollRect::content);
    type.Field("viewport", &ScrollRect::viewport);
    type.Field("vertical", &ScrollRect::vertical);
    type.Field("horizontal", &ScrollRect::horizontal);
}

}  // namespace engine

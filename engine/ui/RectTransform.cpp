/*
 * Resolves anchors, pivot, offset and size into a rectangle relative to the pivot and a pivot
 * position in the parent's rectangle. Place holds that arithmetic for both users: rect works it
 * out on demand by climbing through the ancestors, while Layout takes the parent's rectangle from
 * the caller and also writes the local position. The offset accessors are another view of
 * anchoredPosition and sizeDelta and store nothing themselves.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

struct Placement {
    Rect rect;  // relative to the pivot
    Vector2 pivotPosition;
};

// In a parent from 0 to 400 with both anchors at 0.5, sizeDelta 100, pivot 0.5 and
// anchoredPosition 20, the anchors meet at 200, the rectangle runs from -50 to 50 and the pivot
// lands at 220.
Placement Place(const RectTransform& t, const Rect& parent) {
    const Vector2 a0(parent.x + t.anchorMin.x * parent.width, parent.y + t.anchorMin.y * parent.height);
    const Vector2 a1(parent.x + t.anchorMax.x * parent.width, parent.y + t.anchorMax.y * parent.height);
    const Vector2 size(a1.x - a0.x + t.sizeDelta.x, a1.y - a0.y + t.sizeDelta.y);
    Placement p;
    p.rect = {-t.pivot.x * size.x, -t.pivot.y * size.y, size.x, size.y};
    p.pivotPosition = {a0.x + (a1.x - a0.x) * t.pivot.x + t.anchoredPosition.x,
                       a0.y + (a1.y - a0.y) * t.pivot.y + t.anchoredPosition.y};
    return p;
}

}  // namespace

Vector2 RectTransform::offsetMin() const {
    return {anchoredPosition.x - sizeDelta.x * pivot.x, anchoredPosition.y - sizeDelta.y * pivot.y};
}

// Moves the lower-left corner and keeps the upper-right one. With sizeDelta 100, pivot 0.5 and
// position 0, going from -50 to -30 gives sizeDelta 80 and position 10, so offsetMax stays 50.
void RectTransform::SetOffsetMin(Vector2 v) {
    const Vector2 offset = v - offsetMin();
    sizeDelta = sizeDelta - offset;
    anchoredPosition = anchoredPosition + Vector2(offset.x * (1.0f - pivot.x), offset.y * (1.0f - pivot.y));
}

Vector2 RectTransform::offsetMax() const {
    return {anchoredPosition.x + sizeDelta.x * (1.0f - pivot.x),
            anchoredPosition.y + sizeDelta.y * (1.0f - pivot.y)};
}

void RectTransform::SetOffsetMax(Vector2 v) {
    const Vector2 offset = v - offsetMax();
    sizeDelta = sizeDelta + offset;
    anchoredPosition = anchoredPosition + Vector2(offset.x * pivot.x, offset.y * pivot.y);
}

void RectTransform::StretchToParent() {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    anchoredPosition = {0.0f, 0.0f};
    sizeDelta = {0.0f, 0.0f};
}

// The search starts above this object. A root canvas is tested before a RectTransform on the same
// object, so its own rectangle is used.
Rect RectTransform::ParentRect() const {
    for (SceneObject* o = gameObject().parent(); o; o = o->parent()) {
        if (auto* c = o->GetComponent<Canvas>(); c && c->isRootCanvas()) return c->localRect();
        if (auto* r = o->GetComponent<RectTransform>()) return r->rect();
    }
    return {0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

// Nothing is cached: each call recomputes the chain up to a root canvas or the screen, so changes
// to an ancestor show at once.
Rect RectTransform::rect() const {
    if (auto* c = GetComponent<Canvas>(); c && c->isRootCanvas()) return c->localRect();
    return Place(*this, ParentRect()).rect;
}

Rect RectTransform::Layout(const Rect& parentRect) {
    const Placement p = Place(*this, parentRect);
    Transform& t = transform();
    const Vector3& lp = t.localPosition();
    // Writes the transform only when x or y differs, and carries z over unchanged.
    if (lp.x != p.pivotPosition.x || lp.y != p.pivotPosition.y)
        t.SetLocalPosition({p.pivotPosition.x, p.pivotPosition.y, lp.z});
    return p.rect;
}

ENGINE_REGISTER(RectTransform, Behaviour) {
    type.Field("anchorMin", &RectTransform::anchorMin);
    type.Field("anchorMax", &RectTransform::anchorMax);
    type.Field("anchoredPosition", &RectTransform::anchoredPosition);
    type.Field("sizeDelta", &RectTransform::sizeDelta);
    type.Field("pivot", &RectTransform::pivot);
    type.Property("offsetMin", &RectTransform::offsetMin, &RectTransform::SetOffsetMin);
    type.Property("offsetMax", &RectTransform::offsetMax, &RectTransform::SetOffsetMax);
}

}  // namespace engine

/*
 * Turns world points and wanted sizes into the anchor-relative values a RectTransform stores.
 * Nothing is cached, so a result holds only for the parent rectangle, anchors and pivot at the
 * time of the call.
 */
#include "ui/UILayout.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace Tamsel {

engine::Vector2 UILayout::AnchoredPositionOf(const engine::RectTransform& rect,
                                             const engine::Vector3& world) {
    const engine::Transform* parent = rect.transform().parent();
    const engine::Vector3 local = parent ? parent->InverseTransformPoint(world) : world;
    const engine::Rect p = rect.ParentRect();
    const engine::Vector2 a0(p.x + rect.anchorMin.x * p.width, p.y + rect.anchorMin.y * p.height);
    const engine::Vector2 a1(p.x + rect.anchorMax.x * p.width, p.y + rect.anchorMax.y * p.height);
    // Between stretched anchors the reference point lies at the pivot's fraction: a parent
    // starting at x -50, 100 wide, with anchors 0 and 1 and pivot 0.5 gives 0.
    const engine::Vector2 anchor(a0.x + (a1.x - a0.x) * rect.pivot.x, a0.y + (a1.y - a0.y) * rect.pivot.y);
    return {local.x - anchor.x, local.y - anchor.y};
}

void UILayout::PlaceAt(engine::RectTransform* rect, const engine::Vector3& world) {
    if (rect) rect->anchoredPosition = AnchoredPositionOf(*rect, world);
}

void UILayout::SetSize(engine::RectTransform* rect, engine::Vector2 size) {
    if (!rect) return;
    const engine::Rect p = rect->ParentRect();
    const engine::Vector2 span((rect->anchorMax.x - rect->anchorMin.x) * p.width,
                               (rect->anchorMax.y - rect->anchorMin.y) * p.height);
    // Anchors 0.25 to 0.75 in a parent 200 wide already span 100, so a width of 150 stores 50.
    rect->sizeDelta = size - span;
}

}  // namespace Tamsel

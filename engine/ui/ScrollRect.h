#pragma once
// A scroll view: the content rectangle moves inside the viewport (a rectangle with a Mask,
// so what lies outside is clipped) as a touch drags it, and stops at its ends: the content's
// top edge never comes below the viewport's top, nor its bottom edge above the viewport's
// bottom (a content shorter than the viewport stays at the top). The content is anchored to
// the viewport's top left with its pivot at its top. A drag that begins on a button inside
// scrolls and does not click it (the event system's drag threshold).

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/EventSystem.h"

namespace engine {

class RectTransform;

class ScrollRect : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    Ref<RectTransform> content;
    // Null: this object's rectangle.
    Ref<RectTransform> viewport;
    bool vertical = true;
    bool horizontal = false;

    // 1 at the top, 0 at the bottom; 1 when there is nothing to scroll.
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float v);
    // How far the content can move, in its parent's units.
    float verticalRange() const;
    float horizontalRange() const;

    void OnUIBeginDrag(PointerEventData& e) override;
    void OnUIDrag(PointerEventData& e) override;
    void OnUIEndDrag(PointerEventData& e) override;
    void LateUpdate() override;

private:
    RectTransform* view() const;
    void Clamp();
};

}  // namespace engine

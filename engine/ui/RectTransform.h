#pragma once
// The rectangle of a UI element inside its parent's rectangle: anchors (fractions of the
// parent's rectangle), a pivot (a fraction of its own), the pivot's offset from the anchors
// and the size beyond the anchors' span. The canvas lays the rectangles out every pass and
// writes the pivot's place into the object's local position; rotation and scale of the
// transform apply as they are. Moving a UI element goes through anchoredPosition.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class RectTransform : public Behaviour {
public:
    ENGINE_COMPONENT_KIND(RectTransform, kKindRectTransform)
    RectTransform() { AddKind(kComponentKind); }
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100.0f, 100.0f};
    Vector2 pivot{0.5f, 0.5f};

    // The lower-left corner relative to the lower-left anchor, and the upper-right corner
    // relative to the upper-right anchor.
    Vector2 offsetMin() const;
    void SetOffsetMin(Vector2 v);
    Vector2 offsetMax() const;
    void SetOffsetMax(Vector2 v);
    // Stretches over the whole parent (anchors 0..1, no offsets).
    void StretchToParent();

    // The rectangle in local units, relative to the pivot, worked out from the parents.
    Rect rect() const;
    // Lays this rectangle out inside the parent's local rectangle; returns its own.
    Rect Layout(const Rect& parentRect);

    // The parent's rectangle: the nearest ancestor with a rectangle, else the screen.
    Rect ParentRect() const;
};

}  // namespace engine

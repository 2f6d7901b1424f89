#pragma once
// Placing UI rectangles by world points and sizes, for menus that move elements by hand.
// The canvas writes a rectangle's place from its anchored position on every pass, so a
// moved element must change that, not its transform.

#include "engine/core/Math.h"

namespace engine {
class RectTransform;
}

namespace Tamsel {

class UILayout {
public:
    // The anchored position that puts the rectangle's pivot on a world point.
    static engine::Vector2 AnchoredPositionOf(const engine::RectTransform& rect,
                                              const engine::Vector3& world);
    // Moves the rectangle's pivot onto a world point (nothing for none).
    static void PlaceAt(engine::RectTransform* rect, const engine::Vector3& world);
    // Gives the rectangle a size in its parent's units, whatever its anchors span.
    static void SetSize(engine::RectTransform* rect, engine::Vector2 size);
};

}  // namespace Tamsel

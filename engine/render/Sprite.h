#pragma once
// A rectangle of a texture drawn as a quad: its pixels, its pivot (a fraction of the
// rectangle) and how many pixels make one world unit. A data asset:
//   {"type": "Sprite", "fields": {"texture": {"asset": "textures/seed.png"},
//    "rect": [0, 0, 64, 64], "pivot": [0.5, 0.5], "pixelsPerUnit": 100}}
// A rectangle of zero size covers the whole texture.

#include <memory>

#include "engine/core/Asset.h"
#include "engine/core/Math.h"
#include "engine/render/Texture2D.h"

namespace engine {

class Sprite : public Asset {
public:
    std::shared_ptr<Texture2D> texture;
    Rect rect;
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.0f;
    // Pixels of the edges (left, bottom, right, top) that a nine-slice UI image keeps unstretched.
    Vector4 border;

    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, const Rect& rect,
                                          Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f);

    // The rectangle actually used: the whole texture for an empty one, clipped to the texture.
    Rect textureRect() const;
    // Size in world units.
    Vector2 size() const;
    // Local bounds of the quad around the pivot.
    Bounds bounds() const;
    // Texture coordinates of the rectangle: (u0, v0, u1, v1).
    Vector4 uvRect() const;

    bool OnAfterLoad() override;
};

}  // namespace engine

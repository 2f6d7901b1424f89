#pragma once
// A UI image: a sprite (or plain colour) put into its rectangle, whole (simple), as a
// nine-slice (the sprite's border stays its size, the middle stretches), or filled to a
// fraction (left to right, bottom to top, or radially around the centre).
// An image that no canvas holds fills the whole screen and draws after every canvas, which
// is what full-screen fades need. Only enabled images of active objects draw; a clear one
// (alpha 0) is skipped, but callers disable what they do not show.

#include <memory>
#include <vector>

#include "engine/ui/Graphic.h"

namespace engine {

class Sprite;

class Image : public Graphic {
public:
    enum class Type { Simple = 0, Sliced = 1, Filled = 2 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 4 };
    // Horizontal: 0 from the left, 1 from the right. Vertical: 0 from the bottom, 1 from the
    // top. Radial: 0 bottom, 1 right, 2 top, 3 left.
    std::shared_ptr<Sprite> sprite;
    Type type = Type::Simple;
    bool preserveAspect = false;
    bool fillCenter = true;
    FillMethod fillMethod = FillMethod::Radial360;
    float fillAmount = 1.0f;
    bool fillClockwise = true;
    int fillOrigin = 0;
    // Canvas units per border pixel of a sliced sprite.
    float borderScale = 1.0f;

    Texture* mainTexture() const override;
    void Populate(UIVertexBuffer& vb, const Rect& rect, const Color& tint) override;

    void OnEnable() override;
    void OnDisable() override;

    // The enabled images of active objects.
    static int drawnCount();
    // Enabled images that no canvas holds, in the order they were enabled.
    static std::vector<Image*> LooseImages();

private:
    void PopulateSimple(UIVertexBuffer& vb, const Rect& rect, const Color& tint) const;
    void PopulateSliced(UIVertexBuffer& vb, const Rect& rect, const Color& tint) const;
    void PopulateFilled(UIVertexBuffer& vb, const Rect& rect, const Color& tint) const;
};

// An image of a whole texture (or a part of it given in uv units).
class RawImage : public Graphic {
public:
    std::shared_ptr<Texture> texture;
    Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};

    Texture* mainTexture() const override { return texture.get(); }
    void Populate(UIVertexBuffer& vb, const Rect& rect, const Color& tint) override;
};

}  // namespace engine

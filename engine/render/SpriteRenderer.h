#pragma once
// Draws a sprite as a quad in the object's plane, tinted by `color`. Flipping mirrors the
// quad about the pivot, as a negative scale does. Sprites that share a material and a
// texture are batched into one draw.

#include <memory>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteRenderer : public Renderer {
public:
    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> s) { sprite_ = std::move(s); }
    const Color& color() const { return color_; }
    void SetColor(const Color& c) { color_ = c; }
    bool flipX() const { return flipX_; }
    void SetFlipX(bool f) { flipX_ = f; }
    bool flipY() const { return flipY_; }
    void SetFlipY(bool f) { flipY_ = f; }

    Bounds bounds() const override;
    bool hasContent() const override { return sprite_ && sprite_->texture; }
    void CollectDraws(DrawList& list, int hierarchyOrder) override;

    // The material sprites use when none is set ("shaders/Sprite.shader").
    static std::shared_ptr<Material> defaultMaterial();

    static void Describe(TypeBuilder<SpriteRenderer>& type);

private:
    std::shared_ptr<Sprite> sprite_;
    Color color_ = Color::white();
    bool flipX_ = false;
    bool flipY_ = false;
};

}  // namespace engine

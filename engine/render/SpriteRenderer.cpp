/*
 * Turns a sprite into one world-space quad and adds it to the draw list. CollectDraws takes size
 * and texture coordinates from the sprite, lays the corners out around the pivot, mirrors them for
 * flips, then applies the object's matrix. Without a sprite and its texture it adds nothing.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/RenderPipeline.h"

namespace engine {

std::shared_ptr<Material> SpriteRenderer::defaultMaterial() {
    static std::shared_ptr<Material> m;
    // Made once and then shared, so a change to it shows in every renderer using it, and a
    // fallback to the error shader stays.
    if (!m) {
        std::shared_ptr<Shader> s = Shader::Find("Sprite");
        m = std::make_shared<Material>(s ? s : Shader::errorShader());
        m->SetName("Sprites-Default");
    }
    return m;
}

Bounds SpriteRenderer::bounds() const {
    if (!sprite_) return Bounds(transform().position(), Vector3::zero());
    return TransformBounds(sprite_->bounds(), transform().localToWorldMatrix());
}

void SpriteRenderer::CollectDraws(DrawList& list, int hierarchyOrder) {
    if (!hasContent()) return;
    // The default is stored in the renderer itself; slot 0 must be filled before the next line
    // dereferences it.
    if (materials_.empty() || !materials_[0]) SetSharedMaterial(defaultMaterial());
    Material* m = materials_[0].get();
    const Sprite& s = *sprite_;
    Vector2 size = s.size();
    float x0 = -s.pivot.x * size.x, y0 = -s.pivot.y * size.y;
    float x1 = x0 + size.x, y1 = y0 + size.y;
    // The pivot is at 0, so negating mirrors about it: edges -1 and 3 become 1 and -3. The texture
    // coordinates stay with their corners, which mirrors the image too.
    if (flipX_) {
        x0 = -x0;
        x1 = -x1;
    }
    if (flipY_) {
        y0 = -y0;
        y1 = -y1;
    }
    const Matrix4x4& w = transform().localToWorldMatrix();
    SpriteQuad q;
    q.corners[0] = w.MultiplyPoint({x0, y0, 0});
    q.corners[1] = w.MultiplyPoint({x1, y0, 0});
    q.corners[2] = w.MultiplyPoint({x1, y1, 0});
    q.corners[3] = w.MultiplyPoint({x0, y1, 0});
    Vector4 uv = s.uvRect();
    q.uv[0] = {uv.x, uv.y, 0, 0};
    q.uv[1] = {uv.z, uv.y, 0, 0};
    q.uv[2] = {uv.z, uv.w, 0, 0};
    q.uv[3] = {uv.x, uv.w, 0, 0};
    q.color = color_;
    list.AddQuad(q, *m, s.texture.get(), sortingOrder(), hierarchyOrder);
}

void SpriteRenderer::Describe(TypeBuilder<SpriteRenderer>& type) {
    type.Field("sprite", &SpriteRenderer::sprite_);
    type.Field("color", &SpriteRenderer::color_);
    type.Field("flipX", &SpriteRenderer::flipX_);
    type.Field("flipY", &SpriteRenderer::flipY_);
}

ENGINE_REGISTER(SpriteRenderer, Renderer) {
    SpriteRenderer::Describe(type);
}

}  // namespace engine

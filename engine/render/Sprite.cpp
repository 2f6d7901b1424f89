/*
 * Turns a pixel rectangle of a texture into the quad size, local bounds and texture coordinates
 * that drawing needs. The size and the coordinates both start from textureRect, so clipping
 * shrinks the quad and its image together instead of stretching it. Nothing is cached, so an edit
 * to the public fields shows in the next call.
 */
#include "engine/render/Sprite.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/reflect/Registry.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, const Rect& rect, Vector2 pivot,
                                       float pixelsPerUnit) {
    auto s = std::make_shared<Sprite>();
    if (texture) s->SetName(texture->name());
    s->texture = std::move(texture);
    s->rect = rect;
    s->pivot = pivot;
    s->pixelsPerUnit = pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f;
    return s;
}

Rect Sprite::textureRect() const {
    float tw = texture ? static_cast<float>(texture->width()) : 1.0f;
    float th = texture ? static_cast<float>(texture->height()) : 1.0f;
    if (rect.width <= 0.0f || rect.height <= 0.0f) return {0, 0, tw, th};
    // Both edges are clamped, then subtracted: x 48 and width 32 on a 64-pixel texture give 48 to
    // 64, so width 16. A rectangle wholly outside ends with zero size.
    float x0 = std::clamp(rect.x, 0.0f, tw), y0 = std::clamp(rect.y, 0.0f, th);
    float x1 = std::clamp(rect.xMax(), 0.0f, tw), y1 = std::clamp(rect.yMax(), 0.0f, th);
    return {x0, y0, x1 - x0, y1 - y0};
}

Vector2 Sprite::size() const {
    Rect r = textureRect();
    float ppu = pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f;
    return {r.width / ppu, r.height / ppu};
}

Bounds Sprite::bounds() const {
    Vector2 s = size();
    // Puts the pivot at the origin: a size of 0.64 with pivot 0.5 runs from -0.32 to 0.32.
    Vector3 min(-pivot.x * s.x, -pivot.y * s.y, 0.0f);
    Bounds b;
    b.SetMinMax(min, min + Vector3(s.x, s.y, 0.0f));
    return b;
}

Vector4 Sprite::uvRect() const {
    Rect r = textureRect();
    float tw = texture ? static_cast<float>(texture->width()) : 1.0f;
    float th = texture ? static_cast<float>(texture->height()) : 1.0f;
    return {r.x / tw, r.y / th, r.xMax() / tw, r.yMax() / th};
}

bool Sprite::OnAfterLoad() {
    if (!texture) Log::Warning("{}: the sprite has no texture; it draws nothing", assetPath());
    if (pixelsPerUnit <= 0.0f) {
        Log::Warning("{}: pixelsPerUnit must be positive; using 100", assetPath());
        pixelsPerUnit = 100.0f;
    }
    return true;
}

ENGINE_REGISTER(Sprite, Asset) {
    type.Field("texture", &Sprite::texture);
    type.Field("rect", &Sprite::rect);
    type.Field("pivot", &Sprite::pivot);
    type.Field("pixelsPerUnit", &Sprite::pixelsPerUnit);
    type.Field("border", &Sprite::border);
}

}  // namespace engine

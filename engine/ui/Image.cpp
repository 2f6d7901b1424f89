/*
 * Turns an image's rectangle, sprite and fill settings into vertices and triangles, and keeps a
 * list of the enabled images. Populate picks one of three builders by type; each works out
 * positions in the rectangle and the matching texture coordinates, then appends them to the
 * caller's buffer. The sliced builder hands over to the simple one when there is no texture or no
 * border. Enabling and disabling edit one shared list, which the count and the loose-image query
 * read; its refs can turn null while still listed, so readers test them.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

// Held in a function-local static, so the list exists from the first call, whatever order other
// statics are built in.
std::vector<Ref<Image>>& Enabled() {
    static std::vector<Ref<Image>> images;
    return images;
}

// The corners are packed as x, y for the minimum and z, w for the maximum. Without a sprite or
// texture the whole 0..1 range is used.
Vector4 UvOf(const Sprite* s) {
    return s && s->texture ? s->uvRect() : Vector4(0, 0, 1, 1);
}

// Maps a point of the rectangle linearly into the uv range: in a rectangle from 0 to 200 with u
// from 0.5 to 1, x = 50 gives 0.5 + 0.5 * 0.25 = 0.625. A zero width or height counts as fraction
// 0, which avoids dividing by zero.
Vector2 UvAt(const Rect& r, const Vector4& uv, Vector2 p) {
    const float fx = r.width != 0.0f ? (p.x - r.x) / r.width : 0.0f;
    const float fy = r.height != 0.0f ? (p.y - r.y) / r.height : 0.0f;
    return {uv.x + (uv.z - uv.x) * fx, uv.y + (uv.w - uv.y) * fy};
}

// Where a ray from the rectangle's centre at `angle` leaves it.
Vector2 RimPoint(const Rect& r, float angle) {
    const Vector2 c = r.center();
    const float hw = r.width * 0.5f, hh = r.height * 0.5f;
    const float dx = std::cos(angle), dy = std::sin(angle);
    // The ray ends at the nearer of the two sides it heads for; a direction almost parallel to a
    // side skips that side. In a 200 by 100 rectangle at 45 degrees the limits are about 141.4 and
    // 70.7, so it leaves at (50, 50) from the centre.
    float t = std::numeric_limits<float>::max();
    if (std::fabs(dx) > 1e-6f) t = std::min(t, hw / std::fabs(dx));
    if (std::fabs(dy) > 1e-6f) t = std::min(t, hh / std::fabs(dy));
    return {c.x + dx * t, c.y + dy * t};
}

}  // namespace

Texture* Image::mainTexture() const {
    return sprite && sprite->texture ? sprite->texture.get() : nullptr;
}

void Image::Populate(UIVertexBuffer& vb, const Rect& rect, const Color& tint) {
    switch (type) {
        case Type::Simple:
            PopulateSimple(vb, rect, tint);
            break;
        case Type::Sliced:
            PopulateSliced(vb, rect, tint);
            break;
        case Type::Filled:
            PopulateFilled(vb, rect, tint);
            break;
    }
}

void Image::PopulateSimple(UIVertexBuffer& vb, const Rect& rect, const Color& tint) const {
    Rect r = rect;
    if (preserveAspect && sprite && sprite->texture) {
        const Rect tr = sprite->textureRect();
        if (tr.width > 0.0f && tr.height > 0.0f && r.width > 0.0f && r.height > 0.0f) {
            const float aspect = tr.width / tr.height;
            // Shrinks the longer side and centres the result. A square sprite in a 200 by 100
            // rectangle has aspect 1 against 2, so the width becomes 100 and x moves by 50. An
            // empty rectangle or sprite skips this, as the ratios would divide by zero.
            if (r.width / r.height > aspect) {
                const float w = r.height * aspect;
                r.x += (r.width - w) * 0.5f;
                r.width = w;
            } else {
                const float h = r.width / aspect;
                r.y += (r.height - h) * 0.5f;
                r.height = h;
            }
        }
    }
    const Vector4 uv = UvOf(sprite.get());
    vb.AddQuad({r.xMin(), r.yMin()}, {r.xMax(), r.yMax()}, {uv.x, uv.y}, {uv.z, uv.w}, tint);
}

void Image::PopulateSliced(UIVertexBuffer& vb, const Rect& rect, const Color& tint) const {
    // This path honours preserveAspect through PopulateSimple; the nine-slice below does not look
    // at it.
    if (!sprite || !sprite->texture || sprite->border == Vector4(0, 0, 0, 0)) {
        PopulateSimple(vb, rect, tint);
        return;
    }
    const Vector4 uv = sprite->uvRect();
    const float tw = static_cast<float>(sprite->texture->width());
    const float th = static_cast<float>(sprite->texture->height());
    const Vector4& b = sprite->border;  // left, bottom, right, top, in pixels
    const float k = borderScale > 0.0f ? borderScale : 1.0f;
    float l = b.x * k, bo = b.y * k, ri = b.z * k, to = b.w * k;
    // A rectangle smaller than its borders shrinks them in proportion.
    if (l + ri > rect.width && l + ri > 0.0f) {
        // Borders of 30 and 10 in a width of 20 are scaled by 0.5 to 15 and 5, which leaves the
        // middle column empty.
        const float s = rect.width / (l + ri);
        l *= s;
        ri *= s;
    }
    if (bo + to > rect.height && bo + to > 0.0f) {
        const float s = rect.height / (bo + to);
        bo *= s;
        to *= s;
    }
    const float xs[4] = {rect.xMin(), rect.xMin() + l, rect.xMax() - ri, rect.xMax()};
    const float ys[4] = {rect.yMin(), rect.yMin() + bo, rect.yMax() - to, rect.yMax()};
    // The uv cuts use the unscaled border pixels, so borderScale and the shrinking above change
    // the geometry but not which part of the texture each cell shows.
    const float us[4] = {uv.x, uv.x + b.x / tw, uv.z - b.z / tw, uv.z};
    const float vs[4] = {uv.y, uv.y + b.y / th, uv.w - b.w / th, uv.w};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            if (x == 1 && y == 1 && !fillCenter) continue;
            // Drops cells without area, such as those of a side with no border or a middle
            // squeezed to nothing.
            if (xs[x + 1] <= xs[x] || ys[y + 1] <= ys[y]) continue;
            vb.AddQuad({xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}, {us[x], vs[y]}, {us[x + 1], vs[y + 1]}, tint);
        }
}

void Image::PopulateFilled(UIVertexBuffer& vb, const Rect& rect, const Color& tint) const {
    const float f = std::clamp(fillAmount, 0.0f, 1.0f);
    if (f <= 0.0f) return;
    const Vector4 uv = UvOf(sprite.get());
    if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
        Rect r = rect;
        if (fillMethod == FillMethod::Horizontal) {
            const float w = rect.width * f;
            // Origin 1 keeps the far edge fixed: a width of 200 at 0.25 leaves a strip 50 wide
            // that starts at xMax - 50.
            if (fillOrigin == 1) r.x = rect.xMax() - w;
            r.width = w;
        } else {
            const float h = rect.height * f;
            if (fillOrigin == 1) r.y = rect.yMax() - h;
            r.height = h;
        }
        // Texture coordinates are measured against the full rectangle, so a partial fill crops the
        // picture instead of squeezing it.
        const Vector2 uv0 = UvAt(rect, uv, {r.xMin(), r.yMin()});
        const Vector2 uv1 = UvAt(rect, uv, {r.xMax(), r.yMax()});
        vb.AddQuad({r.xMin(), r.yMin()}, {r.xMax(), r.yMax()}, uv0, uv1, tint);
        return;
    }
    // At a full turn the sweep would end where it starts, so one quad covers the rectangle without
    // a fan.
    if (f >= 1.0f) {
        vb.AddQuad({rect.xMin(), rect.yMin()}, {rect.xMax(), rect.yMax()}, {uv.x, uv.y}, {uv.z, uv.w}, tint);
        return;
    }
    // Radial: a fan from the centre over the part of the rim the sweep covers.
    constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
    // Start angles by fillOrigin, in radians with y up: bottom, right, top, left. The clamp below
    // keeps other values inside the table.
    const float starts[4] = {-0.5f * std::numbers::pi_v<float>, 0.0f, 0.5f * std::numbers::pi_v<float>,
                             std::numbers::pi_v<float>};
    const float start = starts[std::clamp(fillOrigin, 0, 3)];
    const float dir = fillClockwise ? -1.0f : 1.0f;
    const float sweep = f * kTwoPi;
    const Vector2 c = rect.center();
    std::vector<std::pair<float, Vector2>> rim;
    rim.emplace_back(0.0f, RimPoint(rect, start));
    const Vector2 corners[4] = {{rect.xMax(), rect.yMax()},
                                {rect.xMin(), rect.yMax()},
                                {rect.xMin(), rect.yMin()},
                                {rect.xMax(), rect.yMin()}};
    // Measures each corner's angle from the start in the direction of the sweep, wrapped into 0..2
    // pi. For a square filled clockwise from the bottom by 0.25, the lower-left corner is at 45
    // degrees and inside the 90 degree sweep, while the lower-right is at 315 and left out.
    for (const Vector2& k : corners) {
        float d = (std::atan2(k.y - c.y, k.x - c.x) - start) * dir;
        d = std::fmod(d, kTwoPi);
        if (d < 0.0f) d += kTwoPi;
        if (d > 0.0f && d < sweep) rim.emplace_back(d, k);
    }
    // The corners were gathered in a fixed order, but the fan needs them in sweep order. The end
    // point can be appended after sorting because every kept corner lies strictly before it.
    std::sort(rim.begin(), rim.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    rim.emplace_back(sweep, RimPoint(rect, start + dir * sweep));
    const uint32_t centre = vb.AddVertex(c, UvAt(rect, uv, c), tint);
    uint32_t prev = vb.AddVertex(rim[0].second, UvAt(rect, uv, rim[0].second), tint);
    // Neighbouring triangles share the centre and one rim vertex, so the previous index is carried
    // along.
    for (size_t i = 1; i < rim.size(); ++i) {
        const uint32_t next = vb.AddVertex(rim[i].second, UvAt(rect, uv, rim[i].second), tint);
        vb.AddTriangle(centre, prev, next);
        prev = next;
    }
}

void Image::OnEnable() {
    Canvas::HookDrawing();
    Enabled().emplace_back(this);
}

void Image::OnDisable() {
    // Also sweeps out refs that have turned null. The comparison uses the raw pointer, so it needs
    // no live object behind the ref.
    std::erase_if(Enabled(), [this](const Ref<Image>& r) { return !r || r.raw() == this; });
}

int Image::drawnCount() {
    return static_cast<int>(
        std::count_if(Enabled().begin(), Enabled().end(), [](const Ref<Image>& r) { return bool(r); }));
}

// Null refs are erased first, so the loop can dereference every entry; erasing keeps the order of
// the rest.
std::vector<Image*> Image::LooseImages() {
    auto& images = Enabled();
    std::erase_if(images, [](const Ref<Image>& r) { return !r; });
    std::vector<Image*> out;
    for (const Ref<Image>& r : images)
        if (!r->GetComponentInParent<Canvas>()) out.push_back(r.get());
    return out;
}

void RawImage::Populate(UIVertexBuffer& vb, const Rect& rect, const Color& tint) {
    vb.AddQuad({rect.xMin(), rect.yMin()}, {rect.xMax(), rect.yMax()}, {uvRect.xMin(), uvRect.yMin()},
               {uvRect.xMax(), uvRect.yMax()}, tint);
}

// The numbers repeat the enumerators' values in the class and have to change together with them,
// including the gap before Radial360.
ENGINE_REGISTER_ENUM(Image::Type, {{"Simple", 0}, {"Sliced", 1}, {"Filled", 2}});
ENGINE_REGISTER_ENUM(Image::FillMethod, {{"Horizontal", 0}, {"Vertical", 1}, {"Radial360", 4}});
ENGINE_REGISTER(Image, Graphic) {
    type.Field("sprite", &Image::sprite);
    type.Field("type", &Image::type);
    type.Field("preserveAspect", &Image::preserveAspect);
    type.Field("fillCenter", &Image::fillCenter);
    type.Field("fillMethod", &Image::fillMethod);
    type.Field("fillAmount", &Image::fillAmount);
    type.Field("fillClockwise", &Image::fillClockwise);
    type.Field("fillOrigin", &Image::fillOrigin);
    type.Field("borderScale", &Image::borderScale);
}

ENGINE_REGISTER(RawImage, Graphic) {
    type.Field("texture", &RawImage::texture);
    type.Field("uvRect", &RawImage::uvRect);
}

}  // namespace engine

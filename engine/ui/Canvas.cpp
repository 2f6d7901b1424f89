/*
 * Lays out the UI and draws it over what the cameras rendered. DrawAll takes the root canvases in
 * order: Rebuild walks a canvas's hierarchy and records its visible elements in elements_, then
 * Draw turns them into screen-space vertices, puts overlapping pieces on rising layers and merges
 * the rest into few draw calls. Images outside any canvas are drawn between the two groups of
 * canvases. The recorded elements hold plain pointers, so Draw should follow Rebuild directly. The
 * list of enabled canvases and Draw's buffers are static and shared by all canvases.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/FontAtlas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/TextBase.h"

namespace engine {
namespace {

// Depth is neither tested nor written, so the order of the draw calls alone decides what covers
// what. Tint and fading arrive in the vertex colour, which multiplies the texture.
constexpr const char* kUIShaderSource = R"(#shader Hidden/UIDefault
#queue Overlay
#property _MainTex texture white
#blend SrcAlpha OneMinusSrcAlpha
#zwrite off
#ztest always
#cull off
#pass
#vertex
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv0.xy;
    v_color = a_color;
    gl_Position = _MatrixVP * (_ObjectToWorld * vec4(a_position, 1.0));
}
#fragment
uniform sampler2D _MainTex;
in vec2 v_uv;
in vec4 v_color;
out vec4 fragColor;
void main() { fragColor = texture(_MainTex, v_uv) * v_color; }
)";

// `nextOrder` only grows, so a canvas enabled later has a higher number. `hooked` stays set once
// DrawAll is registered.
struct CanvasList {
    std::vector<Ref<Canvas>> enabled;
    int nextOrder = 0;
    bool hooked = false;
};

// A local static is built on first use, so it is ready whenever the first canvas is enabled.
CanvasList& Canvases() {
    static CanvasList list;
    return list;
}

// The vertices of one run of elements that share a material and a texture.
struct Batch {
    // Neither pointer is owned; both must stay valid until the batch is flushed.
    Material* material = nullptr;
    Texture* texture = nullptr;
    std::vector<Vector3> positions;
    std::vector<Vector4> uvs;
    std::vector<Color> colors;
    std::vector<uint32_t> indices;

    bool empty() const { return indices.empty(); }
    // Material and texture stay as they are; callers set them again before adding vertices.
    void Clear() {
        positions.clear();
        uvs.clear();
        colors.clear();
        indices.clear();
    }
    // Indices in `vb` count from its own first vertex, so they shift by what the batch already
    // holds: after one quad, a second quad's 0 to 3 become 4 to 7.
    void Append(const UIVertexBuffer& vb, const Matrix4x4& m) {
        const uint32_t base = static_cast<uint32_t>(positions.size());
        for (const Vector3& p : vb.positions) positions.push_back(m.MultiplyPoint(p));
        uvs.insert(uvs.end(), vb.uvs.begin(), vb.uvs.end());
        colors.insert(colors.end(), vb.colors.begin(), vb.colors.end());
        for (uint32_t i : vb.indices) indices.push_back(base + i);
    }
};

// An empty batch costs nothing, so callers may flush without asking. Positions are on the screen
// already, hence the identity matrix, and a missing texture becomes white, which leaves the vertex
// colour unchanged.
void Flush(Batch& b, RenderDevice& device, Canvas::DrawStats& stats) {
    if (b.empty()) return;
    VertexStream stream{b.positions, b.uvs, {}, b.colors, b.indices};
    Texture* tex = b.texture ? b.texture : Texture2D::whiteTexture().get();
    device.DrawStream(stream, {b.material, 0, Matrix4x4::identity(), tex});
    ++stats.batches;
    stats.vertices += static_cast<int>(b.positions.size());
    b.Clear();
}

// The point of a rectangle a text's alignment names.
Vector2 AlignmentPoint(const Rect& r, TextAnchor a) {
    // The values run in rows of three from the top left: 5 gives column 2 and row 1, so fx = 1 and
    // fy = 0.5, the middle of the right edge.
    const int i = static_cast<int>(a);
    const float fx = (i % 3) * 0.5f;
    const float fy = 1.0f - (i / 3) * 0.5f;
    return {r.x + r.width * fx, r.y + r.height * fy};
}

// The wrap width has to follow the rectangle before layout() is asked for the quads. Those quads
// are relative to the alignment point, which is added to each corner.
void PopulateText(TextBase& text, const Rect& rect, const Color& tint, UIVertexBuffer& vb) {
    if (text.wordWrap && text.wrapWidth != rect.width) text.wrapWidth = rect.width;
    const TextLayoutResult& l = text.layout();
    const Vector2 o = AlignmentPoint(rect, text.alignment);
    for (const TextQuad& q : l.quads) vb.AddQuad(q.min + o, q.max + o, q.uvMin, q.uvMax, q.color * tint);
}

// The material of screen-filling images: the UI material under a name of its own.
Material* LooseImageMaterial() {
    // Built on the first call and held by the static, so the plain pointer stays valid.
    static std::shared_ptr<Material> m = [] {
        auto mat = std::make_shared<Material>(*Canvas::defaultMaterial());
        mat->SetName("UI Image");
        return mat;
    }();
    return m.get();
}

// Screen-filling images: images that no canvas holds.
void DrawLooseImages(RenderDevice& device) {
    std::vector<Image*> images = Image::LooseImages();
    if (images.empty()) return;
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // One unit is one screen pixel, with the origin at the bottom left.
    device.SetViewProjection(Matrix4x4::identity(), Matrix4x4::Ortho(0, w, 0, h, -1, 1));
    UIVertexBuffer vb;
    Batch batch;
    // These counts are dropped: loose images appear in no canvas's stats.
    Canvas::DrawStats stats;
    for (Image* image : images) {
        vb.Clear();
        image->Populate(vb, {0, 0, w, h}, image->color);
        Material* m = image->material ? image->material.get() : LooseImageMaterial();
        Texture* t = image->mainTexture();
        // The flush must come before the two assignments below, as it draws with the batch's
        // current material and texture. Only neighbours in the list merge, so the images keep
        // their order.
        if (!batch.empty() && (batch.material != m || batch.texture != t)) Flush(batch, device, stats);
        batch.material = m;
        batch.texture = t;
        batch.Append(vb, Matrix4x4::identity());
    }
    Flush(batch, device, stats);
}

// The screen box around a local rectangle.
Rect ScreenBox(const Matrix4x4& m, const Rect& r) {
    // The box starts inside out, so the first corner sets all four sides. All corners are needed
    // because a rotated rectangle can have any of them outermost: a 2 x 2 square turned by 45
    // degrees needs a box about 2.83 wide.
    float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
    for (const Vector2 c : {Vector2(r.xMin(), r.yMin()), Vector2(r.xMax(), r.yMin()),
                            Vector2(r.xMax(), r.yMax()), Vector2(r.xMin(), r.yMax())}) {
        const Vector3 q = m.MultiplyPoint({c.x, c.y, 0.0f});
        x0 = std::min(x0, q.x);
        y0 = std::min(y0, q.y);
        x1 = std::max(x1, q.x);
        y1 = std::max(y1, q.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Rectangles that do not meet give a size of 0, never a negative one: x ranges 0 to 10 and 20 to
// 30 give x = 20 and width 0.
Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

struct ClipVertex {
    Vector3 p;
    Vector4 uv;
    Color c;
};

// Position, uv and colour move by the same t (0 gives a, 1 gives b), so texture and tint do not
// shift where a triangle is cut.
ClipVertex Lerp(const ClipVertex& a, const ClipVertex& b, float t) {
    return {a.p + (b.p - a.p) * t, a.uv + (b.uv - a.uv) * t, a.c + (b.c + a.c * -1.0f) * t};
}

// Cuts screen-space triangles to a box (each triangle against the four edges in turn),
// interpolating uvs and colours; what is left is fanned into triangles again.
void ClipToBox(UIVertexBuffer& vb, const Rect& box) {
    UIVertexBuffer out;
    std::vector<ClipVertex> poly, next;
    for (size_t i = 0; i + 2 < vb.indices.size(); i += 3) {
        poly.clear();
        for (int k = 0; k < 3; ++k) {
            const uint32_t v = vb.indices[i + k];
            poly.push_back({vb.positions[v], vb.uvs[v], vb.colors[v]});
        }
        for (int edge = 0; edge < 4 && !poly.empty(); ++edge) {
            // Signed distance to the current edge: positive inside, negative outside. A vertex
            // right on the edge has 0 and is kept.
            auto inside = [&](const ClipVertex& v) {
                switch (edge) {
                    case 0:
                        return v.p.x - box.xMin();
                    case 1:
                        return box.xMax() - v.p.x;
                    case 2:
                        return v.p.y - box.yMin();
                    default:
                        return box.yMax() - v.p.y;
                }
            };
            next.clear();
            for (size_t k = 0; k < poly.size(); ++k) {
                const ClipVertex& a = poly[k];
                const ClipVertex& b = poly[(k + 1) % poly.size()];
                const float da = inside(a), db = inside(b);
                if (da >= 0.0f) next.push_back(a);
                // The side from a to b crosses the edge, so a vertex is added at the crossing.
                // With da = 3 and db = -1, t is 0.75. The two lie on different sides of the test,
                // so the divisor cannot be 0.
                if ((da >= 0.0f) != (db >= 0.0f)) next.push_back(Lerp(a, b, da / (da - db)));
            }
            poly.swap(next);
        }
        // Fewer than three corners enclose no area; a triangle wholly outside ends up here with
        // none.
        if (poly.size() < 3) continue;
        // Each triangle gets vertices of its own, so a quad of 4 vertices that lies wholly inside
        // comes out with 6.
        const uint32_t base = static_cast<uint32_t>(out.positions.size());
        for (const ClipVertex& v : poly) {
            out.positions.push_back(v.p);
            out.uvs.push_back(v.uv);
            out.colors.push_back(v.c);
        }
        // A triangle cut by a box stays convex, so a fan from its first corner covers it: five
        // corners give 0-1-2, 0-2-3 and 0-3-4.
        for (uint32_t k = 1; k + 1 < poly.size(); ++k) out.AddTriangle(base, base + k, base + k + 1);
    }
    vb = std::move(out);
}

}  // namespace

// Any ancestor with a canvas counts, not just the direct parent, and whether that canvas is
// enabled is not asked. Only root canvases are rebuilt and drawn; the objects of a nested one are
// visited by its root.
bool Canvas::isRootCanvas() const {
    for (SceneObject* o = gameObject().parent(); o; o = o->parent())
        if (o->GetComponent<Canvas>()) return false;
    return true;
}

// Screen pixels per canvas unit; 1 without an enabled scaler.
float Canvas::scaleFactor() const {
    const CanvasScaler* s = GetComponent<CanvasScaler>();
    if (!s || !s->enabled()) return 1.0f;
    const Rect r = pixelRect();
    return s->ScaleFor({r.width, r.height});
}

// In camera mode without a camera the canvas falls back to the whole screen.
Rect Canvas::pixelRect() const {
    const Rect screen{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    if (renderMode == RenderMode::ScreenSpaceCamera)
        if (const Camera* cam = worldCamera.get()) return cam->pixelRect();
    return screen;
}

// In canvas units: 1920 x 1080 pixels at a scale of 2 give 960 x 540.
Vector2 Canvas::size() const {
    const Rect r = pixelRect();
    const float s = scaleFactor();
    return {r.width / s, r.height / s};
}

// The origin is the centre, so a size of 960 x 540 starts at (-480, -270).
Rect Canvas::localRect() const {
    const Vector2 s = size();
    return {-s.x * 0.5f, -s.y * 0.5f, s.x, s.y};
}

// The result counts from the lower left corner of the canvas, unlike localRect(), whose origin is
// the centre.
Vector2 Canvas::ScreenToCanvas(Vector2 screen) const {
    const Rect r = pixelRect();
    const float s = scaleFactor();
    return {(screen.x - r.x) / s, (screen.y - r.y) / s};
}

Matrix4x4 Canvas::LocalToScreen(const Transform& t) const {
    // The walk goes on to the top without stopping, so the outermost canvas wins; its pixels and
    // scale are the ones that count.
    const Canvas* root = this;
    for (SceneObject* o = gameObject().parent(); o; o = o->parent())
        if (auto* c = o->GetComponent<Canvas>()) root = c;
    const Rect px = root->pixelRect();
    const float s = root->scaleFactor();
    const Matrix4x4 canvasToScreen = Matrix4x4::TRS({px.x + px.width * 0.5f, px.y + px.height * 0.5f, 0.0f},
                                                    Quaternion::identity(), {s, s, s});
    // Read from right to left: local to world, world to the root canvas's space, then to pixels.
    // As the root's own transform is undone on the way, the result does not depend on where the
    // root sits in the world.
    return canvasToScreen * root->transform().worldToLocalMatrix() * t.localToWorldMatrix();
}

void Canvas::Rebuild() {
    // Cleared before the test, so a canvas that is off or nested is left with nothing to draw.
    elements_.clear();
    if (!isActiveAndEnabled() || !isRootCanvas()) return;
    // Has to run before Visit, which records the rectangles that Draw will use.
    LayoutRebuilder::RebuildUnder(*this);
    const Rect px = pixelRect();
    const float s = scaleFactor();
    Transform& t = transform();
    // A canvas at the top of the scene sits where it draws, as the UI's world positions are
    // then screen pixels.
    if (!gameObject().parent()) {
        const Vector3 centre(px.x + px.width * 0.5f, px.y + px.height * 0.5f, 0.0f);
        // Each value is written only when it differs, so a settled canvas leaves its transform
        // alone.
        if (t.localPosition() != centre) t.SetLocalPosition(centre);
        if (t.localScale() != Vector3(s, s, s)) t.SetLocalScale({s, s, s});
        if (t.localRotation() != Quaternion::identity()) t.SetLocalRotation(Quaternion::identity());
    }
    // Made from the pixel rectangle and scale and not from the transform, so a canvas below
    // another object fills its pixels too.
    const Matrix4x4 canvasToScreen = Matrix4x4::TRS({px.x + px.width * 0.5f, px.y + px.height * 0.5f, 0.0f},
                                                    Quaternion::identity(), {s, s, s});
    Visit(gameObject(), canvasToScreen, localRect(), Inherited{}, true);
}

void Canvas::Visit(SceneObject& o, const Matrix4x4& toScreen, const Rect& parentRect, Inherited in,
                   bool isRoot) {
    // Returning here leaves out the whole subtree, not just this object.
    if (!o.alive() || !o.activeInHierarchy()) return;
    Rect rect = parentRect;
    Matrix4x4 m = toScreen;
    // The root is skipped because the matrix and rectangle passed in already are its own. A child
    // without a RectTransform keeps its parent's rectangle.
    if (!isRoot) {
        if (auto* rt = o.GetComponent<RectTransform>()) rect = rt->Layout(parentRect);
        const Transform& t = o.transform();
        m = toScreen * Matrix4x4::TRS(t.localPosition(), t.localRotation(), t.localScale());
    }
    // `in` ends up describing this object's own elements, `children` what is handed down. The two
    // differ only in the clip: a mask cuts the children but not the object that carries it.
    Inherited children = in;
    // Most objects hold none of what is looked for here: their bits say so without a cast.
    const uint32_t kinds = o.componentKinds();
    for (const auto& c : o.components()) {
        if (!(kinds & kKindCanvasGroup)) break;
        if (!c->alive()) continue;
        if (auto* g = ComponentAs<CanvasGroup>(c.get()); g && g->enabled()) {
            // Forgets what came from above before this group's own values apply: under a parent at
            // 0.5, a group at 0.5 gives 0.25, or 0.5 with this flag.
            if (g->ignoreParentGroups) {
                in.alpha = 1.0f;
                in.raycasts = in.interactable = true;
            }
            in.alpha *= g->alpha;
            in.raycasts = in.raycasts && g->blocksRaycasts;
            in.interactable = in.interactable && g->interactable;
        }
    }
    children.alpha = in.alpha;
    children.raycasts = in.raycasts;
    children.interactable = in.interactable;
    if (auto* mask = o.GetComponent<Mask>(); mask && mask->enabled()) {
        // The clip is an upright box on the screen, so a rotated mask clips to the box around it.
        // Nested masks narrow it further, down to an empty box when they do not meet.
        Rect box = ScreenBox(m, rect);
        if (in.clipped) box = Intersect(box, in.clip);
        children.clipped = true;
        children.clip = box;
    }
    for (const auto& c : o.components()) {
        if (!(kinds & (kKindSelectable | kKindGraphic | kKindTextBase))) break;
        if (!c->alive()) continue;
        Component* comp = c.get();
        // Reaches disabled selectables as well, since enabled() is not asked here.
        if (auto* sel = ComponentAs<Selectable>(comp)) sel->RefreshState(in.interactable);
        // Exactly one of an element's two pointers is set, and Draw tells graphics from text by
        // that.
        if (auto* g = ComponentAs<Graphic>(comp); g && g->enabled()) {
            elements_.push_back(
                {g, nullptr, m, rect, in.alpha, in.raycasts, in.interactable, in.clipped, in.clip});
        } else if (auto* text = ComponentAs<TextBase>(comp); text && text->enabled()) {
            elements_.push_back(
                {nullptr, text, m, rect, in.alpha, in.raycasts, in.interactable, in.clipped, in.clip});
        }
    }
    // Children come after the object's own elements, so they are drawn over it, and later siblings
    // over earlier ones.
    for (const auto& child : o.children()) Visit(*child, m, rect, children, false);
}

void Canvas::Draw() {
    // Reset before the early return, so a canvas with nothing to draw reports zeros.
    stats_ = {};
    RenderDevice* device = RenderDevice::current();
    if (!device || elements_.empty()) return;
    const Rect px = pixelRect();
    RenderTexture* target = RenderPipeline::screenTarget();
    const float tw = static_cast<float>(target ? target->width() : device->screenWidth());
    const float th = static_cast<float>(target ? target->height() : device->screenHeight());
    const float sw = static_cast<float>(Screen::width()), sh = static_cast<float>(Screen::height());
    // The canvas's pixels on the target (smaller than the screen when rendering scaled).
    const float kx = tw / sw, ky = th / sh;
    // With a screen 1920 wide and a target 960 wide, kx is 0.5 and a full-width canvas gets a
    // viewport of 960. The lower limit of 1 keeps a tiny canvas from an empty viewport.
    device->SetViewport(static_cast<int>(std::round(px.x * kx)), static_cast<int>(std::round(px.y * ky)),
                        std::max(1, static_cast<int>(std::round(px.width * kx))),
                        std::max(1, static_cast<int>(std::round(px.height * ky))));
    // The projection stays in screen pixels whatever the target's size, so rendering scaled does
    // not move the layout. The wide depth range leaves room for elements with a z offset or a
    // tilt.
    device->SetViewProjection(Matrix4x4::identity(),
                              Matrix4x4::Ortho(px.x, px.xMax(), px.y, px.yMax(), -10000.0f, 10000.0f));
    // Every element's vertices on the screen first, with its bounds and its material and texture.
    struct Piece {
        Material* material;
        Texture* texture;
        // Slices of `all`. The indices there still count from the piece's own first vertex and are
        // shifted only when copied into the batch.
        uint32_t vertexStart, vertexCount, indexStart, indexCount;
        Rect bounds;
        // The layer, from 0 up; higher layers are drawn later.
        int depth;
        // Position in `keys`, which lists material and texture pairs in order of first use.
        int key;
        const Element* own;  // an element that draws its own mesh
    };
    // Static so that the memory is reused by each canvas and frame; the contents mean nothing
    // beyond one call.
    static UIVertexBuffer vb;
    static UIVertexBuffer all;
    static std::vector<Piece> pieces;
    static std::vector<std::pair<Material*, Texture*>> keys;
    all.Clear();
    pieces.clear();
    keys.clear();
    Material* uiMaterial = defaultMaterial().get();
    for (const Element& e : elements_) {
        vb.Clear();
        Material* material = nullptr;
        Texture* texture = nullptr;
        if (e.graphic && e.graphic->ownMesh()) {
            Graphic& g = *e.graphic;
            const Color tint = g.color * g.tintColor() * Color(1, 1, 1, e.alpha);
            // A mesh without a material is left out; the UI material stands in for ordinary
            // graphics alone.
            if (tint.a <= 0.0f || !g.material) continue;
            const Bounds& b = g.ownMesh()->bounds();
            const Rect local{b.min().x, b.min().y, b.size().x, b.size().y};
            // A key of its own: it never shares a draw, and it is drawn after what it covers.
            Piece p{g.material.get(),
                    g.mainTexture(),
                    0,
                    0,
                    0,
                    0,
                    ScreenBox(e.toScreen, local),
                    0,
                    static_cast<int>(keys.size()),
                    &e};
            // The empty pair takes up the slot, so the next new pair gets another number. It is
            // never matched by the search below, as pieces there always have a material.
            keys.emplace_back(nullptr, nullptr);
            for (const Piece& q : pieces) {
                // Strict comparisons: rectangles that merely touch along an edge do not overlap
                // and may share a layer.
                const bool overlaps = q.bounds.xMin() < p.bounds.xMax() &&
                                      p.bounds.xMin() < q.bounds.xMax() &&
                                      q.bounds.yMin() < p.bounds.yMax() && p.bounds.yMin() < q.bounds.yMax();
                if (overlaps) p.depth = std::max(p.depth, q.depth + 1);
            }
            pieces.push_back(p);
            ++stats_.elements;
            continue;
        }
        if (e.graphic) {
            Graphic& g = *e.graphic;
            const Color tint = g.color * g.tintColor() * Color(1, 1, 1, e.alpha);
            if (tint.a <= 0.0f) continue;
            g.Populate(vb, e.rect, tint);
            material = g.material ? g.material.get() : uiMaterial;
            texture = g.mainTexture();
        } else {
            TextBase& text = *e.text;
            FontAtlas* atlas = text.atlas();
            if (!atlas || e.alpha <= 0.0f) continue;
            PopulateText(text, e.rect, Color(1, 1, 1, e.alpha), vb);
            std::shared_ptr<Material> m = text.drawMaterial();
            material = m ? m.get() : uiMaterial;
            texture = atlas->texture().get();
        }
        // Has to come before clipping, as the clip box is in screen pixels.
        for (Vector3& v : vb.positions) v = e.toScreen.MultiplyPoint(v);
        if (e.clipped) ClipToBox(vb, e.clip);
        // An element clipped away entirely adds no piece, so it lifts nothing above it and is not
        // counted.
        if (vb.indices.empty()) continue;
        Piece p{material,
                texture,
                static_cast<uint32_t>(all.positions.size()),
                static_cast<uint32_t>(vb.positions.size()),
                static_cast<uint32_t>(all.indices.size()),
                static_cast<uint32_t>(vb.indices.size()),
                {},
                0,
                0,
                nullptr};
        // Measured after clipping, so only the visible part of an element can overlap others and
        // hold back merging.
        float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
        for (const Vector3& q : vb.positions) {
            all.positions.push_back(q);
            x0 = std::min(x0, q.x);
            y0 = std::min(y0, q.y);
            x1 = std::max(x1, q.x);
            y1 = std::max(y1, q.y);
        }
        all.uvs.insert(all.uvs.end(), vb.uvs.begin(), vb.uvs.end());
        all.colors.insert(all.colors.end(), vb.colors.begin(), vb.colors.end());
        all.indices.insert(all.indices.end(), vb.indices.begin(), vb.indices.end());
        p.bounds = {x0, y0, x1 - x0, y1 - y0};
        const auto k = std::find(keys.begin(), keys.end(), std::make_pair(material, texture));
        // For a new pair the search ends at the end of the list, so the key equals the slot the
        // next line fills.
        p.key = static_cast<int>(k - keys.begin());
        if (k == keys.end()) keys.emplace_back(material, texture);
        // Drawn after everything it overlaps: a layer above the highest overlapped piece of
        // another material or texture, level with one of its own.
        for (const Piece& q : pieces) {
            const bool overlaps = q.bounds.xMin() < p.bounds.xMax() && p.bounds.xMin() < q.bounds.xMax() &&
                                  q.bounds.yMin() < p.bounds.yMax() && p.bounds.yMin() < q.bounds.yMax();
            // A panel on layer 0 puts a label over it on layer 1, and an icon with the panel's
            // material and texture over that label goes to 2. A second label over another panel is
            // also on 1 and can share the first one's draw.
            if (overlaps) p.depth = std::max(p.depth, q.depth + (q.key == p.key && !q.own ? 0 : 1));
        }
        pieces.push_back(p);
        ++stats_.elements;
    }
    // Pieces that overlap nothing in between share a draw: layers in order, within a layer by
    // material and texture, in hierarchy order otherwise.
    std::stable_sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) {
        // The sort must be stable: overlapping pieces with the same key sit on the same layer, and
        // only their original order keeps the later one on top.
        return a.depth != b.depth ? a.depth < b.depth : a.key < b.key;
    });
    static Batch batch;
    batch.Clear();
    for (const Piece& p : pieces) {
        if (p.own) {
            // What was sorted before the mesh must reach the device before it.
            Flush(batch, *device, stats_);
            Texture* tex = p.texture ? p.texture : Texture2D::whiteTexture().get();
            Mesh& mesh = *p.own->graphic->ownMesh();
            // A mesh that reports no sub-meshes is still drawn once, as sub-mesh 0.
            for (int sub = 0; sub < std::max(1, mesh.subMeshCount()); ++sub)
                device->DrawMesh(mesh, sub, {p.material, 0, p.own->toScreen, tex});
            ++stats_.batches;
            stats_.vertices += mesh.vertexCount();
            continue;
        }
        // The empty test comes first, so the material and texture left from an earlier canvas are
        // not compared.
        if (!batch.empty() && (batch.material != p.material || batch.texture != p.texture))
            Flush(batch, *device, stats_);
        batch.material = p.material;
        batch.texture = p.texture;
        const uint32_t base = static_cast<uint32_t>(batch.positions.size());
        batch.positions.insert(batch.positions.end(), all.positions.begin() + p.vertexStart,
                               all.positions.begin() + p.vertexStart + p.vertexCount);
        batch.uvs.insert(batch.uvs.end(), all.uvs.begin() + p.vertexStart,
                         all.uvs.begin() + p.vertexStart + p.vertexCount);
        batch.colors.insert(batch.colors.end(), all.colors.begin() + p.vertexStart,
                            all.colors.begin() + p.vertexStart + p.vertexCount);
        for (uint32_t i = 0; i < p.indexCount; ++i)
            batch.indices.push_back(base + all.indices[p.indexStart + i]);
    }
    // The last run has no successor to trigger its flush.
    Flush(batch, *device, stats_);
}

std::vector<Canvas*> Canvas::RootCanvases() {
    CanvasList& list = Canvases();
    // Entries whose canvas is gone are dropped here, so the loop below can use each one directly.
    std::erase_if(list.enabled, [](const Ref<Canvas>& c) { return !c; });
    std::vector<Canvas*> out;
    for (const Ref<Canvas>& c : list.enabled)
        if (c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c.get());
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        // From back to front: canvases below the loose images, then camera before overlay mode,
        // then sortingOrder; among equals the one enabled last ends on top.
        if (a->drawAboveScreenImages != b->drawAboveScreenImages) return b->drawAboveScreenImages;
        const int ma = a->renderMode == RenderMode::ScreenSpaceCamera ? 0 : 1;
        const int mb = b->renderMode == RenderMode::ScreenSpaceCamera ? 0 : 1;
        if (ma != mb) return ma < mb;
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->enableOrder_ < b->enableOrder_;
    });
    return out;
}

// Needs no device, unlike DrawAll, which rebuilds each canvas itself.
void Canvas::RebuildAll() {
    for (Canvas* c : RootCanvases()) c->Rebuild();
}

void Canvas::DrawAll() {
    RenderDevice* device = RenderDevice::current();
    if (!device) return;
    device->SetRenderTarget(RenderPipeline::screenTarget());
    // Taken once for both passes, so each canvas is asked again whether it is alive when its turn
    // comes.
    const std::vector<Canvas*> canvases = RootCanvases();
    auto drawCanvases = [&](bool above) {
        for (Canvas* c : canvases) {
            if (c->drawAboveScreenImages != above || !c->alive()) continue;
            // Rebuilding right before drawing picks up the latest changes and renews the pointers
            // in elements_.
            c->Rebuild();
            c->Draw();
        }
    };
    drawCanvases(false);
    RenderTexture* target = RenderPipeline::screenTarget();
    // Draw leaves the viewport at the last canvas's pixels, so the whole target is set again for
    // the loose images.
    device->SetViewport(0, 0, target ? target->width() : device->screenWidth(),
                        target ? target->height() : device->screenHeight());
    DrawLooseImages(*device);
    drawCanvases(true);
}

std::shared_ptr<Material> Canvas::defaultMaterial() {
    // Parsed on the first call, then shared by every element without a material of its own. That
    // sharing lets them merge, and a change to it shows on all of them.
    static std::shared_ptr<Material> m = [] {
        auto mat = std::make_shared<Material>(Shader::Parse(kUIShaderSource, "built-in UI shader"));
        mat->SetName("UI Default");
        return mat;
    }();
    return m;
}

// The flag keeps DrawAll from being added twice, however many canvases are enabled. It stays
// registered after the last one is disabled.
void Canvas::HookDrawing() {
    CanvasList& list = Canvases();
    if (list.hooked) return;
    list.hooked = true;
    RenderPipeline::afterCameras.Add(&Canvas::DrawAll);
}

void Canvas::OnEnable() {
    HookDrawing();
    CanvasList& list = Canvases();
    // A new number on each enable, so switching a canvas off and on moves it above its equals.
    enableOrder_ = list.nextOrder++;
    list.enabled.emplace_back(this);
}

void Canvas::OnDisable() {
    std::erase_if(Canvases().enabled, [this](const Ref<Canvas>& r) { return !r || r.raw() == this; });
}

float CanvasScaler::ScaleFor(Vector2 screen) const {
    // A scale of 0 or less becomes 1, as size() and ScreenToCanvas divide by it.
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0.0f ? scaleFactor : 1.0f;
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screen.x <= 0.0f ||
        screen.y <= 0.0f)
        return 1.0f;
    // Blending the logarithms treats doubling and halving alike: twice the width and half the
    // height give 1 and -1, so a match of 0.5 gives a scale of 1. A match of 0 follows the width
    // alone, 1 the height.
    const float lw = std::log2(screen.x / referenceResolution.x);
    const float lh = std::log2(screen.y / referenceResolution.y);
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(lw + (lh - lw) * match);
}

ENGINE_REGISTER_ENUM(RenderMode, {{"ScreenSpaceOverlay", 0}, {"ScreenSpaceCamera", 1}});
ENGINE_REGISTER(Canvas, Behaviour) {
    type.Field("renderMode", &Canvas::renderMode);
    type.Field("sortingOrder", &Canvas::sortingOrder);
    type.Field("worldCamera", &Canvas::worldCamera);
    type.Field("drawAboveScreenImages", &Canvas::drawAboveScreenImages);
}

ENGINE_REGISTER_ENUM(CanvasScaler::ScaleMode, {{"ConstantPixelSize", 0}, {"ScaleWithScreenSize", 1}});
ENGINE_REGISTER(CanvasScaler, Behaviour) {
    type.Field("uiScaleMode", &CanvasScaler::uiScaleMode);
    type.Field("scaleFactor", &CanvasScaler::scaleFactor);
    type.Field("referenceResolution", &CanvasScaler::referenceResolution);
    type.Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
}

// A mask has no settings: Visit needs only its enabled state and the object's rectangle.
ENGINE_REGISTER(Mask, Behaviour) {}

ENGINE_REGISTER(CanvasGroup, Behaviour) {
    type.Field("alpha", &CanvasGroup::alpha);
    type.Field("interactable", &CanvasGroup::interactable);
    type.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    type.Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

}  // namespace engine

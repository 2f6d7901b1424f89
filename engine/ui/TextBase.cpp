/*
 * Caches a text's layout and glyph mesh and submits them for drawing in world space. The inputs
 * are public fields with no change notice, so layout() compares them with the snapshot in built_
 * and lays out again on a difference, setting meshStale_. mesh() calls layout() first and refills
 * the mesh only when that flag is set. CollectDraws then pairs the mesh with a material and the
 * atlas texture.
 */
#include "engine/ui/TextBase.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ENGINE_REGISTER_ENUM(TextAnchor, {{"UpperLeft", 0},
                                  {"UpperCenter", 1},
                                  {"UpperRight", 2},
                                  {"MiddleLeft", 3},
                                  {"MiddleCenter", 4},
                                  {"MiddleRight", 5},
                                  {"LowerLeft", 6},
                                  {"LowerCenter", 7},
                                  {"LowerRight", 8}});

ENGINE_REGISTER(TextBase, Renderer) {
    type.Field("text", &TextBase::text);
    type.Field("font", &TextBase::font);
    type.Field("color", &TextBase::color);
    type.Field("fontSize", &TextBase::fontSize);
    type.Field("alignment", &TextBase::alignment);
    type.Field("wordWrap", &TextBase::wordWrap);
    type.Field("wrapWidth", &TextBase::wrapWidth);
    type.Field("lineSpacing", &TextBase::lineSpacing);
    type.Field("richText", &TextBase::richText);
}

// The inputs the current layout was made from.
struct TextBase::Built {
    std::string text;
    // Only compared by address, never read through.
    const FontAtlas* atlas = nullptr;
    // Another text can add glyphs to the same atlas and move the ones used here, so a new version
    // makes this layout stale although its own fields are unchanged.
    uint32_t atlasVersion = 0;
    Color color;
    float fontSize = 0.0f;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wordWrap = false;
    float wrapWidth = 0.0f;
    float lineSpacing = 0.0f;
    bool richText = false;
};

TextBase::TextBase() {
    AddKind(kComponentKind);
}
// Defined here because the unique_ptr needs Built to be complete when it deletes it.
TextBase::~TextBase() = default;

bool TextBase::UpToDate(FontAtlas* a) const {
    // A null atlas counts as an input like the others: once the empty layout is stored for it,
    // later calls match and return early. The version is read only when there is an atlas.
    return built_ && built_->atlas == a && (!a || built_->atlasVersion == a->version()) &&
           built_->text == text && built_->color == color && built_->fontSize == fontSize &&
           built_->alignment == alignment && built_->wordWrap == wordWrap && built_->wrapWidth == wrapWidth &&
           built_->lineSpacing == lineSpacing && built_->richText == richText;
}

const TextLayoutResult& TextBase::layout() {
    FontAtlas* a = atlas();
    if (UpToDate(a)) return layout_;
    if (a) {
        TextSettings s;
        s.size = fontSize;
        s.alignment = alignment;
        s.wordWrap = wordWrap;
        s.wrapWidth = wrapWidth;
        s.lineSpacing = lineSpacing;
        s.richText = richText;
        s.color = color;
        layout_ = LayoutText(text, *a, s);
    } else {
        // Drops the old quads, so a text that loses its font stops drawing.
        layout_ = TextLayoutResult();
    }
    if (!built_) built_ = std::make_unique<Built>();
    // Laying out may have added glyphs: remember the version after it.
    *built_ = {text,     a,         a ? a->version() : 0, color,   fontSize, alignment,
               wordWrap, wrapWidth, lineSpacing,          richText};
    // Only flagged here, so callers that need just the bounds do not pay for building vertices.
    meshStale_ = true;
    return layout_;
}

const std::shared_ptr<Mesh>& TextBase::mesh() {
    const TextLayoutResult& l = layout();
    // Created once and refilled afterwards, so pointers handed out earlier keep showing the
    // current text.
    if (!mesh_) {
        mesh_ = std::make_shared<Mesh>();
        mesh_->MarkDynamic();
    }
    if (!meshStale_) return mesh_;
    meshStale_ = false;
    const size_t n = l.quads.size();
    std::vector<Vector3> positions;
    std::vector<Vector2> uvs;
    std::vector<Color> colors;
    std::vector<uint32_t> indices;
    positions.reserve(n * 4);
    uvs.reserve(n * 4);
    colors.reserve(n * 4);
    indices.reserve(n * 6);
    for (const TextQuad& q : l.quads) {
        // Taken before the corners are appended: the second quad starts at 4 and gets the indices
        // 4, 5, 6 and 4, 6, 7.
        const uint32_t base = static_cast<uint32_t>(positions.size());
        // Corners run from lower left to lower right, upper right and upper left; the uvs below
        // must keep the same order.
        positions.insert(positions.end(), {Vector3(q.min.x, q.min.y, 0.0f), Vector3(q.max.x, q.min.y, 0.0f),
                                           Vector3(q.max.x, q.max.y, 0.0f), Vector3(q.min.x, q.max.y, 0.0f)});
        uvs.insert(uvs.end(), {Vector2(q.uvMin.x, q.uvMin.y), Vector2(q.uvMax.x, q.uvMin.y),
                               Vector2(q.uvMax.x, q.uvMax.y), Vector2(q.uvMin.x, q.uvMax.y)});
        colors.insert(colors.end(), {q.color, q.color, q.color, q.color});
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    mesh_->Clear();
    // 16-bit indices suffice up to 16383 quads (65532 vertices); one more quad makes 65536 and
    // needs 32 bits.
    mesh_->SetIndexFormat(positions.size() > 65535 ? IndexFormat::UInt32 : IndexFormat::UInt16);
    mesh_->SetVertices(positions);
    mesh_->SetUVs(0, uvs);
    mesh_->SetColors(colors);
    mesh_->SetIndices(indices);
    return mesh_;
}

std::shared_ptr<Material> TextBase::drawMaterial() {
    std::shared_ptr<Material> m = sharedMaterial();
    return m ? m : fontMaterial();
}

Bounds TextBase::bounds() const {
    // The layout is a cache; reading it does not change what the text is.
    auto* self = const_cast<TextBase*>(this);
    const Rect r = self->layout().bounds;
    // Rect stores a corner and Bounds takes a centre: x -1 with width 4 becomes centre 1.
    const Bounds local(Vector3(r.x + r.width * 0.5f, r.y + r.height * 0.5f, 0.0f),
                       Vector3(r.width, r.height, 0.0f));
    return TransformBounds(local, transform().localToWorldMatrix());
}

bool TextBase::hasContent() const {
    // A text with a rectangle is the canvas's to draw.
    if (GetComponent<RectTransform>()) return false;
    auto* self = const_cast<TextBase*>(this);
    return self->atlas() && !self->layout().quads.empty();
}

void TextBase::CollectDraws(DrawList& list, int hierarchyOrder) {
    if (GetComponent<RectTransform>()) return;
    FontAtlas* a = atlas();
    if (!a) return;
    const std::shared_ptr<Mesh>& m = mesh();
    // A text of spaces alone has a layout but no quads, and ends here.
    if (m->vertexCount() == 0) return;
    std::shared_ptr<Material> material = drawMaterial();
    if (!material) material = RenderPipeline::errorMaterial();
    // Read after mesh(), because laying out can add glyphs to the atlas.
    const std::shared_ptr<Texture2D>& tex = a->texture();
    // The material may be shared with other texts, so it is written only when its texture differs.
    if (material->mainTexture() != tex) material->SetMainTexture(tex);
    list.AddMesh(*m, 0, transform().localToWorldMatrix(), *material, sortingOrder(), hierarchyOrder);
}

}  // namespace engine

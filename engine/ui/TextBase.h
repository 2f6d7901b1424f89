#pragma once
// What Text and SdfText share: the string and how it is set (font, colour, size, alignment,
// wrapping, rich-text colour tags), laid out into a mesh of glyph quads in the object's
// local space and drawn in world space like any renderer. The layout and the mesh are
// rebuilt only when one of these or the font's atlas changed. The material (the renderer's
// shared material, else the font's own) gets the atlas as "_MainTex" when drawn, so a font
// material belongs to one font.

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class Font;
class FontAtlas;
class Mesh;

class TextBase : public Renderer {
public:
    ENGINE_COMPONENT_KIND(TextBase, kKindTextBase)
    std::string text;
    std::shared_ptr<Font> font;
    Color color = Color::white();
    float fontSize = 1.0f;  // height of one em, local units
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wordWrap = false;
    float wrapWidth = 0.0f;  // local units
    float lineSpacing = 1.0f;
    bool richText = true;

    TextBase();
    ~TextBase() override;

    void SetText(std::string t) { text = std::move(t); }

    // The atlas this kind of text draws from; null without a usable font.
    virtual FontAtlas* atlas() = 0;
    // The material drawn with: the shared material, else the font's default one for this kind.
    std::shared_ptr<Material> drawMaterial();

    Bounds bounds() const override;
    bool hasContent() const override;
    void CollectDraws(DrawList& list, int hierarchyOrder) override;

    const TextLayoutResult& layout();
    // Positions, atlas uvs and colours of the glyph quads, two triangles each.
    const std::shared_ptr<Mesh>& mesh();
    // The laid-out block in local units.
    Rect localRect() { return layout().bounds; }

protected:
    virtual std::shared_ptr<Material> fontMaterial() = 0;

private:
    struct Built;
    bool UpToDate(FontAtlas* a) const;

    std::unique_ptr<Built> built_;
    TextLayoutResult layout_;
    std::shared_ptr<Mesh> mesh_;
    bool meshStale_ = true;
};

}  // namespace engine

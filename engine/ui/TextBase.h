#pragma once
// What Text and SdfText share: the string and how it is set (font, colour, size, alignment,
// wrapping, rich-text colour tags), laid out into a mesh of glyph quads in the object's
// local space. The layout and the mesh are rebuilt only when one of these or the font's
// atlas changed.

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class Font;
class FontAtlas;
class Mesh;

class TextBase : public Behaviour {
public:
    std::string text;
    std::shared_ptr<Font> font;
    Color color = Color::white();
    float fontSize = 1.0f;  // height of one em, local units
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wordWrap = false;
    float wrapWidth = 0.0f;  // local units
    float lineSpacing = 1.0f;
    bool richText = true;
    int sortingOrder = 0;

    TextBase();
    ~TextBase() override;

    void SetText(std::string t) { text = std::move(t); }

    // The atlas this kind of text draws from; null without a usable font.
    virtual FontAtlas* atlas() = 0;

    const TextLayoutResult& layout();
    // Positions, atlas uvs and colours of the glyph quads, two triangles each.
    const std::shared_ptr<Mesh>& mesh();
    // The laid-out block in local units.
    Rect localRect() { return layout().bounds; }

private:
    struct Built;
    bool UpToDate(FontAtlas* a) const;

    std::unique_ptr<Built> built_;
    TextLayoutResult layout_;
    std::shared_ptr<Mesh> mesh_;
    bool meshStale_ = true;
};

}  // namespace engine

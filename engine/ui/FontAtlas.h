#pragma once
// Glyphs of one font face rendered by FreeType into one texture: either plain coverage or
// a signed distance field (128 on the outline, higher inside, falling to 0 `spread` pixels
// outside). Glyphs are packed on shelves; a glyph not prepared yet is rendered when first
// asked for, and the texture grows (up to 4096 pixels a side) when it is full.

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"

struct FT_FaceRec_;

namespace engine {

class Texture2D;

struct Glyph {
    char32_t codepoint = 0;
    // Rectangle in the atlas, pixels, row 0 at the bottom.
    int x = 0, y = 0, width = 0, height = 0;
    // From the pen position on the baseline to the bitmap's left and top edges, pixels.
    float left = 0.0f, top = 0.0f;
    float advance = 0.0f;
};

class FontAtlas {
public:
    enum class Mode { Coverage, Sdf };
    static constexpr int maxSize = 4096;

    // The faces stay owned by the font: the first gives the metrics, and each character is
    // rendered from the first face that has it. The atlas renders at `pixelSize`.
    FontAtlas(std::vector<FT_FaceRec_*> faces, int pixelSize, Mode mode, int spread);
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    Mode mode() const { return mode_; }
    int pixelSize() const { return pixelSize_; }
    int spread() const { return mode_ == Mode::Sdf ? spread_ : 0; }
    int width() const { return width_; }
    int height() const { return height_; }
    // Grows each time glyphs are added or the texture is resized; text meshes rebuild on it.
    uint32_t version() const { return version_; }

    // Null when the face cannot render it or the atlas is full. A character the face lacks
    // is drawn as the face's missing-glyph box.
    const Glyph* GetGlyph(char32_t c);
    // Renders these characters now (duplicates and known ones are skipped).
    void Prepare(std::u32string_view characters);
    int glyphCount() const { return static_cast<int>(glyphs_.size()); }
    bool HasGlyph(char32_t c) const { return glyphs_.count(c) != 0; }

    // Pixels, 8 bits, row 0 at the bottom.
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    uint8_t PixelAt(int x, int y) const;
    // The atlas as an RGBA texture (white, the value in alpha), brought up to date on call.
    const std::shared_ptr<Texture2D>& texture();

    // The packed state (glyphs, shelves, pixels) for the disk cache. Reading checks every
    // number against the atlas limits and leaves the atlas unchanged when anything is off.
    void Write(std::ostream& out) const;
    bool Read(std::istream& in);

    // Line metrics in pixels at `pixelSize`.
    float ascender() const { return ascender_; }
    float descender() const { return descender_; }  // negative: below the baseline
    float lineHeight() const { return lineHeight_; }
    float Kerning(char32_t left, char32_t right) const;

private:
    const Glyph* Render(char32_t c);
    bool Place(int w, int h, int& x, int& y);
    void Grow();

    std::vector<FT_FaceRec_*> faces_;
    FT_FaceRec_* face_;  // the first, or null
    int pixelSize_;
    Mode mode_;
    int spread_;
    int width_ = 256, height_ = 256;
    std::vector<uint8_t> pixels_;
    std::unordered_map<char32_t, Glyph> glyphs_;
    std::unordered_map<char32_t, bool> failed_;
    // Shelf packer: shelves from the top of the texture down.
    struct Shelf {
        int y, height, x;
    };
    std::vector<Shelf> shelves_;
    int nextShelfY_ = 0;  // measured from the top
    bool full_ = false;
    uint32_t version_ = 1;
    uint32_t textureVersion_ = 0;
    std::shared_ptr<Texture2D> texture_;
    float ascender_ = 0.0f, descender_ = 0.0f, lineHeight_ = 0.0f;
    bool hasKerning_ = false;
};

}  // namespace engine

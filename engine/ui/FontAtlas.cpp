/*
 * Renders characters from FreeType faces into one 8-bit pixel buffer and remembers where each one
 * landed. A lookup that misses goes to Render, which picks a face, asks Place for room and copies
 * the bitmap; Place opens shelves and calls Grow when none fits. Shelves are measured from the top
 * but glyph rectangles and pixel rows from the bottom, so the two must be converted with the
 * current height. Each change raises a version, by which the texture copy is refreshed on request.
 * Write and Read carry the packed state to and from a stream.
 */
#include "engine/ui/FontAtlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H

#include <algorithm>
#include <cmath>
#include <cstring>
#include <istream>
#include <ostream>

#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {

constexpr int kPadding = 1;  // between packed glyphs, so bilinear sampling never bleeds

}  // namespace

// Spread is clamped to the range FreeType's distance-field renderer accepts. A coverage atlas
// passes 0, which is stored as 2, though spread() still reports 0 for it.
FontAtlas::FontAtlas(std::vector<FT_FaceRec_*> faces, int pixelSize, Mode mode, int spread)
    : faces_(std::move(faces)),
      face_(faces_.empty() ? nullptr : faces_[0]),
      pixelSize_(std::clamp(pixelSize, 4, 512)),
      mode_(mode),
      spread_(std::clamp(spread, 2, 32)) {
    pixels_.assign(static_cast<size_t>(width_) * height_, 0);
    if (!face_) return;
    // The size must be set first, as it fills the metrics read below.
    FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(pixelSize_));
    const FT_Size_Metrics& m = face_->size->metrics;
    // FreeType gives these in 1/64 pixel: 2880 means 45 pixels.
    ascender_ = static_cast<float>(m.ascender) / 64.0f;
    descender_ = static_cast<float>(m.descender) / 64.0f;
    lineHeight_ = static_cast<float>(m.height) / 64.0f;
    // For a face that reports no line height: ascender 45 and descender -11 give 56.
    if (lineHeight_ <= 0.0f) lineHeight_ = ascender_ - descender_;
    hasKerning_ = FT_HAS_KERNING(face_);
}

FontAtlas::~FontAtlas() = default;

// Outside the atlas reads as 0, the same as an empty pixel.
uint8_t FontAtlas::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return pixels_[static_cast<size_t>(y) * width_ + x];
}

// The pointer survives later insertions, since unordered_map does not move its elements, but Grow
// changes the glyph's y and Read replaces the whole map. Failures are remembered too, so a
// character that cannot be drawn is not rendered again on each call.
const Glyph* FontAtlas::GetGlyph(char32_t c) {
    auto it = glyphs_.find(c);
    if (it != glyphs_.end()) return &it->second;
    if (failed_.count(c)) return nullptr;
    return Render(c);
}

void FontAtlas::Prepare(std::u32string_view characters) {
    for (char32_t c : characters)
        if (!glyphs_.count(c) && !failed_.count(c)) Render(c);
}

// Only the first face is asked, and pairs with a character it lacks get 0.
float FontAtlas::Kerning(char32_t left, char32_t right) const {
    if (!face_ || !hasKerning_) return 0.0f;
    FT_Vector k{};
    FT_UInt a = FT_Get_Char_Index(face_, left), b = FT_Get_Char_Index(face_, right);
    if (a == 0 || b == 0) return 0.0f;  // one of them comes from a fallback face
    if (FT_Get_Kerning(face_, a, b, FT_KERNING_DEFAULT, &k) != 0) return 0.0f;
    return static_cast<float>(k.x) / 64.0f;
}

const Glyph* FontAtlas::Render(char32_t c) {
    if (!face_) return nullptr;
    FT_Face face = face_;
    FT_UInt index = FT_Get_Char_Index(face_, c);
    // Stops at the first fallback that has the character. If none does, index stays 0 and the
    // first face draws its missing-glyph box.
    for (size_t i = 1; index == 0 && i < faces_.size(); ++i) {
        if (FT_UInt fallback = FT_Get_Char_Index(faces_[i], c)) {
            face = faces_[i];
            index = fallback;
        }
    }
    // Needed on each render: the constructor sized only the first face, and a fallback has no size
    // until this call.
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize_));
    if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0) {
        failed_[c] = true;
        return nullptr;
    }
    FT_GlyphSlot slot = face->glyph;
    Glyph g;
    g.codepoint = c;
    g.advance = static_cast<float>(slot->advance.x) / 64.0f;
    // Blank glyphs (space) have no outline to render; they only advance.
    const bool blank = slot->format == FT_GLYPH_FORMAT_OUTLINE && slot->outline.n_points == 0;
    if (!blank) {
        FT_Render_Mode renderMode = mode_ == Mode::Sdf ? FT_RENDER_MODE_SDF : FT_RENDER_MODE_NORMAL;
        if (mode_ == Mode::Sdf) {
            // The spread is a property of the whole library; fonts may differ, so set it each time.
            FT_Int s = spread_;
            FT_Property_Set(slot->library, "sdf", "spread", &s);
        }
        // If the distance field cannot be made, a plain coverage bitmap is stored instead, so the
        // character still appears.
        if (FT_Render_Glyph(slot, renderMode) != 0 && FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) {
            failed_[c] = true;
            return nullptr;
        }
        const FT_Bitmap& bm = slot->bitmap;
        g.width = static_cast<int>(bm.width);
        g.height = static_cast<int>(bm.rows);
        g.left = static_cast<float>(slot->bitmap_left);
        g.top = static_cast<float>(slot->bitmap_top);
        if (g.width > 0 && g.height > 0) {
            int x = 0, yTop = 0;
            // full_ only keeps the error from repeating. Other characters are still tried, as a
            // smaller one may fit on an existing shelf.
            if (!Place(g.width, g.height, x, yTop)) {
                if (!full_)
                    Log::Error("The glyph atlas is full ({}x{}); further characters are not drawn", width_,
                               height_);
                full_ = true;
                failed_[c] = true;
                return nullptr;
            }
            // Bitmap rows run top down; ours bottom up.
            g.x = x;
            // Computed after Place, which may have grown the atlas. With height 256, yTop 0 and a
            // glyph 10 high, y is 246; bitmap row 0 then goes to row 255 and row 9 to row 246.
            g.y = height_ - yTop - g.height;
            for (int row = 0; row < g.height; ++row) {
                const uint8_t* src = bm.buffer + static_cast<ptrdiff_t>(row) * bm.pitch;
                uint8_t* dst = &pixels_[static_cast<size_t>(g.y + g.height - 1 - row) * width_ + g.x];
                if (bm.pixel_mode == FT_PIXEL_MODE_GRAY) {
                    std::memcpy(dst, src, static_cast<size_t>(g.width));
                } else if (bm.pixel_mode == FT_PIXEL_MODE_MONO) {
                    // One bit per pixel, highest bit first: column 10 is in byte 1 under mask
                    // 0x20.
                    for (int col = 0; col < g.width; ++col)
                        dst[col] = (src[col >> 3] & (0x80 >> (col & 7))) ? 255 : 0;
                }
            }
        }
    }
    ++version_;
    return &glyphs_.emplace(c, g).first->second;
}

// Takes the first shelf that is high and wide enough. In an empty 256x256 atlas a 30x40 glyph
// opens a shelf at 0 and lands at x 0; a 20x38 one then follows at x 31, and the next shelf would
// start at 41.
bool FontAtlas::Place(int w, int h, int& x, int& yTop) {
    for (;;) {
        for (Shelf& s : shelves_) {
            if (h <= s.height && s.x + w + kPadding <= width_) {
                x = s.x;
                yTop = s.y;
                s.x += w + kPadding;
                return true;
            }
        }
        // Only adds the shelf; the next pass of the loop finds it and places the glyph there.
        if (nextShelfY_ + h + kPadding <= height_ && w + kPadding <= width_) {
            shelves_.push_back({nextShelfY_, h, 0});
            nextShelfY_ += h + kPadding;
            continue;
        }
        // Gives up only when both sides are at the limit; otherwise it grows and searches again,
        // since old shelves may have become wider.
        if (width_ >= maxSize && height_ >= maxSize) return false;
        Grow();
    }
}

void FontAtlas::Grow() {
    // Shelves are measured from the top, so growing downwards keeps every placed glyph's
    // distance from the top; their bottom-up rows shift by the added height.
    const int oldW = width_, oldH = height_;
    // Sides double in turn, height first: 256x256, 256x512, 512x512 and so on.
    if (height_ <= width_ && height_ < maxSize)
        height_ *= 2;
    else
        width_ = std::min(maxSize, width_ * 2);
    std::vector<uint8_t> grown(static_cast<size_t>(width_) * height_, 0);
    // Zero when only the width grew. From 256 to 512 it is 256, so a glyph at y 246 moves to 502
    // and keeps its distance from the top.
    const int shift = height_ - oldH;
    for (int row = 0; row < oldH; ++row)
        std::memcpy(&grown[static_cast<size_t>(row + shift) * width_],
                    &pixels_[static_cast<size_t>(row) * oldW], static_cast<size_t>(oldW));
    pixels_ = std::move(grown);
    for (auto& [c, g] : glyphs_) g.y += shift;
    // Texture coordinates made for the old size no longer fit, so users of version() must rebuild.
    ++version_;
}

const std::shared_ptr<Texture2D>& FontAtlas::texture() {
    if (!texture_) {
        texture_ = std::make_shared<Texture2D>(width_, height_, TextureFormat::RGBA32, false, true);
        texture_->SetFilterMode(FilterMode::Bilinear);
        texture_->SetWrapMode(TextureWrapMode::Clamp);
    }
    // textureVersion_ starts at 0 and version_ at 1, so the first call uploads. Several glyphs
    // added between calls cost one upload.
    if (textureVersion_ != version_) {
        if (texture_->width() != width_ || texture_->height() != height_)
            texture_->Reinitialize(width_, height_);
        std::vector<Color32> rgba(pixels_.size());
        for (size_t i = 0; i < pixels_.size(); ++i) rgba[i] = Color32(255, 255, 255, pixels_[i]);
        texture_->SetPixels32(rgba);
        texture_->Apply(false);
        textureVersion_ = version_;
    }
    return texture_;
}

namespace {

constexpr char kMagic[8] = {'T', 'S', 'L', 'A', 'T', 'L', 'S', '1'};

// Raw bytes in the machine's own byte order; Get must be called with the same type to read them
// back.
template <class T>
void Put(std::ostream& out, T v) {
    out.write(reinterpret_cast<const char*>(&v), sizeof v);
}
template <class T>
bool Get(std::istream& in, T& v) {
    return static_cast<bool>(in.read(reinterpret_cast<char*>(&v), sizeof v));
}

}  // namespace

// Read takes the fields in exactly this order, so both must change together. Failed characters are
// not written and get a new try after loading.
void FontAtlas::Write(std::ostream& out) const {
    out.write(kMagic, sizeof kMagic);
    Put<int32_t>(out, static_cast<int32_t>(mode_));
    Put<int32_t>(out, pixelSize_);
    Put<int32_t>(out, spread_);
    Put<int32_t>(out, width_);
    Put<int32_t>(out, height_);
    Put<int32_t>(out, nextShelfY_);
    Put<uint32_t>(out, static_cast<uint32_t>(shelves_.size()));
    for (const Shelf& sh : shelves_) {
        Put<int32_t>(out, sh.y);
        Put<int32_t>(out, sh.height);
        Put<int32_t>(out, sh.x);
    }
    Put<uint32_t>(out, static_cast<uint32_t>(glyphs_.size()));
    for (const auto& [c, g] : glyphs_) {
        Put<uint32_t>(out, static_cast<uint32_t>(c));
        Put<int32_t>(out, g.x);
        Put<int32_t>(out, g.y);
        Put<int32_t>(out, g.width);
        Put<int32_t>(out, g.height);
        Put<float>(out, g.left);
        Put<float>(out, g.top);
        Put<float>(out, g.advance);
    }
    out.write(reinterpret_cast<const char*>(pixels_.data()), static_cast<std::streamsize>(pixels_.size()));
}

// Everything is read into locals and checked, and the members are replaced only at the end, so a
// false return leaves the atlas as it was.
bool FontAtlas::Read(std::istream& in) {
    char magic[sizeof kMagic];
    if (!in.read(magic, sizeof magic) || std::memcmp(magic, kMagic, sizeof kMagic) != 0) return false;
    int32_t mode = 0, pixelSize = 0, spread = 0, w = 0, h = 0, nextShelf = 0;
    if (!Get(in, mode) || !Get(in, pixelSize) || !Get(in, spread) || !Get(in, w) || !Get(in, h) ||
        !Get(in, nextShelf))
        return false;
    auto isSize = [](int32_t v) { return v >= 1 && v <= maxSize; };
    // Mode, size and spread must match this atlas, since glyphs rendered with other settings would
    // be mixed with new ones.
    if (mode != static_cast<int32_t>(mode_) || pixelSize != pixelSize_ || spread != spread_ || !isSize(w) ||
        !isSize(h) || nextShelf < 0 || nextShelf > h)
        return false;
    // Every sum in 64 bits: a damaged file may hold any 32-bit value, and a wrapped sum
    // would pass the check and later place a glyph outside the pixels.
    auto inside = [](int32_t start, int32_t length, int32_t limit) {
        // Start 2147483647 plus length 1 would wrap to a negative sum in 32 bits and pass; here it
        // exceeds the limit.
        return start >= 0 && length >= 0 && int64_t{start} + int64_t{length} <= int64_t{limit};
    };
    uint32_t shelfCount = 0;
    // The count is bounded before it sizes the vector, so a damaged number cannot ask for a huge
    // allocation.
    if (!Get(in, shelfCount) || shelfCount > static_cast<uint32_t>(h)) return false;
    std::vector<Shelf> shelves(shelfCount);
    for (Shelf& sh : shelves) {
        if (!Get(in, sh.y) || !Get(in, sh.height) || !Get(in, sh.x)) return false;
        // A shelf lies above the next free row, and its used width inside the atlas.
        if (!inside(sh.y, sh.height, nextShelf) || !inside(0, sh.x, w)) return false;
    }
    uint32_t glyphCount = 0;
    // 0x110000 is the number of Unicode code points, so more entries could not all be distinct.
    if (!Get(in, glyphCount) || glyphCount > 0x110000u) return false;
    std::unordered_map<char32_t, Glyph> glyphs;
    glyphs.reserve(glyphCount);
    for (uint32_t i = 0; i < glyphCount; ++i) {
        uint32_t c = 0;
        Glyph g;
        if (!Get(in, c) || !Get(in, g.x) || !Get(in, g.y) || !Get(in, g.width) || !Get(in, g.height) ||
            !Get(in, g.left) || !Get(in, g.top) || !Get(in, g.advance))
            return false;
        if (c > 0x10FFFF || !inside(g.x, g.width, w) || !inside(g.y, g.height, h) || !std::isfinite(g.left) ||
            !std::isfinite(g.top) || !std::isfinite(g.advance))
            return false;
        g.codepoint = c;
        if (!glyphs.emplace(c, g).second) return false;  // one entry per character
    }
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h));
    if (!in.read(reinterpret_cast<char*>(pixels.data()), static_cast<std::streamsize>(pixels.size())))
        return false;
    width_ = w;
    height_ = h;
    nextShelfY_ = nextShelf;
    shelves_ = std::move(shelves);
    glyphs_ = std::move(glyphs);
    pixels_ = std::move(pixels);
    // The new state may have room or glyphs that were lacking before, so old failures are
    // forgotten.
    failed_.clear();
    full_ = false;
    // Makes texture() upload the loaded pixels.
    ++version_;
    return true;
}

}  // namespace engine

#pragma once
// A font: a TrueType file (a system font package's path, or a path under assets/), the
// pixel size its glyphs are rendered at, and a character set file (UTF-8 text under
// assets/) naming the characters to prepare when it loads. Content:
//   {"type": "Font", "fields": {"path": "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
//                               "pixelSize": 48, "charset": "fonts/latin.charset.txt"}}
// `fallbacks` lists more font files for the characters the first one lacks (a CJK font
// without Latin letters, say). It owns two glyph atlases made on first use: the signed-distance-field one for
// SdfText (prepared with the character set at load) and a plain coverage one for Text.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/ui/FontAtlas.h"

namespace engine {

class Material;

class Font : public Asset {
public:
    std::string path;
    std::vector<std::string> fallbacks;
    int pixelSize = 48;
    std::string charset;
    int spread = 6;  // distance-field range, pixels on each side of the outline

    Font();
    ~Font() override;

    // A font made in code (tests, tools); null with a log line when the file cannot be read.
    static std::shared_ptr<Font> Create(const std::string& path, int pixelSize = 48,
                                        const std::string& charset = "");

    bool OnAfterLoad() override;
    // The face opened; false for a missing or unreadable file (texts then draw nothing).
    bool valid();
    bool HasCharacter(char32_t c);
    std::string familyName();

    FontAtlas& sdfAtlas();
    FontAtlas& coverageAtlas();
    // This font's own material for a kind of atlas ("shaders/SdfText.shader" or
    // "shaders/Text.shader"), made on first use.
    std::shared_ptr<Material> defaultMaterial(FontAtlas::Mode mode);

    // Characters of a charset text (its line breaks and the byte order mark skipped).
    static std::u32string CharsetCharacters(const std::string& utf8);

    // Where the distance-field atlas prepared at load is kept between runs: a file in
    // "<data folder>/font-cache" named after the font files (path, size, time), the sizes
    // and the characters. Empty turns the cache off.
    static inline std::string cacheFolder = "";
    static inline bool useCache = true;
    // The cache file this font's prepared atlas uses (empty when the cache is off).
    std::string CacheFile(const std::u32string& characters) const;
    bool loadedFromCache() const { return loadedFromCache_; }

private:
    bool Open();
    void WriteCache(const std::string& file);

    struct Face;
    std::unique_ptr<Face> OpenFace(const std::string& file, const std::string& where);
    std::vector<FT_FaceRec_*> faces() const;

    std::unique_ptr<Face> face_;
    std::vector<std::unique_ptr<Face>> fallbackFaces_;
    bool opened_ = false;
    bool loadedFromCache_ = false;
    std::unique_ptr<FontAtlas> sdf_, coverage_;
    std::shared_ptr<Material> sdfMaterial_, coverageMaterial_;
};

}  // namespace engine

#pragma once
// A font: a TrueType file (a system font package's path, or a path under assets/), the
// pixel size its glyphs are rendered at, and a character set file (UTF-8 text under
// assets/) naming the characters to prepare when it loads. Content:
//   {"type": "Font", "fields": {"path": "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
//                               "pixelSize": 48, "charset": "fonts/latin.charset.txt"}}
// `fallbacks` lists more font files for the characters the first one lacks (a CJK font
// without Latin letters, say). It owns two glyph atlases made on first use: the signed-distance-field one for
// SdfText and a plain coverage one for Text. Glyphs are rendered when a text first needs them;
// the distance-field glyphs rendered in a run are kept in a disk cache for the next start.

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

    // Where the distance-field atlas of a font with a charset is kept between runs: a file in
    // "<data folder>/font-cache" named after the font files (path, size, time), the sizes
    // and the characters. Read at load; written when the game ends (SaveCache) if glyphs
    // were added. Empty turns the cache off.
    static inline std::string cacheFolder = "";
    static inline bool useCache = true;
    // The cache file this font's atlas uses (empty when the cache is off).
    std::string CacheFile(const std::u32string& characters) const;
    bool loadedFromCache() const { return loadedFromCache_; }
    // Writes the atlas to its cache file when it has glyphs the file lacks; false (said once
    // per run on the log) when the file cannot be written.
    bool SaveCache();

private:
    bool Open();
    bool WriteCache(const std::string& file);
    static std::vector<Font*>& Cached();

    struct Face;
    std::unique_ptr<Face> OpenFace(const std::string& file, const std::string& where);
    std::vector<FT_FaceRec_*> faces() const;

    std::unique_ptr<Face> face_;
    std::vector<std::unique_ptr<Face>> fallbackFaces_;
    bool opened_ = false;
    bool loadedFromCache_ = false;
    std::string cacheFile_;
    uint32_t cachedVersion_ = 0;  // the atlas version the cache file holds
    std::unique_ptr<FontAtlas> sdf_, coverage_;
    std::shared_ptr<Material> sdfMaterial_, coverageMaterial_;
};

}  // namespace engine

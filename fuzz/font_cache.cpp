// The glyph cache file: read into an atlas, which must then still render new glyphs inside
// its pixels.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <sstream>

#include "FuzzSupport.h"
#include "engine/ui/FontAtlas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::EnsureWorld();
    // Opened once per process and never released, so the face stays valid for the atlas of every
    // input.
    static FT_Face face = [] {
        FT_Library library = nullptr;
        FT_Face f = nullptr;
        // A font that cannot be opened stops the run at once, since no input could be tested
        // without it.
        if (FT_Init_FreeType(&library) != 0 ||
            FT_New_Face(library, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0, &f) != 0)
            __builtin_trap();
        return f;
    }();
    engine::FontAtlas atlas({face}, 24, engine::FontAtlas::Mode::Coverage, 4);
    std::istringstream in(std::string(fuzzing::AsText(data, size)));
    // Refusing the input is a fine outcome; only an atlas that accepted it has to prove itself.
    if (atlas.Read(in)) {
        // A null glyph passes too. A rectangle may end exactly at the atlas edge: x 60 with width
        // 4 fits a width of 64.
        for (char32_t c : std::u32string_view(U"Wg\u00c7\u0416"))
            if (const engine::Glyph* g = atlas.GetGlyph(c))
                if (g->x < 0 || g->y < 0 || g->x + g->width > atlas.width() ||
                    g->y + g->height > atlas.height())
                    __builtin_trap();
    }
    return 0;
}

/*
 * Registers the language and font enums and the font-set types with reflection, under the names
 * that content uses for them.
 */
#include "foundation/LocalizationSettings.h"

#include "engine/reflect/Registry.h"

namespace Tamsel {

// The numbers are also column indexes: Localization uses a LanguageCode as the position in its
// name and font tables, and rows have one translation per language index, so KOR, 8, is the ninth
// entry.
ENGINE_REGISTER_ENUM(LanguageCode, {{"ENG", 0},
                                    {"JPN", 1},
                                    {"FRA", 2},
                                    {"ITA", 3},
                                    {"GER", 4},
                                    {"SPA", 5},
                                    {"POR", 6},
                                    {"RUS", 7},
                                    {"KOR", 8},
                                    {"HANS", 9},
                                    {"HANT", 10}});
// These numbers are positions in lang_sets, so the order of a set's entries matters: the third one
// is for WorldDropShadow.
ENGINE_REGISTER_ENUM(LanguageFontTypes,
                     {{"UI", 0}, {"World", 1}, {"WorldDropShadow", 2}, {"UIDropShadow", 3}});

ENGINE_REGISTER(GlyphLanguageFontData, void) {
    type.Field("font", &GlyphLanguageFontData::font);
    type.Field("mat", &GlyphLanguageFontData::mat);
}

ENGINE_REGISTER(GlyphLanguageFontSet, void) {
    type.Field("charsetFilename", &GlyphLanguageFontSet::charsetFilename);
    type.Field("lang_sets", &GlyphLanguageFontSet::lang_sets);
    type.Field("lang_codes", &GlyphLanguageFontSet::lang_codes);
}

ENGINE_REGISTER(LocalizationSettings, engine::Asset) {
    type.Field("localizationFonts", &LocalizationSettings::localizationFonts);
}

}  // namespace Tamsel

#pragma once
// Which fonts each language uses: sets of fonts (one per LanguageFontTypes entry), each
// naming the languages that use it and the character set file its atlases are built from.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/render/Material.h"
#include "engine/ui/Font.h"
#include "foundation/LanguageCode.h"

namespace Tamsel {

struct GlyphLanguageFontData {
    std::shared_ptr<engine::Font> font;
    std::shared_ptr<engine::Material> mat;
};

struct GlyphLanguageFontSet {
    std::string charsetFilename;
    std::vector<GlyphLanguageFontData> lang_sets;  // indexed by LanguageFontTypes
    std::vector<LanguageCode> lang_codes;          // the languages that use this set
};

class LocalizationSettings : public engine::Asset {
public:
    std::vector<GlyphLanguageFontSet> localizationFonts;
};

}  // namespace Tamsel

#pragma once
// Language indices and the kinds of font each language has.

namespace Tamsel {

// A language index is one of these, and the column of that language in every text row.
enum class LanguageCode {
    ENG = 0,
    JPN = 1,
    FRA = 2,
    ITA = 3,
    GER = 4,
    SPA = 5,
    POR = 6,
    RUS = 7,
    KOR = 8,
    HANS = 9,   // simplified Chinese
    HANT = 10,  // traditional Chinese
};

// The index of a font entry inside a language's font list.
enum class LanguageFontTypes {
    UI = 0,
    World = 1,
    WorldDropShadow = 2,
    UIDropShadow = 3,
};

}  // namespace Tamsel

#pragma once
// Lays a text out into glyph quads: UTF-8 decoding, rich-text colour tags, line breaks,
// word wrapping (at spaces, and between any two CJK characters), kerning and alignment.
// Positions are in the text's local units; `size` is the height of one em in those units.
// The alignment names the point of the text block that sits at the local origin.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class FontAtlas;

enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};

struct TextSettings {
    float size = 1.0f;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wordWrap = false;
    float wrapWidth = 0.0f;  // <= 0: no wrapping
    float lineSpacing = 1.0f;
    bool richText = true;
    Color color = Color::white();
};

struct TextQuad {
    Vector2 min, max;      // local units
    Vector2 uvMin, uvMax;  // atlas
    Color color;
    char32_t codepoint = 0;
    int line = 0;
};

struct TextLayoutResult {
    std::vector<TextQuad> quads;
    Rect bounds;  // of the laid-out lines (ascender to descender), local units
    int lineCount = 0;
};

// A run of characters in one colour, after the rich-text tags were taken out.
struct TextRun {
    std::u32string text;
    Color color;
};

// Invalid UTF-8 becomes U+FFFD, one per bad byte.
std::u32string DecodeUtf8(std::string_view utf8);
std::string EncodeUtf8(std::u32string_view text);
// "<color=#RRGGBB>", "<color=#RRGGBBAA>" or "<color=name>" ... "</color>", nestable. Tags
// that do not parse stay in the text as written.
std::vector<TextRun> ParseRichText(std::u32string_view text, Color baseColor, bool richText = true);
// The same from the colour tags still open in `stack` (the last is in effect), leaving the
// ones open at the end there: a text cut between its tags (at its line breaks, say) parses
// a piece at a time as it does whole.
std::vector<TextRun> ParseRichText(std::u32string_view text, std::vector<Color>& stack, bool richText = true);
// The text with its colour tags taken out.
std::string StripRichText(std::string_view utf8);

TextLayoutResult LayoutText(std::string_view utf8, FontAtlas& atlas, const TextSettings& settings);

}  // namespace engine

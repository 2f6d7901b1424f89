/*
 * Turns a UTF-8 string into coloured, positioned glyph quads. LayoutText decodes the string,
 * splits it into colour runs, fetches the glyphs, breaks the characters into lines and places each
 * line by the alignment. Measuring is done in atlas pixels, and the scale to local units is
 * applied only as quads and bounds are written. The origin of the result is the anchor point, with
 * y pointing up.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cctype>

#include "engine/ui/FontAtlas.h"

namespace engine {
namespace {

bool IsCjk(char32_t c) {
    return (c >= 0x3040 && c <= 0x30FF) ||  // kana
           (c >= 0x3400 && c <= 0x4DBF) ||  // ideographs, extension A
           (c >= 0x4E00 && c <= 0x9FFF) ||  // ideographs
           (c >= 0xAC00 && c <= 0xD7AF) ||  // hangul syllables
           (c >= 0xF900 && c <= 0xFAFF) ||  // compatibility ideographs
           (c >= 0x3000 && c <= 0x303F) ||  // CJK punctuation
           (c >= 0xFF00 && c <= 0xFFEF);    // full-width forms
}

// 0x3000, the full-width space, also lies in IsCjk's range, so canBreakBefore has to test for
// spaces separately.
bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000;
}

// Characters that never start a line (closing punctuation, small kana marks).
bool NoLineStart(char32_t c) {
    static const std::u32string_view kinsoku =
        U"、。，．・：；？！ー）」』】〕〉》’”ぁぃぅぇぉっゃゅょァィゥェォッャュョ,.!?:;)]}";
    return kinsoku.find(c) != std::u32string_view::npos;
}

int HexDigit(char32_t c) {
    if (c >= '0' && c <= '9') return static_cast<int>(c - '0');
    if (c >= 'a' && c <= 'f') return static_cast<int>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F') return static_cast<int>(c - 'A' + 10);
    return -1;
}

// Accepts a value bare or in matching quotes, as hex digits after # or as a name in any letter
// case. out is written only on success.
bool ParseColor(std::u32string_view v, Color& out) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    if (!v.empty() && v[0] == '#') {
        v.remove_prefix(1);
        // Even lengths only, so v[i + 1] below always exists. With six digits the alpha keeps its
        // initial 1.
        if (v.size() != 6 && v.size() != 8) return false;
        float ch[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < v.size(); i += 2) {
            int hi = HexDigit(v[i]), lo = HexDigit(v[i + 1]);
            if (hi < 0 || lo < 0) return false;
            // The digits 80 give 8 * 16 + 0 = 128, and 128 / 255 is about 0.502.
            ch[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        out = Color(ch[0], ch[1], ch[2], ch[3]);
        return true;
    }
    std::string name;
    for (char32_t c : v) {
        // std::tolower is undefined for values outside unsigned char, and the names below are
        // plain ASCII anyway.
        if (c > 127) return false;
        name += static_cast<char>(std::tolower(static_cast<int>(c)));
    }
    struct Named {
        const char* name;
        Color color;
    };
    static const Named named[] = {
        {"white", Color(1, 1, 1, 1)},         {"black", Color(0, 0, 0, 1)},
        {"red", Color(1, 0, 0, 1)},           {"green", Color(0, 1, 0, 1)},
        {"blue", Color(0, 0, 1, 1)},          {"yellow", Color(1, 0.92f, 0.016f, 1)},
        {"cyan", Color(0, 1, 1, 1)},          {"magenta", Color(1, 0, 1, 1)},
        {"grey", Color(0.5f, 0.5f, 0.5f, 1)}, {"gray", Color(0.5f, 0.5f, 0.5f, 1)},
        {"orange", Color(1, 0.5f, 0, 1)},     {"clear", Color(0, 0, 0, 0)},
    };
    for (const Named& n : named)
        if (name == n.name) {
            out = n.color;
            return true;
        }
    return false;
}

}  // namespace

// Never fails: each byte that does not begin a valid sequence becomes U+FFFD.
std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        const unsigned char b = static_cast<unsigned char>(s[i]);
        // The lead byte's top bits give the length, and 0 marks a byte that cannot lead. For E3 81
        // 82 the length is 3 and the payloads 3, 1 and 2 join into 0x3042.
        int len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        char32_t c = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        // Checked before the loop, so a sequence cut off by the end of the string is not read past
        // it.
        bool ok = len > 0 && i + static_cast<size_t>(len) <= s.size();
        for (int k = 1; ok && k < len; ++k) {
            const unsigned char cb = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((cb >> 6) != 0x2)
                ok = false;
            else
                c = (c << 6) | (cb & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not characters.
        static const char32_t minimum[] = {0, 0, 0x80, 0x800, 0x10000};
        // minimum is indexed by length: C0 80 decodes to 0, below the 0x80 that two bytes must
        // reach.
        if (ok && (c < minimum[len] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))) ok = false;
        if (!ok) {
            out += 0xFFFD;
            // Skips a single byte, so a good character after a broken sequence survives: E3 41
            // gives U+FFFD and then A.
            ++i;
            continue;
        }
        out += c;
        i += static_cast<size_t>(len);
    }
    return out;
}

// Expects code points such as DecodeUtf8 returns; no range is checked here. 0x3042 takes the
// three-byte branch and becomes E3 81 82.
std::string EncodeUtf8(std::u32string_view text) {
    std::string out;
    for (char32_t c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::vector<TextRun> ParseRichText(std::u32string_view text, Color baseColor, bool richText) {
    std::vector<Color> stack{baseColor};
    return ParseRichText(text, stack, richText);
}

// The stack is both input and output: colours still open at the end stay on it, so a caller can
// carry them into a following piece of text. Its bottom entry is the base colour.
std::vector<TextRun> ParseRichText(std::u32string_view text, std::vector<Color>& stack, bool richText) {
    std::vector<TextRun> runs;
    if (stack.empty()) stack.push_back(Color::white());
    auto add = [&](char32_t c) {
        // A run starts only when the colour really changes, so a tag repeating the current colour
        // does not split the text.
        if (runs.empty() || !(runs.back().color == stack.back())) runs.push_back({U"", stack.back()});
        runs.back().text += c;
    };
    size_t i = 0;
    while (i < text.size()) {
        if (richText && text[i] == U'<') {
            const size_t close = text.find(U'>', i);
            // A < with no > after it is ordinary text.
            if (close != std::u32string_view::npos) {
                std::u32string_view tag = text.substr(i + 1, close - i - 1);
                static constexpr std::u32string_view open = U"color=";
                Color c;
                // An unknown tag or colour falls through to add() and appears as typed, as does
                // color= with no value.
                if (tag.size() > open.size() && tag.substr(0, open.size()) == open &&
                    ParseColor(tag.substr(open.size()), c)) {
                    stack.push_back(c);
                    i = close + 1;
                    continue;
                }
                // The base colour is never popped; a surplus closing tag is shown as text.
                if (tag == U"/color" && stack.size() > 1) {
                    stack.pop_back();
                    i = close + 1;
                    continue;
                }
            }
        }
        add(text[i++]);
    }
    return runs;
}

std::string StripRichText(std::string_view utf8) {
    std::u32string plain;
    // The base colour is arbitrary, since only the characters are kept.
    for (const TextRun& r : ParseRichText(DecodeUtf8(utf8), Color::white())) plain += r.text;
    return EncodeUtf8(plain);
}

TextLayoutResult LayoutText(std::string_view utf8, FontAtlas& atlas, const TextSettings& settings) {
    TextLayoutResult result;
    struct Char {
        char32_t c;
        Color color;
        const Glyph* glyph;
    };
    std::vector<Char> chars;
    for (const TextRun& run : ParseRichText(DecodeUtf8(utf8), settings.color, settings.richText))
        for (char32_t c : run.text) chars.push_back({c, run.color, nullptr});
    // Render every glyph first: adding one may grow the atlas and move the others.
    for (Char& ch : chars)
        if (ch.c != U'\n') ch.glyph = atlas.GetGlyph(ch.c);

    // Local units per atlas pixel: size 2 over 64 pixels is 1/32, so a wrapWidth of 10 becomes 320
    // pixels. A wrapPx of 0 turns wrapping off.
    const float scale = settings.size / static_cast<float>(atlas.pixelSize());
    const float wrapPx =
        settings.wordWrap && settings.wrapWidth > 0.0f && scale > 0.0f ? settings.wrapWidth / scale : 0.0f;

    // Break into lines of [begin, end) character ranges.
    struct Line {
        size_t begin, end;
        float width;
    };
    std::vector<Line> lines;
    auto advanceOf = [&](size_t i) {
        float a = chars[i].glyph ? chars[i].glyph->advance : 0.0f;
        if (i + 1 < chars.size() && chars[i + 1].c != U'\n') a += atlas.Kerning(chars[i].c, chars[i + 1].c);
        return a;
    };
    // Kerning is counted only between characters inside the range, matching how the pen moves when
    // the line is placed.
    auto widthOf = [&](size_t b, size_t e) {
        while (e > b && IsSpace(chars[e - 1].c)) --e;  // trailing spaces do not count
        float w = 0.0f;
        for (size_t i = b; i < e; ++i) w += chars[i].glyph ? chars[i].glyph->advance : 0.0f;
        for (size_t i = b; i + 1 < e; ++i) w += atlas.Kerning(chars[i].c, chars[i + 1].c);
        return w;
    };
    // A line may end before character i: after a space, or next to a CJK character, but
    // never before a mark that may not start a line.
    auto canBreakBefore = [&](size_t i) {
        const char32_t c = chars[i].c, prev = chars[i - 1].c;
        if (NoLineStart(c)) return false;
        return IsSpace(prev) || ((IsCjk(c) || IsCjk(prev)) && !IsSpace(c));
    };
    size_t begin = 0;
    float pen = 0.0f;
    size_t lastBreak = std::string::npos;
    for (size_t i = 0; i < chars.size(); ++i) {
        const char32_t c = chars[i].c;
        if (c == U'\n') {
            // The newline belongs to neither line, so two in a row produce an empty line.
            lines.push_back({begin, i, widthOf(begin, i)});
            begin = i + 1;
            pen = 0.0f;
            lastBreak = std::string::npos;
            continue;
        }
        if (i > begin && canBreakBefore(i)) lastBreak = i;
        const float a = chars[i].glyph ? chars[i].glyph->advance : 0.0f;
        // A space never causes a wrap and hangs past the edge instead. Requiring i > begin leaves
        // at least one character on each line, even a glyph wider than the limit.
        if (wrapPx > 0.0f && i > begin && !IsSpace(c) && pen + a > wrapPx) {
            // Without a break opportunity the word is split before i. With a limit of 50 and
            // advances of 10, "one two" overflows at w; the break before t gives a first line of
            // width 30.
            const size_t at = lastBreak != std::string::npos && lastBreak > begin ? lastBreak : i;
            lines.push_back({begin, at, widthOf(begin, at)});
            begin = at;
            while (begin < i && IsSpace(chars[begin].c)) ++begin;
            pen = 0.0f;
            lastBreak = std::string::npos;
            // The characters from the new start up to i were measured on the old line, so the pen
            // and the last break are worked out again for them.
            for (size_t k = begin; k < i; ++k) {
                if (k > begin && canBreakBefore(k)) lastBreak = k;
                pen += advanceOf(k);
            }
            if (i > begin && canBreakBefore(i)) lastBreak = i;
        }
        pen += advanceOf(i);
    }
    // Added unconditionally, so lines is never empty and size() - 1 below cannot wrap around. An
    // empty string has one empty line.
    lines.push_back({begin, chars.size(), widthOf(begin, chars.size())});

    const float lineStep = atlas.lineHeight() * settings.lineSpacing;
    // One line's height plus a step for each further line: ascender 48, descender -16 and step 70
    // make 64 + 140 = 204 for three lines.
    const float blockHeight =
        atlas.ascender() - atlas.descender() + lineStep * static_cast<float>(lines.size() - 1);
    const int anchor = static_cast<int>(settings.alignment);
    // The enum runs in rows of three: MiddleRight is 5, giving column 2 and row 1.
    const int column = anchor % 3, row = anchor / 3;
    // Height of the block's top above the anchor: upper rows hang below it and lower rows stand on
    // it.
    const float top = row == 0 ? 0.0f : row == 1 ? blockHeight * 0.5f : blockHeight;
    float maxWidth = 0.0f;
    for (const Line& l : lines) maxWidth = std::max(maxWidth, l.width);
    const float blockLeft = column == 0 ? 0.0f : column == 1 ? -maxWidth * 0.5f : -maxWidth;

    // The atlas size is read after the glyphs were fetched, since fetching may have grown it.
    const float invW = 1.0f / static_cast<float>(atlas.width());
    const float invH = 1.0f / static_cast<float>(atlas.height());
    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& l = lines[li];
        // Each line is aligned by its own width, while the block's left edge uses the widest.
        float x = column == 0 ? 0.0f : column == 1 ? -l.width * 0.5f : -l.width;
        const float baseline = top - atlas.ascender() - lineStep * static_cast<float>(li);
        for (size_t i = l.begin; i < l.end; ++i) {
            const Glyph* g = chars[i].glyph;
            if (!g) continue;
            // Glyphs without a bitmap, such as a space, add no quad but still move the pen.
            if (g->width > 0 && g->height > 0) {
                TextQuad q;
                // left and top are offsets from the pen and the baseline: a pen at 10 with left 1
                // and width 8 spans 11 to 19 pixels.
                q.min = Vector2(x + g->left, baseline + g->top - static_cast<float>(g->height)) * scale;
                q.max = Vector2(x + g->left + static_cast<float>(g->width), baseline + g->top) * scale;
                q.uvMin = Vector2(static_cast<float>(g->x) * invW, static_cast<float>(g->y) * invH);
                q.uvMax = Vector2(static_cast<float>(g->x + g->width) * invW,
                                  static_cast<float>(g->y + g->height) * invH);
                q.color = chars[i].color;
                q.codepoint = chars[i].c;
                q.line = static_cast<int>(li);
                result.quads.push_back(q);
            }
            x += g->advance;
            if (i + 1 < l.end) x += atlas.Kerning(chars[i].c, chars[i + 1].c);
        }
    }
    result.lineCount = static_cast<int>(lines.size());
    // The rectangle starts at its lower left corner, so an upper-left text has its y at minus the
    // block height.
    result.bounds =
        Rect(blockLeft * scale, (top - blockHeight) * scale, maxWidth * scale, blockHeight * scale);
    return result;
}

}  // namespace engine

/*
 * Follows a text from UTF-8 bytes to a mesh: decoding, splitting into coloured runs, laying out as
 * quads, and the SdfText and Text components that turn quads into vertices. Decoding and tag
 * parsing are checked without a font. The layout tests use the fixture's two fonts, whose glyphs
 * are rendered as the layout asks for them. Positions are in ems multiplied by TextSettings::size,
 * with y pointing up.
 */
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/render/Mesh.h"
#include "engine/ui/Font.h"
#include "engine/ui/FontAtlas.h"
#include "engine/ui/SdfText.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"

using engine::Color;
using engine::TextAnchor;

namespace {

// Opens a Latin and a CJK font at 32 pixels before each test; a failed assertion in SetUp keeps
// the test body from running without them. Lay uses the Latin font's distance atlas, so a test
// that needs Japanese calls LayoutText itself with cjk.
class Layout : public ::testing::Test {
protected:
    void SetUp() override {
        font = engine::Font::Create("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 32);
        ASSERT_TRUE(font && font->valid());
        cjk = engine::Font::Create("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", 32);
        ASSERT_TRUE(cjk && cjk->valid());
    }
    engine::TextLayoutResult Lay(const std::string& text, engine::TextSettings s = {}) {
        return engine::LayoutText(text, font->sdfAtlas(), s);
    }
    std::shared_ptr<engine::Font> font, cjk;
};

}  // namespace

TEST(Utf8, DecodesAndReplacesBadBytes) {
    EXPECT_EQ(engine::DecodeUtf8("aé語😀"), U"aé語😀");
    // The literal is split because a hex escape takes as many hex digits as follow it, and the b
    // would be read as part of \xff.
    EXPECT_EQ(engine::DecodeUtf8("a\xff"
                                 "b"),
              U"a\uFFFDb");
    // These are the first two bytes of a three-byte sequence; each undecodable byte gives its own
    // replacement character, not one for the whole sequence.
    EXPECT_EQ(engine::DecodeUtf8("\xe8\xaa"), U"\uFFFD\uFFFD") << "cut short";
    // Two bytes that would spell U+002F, which fits in one.
    EXPECT_EQ(engine::DecodeUtf8("\xc0\xaf"), U"\uFFFD\uFFFD") << "overlong";
    // The three bytes would spell U+D800, half of a UTF-16 pair and not a character by itself.
    EXPECT_EQ(engine::DecodeUtf8("\xed\xa0\x80"), U"\uFFFD\uFFFD\uFFFD") << "a surrogate";
    EXPECT_EQ(engine::EncodeUtf8(U"aé語😀"), "aé語😀");
}

TEST(RichText, ColourTags) {
    const Color base(0.1f, 0.2f, 0.3f, 1.0f);
    auto runs = engine::ParseRichText(U"a<color=#FF0000>b<color=green>c</color>d</color>e", base);
    // A closing tag returns to the enclosing colour, not to the base: d is red again after the
    // green c, and only e is back to base.
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_EQ(runs[0].text, U"a");
    EXPECT_EQ(runs[0].color, base);
    EXPECT_EQ(runs[1].color, Color(1, 0, 0, 1));
    EXPECT_EQ(runs[2].color, Color(0, 1, 0, 1));
    EXPECT_EQ(runs[3].color, Color(1, 0, 0, 1));
    EXPECT_EQ(runs[4].color, base);
    // The value may be quoted, and two more digits give the alpha: 0x80 is 128 of 255. The tag is
    // never closed and still colours the rest, and no empty run is made for the nothing before it.
    auto alpha = engine::ParseRichText(U"<color=\"#00000080\">x", base);
    ASSERT_EQ(alpha.size(), 1u);
    EXPECT_NEAR(alpha[0].color.a, 128.0f / 255.0f, 1e-6f);
    // What does not parse is shown as written.
    struct Case {
        const char* text;
        const char* shown;
    };
    // A wrong digit count, an unknown name, a closing tag with nothing open and an unknown tag
    // stay in the text. The last case shows that a valid tag is removed even when it is never
    // closed.
    const Case cases[] = {
        {"<color=#12345>x", "<color=#12345>x"},
        {"<color=puce>x", "<color=puce>x"},
        {"</color>x", "</color>x"},
        {"a < b", "a < b"},
        {"<b>x</b>", "<b>x</b>"},
        {"<color=red>x", "x"},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::StripRichText(c.text), c.shown) << c.text;
    auto plain = engine::ParseRichText(U"<color=red>x", base, false);
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ(plain[0].text, U"<color=red>x") << "rich text off";
}

// Parsed a line at a time with the open tags carried over, a text gives each character the
// colour it has when parsed whole; a closing tag may reach back past the line's own tags.
TEST(RichText, ALineAtATimeCarriesTheOpenTags) {
    const Color base(0.1f, 0.2f, 0.3f, 1.0f);
    const std::u32string text =
        U"a<color=#FF0000>b\nc<color=green>d\n</color>e\n</color>f</color>g\n<color=blue>h</color>";
    struct Char {
        // One visible character with its colour. Comparing these instead of runs makes it
        // irrelevant where one run ends and the next begins.
        char32_t c;
        Color color;
        bool operator==(const Char&) const = default;
    };
    // Newlines are dropped because the pieces parsed line by line do not contain them.
    const auto chars = [](const std::vector<engine::TextRun>& runs) {
        std::vector<Char> out;
        for (const engine::TextRun& r : runs)
            for (char32_t c : r.text)
                if (c != U'\n') out.push_back({c, r.color});
        return out;
    };
    const std::vector<Char> whole = chars(engine::ParseRichText(text, base));
    std::vector<Char> pieces;
    // The bottom entry is the base colour and the last one the current colour. ParseRichText
    // updates the stack in place, so each line starts with the tags the previous one left open.
    std::vector<Color> stack{base};
    size_t from = 0;
    // On the last line find gives npos, and the step then wraps from around to 0, but the
    // condition ends the loop before that value is used.
    for (size_t nl = 0; nl != std::u32string::npos; from = nl + 1) {
        nl = text.find(U'\n', from);
        const auto line = chars(engine::ParseRichText(
            std::u32string_view(text).substr(from, nl == std::u32string::npos ? nl : nl - from), stack));
        pieces.insert(pieces.end(), line.begin(), line.end());
    }
    // The letters a to h make 8, and the closing tag after f, with nothing left to close, adds its
    // own 8 characters.
    ASSERT_EQ(whole.size(), 16u) << "the extra closing tag is shown as written";
    EXPECT_EQ(pieces, whole);
    ASSERT_EQ(stack.size(), 1u);
    EXPECT_EQ(stack.back(), base);
}

TEST_F(Layout, AlignmentPutsTheNamedPointAtTheOrigin) {
    // The anchors run row by row: a % 3 picks left, centre or right and a / 3 picks upper, middle
    // or lower. For a = 5 the x is -w and the top is h / 2, so the origin is the middle of the
    // right edge.
    for (int a = 0; a < 9; ++a) {
        engine::TextSettings s;
        s.alignment = static_cast<TextAnchor>(a);
        auto r = Lay("Hello", s);
        const float w = r.bounds.width, h = r.bounds.height;
        ASSERT_GT(w, 0.5f);
        const float wantX[] = {0.0f, -w / 2, -w};
        const float wantTop[] = {0.0f, h / 2, h};
        EXPECT_NEAR(r.bounds.x, wantX[a % 3], 1e-4f) << a;
        EXPECT_NEAR(r.bounds.y + r.bounds.height, wantTop[a / 3], 1e-4f) << a;
        EXPECT_EQ(r.quads.size(), 5u);
    }
}

TEST_F(Layout, SizeScalesOneEm) {
    engine::TextSettings s;
    s.alignment = TextAnchor::UpperLeft;
    s.size = 1.0f;
    auto one = Lay("M", s);
    s.size = 2.0f;
    auto two = Lay("M", s);
    EXPECT_NEAR(two.bounds.width, 2.0f * one.bounds.width, 1e-4f);
    // An M is a bit less than an em wide and about 0.73 em tall.
    const float mHeight = one.quads[0].max.y - one.quads[0].min.y - 2.0f * font->sdfAtlas().spread() / 32.0f;
    // mHeight leaves out the distance padding above and below the letter, which is spread() / 32
    // em on each side for a 32-pixel font.
    EXPECT_GT(mHeight, 0.6f);
    EXPECT_LT(mHeight, 0.85f);
}

TEST_F(Layout, LinesBreakAtNewlinesAndWrapAtSpaces) {
    engine::TextSettings s;
    s.alignment = TextAnchor::UpperLeft;
    // The empty line between the two newlines counts as a line.
    EXPECT_EQ(Lay("one\ntwo\n\nfour", s).lineCount, 4);
    s.wordWrap = true;
    s.wrapWidth = 4.0f;  // ems: wider than "brown"
    auto r = Lay("the quick brown fox jumps over the lazy dog", s);
    EXPECT_GT(r.lineCount, 3);
    EXPECT_LE(r.bounds.width, 4.0f + 1e-4f);
    // Words are never split when they fit a line: each line is whole words (spaces have
    // no quads, so a line reads as its words run together).
    std::vector<std::u32string> lines(static_cast<size_t>(r.lineCount));
    // Each quad names its line, so the lines can be rebuilt from the quads without looking at
    // positions.
    for (const auto& q : r.quads) lines[static_cast<size_t>(q.line)] += q.codepoint;
    const std::vector<std::u32string> words = {U"the",  U"quick", U"brown", U"fox", U"jumps",
                                               U"over", U"the",   U"lazy",  U"dog"};
    size_t w = 0;
    // Takes whole words until they are as long as the line. A line "thequick" takes "the" (3 of 8)
    // and "quick" (8 of 8) and matches; a split word would leave built longer than the line.
    for (const auto& line : lines) {
        std::u32string built;
        while (w < words.size() && built.size() < line.size()) built += words[w++];
        EXPECT_EQ(built, line);
    }
    EXPECT_EQ(w, words.size());
    // A word longer than the line is cut.
    s.wrapWidth = 1.0f;
    // With no space to break at, the word is cut between characters so that the width limit still
    // holds.
    auto cut = Lay("abcdefghij", s);
    EXPECT_GT(cut.lineCount, 2);
    EXPECT_LE(cut.bounds.width, 1.0f + 1e-4f);
    // Wrapping off: one line.
    s.wordWrap = false;
    EXPECT_EQ(Lay("the quick brown fox", s).lineCount, 1);
}

TEST_F(Layout, JapaneseWrapsBetweenCharactersButNotBeforeClosingMarks) {
    engine::TextSettings s;
    s.alignment = TextAnchor::UpperLeft;
    s.wordWrap = true;
    // The extra 0.05 em keeps rounding from pushing the fourth character onto the next line.
    s.wrapWidth = 4.05f;  // four full-width characters
    auto r = engine::LayoutText("あいうえおかきくけ。", cjk->sdfAtlas(), s);
    EXPECT_EQ(r.lineCount, 3);
    std::vector<std::u32string> lines(3);
    for (const auto& q : r.quads) lines[static_cast<size_t>(q.line)] += q.codepoint;
    // Ten characters at four to a line give lines of four, four and two, with breaks allowed
    // although the text has no spaces.
    EXPECT_EQ(lines[0], U"あいうえ");
    EXPECT_EQ(lines[1], U"おかきく");
    EXPECT_EQ(lines[2], U"け。") << "the full stop never starts a line: it takes the last character along";
}

TEST_F(Layout, QuadsCarryTheirRunsColour) {
    engine::TextSettings s;
    s.color = Color(0, 0, 1, 1);
    auto r = Lay("a<color=#FF0000>b c</color>d", s);
    ASSERT_EQ(r.quads.size(), 4u) << "the space has no quad";
    EXPECT_EQ(r.quads[0].color, Color(0, 0, 1, 1));
    EXPECT_EQ(r.quads[1].color, Color(1, 0, 0, 1));
    EXPECT_EQ(r.quads[2].color, Color(1, 0, 0, 1));
    EXPECT_EQ(r.quads[3].color, Color(0, 0, 1, 1));
    EXPECT_TRUE(Lay("", s).quads.empty());
    // An empty text still has one line, though no quads.
    EXPECT_EQ(Lay("", s).lineCount, 1);
}

TEST_F(Layout, TextComponentsBuildTheirMeshFromTheirAtlas) {
    testing_support::TestWorld world;
    auto* o = engine::SceneObject::Create("Label");
    auto* sdf = o->AddComponent<engine::SdfText>();
    auto* plain = o->AddComponent<engine::Text>();
    EXPECT_EQ(sdf->atlas(), nullptr) << "no font yet";
    // mesh() returns a mesh even without a font; it just has no vertices.
    EXPECT_EQ(sdf->mesh()->vertexCount(), 0);
    sdf->font = plain->font = font;
    sdf->text = plain->text = "Hi there";
    EXPECT_EQ(sdf->atlas(), &font->sdfAtlas());
    EXPECT_EQ(plain->atlas(), &font->coverageAtlas());
    // Eight characters less the space leave 7 quads, each with 4 vertices and 6 indices for two
    // triangles.
    EXPECT_EQ(sdf->mesh()->vertexCount(), 7 * 4);
    EXPECT_EQ(sdf->mesh()->GetIndices().size(), 7u * 6);
    const auto first = sdf->mesh();
    sdf->text = "Hi";
    // Changing the text is enough: the next mesh() call picks it up without a world step and
    // refills the same object, so a holder of the mesh keeps a current one.
    EXPECT_EQ(sdf->mesh(), first) << "one mesh, rebuilt in place";
    EXPECT_EQ(sdf->mesh()->vertexCount(), 8);
    sdf->color = Color(1, 0, 0, 1);
    EXPECT_EQ(sdf->mesh()->colors()[0], Color(1, 0, 0, 1));
    // The quads' uvs point at the glyphs in the atlas.
    const auto& uv = sdf->mesh()->uvs(0);
    const engine::Glyph* h = font->sdfAtlas().GetGlyph(U'H');
    // The first vertex sits at the glyph's x and y corner, divided by the atlas size to give a uv
    // between 0 and 1.
    EXPECT_NEAR(uv[0].x, static_cast<float>(h->x) / font->sdfAtlas().width(), 1e-6f);
    EXPECT_NEAR(uv[0].y, static_cast<float>(h->y) / font->sdfAtlas().height(), 1e-6f);
    EXPECT_GT(plain->localRect().width, 0.0f);
}

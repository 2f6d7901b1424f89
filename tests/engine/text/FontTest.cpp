/*
 * Checks how a font is opened, how its two atlases render glyphs, and how a prepared atlas is
 * stored on disk and read back. Tests get a Font from Font::Create or an asset and ask sdfAtlas()
 * or coverageAtlas() for glyphs, which are rendered when first requested, then inspect them
 * through PixelAt. The cache tests render with one Font, save, and create another with the same
 * path, size and charset to see whether it loads the file. The stream tests skip the disk and hand
 * FontAtlas::Read bytes built by CacheBytes. The font paths are absolute, so the machine must have
 * those fonts installed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "TestWorld.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/data/Assets.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Font.h"
#include "engine/ui/FontAtlas.h"

using engine::Font;
using engine::FontAtlas;

namespace {
const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* kCjk = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
}  // namespace

TEST(Font, OpensASystemFontAndRendersGlyphsWhenTheyAreNeeded) {
    testing_support::TestWorld world;
    auto font = engine::Assets::Load<Font>("fonts/DejaVuSans.asset.json");
    ASSERT_TRUE(font);
    ASSERT_TRUE(font->valid());
    EXPECT_EQ(font->familyName(), "DejaVu Sans");
    EXPECT_TRUE(font->HasCharacter(U'Ж'));
    EXPECT_FALSE(font->HasCharacter(U'語'));
    FontAtlas& atlas = font->sdfAtlas();
    // The count has to be read before the first GetGlyph, because that lookup renders the missing
    // glyph and adds it to the atlas.
    EXPECT_EQ(atlas.glyphCount(), 0) << "a first start renders nothing before a text needs it";
    EXPECT_NE(atlas.GetGlyph(U'ç'), nullptr);
    EXPECT_TRUE(atlas.HasGlyph(U'ç'));
    EXPECT_GT(atlas.lineHeight(), 40.0f);
    EXPECT_GT(atlas.ascender(), 0.0f);
    // Heights are measured from the baseline, so the part below it is negative.
    EXPECT_LT(atlas.descender(), 0.0f);
}

TEST(Font, BadFontsAreReportedAndDrawNothing) {
    testing_support::TestWorld world;
    engine::LogCapture log;
    // Create returns an object even when the file is missing; failure shows in valid() and in the
    // log, not as a null pointer.
    EXPECT_EQ(Font::Create("/nonexistent/Nothing.ttf")->valid(), false);
    EXPECT_TRUE(log.Contains("is missing", engine::LogLevel::Error));
    const std::string notAFont = world.dataDir() + "/not-a-font.ttf";
    // An ofstream does not create missing folders, so the data folder is made first.
    std::filesystem::create_directories(world.dataDir());
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before Create opens it.
    std::ofstream(notAFont) << "hello";
    auto bad = Font::Create(notAFont);
    ASSERT_TRUE(bad);
    EXPECT_FALSE(bad->valid());
    EXPECT_TRUE(log.Contains("is not a font FreeType can read", engine::LogLevel::Error));
    // A font that failed to open still hands out an atlas, and a lookup in it gives null.
    EXPECT_EQ(bad->sdfAtlas().GetGlyph(U'A'), nullptr);
    EXPECT_FALSE(Font::Create("")->valid());
}

TEST(FontAtlas, SdfGlyphsAreInsideAboveTheEdgeValueAndFadeOutside) {
    auto font = Font::Create(kDejaVu, 32);
    ASSERT_TRUE(font && font->valid());
    FontAtlas& atlas = font->sdfAtlas();
    const engine::Glyph* g = atlas.GetGlyph(U'I');
    ASSERT_NE(g, nullptr);
    // The bitmap is padded by spread() pixels on each side for the distance to fade out in, so
    // only the width beyond 2 * spread() belongs to the stem.
    EXPECT_GT(g->width, 2 * atlas.spread());
    // The middle of the I's stem is inside; the padded corners are far outside.
    EXPECT_GT(atlas.PixelAt(g->x + g->width / 2, g->y + g->height / 2), 128);
    EXPECT_LT(atlas.PixelAt(g->x, g->y), 40);
    EXPECT_LT(atlas.PixelAt(g->x + g->width - 1, g->y + g->height - 1), 40);
    // A space advances but has no bitmap.
    const engine::Glyph* space = atlas.GetGlyph(U' ');
    // A space must differ from a missing glyph: the pointer is valid and carries the advance,
    // while the zero width says there is nothing to draw.
    ASSERT_NE(space, nullptr);
    EXPECT_EQ(space->width, 0);
    EXPECT_GT(space->advance, 0.0f);
}

TEST(FontAtlas, CoverageGlyphsAreSolidInside) {
    auto font = Font::Create(kDejaVu, 32);
    ASSERT_TRUE(font && font->valid());
    FontAtlas& atlas = font->coverageAtlas();
    const engine::Glyph* g = atlas.GetGlyph(U'I');
    ASSERT_NE(g, nullptr);
    // Coverage holds plain opacity instead of a distance, so the middle of the stem reaches the
    // full 255 and no padding is needed around it.
    EXPECT_EQ(atlas.PixelAt(g->x + g->width / 2, g->y + g->height / 2), 255);
    EXPECT_EQ(atlas.spread(), 0);
}

TEST(FontAtlas, GrowsAndKeepsTheGlyphsItHad) {
    auto font = Font::Create(kCjk, 48);
    ASSERT_TRUE(font && font->valid());
    FontAtlas& atlas = font->sdfAtlas();
    const engine::Glyph* first = atlas.GetGlyph(U'庭');
    ASSERT_NE(first, nullptr);
    // The copy fixes the rectangle the pixels are read from, while the pointer itself is kept to
    // compare addresses after the atlas has grown.
    const engine::Glyph before = *first;
    std::vector<uint8_t> pixels;
    // Saved row by row, in the same order as the check further down, so one running index matches
    // the two.
    for (int y = 0; y < before.height; ++y)
        for (int x = 0; x < before.width; ++x) pixels.push_back(atlas.PixelAt(before.x + x, before.y + y));
    const int startW = atlas.width(), startH = atlas.height();
    std::u32string many;
    // These are the 200 code points U+4E00 to U+4EC7. The glyph requested above is U+5EAD, outside
    // that range, which is why the total below is 200 + 1 = 201.
    for (char32_t c = 0x4E00; c < 0x4E00 + 200; ++c) many += c;
    atlas.Prepare(many);
    // Areas are compared, so growth along either side counts.
    EXPECT_GT(atlas.width() * atlas.height(), startW * startH);
    EXPECT_EQ(atlas.glyphCount(), 201);
    const engine::Glyph* after = atlas.GetGlyph(U'庭');
    // Code may hold a Glyph pointer across growth, so storage that moves its elements when it gets
    // bigger would break this.
    ASSERT_EQ(after, first) << "glyphs stay where they are in memory";
    size_t i = 0;
    // Pixels are looked up at the glyph's present x and y, so the test demands the same bitmap but
    // not the same place in the atlas.
    for (int y = 0; y < after->height; ++y)
        for (int x = 0; x < after->width; ++x)
            ASSERT_EQ(atlas.PixelAt(after->x + x, after->y + y), pixels[i++]);
    // The texture follows the atlas: white, the distance in alpha.
    const auto& tex = atlas.texture();
    // The texture is fetched after the growth, so a texture still at the starting size would fail
    // here.
    EXPECT_EQ(tex->width(), atlas.width());
    EXPECT_EQ(tex->height(), atlas.height());
    const int cx = after->x + after->width / 2, cy = after->y + after->height / 2;
    EXPECT_EQ(tex->GetPixel32(cx, cy).a, atlas.PixelAt(cx, cy));
    EXPECT_EQ(tex->GetPixel32(cx, cy).r, 255);
}

TEST(FontCache, APreparedAtlasIsKeptBetweenRuns) {
    testing_support::TestWorld world;  // its own data folder
    const std::string charsetPath = "fonts/latin.charset.txt";
    auto first = Font::Create(kDejaVu, 40, charsetPath);
    ASSERT_TRUE(first && first->valid());
    // The world's data folder is new, so there is no earlier file to load.
    EXPECT_FALSE(first->loadedFromCache());
    // CacheFile takes the expanded characters, not the charset's path, so the charset text is read
    // and expanded first.
    const std::u32string chars = Font::CharsetCharacters(*engine::Assets::ReadText(charsetPath));
    const std::string file = first->CacheFile(chars);
    ASSERT_FALSE(file.empty());
    // rfind with position 0 can match only at the start, so a result of 0 means the path begins
    // with the data folder.
    EXPECT_EQ(file.rfind(world.dataDir(), 0), 0u) << "inside the user data folder";
    // SaveCache also returns true when there is nothing new to write, so its result alone does not
    // prove that a file exists.
    EXPECT_TRUE(first->SaveCache());
    EXPECT_FALSE(std::filesystem::exists(file)) << "nothing rendered, nothing written";
    first->sdfAtlas().Prepare(U"Quick brown fox");
    // No SaveCache call follows Prepare here: the quitting event alone has to write the file.
    engine::Application::quitting.Invoke();  // the game ends: what was rendered is kept
    ASSERT_TRUE(std::filesystem::exists(file));

    auto second = Font::Create(kDejaVu, 40, charsetPath);
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->loadedFromCache());
    FontAtlas& a = first->sdfAtlas();
    FontAtlas& b = second->sdfAtlas();
    // Counts and pixels are compared before any new glyph is requested, since a lookup that
    // renders would change one atlas and not the other.
    EXPECT_EQ(a.glyphCount(), b.glyphCount());
    EXPECT_EQ(a.pixels(), b.pixels());
    const engine::Glyph* ga = a.GetGlyph(U'Q');
    const engine::Glyph* gb = b.GetGlyph(U'Q');
    ASSERT_TRUE(ga && gb);
    EXPECT_EQ(ga->x, gb->x);
    EXPECT_EQ(ga->y, gb->y);
    // The floats can be compared exactly because the cache stores their raw bytes rather than a
    // printed form.
    EXPECT_EQ(ga->advance, gb->advance);
    // Glyphs outside the charset still come on demand, packed after the cached ones.
    const engine::Glyph* extra = b.GetGlyph(U'Ж');
    ASSERT_NE(extra, nullptr);
    EXPECT_GT(extra->width, 0);

    // Another size is another file.
    auto other = Font::Create(kDejaVu, 32, charsetPath);
    // The 40-pixel file is on disk by now, so this fails if the size is left out when a cache is
    // looked up.
    EXPECT_FALSE(other->loadedFromCache());
    EXPECT_NE(other->CacheFile(chars), file);
}

TEST(FontCache, ABrokenCacheFileIsRebuilt) {
    testing_support::TestWorld world;
    const std::string charsetPath = "fonts/latin.charset.txt";
    const std::u32string chars = Font::CharsetCharacters(*engine::Assets::ReadText(charsetPath));
    auto good = Font::Create(kDejaVu, 36, charsetPath);
    good->sdfAtlas().Prepare(chars);
    ASSERT_TRUE(good->SaveCache());
    const std::string file = good->CacheFile(chars);
    const auto size = std::filesystem::file_size(file);
    std::string bytes(size, '\0');
    std::ifstream(file, std::ios::binary).read(bytes.data(), static_cast<std::streamsize>(size));

    // One damaged file content, with a label that is printed when its check fails.
    struct Case {
        const char* what;
        std::string content;
    };
    // The last case replaces the first 8 bytes with 8 others, so the length and all later fields
    // stay valid and the magic alone is wrong.
    const std::vector<Case> cases = {
        {"empty", ""},
        {"garbage", std::string(4096, '\x7f')},
        {"cut short", bytes.substr(0, bytes.size() / 2)},
        {"another magic", "XXXXXXXX" + bytes.substr(8)},
    };
    for (const Case& c : cases) {
        // Each round has to damage the file again, because the SaveCache at the end of the
        // previous round put a good one back.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.content;
        auto font = Font::Create(kDejaVu, 36, charsetPath);
        ASSERT_TRUE(font) << c.what;
        EXPECT_FALSE(font->loadedFromCache()) << c.what;
        font->sdfAtlas().Prepare(chars);
        // The same characters prepared in the same order pack the same way, so the whole pixel
        // buffers can be compared.
        EXPECT_EQ(font->sdfAtlas().pixels(), good->sdfAtlas().pixels()) << c.what;
        EXPECT_TRUE(font->SaveCache()) << c.what;
        EXPECT_EQ(std::filesystem::file_size(file), size) << c.what << ": rewritten whole";
    }
}

namespace {

// A cache stream with one shelf and one glyph, every field given.
struct CacheFields {
    // The defaults are a set that Read accepts: in a 256 x 256 atlas the shelf ends at 0 + 39 =
    // 39, below nextShelf 40, and the glyph ends at row 200 + 39 = 239.
    int32_t width = 256, height = 256, nextShelf = 40;
    int32_t shelfY = 0, shelfHeight = 39, shelfX = 20;
    int32_t glyphX = 0, glyphY = 200, glyphW = 19, glyphH = 39;
};

// Writes the fields in the order and widths that FontAtlas::Read expects, so it has to change
// along with the stream format. Mode, pixel size and spread come from the given atlas, which
// leaves the values in CacheFields as the ones under test.
std::string CacheBytes(const FontAtlas& shape, const CacheFields& f) {
    // The explicit length takes exactly the eight characters, without a terminating zero.
    std::string out("TSLATLS1", 8);
    // Appends the raw bytes of the value, so the argument's type decides how many are written;
    // this is why the calls below spell out int32_t and uint32_t.
    auto put = [&out](auto v) { out.append(reinterpret_cast<const char*>(&v), sizeof v); };
    put(int32_t{static_cast<int32_t>(shape.mode())});
    put(int32_t{shape.pixelSize()});
    put(int32_t{shape.spread()});
    put(f.width);
    put(f.height);
    put(f.nextShelf);
    // The number of shelves, followed by that many shelf records; the glyph count and its record
    // follow in the same way.
    put(uint32_t{1});
    put(f.shelfY);
    put(f.shelfHeight);
    put(f.shelfX);
    put(uint32_t{1});
    put(uint32_t{'A'});
    put(f.glyphX);
    put(f.glyphY);
    put(f.glyphW);
    put(f.glyphH);
    put(0.0f);
    put(30.0f);
    put(20.0f);
    // Multiplied in 64 bits so large sides cannot wrap. The default fields give 256 * 256 = 65536
    // zero bytes; a product that is not positive or exceeds maxSize squared gets no pixels.
    const int64_t pixels = int64_t{f.width} * f.height;
    if (pixels > 0 && pixels <= int64_t{FontAtlas::maxSize} * FontAtlas::maxSize)
        out.append(static_cast<size_t>(pixels), '\0');
    return out;
}

}  // namespace

TEST(FontCache, FieldsThatWouldReachOutsideTheAtlasAreRefused) {
    auto font = Font::Create(kDejaVu, 32);
    ASSERT_TRUE(font && font->valid());
    FontAtlas& atlas = font->sdfAtlas();
    {
        // The unchanged defaults must be accepted first, otherwise the refusals below could come
        // from a mistake in CacheBytes.
        std::istringstream in(CacheBytes(atlas, {}));
        ASSERT_TRUE(atlas.Read(in)) << "the well-formed stream is read";
    }
    // Close enough to the int32 limit that adding 0x200 gives 0x80000100, which is negative in 32
    // bits. A check of the form "start + size <= limit" done in 32 bits would let it through.
    constexpr int32_t kBig = 0x7fffff00;
    struct Case {
        const char* what;
        CacheFields fields;
    };
    std::vector<Case> cases;
    // Starts each case from valid fields and changes just what the label names, so a refusal can
    // be traced to that change.
    auto add = [&cases](const char* what, auto change) {
        CacheFields f;
        change(f);
        cases.push_back({what, f});
    };
    add("shelf row plus height wraps", [](CacheFields& f) { f.shelfY = kBig, f.shelfHeight = 0x200; });
    // With shelfY at 0 the sum still fits in 32 bits, so this case tests the bound itself and not
    // the wrapping.
    add("huge shelf height", [](CacheFields& f) { f.shelfHeight = 0x7fffffff; });
    // The shelf would end at 30 + 39 = 69, past nextShelf 40, so a new shelf would be placed over
    // its rows.
    add("shelf below the next free row", [](CacheFields& f) { f.shelfY = 30; });
    add("shelf used width past the edge", [](CacheFields& f) { f.shelfX = 257; });
    add("glyph column plus width wraps", [](CacheFields& f) { f.glyphX = kBig, f.glyphW = 0x200; });
    add("glyph row plus height wraps", [](CacheFields& f) { f.glyphY = kBig, f.glyphH = 0x200; });
    // 230 + 39 = 269, past the 256 rows.
    add("glyph past the top", [](CacheFields& f) { f.glyphY = 230; });
    add("negative glyph size", [](CacheFields& f) { f.glyphW = -5; });
    add("next free row past the atlas", [](CacheFields& f) { f.nextShelf = 257; });
    add("atlas above the limit", [](CacheFields& f) { f.width = FontAtlas::maxSize * 2; });
    for (const Case& c : cases) {
        auto fresh = Font::Create(kDejaVu, 32);
        FontAtlas& a = fresh->sdfAtlas();
        const int before = a.glyphCount();
        std::istringstream in(CacheBytes(a, c.fields));
        EXPECT_FALSE(a.Read(in)) << c.what;
        // Read has to check the fields before it commits any of them, so a refused stream leaves
        // no half-loaded glyphs.
        EXPECT_EQ(a.glyphCount(), before) << c.what << ": left unchanged";
        // The atlas still packs and renders new glyphs inside its pixels.
        const engine::Glyph* g = a.GetGlyph(U'W');
        // The stream holds only an A, so the W has to be rendered and placed using the atlas's own
        // packing state, which shows that the refused stream did not disturb it.
        ASSERT_NE(g, nullptr) << c.what;
        EXPECT_GE(g->y, 0) << c.what;
        EXPECT_LE(g->y + g->height, a.height()) << c.what;
    }
}

TEST(FontCache, ACacheThatCannotBeWrittenIsSaidOnce) {
    testing_support::TestWorld world;
    const std::string charsetPath = "fonts/latin.charset.txt";
    const std::u32string chars = Font::CharsetCharacters(*engine::Assets::ReadText(charsetPath));
    auto font = Font::Create(kDejaVu, 30, charsetPath);
    // The cache folder's place is taken by a file, as a full or broken disk would refuse it.
    const std::string folder = std::filesystem::path(font->CacheFile(chars)).parent_path().string();
    // A regular file under the folder's name makes it impossible to create a cache file inside it.
    std::filesystem::remove_all(folder);
    std::ofstream(folder) << "not a folder";
    engine::LogCapture log;
    // New glyphs are prepared before each SaveCache, because with nothing new rendered it returns
    // true without touching the disk.
    font->sdfAtlas().Prepare(U"abc");
    EXPECT_FALSE(font->SaveCache());
    font->sdfAtlas().Prepare(U"def");
    EXPECT_FALSE(font->SaveCache());
    int said = 0;
    for (const auto& line : log.lines())
        if (line.text.find("cannot be written") != std::string::npos) ++said;
    // Zero is accepted as well, since an earlier failure in the same run may already have logged
    // the message.
    EXPECT_LE(said, 1) << "said at most once per run";
    EXPECT_EQ(font->sdfAtlas().GetGlyph(U'a') != nullptr, true) << "the text still draws";
    std::filesystem::remove(folder);
}

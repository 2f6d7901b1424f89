/*
 * Checks the rectangle packer by itself, and then the texture atlas that is filled from a list of
 * textures. Packer results are judged by general rules, such as no overlap and nothing outside the
 * bin, and by exact bin sizes in a few small cases. The atlas tests use single-colour textures, so
 * one texel tells which source landed in a rectangle. Input that does not fit or makes no sense
 * must give an empty result from both.
 */
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/RectanglePacker.h"
#include "engine/render/Texture2D.h"

using namespace engine;
using Size = RectanglePacker::Size;

namespace {

// Every rectangle inside the bin, of its asked size, and `padding` apart from every other.
void ExpectSoundPacking(const std::vector<Size>& sizes, const RectanglePacking& p, int padding) {
    // Rectangle i must answer size i, whatever order the packer works in. The check stops here on
    // a mismatch, as the loop below indexes both lists together.
    ASSERT_EQ(p.rects.size(), sizes.size());
    for (size_t i = 0; i < sizes.size(); ++i) {
        const PackedRect& r = p.rects[i];
        EXPECT_EQ(r.width, sizes[i].width) << i;
        EXPECT_EQ(r.height, sizes[i].height) << i;
        EXPECT_GE(r.x, 0) << i;
        EXPECT_GE(r.y, 0) << i;
        EXPECT_LE(r.x + r.width, p.width) << i;
        EXPECT_LE(r.y + r.height, p.height) << i;
        // Starts after i, so each pair is looked at once; the test below works the same in both
        // directions.
        for (size_t j = i + 1; j < sizes.size(); ++j) {
            const PackedRect& o = p.rects[j];
            // Being clear on one axis is enough. With padding 2, a 64-wide rectangle at x = 0
            // needs its right-hand neighbour at 66 or beyond, unless the two are apart vertically.
            const bool apart = r.x + r.width + padding <= o.x || o.x + o.width + padding <= r.x ||
                               r.y + r.height + padding <= o.y || o.y + o.height + padding <= r.y;
            EXPECT_TRUE(apart) << "rectangles " << i << " and " << j << " overlap";
        }
    }
}

std::shared_ptr<Texture2D> Filled(int w, int h, Color32 c) {
    auto t = std::make_shared<Texture2D>(w, h);
    t->Fill(c);
    return t;
}

}  // namespace

// The bin sizes are exact, so a change in how the packer chooses its bin fails here even when no
// rectangles overlap. Width and height are each a power of two but need not be equal: a 1 by 300
// strip gets 1 by 512.
TEST(RectanglePacker, PacksWithoutOverlapInsideAPowerOfTwoBin) {
    struct Case {
        std::vector<Size> sizes;
        int padding;
        int width, height;  // the expected bin
    };
    const Case cases[] = {
        {{{64, 64}}, 0, 64, 64},
        {{{64, 64}, {64, 64}}, 0, 128, 64},
        {{{64, 64}, {64, 64}, {64, 64}, {64, 64}}, 0, 128, 128},
        {{{100, 20}, {30, 50}, {60, 60}, {10, 10}, {128, 8}}, 0, 128, 128},
        {{{64, 64}, {64, 64}}, 2, 256, 128},  // 64 + 2 + 64 fits neither way in 128
        {{{1, 300}}, 0, 1, 512},
    };
    for (const Case& c : cases) {
        std::optional<RectanglePacking> p = RectanglePacker::Pack(c.sizes, c.padding, 4096);
        ASSERT_TRUE(p) << c.sizes.size() << " rectangles";
        EXPECT_EQ(p->width, c.width) << c.sizes.size() << " rectangles";
        EXPECT_EQ(p->height, c.height) << c.sizes.size() << " rectangles";
        ExpectSoundPacking(c.sizes, *p, c.padding);
    }
}

TEST(RectanglePacker, ManyRandomRectanglesStaySeparate) {
    // The fixed seed gives the same rectangles on every run, so a failing round can be repeated.
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> side(1, 90);
    for (int round = 0; round < 20; ++round) {
        // The rounds grow from 1 to 96 rectangles, while the padding goes through 0, 1 and 2.
        std::vector<Size> sizes(1 + round * 5);
        for (Size& s : sizes) s = {side(rng), side(rng)};
        const int padding = round % 3;
        std::optional<RectanglePacking> p = RectanglePacker::Pack(sizes, padding, 4096);
        ASSERT_TRUE(p) << round;
        ExpectSoundPacking(sizes, *p, padding);
        // The bin is not wasteful: the rectangles cover a fair share of it.
        long covered = 0;
        for (const Size& s : sizes) covered += static_cast<long>(s.width) * s.height;
        // More than a fifth of the bin must be covered: in one of 256 by 256, or 65,536 texels,
        // that means at least 13,108.
        EXPECT_GT(covered * 5, static_cast<long>(p->width) * p->height) << round;
    }
}

// The limit of 256 holds for each side. One rectangle is too wide by itself, the pair of 200s
// would need 400 along one axis, and a zero or negative side is refused rather than packed as
// nothing.
TEST(RectanglePacker, RefusesWhatCannotFit) {
    EXPECT_FALSE(RectanglePacker::Pack(std::vector<Size>{{300, 10}}, 0, 256));
    EXPECT_FALSE(RectanglePacker::Pack(std::vector<Size>{{200, 200}, {200, 200}}, 0, 256));
    EXPECT_FALSE(RectanglePacker::Pack(std::vector<Size>{{10, 0}}, 0, 256));
    EXPECT_FALSE(RectanglePacker::Pack(std::vector<Size>{{-4, 10}}, 0, 256));
    // Exactly full is still a fit.
    std::optional<RectanglePacking> p =
        RectanglePacker::Pack(std::vector<Size>{{128, 256}, {128, 256}}, 0, 256);
    ASSERT_TRUE(p);
    // Two widths of 128 fill the 256 completely, so the limit itself is still allowed.
    EXPECT_EQ(p->width, 256);
    EXPECT_EQ(p->height, 256);
}

// Red and green occur twice in the list. The result still has one rectangle per entry, but repeats
// point at the same place in the atlas.
TEST(TexturePacking, CopiesEachTextureOnceAndSharesRepeats) {
    auto red = Filled(32, 16, Color32(255, 0, 0, 255));
    auto green = Filled(16, 16, Color32(0, 255, 0, 128));
    auto blue = Filled(8, 40, Color32(0, 0, 255, 255));
    const std::vector<std::shared_ptr<Texture2D>> entries{red, green, red, blue, green};
    // The atlas starts as a single texel and is resized by the packing.
    Texture2D atlas(1, 1, TextureFormat::ARGB32);
    std::vector<Rect> rects = atlas.PackTextures(entries, 0, 2048, false);
    ASSERT_EQ(rects.size(), entries.size());
    EXPECT_EQ(rects[0], rects[2]);
    EXPECT_EQ(rects[1], rects[4]);
    EXPECT_FALSE(rects[0].Overlaps(rects[1]));
    EXPECT_FALSE(rects[0].Overlaps(rects[3]));
    EXPECT_FALSE(rects[1].Overlaps(rects[3]));
    for (size_t i = 0; i < entries.size(); ++i) {
        const Rect& r = rects[i];
        EXPECT_GE(r.x, 0.0f);
        EXPECT_GE(r.y, 0.0f);
        // The rectangles are in fractions of the atlas, from 0 to 1, so they are multiplied by its
        // size below to get texels again.
        EXPECT_LE(r.xMax(), 1.0f);
        EXPECT_LE(r.yMax(), 1.0f);
        EXPECT_FLOAT_EQ(r.width * atlas.width(), entries[i]->width());
        EXPECT_FLOAT_EQ(r.height * atlas.height(), entries[i]->height());
        // The centre texel of each rectangle holds its texture's colour.
        const int cx = static_cast<int>(r.center().x * atlas.width());
        const int cy = static_cast<int>(r.center().y * atlas.height());
        // Comparing all four channels also shows that green's alpha of 128 is copied and not
        // blended.
        EXPECT_EQ(atlas.GetPixel32(cx, cy), entries[i]->GetPixel32(0, 0)) << i;
    }
}

TEST(TexturePacking, FailsCleanlyAndLeavesTheAtlasAlone) {
    LogCapture log;
    Texture2D atlas(1, 1);
    auto big = Filled(300, 300, Color32(1, 2, 3, 4));
    auto big2 = Filled(300, 300, Color32(5, 6, 7, 8));
    // Two squares of 300 need 600 along one axis, more than the 512 allowed.
    EXPECT_TRUE(
        atlas.PackTextures(std::vector<std::shared_ptr<Texture2D>>{big, big2}, 0, 512, false).empty());
    EXPECT_TRUE(log.Contains("do not fit", LogLevel::Error));
    // One null entry fails the whole call, even though the other texture would fit in 4096.
    EXPECT_TRUE(
        atlas.PackTextures(std::vector<std::shared_ptr<Texture2D>>{big, nullptr}, 0, 4096, false).empty());
    EXPECT_TRUE(log.Contains("no texture", LogLevel::Error));
    auto dropped = Filled(4, 4, Color32(9, 9, 9, 9));
    // The second argument asks for the pixels to be dropped after the upload, and OnUploaded
    // stands for that upload. Both calls are needed before the texture counts as not readable.
    dropped->Apply(false, true);
    dropped->OnUploaded();
    EXPECT_TRUE(atlas.PackTextures(std::vector<std::shared_ptr<Texture2D>>{dropped}, 0, 4096, false).empty());
    EXPECT_TRUE(log.Contains("not readable", LogLevel::Error));
    EXPECT_TRUE(atlas.PackTextures(std::vector<std::shared_ptr<Texture2D>>{}, 0, 4096, false).empty());
    // After four calls without a result the atlas still has its first size, so it is not resized
    // before the input has been accepted.
    EXPECT_EQ(atlas.width(), 1);
    EXPECT_EQ(atlas.height(), 1);
}

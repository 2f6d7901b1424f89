// The palette: texel placement of the global texture, building from colours and from assets,
// repairs of bad assets, the two blends, the timed interpolation on the virtual clock.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "AssetText.h"
#include "TestWorld.h"
#include "engine/core/Time.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "presentation/Palette.h"

using engine::Color;
using engine::Color32;
using Tamsel::GradationMapIndex;
using Tamsel::Palette;
using Tamsel::PaletteAsset;

namespace {

// A colour that survives the 8-bit texture exactly and differs for every k.
Color Distinct(int k) {
    // The red channel alone tells one k from another, so k has to stay in 0..255, where the cast
    // to uint8_t loses nothing. For k = 40 the colour is (40, 215, 24): 255 - 40, and 280 % 256.
    return Color32(static_cast<uint8_t>(k), static_cast<uint8_t>(255 - k),
                   static_cast<uint8_t>((k * 7) % 256), 255);
}

// Entry k holds Distinct(k + offset), so with offset 3 entry 100 holds Distinct(103) and differs
// from the unshifted set. The modulo keeps the argument inside Distinct's range once k + offset
// passes 255.
std::vector<Color> DistinctColors(int offset = 0) {
    std::vector<Color> out;
    for (int k = 0; k < Palette::ColorCount; ++k) out.push_back(Distinct((k + offset) % 256));
    return out;
}

// The default tolerance is far below one 8-bit step (1/255, about 0.0039), so it suits float
// colours that never went through the texture. Texels are compared as Color32 or with a wider
// margin.
void ExpectColor(const Color& expected, const Color& actual, float tolerance = 1e-4f) {
    EXPECT_NEAR(expected.r, actual.r, tolerance);
    EXPECT_NEAR(expected.g, actual.g, tolerance);
    EXPECT_NEAR(expected.b, actual.b, tolerance);
    EXPECT_NEAR(expected.a, actual.a, tolerance);
}

// The global texture's texel for colour k.
Color32 Texel(int k) {
    // Sixteen entries to a row: k = 40 is column 8 of row 2. Row 0 holds the menu colours and map
    // n sits in row n + 1, so map 2 starts at entry 48.
    return Palette::paletteTexture()->GetPixel32(k % 16, k / 16);
}

// The global texture and background are static and outlive a test, so a test that reads them first
// puts known contents there. One world.Step() moves the clock by 0.1 s.
class PaletteTest : public ::testing::Test {
protected:
    testing_support::TestWorld world{0.1};
};

TEST_F(PaletteTest, ColourKSitsAtItsTexelWithRowZeroAtTheBottom) {
    Palette palette(DistinctColors(), Color(0.2f, 0.4f, 0.6f, 1.0f), 8);
    Palette::Apply(&palette);
    const std::shared_ptr<engine::Texture2D>& texture = Palette::paletteTexture();
    ASSERT_EQ(16, texture->width());
    ASSERT_EQ(9, texture->height());
    // Wrapping could bring in the opposite edge at the border, and a smaller mip level would
    // average neighbouring entries, which are unrelated colours across a row seam.
    EXPECT_EQ(engine::TextureWrapMode::Clamp, texture->wrapMode());
    EXPECT_FALSE(texture->mipChain());
    EXPECT_EQ(texture, engine::Shader::GetGlobalTexture(engine::Shader::PropertyToID("_ColorPalette")));
    // These indices sit on the seams: 15 and 16 are the end of the menu row and the start of map
    // 0, 127 and 128 the step into the last row, 143 the last texel.
    for (int k : {0, 1, 15, 16, 17, 40, 127, 128, 143})
        EXPECT_EQ(Color32(Distinct(k)), Texel(k)) << "colour " << k;
    // Map 2's colour 5 is texture row 3, column 5.
    EXPECT_EQ(Color32(palette.GetMapColor(GradationMapIndex::Map2, 5)), texture->GetPixel32(5, 3));
    ExpectColor(Color(0.2f, 0.4f, 0.6f, 1.0f), Palette::backgroundColor);
    // The texture is the one global: applying again rewrites it in place.
    Palette::Apply(Palette::CreatePalette(Color::black(), Color::white(), 1));
    EXPECT_EQ(texture, Palette::paletteTexture());
    EXPECT_EQ(Color32(Color::white()), Texel(15));
}

TEST_F(PaletteTest, MissingPaletteAppliesTheErrorPalette) {
    // Apply is called with both raw and shared pointers in these tests; the cast says which kind
    // of null is meant.
    Palette::Apply(static_cast<const Palette*>(nullptr));
    // Entries 16 and 31 are the two ends of map 0, and 32 is where map 1 would begin.
    EXPECT_EQ(Color32(Color::black()), Texel(16));
    EXPECT_EQ(Color32(Color::white()), Texel(31));
    EXPECT_EQ(Color32(Color::clear()), Texel(32));  // one map only
    ExpectColor(Color::black(), Palette::backgroundColor);
}

TEST_F(PaletteTest, TwoColourPaletteFillsTheMenuRowAndTheUsedMaps) {
    const Color c0(1.0f, 0.0f, 0.0f, 1.0f), c1(0.0f, 0.0f, 1.0f, 0.5f);
    // The requested map count is clamped to 1..8, so 12 becomes 8 while 0 and -4 become 1.
    struct Case {
        int asked, mapCount;
    };
    for (const Case& c : {Case{12, 8}, Case{0, 1}, Case{3, 3}, Case{-4, 1}}) {
        auto palette = Palette::CreatePalette(c0, c1, c.asked);
        // This has to be fatal: the loops below index up to 8 * 16 + 15 = 143.
        ASSERT_EQ(144u, palette->colors.size());
        EXPECT_EQ(c.mapCount, palette->mapCount) << "asked " << c.asked;
        ExpectColor(c0, palette->background);
        for (int row = 0; row < 9; ++row) {
            for (int i : {0, 7, 15}) {
                // The comparison is <= because row 0 is the menu row: with mapCount 3, rows 0 to 3
                // are filled and rows 4 to 8 stay clear. Dividing by 15 puts c0 and c1 exactly on
                // the first and last column; column 7 is 7/15 of the way, about (0.533, 0, 0.467,
                // 0.767).
                const Color expected = row <= c.mapCount ? Color::Lerp(c0, c1, i / 15.0f) : Color::clear();
                ExpectColor(expected, palette->colors[static_cast<size_t>(row * 16 + i)], 1e-5f);
            }
        }
    }
}

TEST_F(PaletteTest, AssetPaletteTakesMenuGradientMapsAndBackground) {
    auto asset = std::make_shared<PaletteAsset>();
    asset->mapCount = 2;
    asset->menuGradationMap.emplace();
    asset->menuGradationMap->SetKeys({{Color(0, 0, 0, 1), 0.0f}, {Color(1, 1, 1, 1), 1.0f}}, {{1.0f, 0.0f}});
    // Map 1 also gets plain colours below, so the later checks show that the gradient wins over
    // them.
    asset->useGradient[1] = true;
    asset->gradients[1].SetKeys({{Color(0, 1, 0, 1), 0.0f}, {Color(0, 0, 1, 1), 1.0f}}, {{1.0f, 0.0f}});
    // The asset's 128 colours are 8 maps of 16 with no menu row, so asset colour k belongs at
    // palette entry k + 16: colour 9 becomes entry 25.
    for (int k = 0; k < 128; ++k) asset->colors[static_cast<size_t>(k)] = Distinct(k);
    asset->background = Color(0.1f, 0.2f, 0.3f, 1.0f);

    auto palette = Palette::CreatePalette(asset);
    EXPECT_EQ(2, palette->mapCount);
    ExpectColor(Color(0.1f, 0.2f, 0.3f, 1.0f), palette->background);
    ExpectColor(Color(0, 0, 0, 1), palette->GetUIColor(0.0f));
    ExpectColor(Color(1, 1, 1, 1), palette->GetUIColor(1.0f), 1e-3f);
    // Map 0 copies the asset's first 16 colours; map 1 samples its gradient; map 2 is unused.
    for (int i : {0, 9, 15}) ExpectColor(Distinct(i), palette->GetMapColor(GradationMapIndex::Map0, i));
    ExpectColor(Color(0, 1, 0, 1), palette->GetMapColor(GradationMapIndex::Map1, 0));
    ExpectColor(Color(0, 0, 1, 1), palette->GetMapColor(GradationMapIndex::Map1, 15), 1e-3f);
    // asset->colors[32] is set to a visible colour, so a clear result here comes from mapCount
    // being 2.
    ExpectColor(Color::clear(), palette->GetMapColor(GradationMapIndex::Map2, 0));

    // No asset: black to white with one map.
    auto fallback = Palette::CreatePalette(static_cast<const PaletteAsset*>(nullptr));
    EXPECT_EQ(1, fallback->mapCount);
    ExpectColor(Color::white(), fallback->GetMapColor(GradationMapIndex::Map0, 15));
    ExpectColor(Color::clear(), fallback->GetMapColor(GradationMapIndex::Map1, 0));
}

TEST_F(PaletteTest, BadAssetIsRepairedAtLoad) {
    auto asset = testing_support::DataAssetFromText<PaletteAsset>(
        "test/BadPalette.asset.json",
        R"({"mapCount": 12, "colors": ["#FF0000", "#00FF00"], "useGradient": [true]})");
    ASSERT_TRUE(asset);
    // The counts are checked before CreatePalette runs, which pins the repair to the loading step
    // and not to the building of the palette.
    EXPECT_EQ(8, asset->mapCount);
    ASSERT_EQ(128u, asset->colors.size());
    ASSERT_EQ(8u, asset->useGradient.size());
    ASSERT_EQ(8u, asset->gradients.size());
    auto palette = Palette::CreatePalette(asset);
    EXPECT_EQ(8, palette->mapCount);
    // Map 7's last colour is asset colour 127, far past the two in the text, so this reads the
    // padding.
    ExpectColor(Color::clear(), palette->GetMapColor(GradationMapIndex::Map7, 15));

    auto low =
        testing_support::DataAssetFromText<PaletteAsset>("test/LowPalette.asset.json", R"({"mapCount": 0})");
    ASSERT_TRUE(low);
    EXPECT_EQ(1, low->mapCount);
}

TEST_F(PaletteTest, LookupsStayInsideTheirRows) {
    Palette palette(DistinctColors(), Color::black(), 8);
    struct Case {
        float offset;
        int index;
    };
    // The offset is clamped to 0..1, scaled by 15 and cut down, not rounded: 0.99 * 15 = 14.85
    // gives entry 14.
    for (const Case& c : {Case{0.0f, 0}, Case{1.0f, 15}, Case{0.99f, 14}, Case{-0.5f, 0}, Case{3.0f, 15}})
        ExpectColor(Distinct(c.index), palette.GetUIColor(c.offset));
    // Map 3 starts after the menu row and three maps, so this is entry 16 + 48 + 4 = 68.
    ExpectColor(Distinct(16 + 3 * 16 + 4), palette.GetMapColor(GradationMapIndex::Map3, 4));
    // Without a range check these three would land elsewhere: map 7 index 16 is entry 144, one
    // past the end; map 0 index -1 is entry 15, a menu colour; map 9 is entry 160.
    ExpectColor(Color::clear(), palette.GetMapColor(GradationMapIndex::Map7, 16));
    ExpectColor(Color::clear(), palette.GetMapColor(GradationMapIndex::Map0, -1));
    ExpectColor(Color::clear(), palette.GetMapColor(static_cast<GradationMapIndex>(9), 0));
    // A short colour array is padded, never read past.
    Palette shortOne({Color::white()}, Color::black(), 1);
    ASSERT_EQ(144u, shortOne.colors.size());
    ExpectColor(Color::clear(), shortOne.GetMapColor(GradationMapIndex::Map0, 3));
}

TEST_F(PaletteTest, BlendMixesColoursAndBackgrounds) {
    Palette a(std::vector<Color>(144, Color(0.0f, 0.2f, 1.0f, 1.0f)), Color(0, 0, 0, 1), 8);
    Palette b(std::vector<Color>(144, Color(1.0f, 0.6f, 0.0f, 1.0f)), Color(1, 1, 1, 1), 8);
    struct Case {
        float lerp;
        Color expected;
    };
    for (const Case& c :
         {Case{-1.0f, Color(0.0f, 0.2f, 1.0f, 1.0f)}, Case{0.0f, Color(0.0f, 0.2f, 1.0f, 1.0f)},
          Case{0.25f, Color(0.25f, 0.3f, 0.75f, 1.0f)}, Case{0.5f, Color(0.5f, 0.4f, 0.5f, 1.0f)},
          Case{1.0f, Color(1.0f, 0.6f, 0.0f, 1.0f)}, Case{2.0f, Color(1.0f, 0.6f, 0.0f, 1.0f)}}) {
        // This overload writes the global texture and background. A lerp outside 0..1 is clamped,
        // so -1 shows a and 2 shows b; at 0.25 green is 0.2 + 0.25 * 0.4 = 0.3.
        Palette::Blend(&a, &b, c.lerp);
        for (int k : {0, 70, 143})
            EXPECT_EQ(Color32(c.expected), Texel(k)) << "lerp " << c.lerp << " colour " << k;
        // The backgrounds are black and white, so each colour channel of the mixture equals the
        // clamped lerp.
        const float t = std::clamp(c.lerp, 0.0f, 1.0f);
        ExpectColor(Color(t, t, t, 1), Palette::backgroundColor);

        // Entry 100 lies in row 6, which is map 5, beyond the five maps of out. It is still mixed,
        // because the range comes from the two sources and not from the target, whose mapCount is
        // left as it was.
        Palette out = Palette(std::vector<Color>(144, Color::clear()), Color::clear(), 5);
        Palette::Blend(out, &a, &b, c.lerp);
        ExpectColor(c.expected, out.colors[100], 1e-5f);
        ExpectColor(Color(t, t, t, 1), out.background, 1e-5f);
        EXPECT_EQ(5, out.mapCount);
    }
}

TEST_F(PaletteTest, BlendOfDifferentMapCountsMixesOnlyTheSharedRows) {
    Palette three(std::vector<Color>(144, Color(0, 0, 0, 1)), Color::black(), 3);
    Palette five(std::vector<Color>(144, Color(1, 1, 1, 1)), Color::white(), 5);
    Palette wide8a(std::vector<Color>(144, Color(0.2f, 0.2f, 0.2f, 1)), Color::black(), 8);
    Palette wide8b(std::vector<Color>(144, Color(0.4f, 0.4f, 0.4f, 1)), Color::black(), 8);
    Palette::Blend(&wide8a, &wide8b, 0.5f);  // leaves 0.3 in every entry of the buffer
    // The shared range is the smaller count plus the menu row: 3 maps make rows 0 to 3, entries 0
    // to 63. From 64 on the buffer keeps the previous blend, which is why the 8-map blend has to
    // come first.
    Palette::Blend(&three, &five, 0.5f);
    EXPECT_EQ(Color32(Color(0.5f, 0.5f, 0.5f, 1)), Texel(63));
    EXPECT_EQ(Color32(Color(0.3f, 0.3f, 0.3f, 1)), Texel(64));
    EXPECT_EQ(Color32(Color(0.3f, 0.3f, 0.3f, 1)), Texel(143));

    // Into a palette: only the shared colours change; a missing source is the error palette.
    Palette out(std::vector<Color>(144, Color(0.9f, 0.9f, 0.9f, 1)), Color::clear(), 8);
    // The error palette has one map, so the shared rows are 0 and 1 and entry 31 is the last one
    // mixed.
    Palette::Blend(out, nullptr, &five, 0.5f);
    ExpectColor(Color(0.5f, 0.5f, 0.5f, 1), out.colors[16]);  // black to white's first step, half-way
    ExpectColor(Color(0.9f, 0.9f, 0.9f, 1), out.colors[32]);  // beyond the error palette's one map
}

TEST_F(PaletteTest, CopyTakesColoursAndBackgroundButNotTheMapCount) {
    Palette src(DistinctColors(), Color(0.5f, 0.5f, 0.5f, 1), 2);
    Palette dst;
    dst.mapCount = 6;
    Palette::Copy(dst, &src);
    ASSERT_EQ(144u, dst.colors.size());
    // Entry 77 is in row 4, outside the two maps src uses, so the copy covers the whole array
    // whatever the map count.
    ExpectColor(Distinct(77), dst.colors[77]);
    ExpectColor(Color(0.5f, 0.5f, 0.5f, 1), dst.background);
    EXPECT_EQ(6, dst.mapCount);
    // A null source copies the error palette: entry 15 is the white end of its menu row.
    Palette::Copy(dst, nullptr);
    ExpectColor(Color::white(), dst.colors[15]);
    ExpectColor(Color::black(), dst.background);
}

TEST_F(PaletteTest, PrivateTextureHoldsThePaletteAndLeavesTheGlobalAlone) {
    // Both ends black gives a global texture that differs from palette at entry 100, so a write to
    // the wrong texture would show.
    Palette::Apply(Palette::CreatePalette(Color::black(), Color::black(), 8));
    Palette palette(DistinctColors(3), Color::black(), 8);
    auto texture = Palette::CreatePaletteTexture(&palette);
    ASSERT_TRUE(texture);
    EXPECT_NE(texture, Palette::paletteTexture());
    EXPECT_EQ(Color32(Distinct(3 + 100)), texture->GetPixel32(100 % 16, 100 / 16));
    EXPECT_EQ(Color32(Color::black()), Texel(100));
    auto blank = Palette::CreatePaletteTexture(nullptr);
    EXPECT_EQ(Color32(Color::clear()), blank->GetPixel32(3, 3));
}

// Source and destination differ in red alone, black to red, so one channel of one texel reads as
// the progress of the blend.
class PaletteInterpolation : public PaletteTest {
protected:
    void SetUp() override {
        world.Step();
        // Puts red at 0 before each test; the delay test relies on it, since nothing is written
        // until the delay ends.
        Palette::Apply(src);
    }
    // The entries of each palette are identical, so which one is read does not matter. The 8-bit
    // texel can be off by half a step, about 0.002, hence the 0.01 margins below.
    float TexelRed(int k = 20) { return static_cast<float>(Texel(k).r) / 255.0f; }

    std::shared_ptr<Palette> src =
        std::make_shared<Palette>(std::vector<Color>(144, Color(0, 0, 0, 1)), Color(0, 0, 0, 1), 8);
    std::shared_ptr<Palette> dst =
        std::make_shared<Palette>(std::vector<Color>(144, Color(1, 0, 0, 1)), Color(1, 1, 1, 1), 8);
};

TEST_F(PaletteInterpolation, FollowsScaledTimeToTheDestination) {
    // 0.1 s frames over 0.4 s: the first mixture comes at the end of the starting frame, already
    // advanced by that frame's time.
    Palette::Interpolate(src, dst, 0.4f, 0.0f);
    std::vector<float> reds;
    for (int i = 0; i < 5; ++i) {
        world.Step();
        reds.push_back(TexelRed());
    }
    // Each frame adds 0.1 / 0.4 = 0.25. The fifth value shows that the blend stays on the
    // destination after it has ended.
    const std::vector<float> expected{0.25f, 0.5f, 0.75f, 1.0f, 1.0f};
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(expected[i], reds[i], 0.01f) << "frame " << i;
    ExpectColor(Color(1, 1, 1, 1), Palette::backgroundColor);
    EXPECT_FALSE(Palette::IsInterpolating());

    // Hidden host; a frozen clock holds the blend.
    Palette::Interpolate(dst, src, 0.4f, 0.0f);
    world.Step();
    const float reached = TexelRed();
    EXPECT_NEAR(0.75f, reached, 0.01f);
    engine::Time::SetTimeScale(0.0f);
    // Three running frames would finish the remaining 0.3 s, so five frozen ones would reach red 0
    // if the blend ignored the time scale.
    world.Step(5);
    engine::Time::SetTimeScale(1.0f);
    EXPECT_NEAR(reached, TexelRed(), 0.005f);
    EXPECT_TRUE(Palette::IsInterpolating());
}

TEST_F(PaletteInterpolation, DelayShortDurationAndCancellation) {
    // A delay of 0.2 s: nothing changes until it ends.
    Palette::Interpolate(src, dst, 0.4f, 0.2f);
    world.Step();
    EXPECT_NEAR(0.0f, TexelRed(), 0.01f);
    // Now 0.4 s have passed, about 0.2 s of them after the delay. The bounds are wide so that the
    // exact frame in which the delay ends is not pinned.
    world.Step(3);
    EXPECT_GT(TexelRed(), 0.1f);
    EXPECT_LT(TexelRed(), 0.9f);

    // A new interpolation abandons the running one: the old target never lands.
    auto other = std::make_shared<Palette>(std::vector<Color>(144, Color(0.2f, 0, 0, 1)), Color::black(), 8);
    Palette::Interpolate(src, other, 0.2f, 0.0f);
    // Six frames are 0.6 s, longer than either blend still needs, so an old one left running would
    // have reached red 1.
    world.Step(6);
    EXPECT_NEAR(0.2f, TexelRed(), 0.01f);

    // 0.01 s or less: the destination at once, the delay ignored.
    Palette::Interpolate(src, dst, 0.01f, 5.0f);
    // No world.Step() comes before this read: the texture is written inside the Interpolate call.
    EXPECT_NEAR(1.0f, TexelRed(), 0.01f);
    EXPECT_FALSE(Palette::IsInterpolating());
}

TEST_F(PaletteInterpolation, ShortDurationAlsoStopsARunningBlend) {
    Palette::Interpolate(src, dst, 1.0f, 0.0f);
    world.Step();
    Palette::Interpolate(dst, src, 0.0f, 0.0f);
    // The 1 s blend would have reached about 0.4 by now had it gone on; red stays 0 because the
    // short call ended it.
    world.Step(3);
    EXPECT_NEAR(0.0f, TexelRed(), 0.01f);
}

}  // namespace

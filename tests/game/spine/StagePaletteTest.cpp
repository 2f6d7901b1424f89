// The timed stage's palettes: following the timer (with bonus time), the seed counts at which
// seed palettes come in, blends that continue from the reached colours, the Manual start held
// by a progress key, and the fallback for a missing palette asset.

#include <gtest/gtest.h>

#include "SpineFixture.h"
#include "data/PaletteAsset.h"
#include "data/SaveState.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Texture2D.h"
#include "game/LevelGameMode.h"
#include "game/LevelGameModeVariation.h"
#include "player/PlayerBehaviour.h"
#include "presentation/Palette.h"
#include "world/SeedBehaviour.h"
#include "world/StageEvents.h"

using engine::Color;
using Tamsel::LevelGameMode;
using Tamsel::Palette;

namespace {

std::shared_ptr<Palette> Solid(Color c) {
    return std::make_shared<Palette>(std::vector<Color>(144, c), c, 8);
}

// Red of a map texel of the global palette texture.
float ShownRed() {
    return static_cast<float>(Palette::paletteTexture()->GetPixel32(3, 2).r) / 255.0f;
}

class StagePalette : public spine_test::SpineTest {
protected:
    LevelGameMode* StartStage(const std::function<void(LevelGameMode&)>& configure) {
        if (!Tamsel::SaveState::main()) Tamsel::SaveState::Load();
        auto* variation =
            engine::SceneObject::Create("Variation")->AddComponent<Tamsel::LevelGameModeVariation>();
        LevelGameMode* mode = CreateMode<LevelGameMode>("Mode", [&](LevelGameMode& m) {
            m.variations.emplace_back(variation);
            configure(m);
        });
        world.Step();
        return mode;
    }
    void AddPlayer() {
        // Posed by the tests: its own steps stay off.
        auto* p = engine::SceneObject::Create("Player")->AddComponent<Tamsel::PlayerBehaviour>();
        p->SetEnabled(false);
        p->DEBUG_SetState(Tamsel::PlayerState::Flying);
    }
    // Red 0, 0.5 and 1 for palettes 0, 1 and 2.
    std::vector<std::shared_ptr<Palette>> three{Solid(Color(0, 0, 0, 1)), Solid(Color(0.5f, 0, 0, 1)),
                                                Solid(Color(1, 0, 0, 1))};
};

TEST_F(StagePalette, PositionBetweenPalettesFollowsTheTimer) {
    struct Case {
        float timerMax, elapsed;
        int k;
        float d;
    };
    // 3:00 with three palettes: segments of 90 s, each blend in the middle second.
    // 3:30 (three abilities): segments of 105 s, blends from 52 s and 157 s.
    const Case cases[] = {{180, 0, 0, -44.5f},   {180, 44.5f, 0, 0.0f},  {180, 45, 0, 0.5f},
                          {180, 45.5f, 0, 1.0f}, {180, 134.5f, 1, 0.0f}, {180, 135, 1, 0.5f},
                          {180, 180, 1, 1.0f},   {180, 200, 1, 1.0f},    {210, 52, 0, 0.0f},
                          {210, 52.5f, 0, 0.5f}, {210, 157.5f, 1, 0.5f}};
    for (const Case& c : cases) {
        const LevelGameMode::PalettePosition p =
            LevelGameMode::ColorOverTimePosition(c.timerMax, c.timerMax - c.elapsed, 3, 1.0f);
        EXPECT_EQ(c.k, p.k) << c.timerMax << " s, " << c.elapsed << " elapsed";
        EXPECT_NEAR(c.d, p.d, 1e-3f) << c.timerMax << " s, " << c.elapsed << " elapsed";
    }
    // Segments no longer than the blend spread it over the whole segment.
    EXPECT_NEAR(0.25f, LevelGameMode::ColorOverTimePosition(4, 3.5f, 3, 3.0f).d, 1e-4f);
}

TEST_F(StagePalette, ColorOverTimeShowsTheTimersPaletteOncePlaying) {
    LevelGameMode* mode = StartStage([&](LevelGameMode& m) { m.palettes = three; });
    EXPECT_NEAR(0.0f, ShownRed(), 0.01f);
    AddPlayer();
    // With 30 s of bonus the segments are 105 s long.
    mode->ExtendTotalLevelTimer(30);
    struct Case {
        float elapsed, red;
    };
    for (const Case& c : {Case{51.5f, 0.0f}, Case{52.5f, 0.25f}, Case{60, 0.5f}, Case{157.5f, 0.75f},
                          Case{200, 1.0f}, Case{100, 0.5f}}) {  // the timer may move back (bonus)
        mode->SetLevelTimer(210.0f - c.elapsed);
        world.Step();
        EXPECT_NEAR(c.red, ShownRed(), 0.03f) << c.elapsed << " s elapsed";
    }
}

TEST_F(StagePalette, SeedPaletteIndicesTruncateTheSeedShare) {
    using V = std::vector<int>;
    EXPECT_EQ((V{0, 3, 6}), LevelGameMode::SeedPaletteIndices(10, 3));
    EXPECT_EQ((V{0, 2}), LevelGameMode::SeedPaletteIndices(5, 2));
    EXPECT_EQ((V{0, 0, 0}), LevelGameMode::SeedPaletteIndices(0, 3));
    EXPECT_EQ(V{}, LevelGameMode::SeedPaletteIndices(7, 0));
}

TEST_F(StagePalette, BlendsContinueFromTheReachedColours) {
    LevelGameMode* mode = StartStage([&](LevelGameMode& m) {
        m.palettes = three;
        m.levelPaletteMode = LevelGameMode::PaletteMode::ColorPerSeed;
    });
    EXPECT_EQ(three[0], mode->GetPalette());
    // Zero length: switched in the same frame.
    mode->StartBlendPalette(three[2], 0.0f);
    EXPECT_EQ(three[2], mode->GetPalette());
    world.Step();
    EXPECT_NEAR(1.0f, ShownRed(), 0.01f);

    // Palette 2 to 0 over 1 s, interrupted half-way by a blend to palette 1: that one starts from
    // red 0.5 and the interrupted target keeps the reached colours.
    mode->StartBlendPalette(three[0], 1.0f);
    world.StepSeconds(0.5);
    const float reached = ShownRed();
    EXPECT_NEAR(0.5f, reached, 0.05f);
    const auto firstTarget = three[0];
    mode->StartBlendPalette(three[1], 1.0f);
    EXPECT_NEAR(reached, firstTarget->colors[20].r, 0.03f);
    world.StepSeconds(0.5);
    EXPECT_NEAR(reached + (0.5f - reached) * 0.5f, ShownRed(), 0.05f);
    world.StepSeconds(0.6);
    EXPECT_EQ(three[1], mode->GetPalette());
    EXPECT_NEAR(0.5f, ShownRed(), 0.01f);
}

TEST_F(StagePalette, ProgressKeyHoldsManualAndMissingAssetsFallBack) {
    auto asset = std::make_shared<Tamsel::PaletteAsset>();
    asset->colors.assign(128, Color(0.4f, 0, 0, 1));
    LevelGameMode* mode = StartStage([&](LevelGameMode& m) {
        m.levelPalettes = {nullptr, asset};
        m.forceInitialPaletteReleaseProgress = Tamsel::Progress::keyNames().at(1);
    });
    ASSERT_EQ(2u, mode->palettes.size());
    EXPECT_EQ(LevelGameMode::PaletteMode::Manual, mode->levelPaletteMode);
    // The missing asset became black to white; Manual shows the first palette from the start.
    EXPECT_EQ(mode->palettes[0], mode->GetPalette());
    EXPECT_EQ(255, Palette::paletteTexture()->GetPixel32(15, 1).r);
    EXPECT_EQ(0, Palette::paletteTexture()->GetPixel32(0, 1).r);
    EXPECT_EQ(1, mode->palettes[0]->mapCount);
    EXPECT_NEAR(0.4f, mode->palettes[1]->GetMapColor(Tamsel::GradationMapIndex::Map0, 3).r, 1e-5f);
}

TEST_F(StagePalette, SeedPaletteComesInAtItsSeedCount) {
    std::vector<Tamsel::SeedBehaviour*> seeds;
    for (int i = 0; i < 4; ++i) {
        seeds.push_back(engine::SceneObject::Create("Seed")->AddComponent<Tamsel::SeedBehaviour>());
        seeds.back()->id = Tamsel::IntHash(100 + i);
    }
    std::vector<int> heard;
    LevelGameMode* mode = StartStage([&](LevelGameMode& m) {
        m.levelPalettes = {std::make_shared<Tamsel::PaletteAsset>(),
                           std::make_shared<Tamsel::PaletteAsset>()};
        m.levelPaletteMode = LevelGameMode::PaletteMode::ColorPerSeed;
        m.colorOverTimeLerpDuration = 0.0f;
        m.onSeedPaletteApplied.Add([&](int i) { heard.push_back(i); });
    });
    ASSERT_EQ(4, mode->seedTotalCount());
    EXPECT_EQ((std::vector<int>{0, 2}), mode->seedPaletteIndices);
    EXPECT_EQ(mode->palettes[0], mode->GetPalette());
    mode->OnActivateSeed(seeds[0]);
    EXPECT_EQ(mode->palettes[0], mode->GetPalette());
    mode->OnActivateSeed(seeds[1]);
    EXPECT_EQ(mode->palettes[1], mode->GetPalette());
    mode->OnActivateSeed(seeds[2]);
    EXPECT_EQ((std::vector<int>{1}), heard);
}

TEST_F(StagePalette, APaletteEventBlendsTheStageToThePaletteItBuiltAtItsFirstActivation) {
    LevelGameMode* mode = StartStage([&](LevelGameMode& m) {
        m.palettes = three;
        m.levelPaletteMode = LevelGameMode::PaletteMode::ColorPerSeed;
    });
    auto asset = std::make_shared<Tamsel::PaletteAsset>();
    asset->colors.assign(128, Color(1, 0, 0, 1));
    engine::SceneObject* o = engine::SceneObject::Create("Palette Event");
    o->SetActive(false);
    auto* event = o->AddComponent<Tamsel::EventApplyPalette>();
    event->m_palette = asset;
    EXPECT_FALSE(event->destination());
    o->SetActive(true);
    ASSERT_TRUE(event->destination());
    event->OnTrigger();  // zero length: switched in the same frame
    EXPECT_EQ(mode->GetPalette(), event->destination());

    auto* none = engine::SceneObject::Create("No Palette")->AddComponent<Tamsel::EventApplyPalette>();
    none->OnTrigger();
    EXPECT_EQ(mode->GetPalette(), event->destination()) << "without a palette nothing changes";
}

}  // namespace

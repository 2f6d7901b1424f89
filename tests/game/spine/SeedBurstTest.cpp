// The burst the stage mode plays where a seed opens: from its pool, at the seed, with the
// count text shown only in infinite play.

#include <gtest/gtest.h>

#include "SpineFixture.h"
#include "data/SaveState.h"
#include "data/StageProfile.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/data/Template.h"
#include "engine/ui/TextBase.h"
#include "game/LevelGameMode.h"
#include "game/LevelGameModeVariation.h"
#include "presentation/PoolAnimatorEffect.h"
#include "presentation/PoolAnimatorManager.h"
#include "world/SeedBehaviour.h"
#include "world/SeedExplosion.h"

using Tamsel::LevelGameMode;

namespace {

class SeedBurst : public spine_test::SpineTest {
protected:
    // Builds the mode against a made-up stage whose two scenes hold 5 and 15 seeds, which is where
    // the total of 20 in the tests comes from. The burst template goes on the registry before
    // CreateMode, because the mode is handed the registry and sets itself up inside that call. One
    // entry in variations is all that makes play timed; with none, isInfiniteMode() is true.
    LevelGameMode* Start(bool timed) {
        // Loaded only when no save state exists yet, so one that is already in the process is used
        // as it stands.
        if (!Tamsel::SaveState::main()) Tamsel::SaveState::Load();
        registry->seedExplosionTemplate =
            engine::Assets::Load<engine::Template>("templates/effects/SeedBurst.template.json");
        auto profile = std::make_shared<Tamsel::StageProfile>();
        profile->sceneStatistics.resize(2);
        profile->sceneStatistics[0].seedCount = 5;
        profile->sceneStatistics[1].seedCount = 15;
        LevelGameMode* mode = CreateMode<LevelGameMode>("Mode", [&](LevelGameMode& m) {
            m.DEBUG_stageProfile = profile;
            if (timed)
                m.variations.emplace_back(
                    engine::SceneObject::Create("Variation")->AddComponent<Tamsel::LevelGameModeVariation>());
        });
        world.Step();
        return mode;
    }
    Tamsel::SeedBehaviour* Seed(int id, engine::Vector2 at) {
        engine::SceneObject* o = engine::SceneObject::Create("Seed");
        o->transform().SetPosition({at.x, at.y, 0.0f});
        auto* s = o->AddComponent<Tamsel::SeedBehaviour>();
        s->id = Tamsel::IntHash(id);
        return s;
    }
    // Yields null both for a missing effect and for an effect without a SeedExplosion, so a test
    // needs just one null check before it reads the text.
    static engine::TextBase* CountOf(Tamsel::PoolAnimatorEffect* e) {
        auto* explosion = e ? e->GetComponent<Tamsel::SeedExplosion>() : nullptr;
        return explosion ? explosion->text.get() : nullptr;
    }
};

TEST_F(SeedBurst, InfinitePlayWritesTheCountIntoTheBurstAtTheSeed) {
    LevelGameMode* mode = Start(false);
    ASSERT_TRUE(mode->isInfiniteMode());
    ASSERT_NE(nullptr, mode->poolSeedExplosion());
    mode->OnActivateSeed(Seed(1, {3, 4}));
    ASSERT_EQ(1, mode->poolSeedExplosion()->liveCount());
    mode->OnActivateSeed(Seed(2, {-2, 1}));
    // Both bursts play; the newest shows 2 of the stage's 20.
    auto effects = engine::World::Get().FindObjectsOfType<Tamsel::PoolAnimatorEffect>();
    ASSERT_EQ(2u, effects.size());
    // Index 1 is taken as the later burst, so the test leans on the search listing effects in
    // creation order; the position checks below confirm it is the one at (-2, 1).
    Tamsel::PoolAnimatorEffect* second = effects[1];
    EXPECT_NEAR(-2.0f, second->transform().position().x, 1e-5f);
    EXPECT_NEAR(1.0f, second->transform().position().y, 1e-5f);
    engine::TextBase* text = CountOf(second);
    ASSERT_NE(nullptr, text);
    EXPECT_TRUE(text->enabled());
    EXPECT_EQ("2/20", text->text);
    // The older burst still says 1/20: each text keeps the count from its own opening and isn't
    // refreshed by later ones.
    EXPECT_EQ("1/20", CountOf(effects[0])->text);
}

TEST_F(SeedBurst, TimedPlayHidesTheCount) {
    LevelGameMode* mode = Start(true);
    ASSERT_FALSE(mode->isInfiniteMode());
    mode->OnActivateSeed(Seed(1, {0, 0}));
    auto effects = engine::World::Get().FindObjectsOfType<Tamsel::PoolAnimatorEffect>();
    ASSERT_EQ(1u, effects.size());
    // The burst itself still plays in timed mode. The text component must exist and merely be
    // disabled, so a missing text fails here instead of passing as hidden.
    engine::TextBase* text = CountOf(effects[0]);
    ASSERT_NE(nullptr, text);
    EXPECT_FALSE(text->enabled());
}

}  // namespace

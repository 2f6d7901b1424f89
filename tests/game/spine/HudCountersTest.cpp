#include <gtest/gtest.h>

#include "SpineFixture.h"
#include "data/SaveState.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Assets.h"
#include "engine/data/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/SdfText.h"
#include "engine/ui/Slider.h"
#include "game/LevelGameMode.h"
#include "game/LevelGameModeVariation.h"
#include "player/PlayerBehaviour.h"
#include "ui/HUDSingleNumber.h"
#include "ui/HudComponent.h"
#include "ui/LevelTimerBar.h"
#include "ui/LevelUIBehaviour.h"
#include "ui/SpectraPositionAnim.h"

using spine_test::SpineTest;
using Tamsel::LevelGameMode;
using Tamsel::LevelTimerBar;

namespace {

// The shipped stage UI over a timed stage.
class StageHud : public SpineTest {
protected:
    void StartStage(bool infinite = false) {
        if (!Tamsel::SaveState::main()) Tamsel::SaveState::Load();
        Tamsel::LevelGameModeVariation* variation = nullptr;
        if (!infinite)
            variation =
                engine::SceneObject::Create("Variation")->AddComponent<Tamsel::LevelGameModeVariation>();
        mode = CreateMode<LevelGameMode>("Mode", [&](LevelGameMode& m) {
            if (variation) m.variations.emplace_back(variation);
        });
        world.Step();
        ui = engine::Instantiate(
            *engine::Assets::Load<engine::Template>("templates/ui/LevelUI.template.json"));
        ASSERT_TRUE(ui);
        world.Step();
        bar = LevelTimerBar::main.get();
    }
    engine::SceneObject* Find(const char* path) {
        engine::Transform* t = ui->transform().Find(path);
        return t ? &t->gameObject() : nullptr;
    }
    std::string TimeText() { return Find("HUD/Timer Bar/Time Text")->GetComponent<engine::SdfText>()->text; }

    LevelGameMode* mode = nullptr;
    engine::SceneObject* ui = nullptr;
    LevelTimerBar* bar = nullptr;
};

TEST_F(StageHud, TheTimerBarShowsTheTimeOncePerSecondAndWarnsOverTheLastTen) {
    world.clock().SetStep(0.001);
    StartStage();
    ASSERT_TRUE(bar);
    ASSERT_TRUE(bar->countdownMenu) << "made from its template at start";
    EXPECT_EQ(TimeText(), "03:00");
    auto* countdown = bar->countdownMenu.get();
    engine::Animator* blink = Tamsel::LevelUIBehaviour::main->timebarAnimator.get();
    ASSERT_TRUE(blink);
    auto* player = engine::SceneObject::Create("Player")->AddComponent<Tamsel::PlayerBehaviour>();
    player->DEBUG_SetState(Tamsel::PlayerState::Flying);

    mode->SetLevelTimer(10.2f);
    world.Step();
    EXPECT_EQ(countdown->number(), 11);
    EXPECT_FALSE(countdown->gameObject().activeSelf()) << "11 s left: hidden";
    EXPECT_EQ(TimeText(), "00:11");
    EXPECT_NEAR(bar->slider->value(), 10.2f / 180.0f, 1e-3f);

    mode->SetLevelTimer(10.0f);
    world.Step();
    EXPECT_EQ(countdown->number(), 10);
    EXPECT_TRUE(countdown->gameObject().activeSelf());
    EXPECT_TRUE(blink->GetCurrentAnimatorStateInfo(0).IsName("blink")) << "the bar blinks at 10";
    EXPECT_EQ(countdown->numberImage->sprite, countdown->numberSprites[10]);

    // Within the same second nothing repeats.
    blink->Play("idle", 0, 0.0f);
    world.Step(5);
    EXPECT_TRUE(blink->GetCurrentAnimatorStateInfo(0).IsName("idle"));

    // Paused timer (a scene teleport) or no player: hidden.
    mode->levelTimerPaused = true;
    world.Step();
    EXPECT_FALSE(countdown->gameObject().activeSelf());
    mode->levelTimerPaused = false;
    world.Step();
    EXPECT_TRUE(countdown->gameObject().activeSelf());

    // At 0 the number appears without a blink.
    mode->SetLevelTimer(0.0f);
    blink->Play("idle", 0, 0.0f);
    world.Step();
    EXPECT_EQ(countdown->number(), 0);
    EXPECT_EQ(TimeText(), "00:00");
    EXPECT_TRUE(blink->GetCurrentAnimatorStateInfo(0).IsName("idle"));
    EXPECT_LT(countdown->animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.05f)
        << "Appear restarted";
}

TEST_F(StageHud, InTheInfiniteModeTheTimerBarHidesAndMakesNoCountdown) {
    StartStage(true);
    ASSERT_TRUE(bar);
    EXPECT_FALSE(bar->gameObject().activeSelf());
    EXPECT_FALSE(bar->countdownMenu);
}

TEST_F(StageHud, CountersRollToTheStageTallies) {
    StartStage();
    auto* pollen = Find("HUD/Pollen Counter/Pollen Number")->GetComponent<Tamsel::HUDSingleNumber>();
    auto* text = Find("HUD/Pollen Counter/Pollen Number")->GetComponent<engine::SdfText>();
    EXPECT_EQ(pollen->currentNumber, 0);
    mode->pollenCollected = 100;
    std::vector<int> shown;
    for (int i = 0; i < 40 && pollen->currentNumber != 100; ++i) {
        world.Step();
        shown.push_back(pollen->currentNumber);
    }
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown[0], 15);
    EXPECT_EQ(shown[1], 27);
    EXPECT_EQ(shown[2], 37);
    EXPECT_EQ(pollen->currentNumber, 100);
    EXPECT_EQ(text->text, "100");

    mode->DEBUG_seedCollected = 3;
    auto* seeds = Find("HUD/Seed Counter/Seed Number")->GetComponent<engine::SdfText>();
    world.Step();
    EXPECT_EQ(seeds->text, "1") << "one unit a frame";
    world.Step(2);
    EXPECT_EQ(seeds->text, "3");
}

TEST_F(StageHud, TheEndOfAStageHidesTheHudAndEndsItsMenu) {
    StartStage();
    auto* hud = Tamsel::HudComponent::main.get();
    ASSERT_TRUE(hud);
    hud->OnGamePause();
    ASSERT_TRUE(hud->pauseMenuOpen());
    Tamsel::LevelUIBehaviour::main->OnGameOver();
    EXPECT_FALSE(hud->pauseMenuOpen()) << "destroyed at once";
    EXPECT_FALSE(hud->gameObject().activeSelf());
    EXPECT_TRUE(mode->gamePaused()) << "paused behind the result";
}

TEST(SpectraIndicator, SitsAtTheSpectraOrAtItsRadiusTowardsIt) {
    using Tamsel::SpectraPositionAnim;
    EXPECT_EQ(SpectraPositionAnim::Place({0, 0}, {3, 4}, 10), engine::Vector2(3, 4));
    EXPECT_EQ(SpectraPositionAnim::Place({0, 0}, {30, 40}, 10), engine::Vector2(6, 8));
    EXPECT_EQ(SpectraPositionAnim::Place({1, 1}, {1, 1}, 0), engine::Vector2(1, 1));
}

}  // namespace

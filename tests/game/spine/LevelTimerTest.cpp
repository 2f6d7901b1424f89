/*
 * Runs a stage's game mode frame by frame in a test world and checks its countdown, the spurt
 * phase, the spectra marks, the ways a stage ends and what reaches the save record. The mode picks
 * up variations, slots and seeds while it is created and first stepped, so a test puts these in
 * place beforehand or through the configure callback. The countdown needs a player, which is why
 * tests that want it to move call AddPlayer after starting the stage. SaveState,
 * GameMode::selection and the stage end cause are static state shared by the mode and the
 * assertions.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "SpineFixture.h"
#include "data/Ability.h"
#include "data/GameSettings.h"
#include "data/LevelState.h"
#include "data/SaveState.h"
#include "data/StageProfile.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/Template.h"
#include "engine/render/SpriteRenderer.h"
#include "game/LevelGameMode.h"
#include "game/LevelGameModeVariation.h"
#include "levelselect/LevelSelectGameMode.h"
#include "player/PlayerBehaviour.h"
#include "world/SeedBehaviour.h"
#include "world/SpectraBehaviour.h"

using spine_test::SpineTest;
using Tamsel::GameMode;
using Tamsel::LevelGameMode;
using Tamsel::LevelGameModeVariation;
using Tamsel::LevelSelectGameMode;
using Tamsel::PlayerBehaviour;
using Tamsel::PlayerState;
using Tamsel::SaveState;

namespace {

// Fixture that builds the three kinds of stage used below: timed (one variation), infinite (no
// variation) and timed with filled ability slots. The timed start value is 180 s.
class Stage : public SpineTest {
protected:
    // A stage with one variation (so the timer runs down) unless `infinite`.
    LevelGameMode* StartStage(bool infinite = false,
                              const std::function<void(LevelGameMode&)>& configure = {}) {
        // Loads a record only when none is live, so one prepared by the caller survives.
        // StartStageWithAbilitySlots depends on this: its fragments would be lost if the record
        // were loaded again here.
        if (!SaveState::main()) SaveState::Load();
        LevelGameModeVariation* variation = nullptr;
        if (!infinite)
            variation = engine::SceneObject::Create("Variation")->AddComponent<LevelGameModeVariation>();
        // The variation is listed before configure runs, so a test can still change the list.
        // Values set in this callback are in place when the mode sets itself up; a test below sees
        // its chosen variation active straight after CreateMode, without a step.
        LevelGameMode* mode = CreateMode<LevelGameMode>("Mode", [&](LevelGameMode& m) {
            if (variation) m.variations.emplace_back(variation);
            if (configure) configure(m);
        });
        // This frame passes without a player, so the countdown still shows its start value when
        // the test takes over.
        world.Step();
        return mode;
    }
    // A stage whose selection fills `slots` ability slots with an ability the record can pay for.
    LevelGameMode* StartStageWithAbilitySlots(int slots) {
        // Puts the ability in the registry, the payment in the record and the ids in the
        // selection, all before StartStage, because the start time is settled by the time that
        // returns.
        auto ability = std::make_shared<Tamsel::Ability>();
        ability->id = Tamsel::IntHash(0x31);
        ability->requirement = 1;
        registry->gameSettings->abilities = std::vector<std::shared_ptr<Tamsel::Ability>>{ability};
        // Clear has to come before the fragments are added, since it resets the record that holds
        // them. Three fragments cover the requirement of 1.
        SaveState::Clear();
        SaveState::main()->inventory.SetAbilityFragments(ability->id, 3);
        GameMode::selection.ClearAbilities();
        // The same id goes into each slot. With slots = 3 that is one ability held three times, so
        // the longer start time follows from filled slots, not from different abilities.
        for (int i = 0; i < slots; ++i) GameMode::selection.m_abilities[static_cast<size_t>(i)] = ability->id;
        return StartStage();
    }
    void TearDown() override {
        // The selection is static and outlives the test. Three abilities left in it would make a
        // later stage start at 210 s instead of 180 s.
        GameMode::selection.ClearAbilities();
        SpineTest::TearDown();
    }
    PlayerBehaviour* AddPlayer() {
        // Posed by the tests: its own steps stay off.
        auto* p = engine::SceneObject::Create("Player")->AddComponent<PlayerBehaviour>();
        p->SetEnabled(false);
        // Flying lets the countdown run, and it is the state the swing case below returns to when
        // its hold ends.
        p->DEBUG_SetState(PlayerState::Flying);
        return p;
    }
};

TEST_F(Stage, TimerCountsOnlyWhilePlayingWithAPlayer) {
    LevelGameMode* mode = StartStage();
    ASSERT_FLOAT_EQ(mode->levelTimer(), 180.0f);
    world.StepSeconds(1.0);
    EXPECT_FLOAT_EQ(mode->levelTimer(), 180.0f);  // no player yet
    // Played time grows without a player although the countdown stands still. The bound of 0.9 for
    // one second leaves room for frame rounding.
    EXPECT_GT(mode->levelPlayDuration, 0.9f);

    PlayerBehaviour* player = AddPlayer();
    world.StepSeconds(1.0);
    const float running = mode->levelTimer();
    EXPECT_NEAR(running, 179.0f, 0.05f);

    // One way to stop the countdown: set(true) applies it and set(false) undoes it. The name tells
    // a failing case apart and also selects the check on played time.
    struct Hold {
        const char* name;
        std::function<void(bool)> set;
    };
    const Hold holds[] = {
        {"levelTimerPaused", [&](bool on) { mode->levelTimerPaused = on; }},
        {"game paused", [&](bool on) { mode->SetGamePaused(on); }},
        {"swing time stop",
         [&](bool on) {
             // The swing hold is made of the flag and the Swinging state, so both are switched
             // together and both are undone on release.
             player->swingTimeStopEnabled = on;
             player->DEBUG_SetState(on ? PlayerState::Swinging : PlayerState::Flying);
         }},
    };
    for (const Hold& h : holds) {
        const float before = mode->levelTimer();
        const float played = mode->levelPlayDuration;
        h.set(true);
        world.StepSeconds(1.0);
        EXPECT_FLOAT_EQ(mode->levelTimer(), before) << h.name;
        // The two other holds stop only the countdown: played time must still gain about a second.
        // For a game pause this check is left out.
        if (std::string(h.name) != "game paused") {
            EXPECT_GT(mode->levelPlayDuration, played + 0.9f) << h.name;
        }
        h.set(false);
        world.StepSeconds(0.5);
        // Shows that the hold really ended. Without this, a countdown stuck since the first case
        // would pass the later ones too.
        EXPECT_LT(mode->levelTimer(), before) << h.name;
    }
}

TEST_F(Stage, SpurtStartsAtExactlySixtySeconds) {
    LevelGameMode* mode = StartStage();
    AddPlayer();
    // One frame of 1/60 s takes the timer from about 60.008 to 59.992, so it crosses 60 within
    // this single step.
    mode->SetLevelTimer(60.0f + 0.5f / 60.0f);  // half a frame above
    world.Step();
    EXPECT_TRUE(mode->isSpurt);
    EXPECT_FLOAT_EQ(mode->podSpeedRatio(), Tamsel::GameSettings::main->podSpeedRatioInSpurt);

    // After the step about 60.99 s are left. Cutting that to whole seconds would give 60 and start
    // the spurt a second early, so the comparison has to use the full value.
    mode->SetLevelTimer(61.0f + 0.5f / 60.0f);
    world.Step();
    EXPECT_FALSE(mode->isSpurt);  // 61 s left: not yet
}

TEST_F(Stage, SpurtStartsOncePerSceneWhateverBonusesLiftTheTimer) {
    // The template carries a single SpriteRenderer, so a shown display raises the renderer count
    // by exactly one.
    registry->spurtDisplayTemplate = engine::Template::FromJson(nlohmann::json::parse(
        R"({"id": 1, "name": "Spurt Display", "components": [{"type": "SpriteRenderer"}]})"));
    LevelGameMode* mode = StartStage();
    AddPlayer();
    const auto displays = [] { return engine::FindObjectsOfType<engine::SpriteRenderer>().size(); };
    // Counted after the stage and player exist, so renderers they may bring along do not distort
    // the comparison.
    const size_t before = displays();

    mode->SetLevelTimer(59.0f);
    world.Step();
    EXPECT_TRUE(mode->isSpurt);
    EXPECT_EQ(displays(), before + 1);
    EXPECT_FLOAT_EQ(mode->podSpeedRatio(), Tamsel::GameSettings::main->podSpeedRatioInSpurt);

    // The flag follows the timer in both directions, 59 on, 70 off, 59 on, while the display is
    // tied to the first start in the scene and is not created again.
    mode->SetLevelTimer(70.0f);  // a time bonus: no longer 60 s or less
    world.Step();
    EXPECT_FALSE(mode->isSpurt);
    mode->SetLevelTimer(59.0f);
    world.Step();
    EXPECT_TRUE(mode->isSpurt);
    EXPECT_EQ(displays(), before + 1);  // no second display
}

TEST_F(Stage, SpectraIndicatorScheduleAndOneMarkPerFrame) {
    LevelGameMode* mode = StartStage();
    const std::vector<int> expected{180, 120, 60, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
    EXPECT_EQ(mode->spectraIndicatorSchedule(), expected);
    AddPlayer();
    // At 5 s the marks 180, 120, 60 and 10 to 5 have all been passed, yet a frame removes just the
    // front one. The backlog shrinks step by step: the front is 120 after the first frame and 60
    // after the second.
    mode->SetLevelTimer(5.0f);  // every mark down to 5 is due at once
    world.Step();
    EXPECT_EQ(mode->spectraIndicatorSchedule().front(), 120);
    world.Step();
    EXPECT_EQ(mode->spectraIndicatorSchedule().front(), 60);
}

TEST_F(Stage, ThreeFilledAbilitySlotsStartTheStageThirtySecondsLonger) {
    LevelGameMode* mode = StartStageWithAbilitySlots(3);
    // 180 s plus the 30 s bonus. The schedule is not shifted by the bonus: its first mark stays at
    // 180.
    EXPECT_FLOAT_EQ(mode->levelTimer(), 210.0f);
    const std::vector<int> expected{180, 120, 60, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
    EXPECT_EQ(mode->spectraIndicatorSchedule(), expected);
    AddPlayer();
    // One frame leaves roughly 209.98 s, still above the first mark, so nothing may be taken from
    // the schedule.
    world.Step();
    EXPECT_EQ(mode->spectraIndicatorSchedule(), expected) << "210 s left: the 180 s mark waits";
}

TEST_F(Stage, FewerFilledSlotsStartAtTheStageTimeWithTheFirstMarkDue) {
    LevelGameMode* mode = StartStageWithAbilitySlots(2);
    EXPECT_FLOAT_EQ(mode->levelTimer(), 180.0f);
    EXPECT_EQ(mode->spectraIndicatorSchedule().front(), 180);
    // The timer equals the first mark here, but marks are held back along with the countdown until
    // a player exists.
    world.Step();
    EXPECT_EQ(mode->spectraIndicatorSchedule().front(), 180) << "no player yet";
    AddPlayer();
    world.Step();
    EXPECT_EQ(mode->spectraIndicatorSchedule().front(), 120) << "shown on the first frame with a player";
}

TEST_F(Stage, ExtendTotalLevelTimerAddsWithoutAClampAndTheSetterClamps) {
    LevelGameMode* mode = StartStage();
    // The extension raises the upper limit together with the timer: 180 + 20 = 200. That is why
    // setting 500 afterwards ends at 200 and not at 180, and setting -3 ends at 0.
    mode->ExtendTotalLevelTimer(20);
    EXPECT_FLOAT_EQ(mode->levelTimer(), 200.0f);
    EXPECT_EQ(mode->levelTimerExtendTotal, 20);
    mode->SetLevelTimer(500.0f);
    EXPECT_FLOAT_EQ(mode->levelTimer(), 200.0f);
    mode->SetLevelTimer(-3.0f);
    EXPECT_FLOAT_EQ(mode->levelTimer(), 0.0f);
}

TEST_F(Stage, GameOverAtZeroStoresThePositionAndUsesAnAttempt) {
    // Filled inside the callback because the record may not exist until StartStage loads it, while
    // the slot must be in place before the mode looks for one.
    SaveState* save = nullptr;
    LevelGameMode* mode = StartStage(false, [&](LevelGameMode&) {
        save = SaveState::main();
        ASSERT_NE(save, nullptr);
        Tamsel::LevelState slot;
        slot.remainingAttempts = 2;
        save->levelStates.assign(1, slot);
        GameMode::selection.levelStateIndex = 0;
    });
    ASSERT_TRUE(mode->levelStateStored());
    PlayerBehaviour* player = AddPlayer();
    player->SetPosition({4.0f, 7.0f});
    // The cause is static and may hold a value from an earlier test. Resetting it means the
    // Timeout checked below was set by this game over.
    LevelSelectGameMode::SetStageEndCause(LevelSelectGameMode::StageEnd::Undefined);
    // 0.05 s is about three frames, so the 0.2 s that follow run past zero. The timer must stop at
    // 0 and not go negative.
    mode->SetLevelTimer(0.05f);
    world.StepSeconds(0.2);
    EXPECT_EQ(mode->gameState, LevelGameMode::GameState::GameOver);
    EXPECT_FLOAT_EQ(mode->levelTimer(), 0.0f);
    // The slot began with 2 attempts, and the game over takes one. Later frames at zero must not
    // take more.
    EXPECT_EQ(save->levelStates[0]->remainingAttempts, 1);
    EXPECT_FLOAT_EQ(save->levelStates[0]->gameOverPosition.x, 4.0f);
    EXPECT_EQ(LevelSelectGameMode::anim.stageEndCause, LevelSelectGameMode::StageEnd::Timeout);
    world.StepSeconds(0.5);
    EXPECT_TRUE(mode->gamePaused());  // the player left and the result followed

    // A later spectra only counts.
    mode->OnCollectSpectra(engine::SceneObject::Create("Late")->AddComponent<Tamsel::SpectraBehaviour>());
    EXPECT_EQ(mode->levelSpectraCollected, 1);
    EXPECT_EQ(mode->gameState, LevelGameMode::GameState::GameOver);
    // The remaining attempt goes from 1 to 0 and the call reports true. The next call finds none,
    // reports false and leaves the count at 0.
    EXPECT_TRUE(mode->DecrementLevelRemainingAttempts());
    EXPECT_FALSE(mode->DecrementLevelRemainingAttempts());  // none left: stays 0
    EXPECT_EQ(save->levelStates[0]->remainingAttempts, 0);
}

TEST_F(Stage, VictoryHappensOnceWithItsSave) {
    LevelGameMode* mode = StartStage();
    AddPlayer();
    const int before = SaveState::main()->lifetimeStagesCompleted;
    auto* spectra = engine::SceneObject::Create("Spectra")->AddComponent<Tamsel::SpectraBehaviour>();
    mode->OnCollectSpectra(spectra);
    // The stage is already won, so this raises the spectra count to 2 but must not complete the
    // stage again: the lifetime total grows by one, not two.
    mode->OnCollectSpectra(spectra);
    // A game over that arrives after the victory must not replace it.
    mode->OnGameOver();
    EXPECT_EQ(mode->gameState, LevelGameMode::GameState::Victory);
    EXPECT_EQ(mode->levelSpectraCollected, 2);
    EXPECT_EQ(SaveState::main()->lifetimeStagesCompleted, before + 1);
    EXPECT_EQ(LevelSelectGameMode::anim.stageEndCause, LevelSelectGameMode::StageEnd::CollectedSpectra);
    const float left = mode->levelTimer();
    world.StepSeconds(1.0);
    EXPECT_FLOAT_EQ(mode->levelTimer(), left);  // stopped
    // The pause trails the victory: not there after 1 s, present after 3.5 s. The stopped timer
    // alone therefore does not mean the game is paused.
    EXPECT_FALSE(mode->gamePaused());
    world.StepSeconds(2.5);
    EXPECT_TRUE(mode->gamePaused());
}

TEST_F(Stage, InfinitePlayCountsUpAndKeepsTheBestTime) {
    // Without variations the mode is infinite: the countdown stays at 180 and
    // infiniteModeProgress.timer counts upwards instead.
    LevelGameMode* mode = StartStage(true);
    ASSERT_TRUE(mode->isInfiniteMode());
    AddPlayer();
    world.StepSeconds(1.0);
    EXPECT_FLOAT_EQ(mode->levelTimer(), 180.0f);
    EXPECT_NEAR(mode->infiniteModeProgress.timer, 1.0f, 0.05f);
    EXPECT_FALSE(mode->isSpurt);

    auto& record = SaveState::main()->infiniteModeState.GetRecord(mode->stageProfile()->levelID);
    // The stored best is 120 s and this run took 95 s. The lower time wins, so leaving the game
    // replaces the record.
    record.bestSeedCompleteTime = 120.0f;
    mode->infiniteModeProgress.isSeedCompleted = true;
    mode->infiniteModeProgress.seedCompleteTime = 95.0f;
    mode->OnExitGame();
    EXPECT_FLOAT_EQ(
        SaveState::main()->infiniteModeState.GetRecord(mode->stageProfile()->levelID).bestSeedCompleteTime,
        95.0f);
    EXPECT_TRUE(SaveState::main()->infiniteModeState.GetRecord(mode->stageProfile()->levelID).isPlayed);
}

TEST_F(Stage, OpenedSeedsOfTheSlotComeBackOpened) {
    // Both seeds exist before the stage starts, because the mode matches the slot's seed ids
    // against the scene at that point.
    auto* kept = engine::SceneObject::Create("Kept")->AddComponent<Tamsel::SeedBehaviour>();
    kept->id = Tamsel::IntHash(11);
    auto* fresh = engine::SceneObject::Create("Fresh")->AddComponent<Tamsel::SeedBehaviour>();
    fresh->id = Tamsel::IntHash(12);
    LevelGameMode* mode = StartStage(false, [](LevelGameMode&) {
        Tamsel::LevelState slot;
        slot.AddSeed(Tamsel::IntHash(11), 0);
        slot.AddSeed(Tamsel::IntHash(99), 0);  // not in the scene
        SaveState::main()->levelStates.assign(1, slot);
        GameMode::selection.levelStateIndex = 0;
    });
    EXPECT_TRUE(kept->activated);
    EXPECT_FALSE(kept->enabled());
    EXPECT_FALSE(fresh->activated);
    // The slot lists two seeds, 11 and 99, but only 11 has an object in the scene. Both counts are
    // therefore 1.
    EXPECT_EQ(mode->seedUnlockedFromStart(), 1);
    EXPECT_EQ(mode->seedCollected(), 1);
}

TEST_F(Stage, TheActiveVariationIsSwitchedOnWithItsSeedTreatments) {
    auto* a = engine::SceneObject::Create("A")->AddComponent<LevelGameModeVariation>();
    auto* b = engine::SceneObject::Create("B")->AddComponent<LevelGameModeVariation>();
    auto* seed = engine::SceneObject::Create("Seed")->AddComponent<Tamsel::SeedBehaviour>();
    auto* plant = engine::SceneObject::Create("Plant")->AddComponent<Tamsel::ObjectBehaviour>();
    // Both flags start off, so finding them on at the end shows that the seed treatment set them.
    plant->growEnabled = false;
    plant->startFullGrown = false;
    // This event is the link from seed to plant: the treatment names only the seed, and the plant
    // is reached as the target of its filled event.
    seed->onFilledEvents.emplace_back(engine::Ref<Tamsel::ObjectBehaviour>(plant),
                                      Tamsel::ObjectEvent::EventType::BeginGrow);
    b->seedTreatments.push_back(
        {engine::Ref<Tamsel::SeedBehaviour>(seed), LevelGameModeVariation::SeedTreatment::Action::FullGrown});
    LevelGameMode* mode = CreateMode<LevelGameMode>("Mode", [&](LevelGameMode& m) {
        m.variations = {engine::Ref<LevelGameModeVariation>(a), engine::Ref<LevelGameModeVariation>(b)};
        m.DEBUG_activeVariationIndex = 1;
    });
    // Index 1 picks b, so a is switched off. For b's FullGrown treatment the seed disappears and
    // its plant stands fully grown, as if the seed had already been filled. No step is needed for
    // this.
    EXPECT_EQ(mode->activeVariation(), b);
    EXPECT_FALSE(a->gameObject().activeSelf());
    EXPECT_TRUE(b->gameObject().activeSelf());
    EXPECT_FALSE(seed->gameObject().activeSelf());
    EXPECT_TRUE(plant->growEnabled);
    EXPECT_TRUE(plant->startFullGrown);
    EXPECT_FALSE(mode->isInfiniteMode());
}

}  // namespace

/*
 * Covers pausing in a plain game mode: the pause itself, the menu that opens when the application
 * is suspended, the timed suppression of that menu, and the power saving that lowers the frame
 * rate. A suspension reaches the mode, which asks the HUD of the UI root to open the menu, and the
 * open menu in turn pauses the game. Time scale and target frame rate are global, so the tests
 * read them directly. Suppression runs on scaled time and power saving on real time, so a pause
 * affects them differently.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "SpineFixture.h"
#include "data/GameSettings.h"
#include "data/Timespan.h"
#include "engine/app/Application.h"
#include "engine/core/Time.h"
#include "engine/data/Template.h"
#include "engine/input/Input.h"
#include "game/GameMode.h"
#include "presentation/CameraBehaviour.h"
#include "ui/HudComponent.h"
#include "ui/UIBehaviour.h"

using spine_test::SpineTest;
using Tamsel::GameMode;

namespace {

// A mode that declines the pause menu on suspension, used to show that its answer outweighs a HUD
// that is ready to open one.
class NoPauseMenuMode : public GameMode {
public:
    bool isGamePauseAtApplicationPause() const override { return false; }
};

class Pause : public SpineTest {
protected:
    // At 0.05 s a frame, the step counts below convert directly: 10 frames are 0.5 s and 20 frames
    // are 1 s.
    void SetUp() override { world.clock().SetStep(0.05); }
    Tamsel::HudComponent* AddUIWithHud() {
        engine::SceneObject* o = engine::SceneObject::Create("UI");
        auto* hud = o->AddComponent<Tamsel::HudComponent>();
        hud->pauseMenuTemplate = engine::Template::FromJson(
            nlohmann::json::parse(R"({"name": "Pause Menu", "components": [{"type": "PauseMenu"}]})"));
        // The HUD must be set on the UIBehaviour, because the mode reaches it through the UI root
        // and not by searching for it.
        o->AddComponent<Tamsel::UIBehaviour>()->hud = hud;
        hud_ = hud;
        return hud;
    }
    // Pause menus opened since the last call; each is closed at once and the game resumed,
    // so the next request starts from a running game.
    int TakePauseMenus() {
        Tamsel::HudComponent* hud = hud_.get();
        // Without a HUD, or with its menu closed, there is nothing to take. The result is at most
        // 1, since the HUD is asked about one open menu.
        if (!hud || !hud->pauseMenuOpen()) return 0;
        hud->ForceDestroyCurrentMenu();
        // The menu paused the game when it opened. Left paused, the game would ignore the next
        // suspension and the following check would fail for the wrong reason.
        if (GameMode* mode = GameMode::main.get()) mode->SetGamePaused(false);
        return 1;
    }
    engine::Ref<Tamsel::HudComponent> hud_;
};

TEST_F(Pause, PauseStopsTimeAndBlursTheCamera) {
    auto* camera = engine::SceneObject::Create("Camera")->AddComponent<Tamsel::CameraBehaviour>();
    GameMode* mode = CreateMode();
    world.Step();
    mode->SetGamePaused(true);
    EXPECT_TRUE(mode->gamePaused());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(camera->renderBlurBackground());

    // Only a change acts: a resume request while the time scale was changed elsewhere.
    engine::Time::SetTimeScale(0.5f);
    // The game is already paused, so this request does nothing. Had it acted, the time scale would
    // be back at 0.
    mode->SetGamePaused(true);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);

    mode->SetGamePaused(false);
    EXPECT_FALSE(mode->gamePaused());
    // Resuming sets the scale to 1 and does not bring back the 0.5 that was set in between.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(camera->renderBlurBackground());
}

TEST_F(Pause, ApplicationSuspensionOpensThePauseMenuOnlyWhenAllConditionsHold) {
    Tamsel::HudComponent* hud = AddUIWithHud();
    GameMode* mode = CreateMode();
    world.Step();

    engine::Application::SendApplicationPause(true);
    EXPECT_TRUE(hud->pauseMenuOpen());
    EXPECT_TRUE(mode->gamePaused()) << "the hosted menu pauses the game";

    // The resume never toggles the menu.
    engine::Application::SendApplicationPause(false);
    // The resume message leaves an open menu open; only the player closes it.
    EXPECT_TRUE(hud->pauseMenuOpen());
    EXPECT_EQ(TakePauseMenus(), 1);

    // Already paused: nothing.
    mode->SetGamePaused(true);
    engine::Application::SendApplicationPause(true);
    EXPECT_EQ(TakePauseMenus(), 0);
    mode->SetGamePaused(false);

    // Suppressed: nothing, neither on the suspension nor on the resume.
    mode->EnableOverrideGamePauseDisable(8.0f);
    engine::Application::SendApplicationPause(true);
    engine::Application::SendApplicationPause(false);
    // The suppression lasts 8 s and no frame has passed, so it covers both messages.
    EXPECT_EQ(TakePauseMenus(), 0);
}

TEST_F(Pause, NoMenuWithoutUIOrHudOrWhenTheModeDeclines) {
    {
        GameMode* mode = CreateMode();
        world.Step();
        mode->OnApplicationPause(true);  // no UI root: nothing to ask, nothing breaks
        engine::SceneObject* o = engine::SceneObject::Create("UI without HUD");
        o->AddComponent<Tamsel::UIBehaviour>();
        mode->OnApplicationPause(true);
        engine::Object::DestroyImmediate(o);
        // Destroyed at once and not at the end of the frame, so the declining mode created next is
        // the only one alive.
        engine::Object::DestroyImmediate(&mode->gameObject());
    }
    Tamsel::HudComponent* hud = AddUIWithHud();
    CreateMode<NoPauseMenuMode>();
    world.Step();
    // The UI and HUD are complete this time, so the menu can stay closed only because the mode
    // declines.
    engine::Application::SendApplicationPause(true);
    EXPECT_FALSE(hud->pauseMenuOpen());
}

TEST_F(Pause, SuppressionRunsOnScaledTimeAndRestarts) {
    Tamsel::HudComponent* hud = AddUIWithHud();
    GameMode* mode = CreateMode();
    world.Step();

    mode->EnableOverrideGamePauseDisable(1.0f);
    EXPECT_TRUE(mode->gamePauseDisableOverride());
    world.StepSeconds(0.6);
    mode->EnableOverrideGamePauseDisable(1.0f);  // starts the second over
    // 1.2 s have passed since the first call, more than its one second. The suppression still
    // holds because the second call started over, which leaves about 0.4 s.
    world.StepSeconds(0.6);
    EXPECT_TRUE(mode->gamePauseDisableOverride());

    // A paused game holds the countdown.
    engine::Time::SetTimeScale(0.0f);
    // At time scale 0 these two seconds use up none of the remaining 0.4 s.
    world.StepSeconds(2.0);
    EXPECT_TRUE(mode->gamePauseDisableOverride());
    engine::Time::SetTimeScale(1.0f);
    // Half a second of running time covers the 0.4 s left, so the suppression ends here.
    world.StepSeconds(0.5);
    EXPECT_FALSE(mode->gamePauseDisableOverride());

    engine::Application::SendApplicationPause(true);
    EXPECT_TRUE(hud->pauseMenuOpen());
    EXPECT_EQ(TakePauseMenus(), 1);

    // A duration of 0 cancels a running suppression.
    mode->EnableOverrideGamePauseDisable(5.0f);
    mode->EnableOverrideGamePauseDisable(0.0f);
    // Cancelling takes effect at once, without a step. The check a second later shows that the
    // cancelled five seconds do not come back.
    EXPECT_FALSE(mode->gamePauseDisableOverride());
    world.StepSeconds(1.0);
    EXPECT_FALSE(mode->gamePauseDisableOverride());
}

TEST_F(Pause, PowerSavingStartsAfterTheDelayInAPausedUntouchedGame) {
    auto& settings = *registry->gameSettings;
    settings.targetFrameRate = 60;
    settings.conservationFrameRate = 30;
    // A delay of one second, set before the mode is created along with two different frame rates,
    // so a switch can be read from the target frame rate.
    settings.conservationModeDelay = Tamsel::Timespan(0, 1);
    GameMode* mode = CreateMode();
    world.Step();
    EXPECT_EQ(engine::Time::targetFrameRate(), 60);

    // Running and untouched: the timer neither grows nor resets.
    world.StepSeconds(2.0);
    EXPECT_FLOAT_EQ(mode->conservationModeTimer(), 0.0f);
    EXPECT_FALSE(mode->conservationModeActive());

    // Paused: real time counts, and a touch starts the count over.
    mode->SetGamePaused(true);
    world.Step(10);
    // The time scale is 0 here, so 10 x 0.05 = 0.5 s can only have come from real time.
    EXPECT_NEAR(mode->conservationModeTimer(), 0.5f, 1e-4f);
    engine::Input::PointerDown(0, {10.0f, 10.0f});
    world.Step();
    EXPECT_TRUE(mode->screenTouchActive());
    // The touch puts the timer back to 0 and holds it there while the finger is down.
    EXPECT_FLOAT_EQ(mode->conservationModeTimer(), 0.0f);
    engine::Input::PointerUp(0, {10.0f, 10.0f});
    world.Step();
    EXPECT_FALSE(mode->screenTouchActive());

    // The step after the release already counted 0.05 s. Eighteen more make 0.95 s, just short of
    // the delay.
    world.Step(18);
    EXPECT_FALSE(mode->conservationModeActive()) << "0.95 s: not yet";
    // Two frames reach 1.05 s. Stopping at exactly 1.0 would leave the result to float rounding.
    world.Step(2);
    EXPECT_TRUE(mode->conservationModeActive());
    EXPECT_EQ(engine::Time::targetFrameRate(), 30);
    world.Step(20);
    EXPECT_TRUE(mode->conservationModeActive()) << "paused and untouched: it stays on";

    // The first touch ends it.
    engine::Input::PointerDown(0, {10.0f, 10.0f});
    world.Step();
    EXPECT_FALSE(mode->conservationModeActive());
    EXPECT_EQ(engine::Time::targetFrameRate(), 60);
    engine::Input::PointerUp(0, {10.0f, 10.0f});
    world.Step();

    // Running again ends it too.
    world.StepSeconds(1.1);
    // The last touch restarted the count, and 1.1 s without another one switch power saving on
    // again. The next check needs it on to show that resuming ends it.
    ASSERT_TRUE(mode->conservationModeActive());
    mode->SetGamePaused(false);
    world.Step();
    EXPECT_FALSE(mode->conservationModeActive());
}

TEST_F(Pause, AlwaysEnabledPowerSavingCountsWhileRunningAndOnlyATouchEndsIt) {
    auto& settings = *registry->gameSettings;
    settings.conservationModeDelay = Tamsel::Timespan(0, 1);
    GameMode* mode = CreateMode();
    world.Step();
    mode->conservationModeAlwaysEnabled = true;
    // The game is not paused, yet 4 x 0.05 = 0.2 s are counted: the flag lifts the condition that
    // the game has to be paused.
    world.Step(4);
    EXPECT_NEAR(mode->conservationModeTimer(), 0.2f, 1e-4f);
    world.StepSeconds(1.0);
    EXPECT_TRUE(mode->conservationModeActive());
    world.Step(5);
    EXPECT_TRUE(mode->conservationModeActive()) << "a running game does not end it";
    engine::Input::PointerDown(0, {10.0f, 10.0f});
    world.Step();
    EXPECT_FALSE(mode->conservationModeActive());
    engine::Input::PointerUp(0, {10.0f, 10.0f});
}

TEST_F(Pause, TheFirstFrameEndsPowerSaving) {
    auto& settings = *registry->gameSettings;
    settings.targetFrameRate = 50;
    // 12 differs from the configured 50, so reading 50 afterwards proves that the first frame
    // applied the setting.
    engine::Time::SetTargetFrameRate(12);
    GameMode* mode = CreateMode();
    // Switched on before the mode's first frame, so it is that frame which has to turn it off.
    mode->StartConservationMode();
    world.Step();
    EXPECT_FALSE(mode->conservationModeActive());
    EXPECT_EQ(engine::Time::targetFrameRate(), 50);
}

}  // namespace

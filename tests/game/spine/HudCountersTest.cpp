/*
 * Checks what the stage HUD shows as the game's numbers change: the timer bar with its countdown,
 * the rolling counters, the spectra bar and the combo texts. `StageHud` loads the real UI template
 * over a level mode, whereas `HudTexts` wires single components by hand. Tests write a value into
 * the mode, the save state or a component, step the world so that the UI can react, and then read
 * the texts, sprites and active flags. The chosen step length matters, since timers and fades are
 * compared with exact ages.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "SpineFixture.h"
#include "data/GameSettings.h"
#include "data/SaveState.h"
#include "data/StageResult.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Assets.h"
#include "engine/data/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SdfText.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/LevelGameMode.h"
#include "game/LevelGameModeVariation.h"
#include "player/PlayerBehaviour.h"
#include "presentation/CameraBehaviour.h"
#include "ui/HUDSingleNumber.h"
#include "ui/HudComponent.h"
#include "ui/LevelTimerBar.h"
#include "ui/LevelUIBehaviour.h"
#include "ui/SpectraCounter.h"
#include "ui/SpectraPositionAnim.h"
#include "ui/TextDisplay.h"

using spine_test::SpineTest;
using Tamsel::LevelGameMode;
using Tamsel::LevelTimerBar;

namespace {

// The shipped stage UI over a timed stage.
class StageHud : public SpineTest {
protected:
    // A stage is timed when its mode has a variation and infinite when the list of variations is
    // empty. The variation is left at its defaults, which give a stage of 180 seconds, shown as
    // 03:00.
    void StartStage(bool infinite = false) {
        if (!Tamsel::SaveState::main()) Tamsel::SaveState::Load();
        Tamsel::LevelGameModeVariation* variation = nullptr;
        if (!infinite)
            variation =
                engine::SceneObject::Create("Variation")->AddComponent<Tamsel::LevelGameModeVariation>();
        mode = CreateMode<LevelGameMode>("Mode", [&](LevelGameMode& m) {
            if (variation) m.variations.emplace_back(variation);
        });
        // The mode gets a frame to start before the UI is created over it, and the UI then gets
        // its own frame before `LevelTimerBar::main` is read.
        world.Step();
        ui = engine::Instantiate(
            *engine::Assets::Load<engine::Template>("templates/ui/LevelUI.template.json"));
        // A failed assertion leaves this helper but not the calling test, and `bar` then stays
        // null. That is why callers assert on `bar` before they use it.
        ASSERT_TRUE(ui);
        world.Step();
        bar = LevelTimerBar::main.get();
    }
    // Paths are relative to the root of the UI. A missing object gives null, which the callers do
    // not expect for the paths they use.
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
    // One millisecond a frame keeps the timer almost still, so several frames can pass within the
    // same displayed second.
    world.clock().SetStep(0.001);
    StartStage();
    ASSERT_TRUE(bar);
    ASSERT_TRUE(bar->countdownMenu) << "made from its template at start";
    EXPECT_EQ(TimeText(), "03:00");
    auto* countdown = bar->countdownMenu.get();
    engine::Animator* blink = Tamsel::LevelUIBehaviour::main->timebarAnimator.get();
    ASSERT_TRUE(blink);
    // The countdown needs a player in the scene to be shown, and here it is put into the flying
    // state.
    auto* player = engine::SceneObject::Create("Player")->AddComponent<Tamsel::PlayerBehaviour>();
    player->DEBUG_SetState(Tamsel::PlayerState::Flying);

    // The seconds are rounded up: after one frame 10.199 is left, which shows as 11 and is still
    // outside the last ten.
    mode->SetLevelTimer(10.2f);
    world.Step();
    EXPECT_EQ(countdown->number(), 11);
    EXPECT_FALSE(countdown->gameObject().activeSelf()) << "11 s left: hidden";
    EXPECT_EQ(TimeText(), "00:11");
    // The slider shows the share of the stage's 180 seconds that is left, about 0.057 here. The
    // tolerance covers the frame that has passed.
    EXPECT_NEAR(bar->slider->value(), 10.2f / 180.0f, 1e-3f);

    // After the step 9.999 is left, which rounds up to 10 and starts the warning.
    mode->SetLevelTimer(10.0f);
    world.Step();
    EXPECT_EQ(countdown->number(), 10);
    EXPECT_TRUE(countdown->gameObject().activeSelf());
    EXPECT_TRUE(blink->GetCurrentAnimatorStateInfo(0).IsName("blink")) << "the bar blinks at 10";
    // The number is the index into the sprites, so the list must reach from 0 to at least 10.
    EXPECT_EQ(countdown->numberImage->sprite, countdown->numberSprites[10]);

    // Within the same second nothing repeats.
    blink->Play("idle", 0, 0.0f);
    world.Step(5);
    EXPECT_TRUE(blink->GetCurrentAnimatorStateInfo(0).IsName("idle"));

    // Paused timer (a scene teleport) or no player: hidden.
    mode->levelTimerPaused = true;
    // Hiding follows the pause flag within one frame, and clearing the flag shows the same
    // countdown again.
    world.Step();
    EXPECT_FALSE(countdown->gameObject().activeSelf());
    mode->levelTimerPaused = false;
    world.Step();
    EXPECT_TRUE(countdown->gameObject().activeSelf());

    // At 0 the number appears without a blink.
    mode->SetLevelTimer(0.0f);
    // Back to idle first, so that a blink started by the change to 0 would be noticed.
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
    // The bar still registers itself as `main`, so code that reaches it through there must expect
    // an inactive object without a countdown.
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
    // The loop ends at the target or after 40 frames, so a counter that gets stuck fails the check
    // below instead of hanging the test.
    for (int i = 0; i < 40 && pollen->currentNumber != 100; ++i) {
        world.Step();
        shown.push_back(pollen->currentNumber);
    }
    ASSERT_GE(shown.size(), 3u);
    // The values fit a step of 15 % of the remaining distance, cut to a whole number: 0 + 15 = 15,
    // then 85 * 0.15 = 12.75 gives 12 and 27, then 73 * 0.15 = 10.95 gives 10 and 37.
    EXPECT_EQ(shown[0], 15);
    EXPECT_EQ(shown[1], 27);
    EXPECT_EQ(shown[2], 37);
    EXPECT_EQ(pollen->currentNumber, 100);
    EXPECT_EQ(text->text, "100");

    // With 3 left, 15 % would be less than one unit. The counter must still move by one, or it
    // would stop short of its target.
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
    // An open pause menu is set up first, since the end of the stage has to deal with a menu that
    // would otherwise stay over the result.
    hud->OnGamePause();
    ASSERT_TRUE(hud->pauseMenuOpen());
    Tamsel::LevelUIBehaviour::main->OnGameOver(Tamsel::StageResult{});
    EXPECT_FALSE(hud->pauseMenuOpen()) << "destroyed at once";
    EXPECT_FALSE(hud->gameObject().activeSelf());
    EXPECT_TRUE(mode->gamePaused()) << "paused behind the result";
}

class HudTexts : public SpineTest {};

TEST_F(HudTexts, TheSpectraBarShowsTheLevelAndIsFullAtTheMaximum) {
    CreateMode();
    world.Step();
    Tamsel::SaveState::Clear();
    engine::SceneObject* o = engine::SceneObject::Create("Spectra Bar");
    // Inactive while it is being wired: the counter reads its fields, the save state and the bar's
    // colour when it becomes active, so all of them must be set before that.
    o->SetActive(false);
    auto* counter = o->AddComponent<Tamsel::SpectraCounter>();
    // Each text gets its own child object, because the counter switches the value, target and
    // maximum texts on and off separately.
    auto text = [&](const char* name) {
        auto* t = engine::SceneObject::Create(name, o)->AddComponent<engine::Text>();
        return t;
    };
    counter->levelNumber = text("Level");
    counter->spectraValue = text("Value");
    counter->spectraTarget = text("Target");
    counter->spectraMax = text("Max");
    counter->spectraSlider = o->AddComponent<engine::Slider>();
    counter->spectraBarImage = o->AddComponent<engine::Image>();
    counter->spectraBarImage->color = engine::Color::blue();
    counter->spectraBarReachColor = engine::Color::red();
    Tamsel::SaveState::main()->inventory.spectra = 5;
    o->SetActive(true);
    const Tamsel::GameSettings& settings = *registry->gameSettings;
    const Tamsel::SpectraLevelInfo info = settings.CalculateSpectraLevel(5);
    // Makes sure that 5 spectra lie below the maximum level. Otherwise the checks that follow
    // would meet the full bar.
    ASSERT_LT(info.level, settings.spectraLevelMax);
    // Levels count from 0 inside and from 1 on screen.
    EXPECT_EQ(counter->levelNumber->text, std::to_string(info.level + 1));
    EXPECT_EQ(counter->spectraValue->text, std::to_string(info.currentSpectra));
    EXPECT_EQ(counter->spectraTarget->text, std::to_string(info.currentTarget));
    EXPECT_NEAR(counter->spectraSlider->value(), static_cast<float>(info.currentSpectra) / info.currentTarget,
                1e-5f);
    EXPECT_FALSE(counter->spectraMax->gameObject().activeSelf());
    EXPECT_EQ(counter->spectraBarDefaultColor, engine::Color::blue())
        << "taken from the bar when first active";

    // A maximum of 0 makes even an empty inventory count as the highest level. The bar is then
    // full, and the maximum text takes the place of the value and the target.
    registry->gameSettings->spectraLevelMax = 0;
    counter->UpdateText(0);
    EXPECT_FLOAT_EQ(counter->spectraSlider->value(), 1.0f);
    EXPECT_EQ(counter->levelNumber->text, "1") << "the maximum level + 1";
    EXPECT_TRUE(counter->spectraMax->gameObject().activeSelf());
    EXPECT_FALSE(counter->spectraValue->gameObject().activeSelf());
    EXPECT_FALSE(counter->spectraTarget->gameObject().activeSelf());
}

TEST_F(HudTexts, ComboTextsRiseFadeHideWhilePausedAndArePooled) {
    // Quarter seconds are exact in binary, so the ages below add up without rounding errors.
    world.clock().SetStep(0.25);
    Tamsel::GameMode* mode = CreateMode();
    engine::SceneObject* o = engine::SceneObject::Create("Texts");
    auto* display = o->AddComponent<Tamsel::TextDisplay>();
    display->setParent = o;
    display->textDisplay = engine::Template::FromJson(nlohmann::json::parse(
        R"({"name": "Combo", "components": [{"type": "RectTransform"}, {"type": "Text"}]})"));
    world.Step();
    // A camera would map the spawn point to another place on the screen, so any that exists is
    // removed before the text is spawned.
    if (Tamsel::CameraBehaviour* camera = Tamsel::CameraBehaviour::main.get())
        engine::Object::DestroyImmediate(&camera->gameObject());
    display->SpawnTextEvent({100, 200}, "x3");
    ASSERT_EQ(display->combos.size(), 1u);
    // This pointer is used after the entry has left `combos`. That works because the object is
    // kept in the pool and not destroyed.
    engine::RectTransform* r = display->combos[0].transform.get();
    world.Step();  // 0.25 s old
    // 1 unit above the point, then 4 a second; without a camera or a UI root the world is the
    // screen.
    EXPECT_NEAR(r->anchoredPosition.x, 100.0f, 1e-3f);
    EXPECT_NEAR(r->anchoredPosition.y, 200.0f + 0.25f * 4.0f + 1.0f, 1e-3f);
    EXPECT_EQ(display->combos[0].text->text, "x3");
    EXPECT_FLOAT_EQ(display->combos[0].text->color.a, 1.0f);
    world.Step(3);  // 1.0 s old
    mode->SetGamePaused(true);
    world.Step(2);  // 1.5 s: hidden but ageing in real time
    EXPECT_FALSE(r->gameObject().activeSelf());
    // The timer holds the time that is left: a text lives 2 s, and after 1.5 s there is 0.5 left.
    // The two paused frames count, as the text ages in unscaled time.
    EXPECT_NEAR(display->combos[0].timer, 0.5f, 1e-4f);
    mode->SetGamePaused(false);
    world.Step();
    EXPECT_TRUE(r->gameObject().activeSelf());
    // At 1.75 s there is 0.25 left, and within the last second the alpha equals the time left.
    EXPECT_NEAR(display->combos[0].text->color.a, 0.25f, 1e-4f) << "fading through its last second";
    world.Step(2);
    EXPECT_TRUE(display->combos.empty());
    ASSERT_EQ(display->pool.size(), 1u);
    EXPECT_FALSE(r->gameObject().activeSelf());
    display->SpawnTextEvent({0, 0}, "x2");
    EXPECT_EQ(display->combos[0].transform.get(), r) << "reused from the pool";
    EXPECT_TRUE(display->pool.empty());
}

TEST(SpectraIndicator, SitsAtTheSpectraOrAtItsRadiusTowardsIt) {
    using Tamsel::SpectraPositionAnim;
    // (3, 4) is 5 away and inside the radius of 10, so the point itself is used. (30, 40) is 50
    // away, so its direction (0.6, 0.8) is scaled to the radius and gives (6, 8).
    EXPECT_EQ(SpectraPositionAnim::Place({0, 0}, {3, 4}, 10), engine::Vector2(3, 4));
    EXPECT_EQ(SpectraPositionAnim::Place({0, 0}, {30, 40}, 10), engine::Vector2(6, 8));
    // Both points are the same, so there is no direction to normalise. The result must be the
    // point and not a division by zero.
    EXPECT_EQ(SpectraPositionAnim::Place({1, 1}, {1, 1}, 0), engine::Vector2(1, 1));
}

}  // namespace

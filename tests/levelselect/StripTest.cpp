#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "data/LevelState.h"
#include "data/SaveState.h"
#include "data/StageProfile.h"
#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "foundation/LocalizableBase.h"
#include "game/GameMode.h"
#include "levelselect/LevelSelectGameMode.h"
#include "levelselect/LevelSelectStrip.h"
#include "levelselect/LevelSelectUIBehaviour.h"
#include "levelselect/LevelSelectionStageDescription.h"
#include "levelselect/StageGate.h"
#include "presentation/CameraBehaviour.h"

using Tamsel::LevelSelectGameMode;
using Tamsel::LevelSelectUIBehaviour;
using Tamsel::LevelState;
using Tamsel::SaveState;

namespace {

constexpr int32_t kGarden = 0x7A5E0101;
constexpr float kRow = 200.0f;  // pixels from the bottom of the 640-pixel screen

// The shipped level-select scene on a portrait screen, over a record whose tutorial is done.
class StripTest : public ::testing::Test {
protected:
    StripTest() {
        Tamsel::GameMode::ResetProcessState();
        LevelSelectGameMode::ResetStatics();
        engine::Screen::SetSize(360, 640);
        engine::Random::InitState(7);
    }
    ~StripTest() override {
        LevelSelectGameMode::ResetStatics();
        Tamsel::GameMode::ResetProcessState();
    }
    // `attempts` per slot; the light catcher follows the last garden when `tutorialDone`.
    void Open(std::vector<int> attempts, bool tutorialDone = true) {
        SaveState::Clear();
        SaveState& r = *SaveState::main();
        r.hasGeneratedTutorial = true;
        r.hasCompletedTutorial = tutorialDone;
        for (size_t i = 0; i < attempts.size(); ++i) {
            LevelState s{Tamsel::IntHash(kGarden)};
            s.menuSlotIndex = static_cast<int>(i);
            s.remainingAttempts = attempts[i];
            s.variation = static_cast<int>(i % 3);
            // A slot without attempts is only kept when it was cleared.
            s.spectraCollected = attempts[i] == 0;
            r.levelStates.emplace_back(s);
        }
        r.menuLevelCount = static_cast<int>(attempts.size());
        LevelSelectGameMode::firstStart = false;  // no reveal: the strip rests at once
        ASSERT_TRUE(world.LoadScene("scenes/LevelSelect.scene.json"));
        world.Step(2);
        mode = LevelSelectGameMode::main.get();
        ASSERT_NE(mode, nullptr);
        ui = LevelSelectUIBehaviour::main.get();
        ASSERT_NE(ui, nullptr);
    }
    void RestOn(float slot) {
        mode->backgroundCurrent = mode->backgroundTarget = slot;
        world.Step();
    }
    int Frame() const { return engine::Time::frameCount() + 1; }
    // A touch at relative x `from` moving `dx` relative units over `seconds`, then lifted; on a
    // row below the arrows, whose buttons would take a touch that began on them.
    void Swipe(float from, float dx, double seconds, float row = kRow) {
        const float side = static_cast<float>(std::max(engine::Screen::width(), engine::Screen::height()));
        const int frames = static_cast<int>(std::lround(seconds * 60.0));
        const int f = Frame();
        world.input().Down(f, {from * side, row});
        for (int i = 1; i <= frames; ++i)
            world.input().Move(
                f + i, {(from + dx * static_cast<float>(i) / static_cast<float>(frames)) * side, row});
        world.input().Up(f + frames + 1, {(from + dx) * side, row});
        world.Step(frames + 2);
    }
    bool Settle(double seconds = 3.0) {
        const double end = engine::Time::timeAsDouble() + seconds;
        while (engine::Time::timeAsDouble() < end) {
            world.Step();
            if (mode->backgroundCurrent == std::nearbyint(mode->backgroundTarget)) return true;
        }
        return false;
    }
    bool On(const engine::Behaviour* b) const { return b && b->enabled(); }

    testing_support::TestWorld world;
    LevelSelectGameMode* mode = nullptr;
    LevelSelectUIBehaviour* ui = nullptr;
};

TEST_F(StripTest, TouchesFromSlotTwo) {
    Open({5, 5, 5, 5, 5});
    struct Case {
        const char* name;
        double seconds;
        float expected;
    };
    for (const Case& c :
         {Case{"a quick flick moves on", 0.25, 3.0f}, Case{"a slow drag snaps back", 0.35, 2.0f}}) {
        SCOPED_TRACE(c.name);
        RestOn(2.0f);
        Swipe(0.35f, -0.15f, c.seconds);
        ASSERT_TRUE(Settle());
        EXPECT_EQ(mode->backgroundCurrent, c.expected);
    }
    // Halves round to even.
    mode->backgroundTarget = 2.5f;
    ASSERT_TRUE(Settle());
    EXPECT_EQ(mode->backgroundCurrent, 2.0f);
}

TEST_F(StripTest, LongDragsSnapToTheNearerSlot) {
    Open({5, 5, 5, 5, 5});
    // Slow drags (no flick). The first 0.2 screen widths count only partly, so half a screen
    // width of finger travel moves the strip less than half a slot.
    struct Case {
        const char* name;
        float from, dx;
        float expected;
    };
    for (const Case& c : {Case{"past half a slot to the left", 0.45f, -0.4f, 3.0f},
                          Case{"past half a slot to the right", 0.05f, 0.4f, 1.0f},
                          Case{"half a screen width stays short of half a slot", 0.45f, -0.3f, 2.0f}}) {
        SCOPED_TRACE(c.name);
        RestOn(2.0f);
        Swipe(c.from, c.dx, 0.6);
        ASSERT_TRUE(Settle());
        EXPECT_EQ(mode->backgroundCurrent, c.expected);
    }
    // The same drag begun on the previous-page arrow belongs to the button, not the strip.
    RestOn(2.0f);
    Swipe(0.05f, 0.4f, 0.6, 280.0f);
    Settle();
    EXPECT_EQ(mode->backgroundCurrent, 2.0f);
}

TEST_F(StripTest, TheEndWithAndWithoutTheLightCatcher) {
    {
        SCOPED_TRACE("without");
        Open({5, 5, 5}, false);
        RestOn(2.0f);
        Swipe(0.5f, -0.45f, 0.6);
        Settle();
        EXPECT_EQ(mode->backgroundCurrent, 2.0f);
        EXPECT_FALSE(mode->colorCatcherSelected);
    }
    {
        SCOPED_TRACE("with");
        Open({5, 5, 5}, true);
        std::vector<std::pair<float, bool>> seen;
        mode->lightCatcherSelected.Add([&](bool open) { seen.emplace_back(mode->backgroundCurrent, open); });
        RestOn(2.0f);
        mode->OnStageNext();
        ASSERT_TRUE(Settle());
        EXPECT_EQ(mode->backgroundCurrent, 3.0f);
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0], std::make_pair(3.0f, true)) << "opens exactly on reaching its slot";
        EXPECT_TRUE(ui->lightCatcherMenu->gameObject().activeSelf());
        mode->OnStagePrevious();
        world.Step();
        ASSERT_EQ(seen.size(), 2u);
        EXPECT_FALSE(seen[1].second);
        EXPECT_LT(seen[1].first, 3.0f) << "closes as soon as it leaves";
    }
}

TEST_F(StripTest, QuadsCamerasAndCardsFollowThePosition) {
    Open({5, 5, 5, 5, 5});
    RestOn(1.0f);
    EXPECT_TRUE(On(mode->renderTargets[0].get()));
    EXPECT_TRUE(On(mode->backgroundCameras[0].get()));
    EXPECT_FALSE(On(mode->renderTargets[1].get())) << "quad 1 is off at rest";
    EXPECT_FALSE(On(mode->backgroundCameras[1].get())) << "camera 1 is off at rest";
    EXPECT_EQ(mode->backgroundCameras[0]->transform().position().x, 50.0f);

    mode->backgroundCurrent = mode->backgroundTarget = 3.4f;
    mode->slideSpeed = 0.0f;  // hold it between the slots
    world.Step();
    mode->backgroundCurrent = 3.4f;
    ui->Update();
    EXPECT_TRUE(On(mode->renderTargets[1].get()));
    const float w = ui->rectTransform->rect().width;
    for (int i = 0; i < 5; ++i) {
        const auto* card = ui->GetStageDescription(i);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->gameObject().activeSelf(), i == 3 || i == 4) << i;
    }
    EXPECT_NEAR(ui->GetStageDescription(4)->rectTransform()->anchoredPosition.x, 0.6f * w, 0.01f * w);
    // Only the two slots around the position have their background on.
    for (const auto& s : mode->stages())
        EXPECT_EQ(s->backgroundObject->activeSelf(), s->slotIndex == 3 || s->slotIndex == 4) << s->slotIndex;
}

TEST_F(StripTest, ADepletedSlotIsBlackWithTheDepleteTitle) {
    Open({5, 5, 5});
    // A slot runs out only during the return sequence, which shows the set as it was.
    SaveState::main()->levelStates[1]->remainingAttempts = 0;
    mode->RebuildStageArray();
    RestOn(1.0f);
    const auto* stage = mode->current->stage(1);
    ASSERT_NE(stage, nullptr);
    EXPECT_FALSE(stage->backgroundEnabled);
    EXPECT_EQ(mode->backgroundCameras[0]->backgroundColor(), engine::Color::black());
    EXPECT_FALSE(stage->backgroundObject->activeSelf());
    const auto* card = ui->GetStageDescription(1);
    EXPECT_EQ(card->stageName->key(), ui->stageDepleteTitleKey);
    EXPECT_FALSE(card->stageText->gameObject().activeSelf());
    // A garden with attempts keeps its palette's sky.
    RestOn(0.0f);
    EXPECT_NE(mode->backgroundCameras[0]->backgroundColor(), engine::Color::black());
}

TEST_F(StripTest, TheSliderShowsOnlyForMoreThanTwoSlots) {
    Open({5, 5}, false);
    EXPECT_FALSE(ui->levelSelectSlider->gameObject().activeSelf());
    Open({5, 5}, true);
    EXPECT_TRUE(ui->levelSelectSlider->gameObject().activeSelf());
    EXPECT_EQ(ui->levelSelectSlider->maxValue, 2.0f);
}

TEST_F(StripTest, OnlyTheGatesInViewAreAwakeAndASleepingGateKeepsItsState) {
    Open(std::vector<int>(20, 5));
    auto awake = [this] {
        std::vector<int> slots;
        for (const auto& s : mode->stages())
            if (s->stageGate->gameObject().activeInHierarchy()) slots.push_back(s->slotIndex);
        return slots;
    };
    RestOn(10.0f);
    world.Step();
    EXPECT_EQ(awake(), std::vector<int>{10});
    mode->slideSpeed = 0.0f;  // hold it between the slots
    mode->backgroundCurrent = mode->backgroundTarget = 10.5f;
    world.Step();
    EXPECT_EQ(awake(), (std::vector<int>{10, 11}));
    for (const auto& s : mode->stages()) EXPECT_TRUE(s->stageGate->gameObject().activeSelf()) << s->slotIndex;

    // A petal withered in view stays withered, and a trigger given while asleep plays on waking.
    Tamsel::StageGate* withered = mode->current->stage(10)->stageGate.get();
    Tamsel::StageGate* later = mode->current->stage(12)->stageGate.get();
    withered->PlayPetalAnimation(4);
    world.StepSeconds(2.0);
    ASSERT_TRUE(withered->leafAnimations[4]->GetCurrentAnimatorStateInfo(0).IsName("unfilled"));
    later->SetTrigger("disappear");
    RestOn(12.0f);
    world.Step();
    EXPECT_EQ(awake(), std::vector<int>{12});
    EXPECT_TRUE(later->stageGateAnimation->GetCurrentAnimatorStateInfo(0).IsName("disappear"));
    RestOn(10.0f);
    world.Step();
    EXPECT_TRUE(withered->leafAnimations[4]->GetCurrentAnimatorStateInfo(0).IsName("unfilled"));
    EXPECT_TRUE(withered->leafAnimations[3]->GetCurrentAnimatorStateInfo(0).IsName("idle"));
    // The woken gate stands in the middle of the view again.
    ASSERT_TRUE(Tamsel::CameraBehaviour::main);
    EXPECT_NEAR(withered->transform().position().x, Tamsel::CameraBehaviour::main->position().x, 1e-4f);
}

}  // namespace

/*
 * These tests check how a stage gate chooses the scene it leads to, and what a tap on a gate sets
 * off in the level select. The first builds bare gates and reads their spawn path. The others load
 * the level select over a prepared save record, send pointer input to the first slot's gate and
 * step through the tap animation. After it, either the spice panel opens or the screen fades and
 * the scene load begins. Much of the outcome is kept in statics shared by the whole process, which
 * the fixture resets and the tests sometimes clear by hand between taps.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "data/Ability.h"
#include "data/GameSettings.h"
#include "data/LevelState.h"
#include "data/Preferences.h"
#include "data/SaveState.h"
#include "data/StageProfile.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/data/Assets.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/Layers.h"
#include "game/GameMode.h"
#include "levelselect/LevelSelectGameMode.h"
#include "levelselect/LevelSelectStrip.h"
#include "levelselect/LevelSelectUIBehaviour.h"
#include "levelselect/StageGate.h"
#include "presentation/CameraBehaviour.h"
#include "presentation/SoundEffects.h"

using Tamsel::LevelSelectGameMode;
using Tamsel::LevelSelectUIBehaviour;
using Tamsel::LevelState;
using Tamsel::SaveState;
using Tamsel::StageGate;

namespace {

constexpr int32_t kGarden = 0x7A5E0101;

// Where a gate takes its player: the scene of the slot's last checkpoint when the garden has
// it, else the variation's spawn scene.
TEST(StageGateSpawnScene, FollowsTheLastCheckpointSceneWhenTheGardenHasIt) {
    testing_support::TestWorld world;
    auto profile = std::make_shared<Tamsel::StageProfile>();
    profile->levelID = Tamsel::IntHash(kGarden);
    for (const char* path : {"scenes/A", "scenes/B", "scenes/C"}) {
        Tamsel::SceneReference s;
        s.path = path;
        profile->scenes.push_back(s);
    }
    // One variation with spawn scene 1, not 0, so that falling back to the spawn scene cannot be
    // mistaken for falling back to the first scene.
    profile->variations.emplace(1);
    (*profile->variations)[0].spawnSceneIndex = 1;
    struct Case {
        int checkpointScene;
        const char* expected;
    };
    // Index 0 is a real checkpoint and gives scenes/A. Both -1 and 3 lie outside the three scenes
    // (0 to 2), so they give the spawn scene, scenes/B.
    for (const Case& c :
         {Case{2, "scenes/C"}, Case{0, "scenes/A"}, Case{-1, "scenes/B"}, Case{3, "scenes/B"}}) {
        SCOPED_TRACE(c.checkpointScene);
        LevelState state{profile->levelID};
        state.lastCheckpointSceneIndex = c.checkpointScene;
        engine::SceneObject* o = engine::SceneObject::Create("Gate");
        // Kept inactive until the profile and state are set, so the gate's start-up code finds
        // both in place.
        o->SetActive(false);
        StageGate* gate = o->AddComponent<StageGate>();
        gate->stageProfile = profile;
        gate->levelState = &state;
        o->SetActive(true);
        world.Step();
        EXPECT_EQ(gate->spawnScenePath(), c.expected);
        EXPECT_EQ(o->layer(), static_cast<int>(Tamsel::Layers::Object)) << "taps reach layer 12";
        // The gate points at the state local to this pass, so it is destroyed before that state
        // goes out of scope.
        engine::Object::DestroyImmediate(o);
    }
}

// Taps on the first slot's gate of the shipped level select, over a record whose tutorial is
// done. The spice panel is a hook here that notes it was asked for.
class GateTapTest : public ::testing::Test {
public:
    // The statics are reset first because an earlier test may have left them set. The fixed screen
    // size and random seed make tap positions and any random choices the same on every run.
    GateTapTest() {
        Tamsel::GameMode::ResetProcessState();
        LevelSelectGameMode::ResetStatics();
        engine::Screen::SetSize(360, 640);
        engine::Random::InitState(11);
        sounds = Tamsel::SoundEffects::requested.Add([this](Tamsel::SoundEffect e) {
            if (e == Tamsel::SoundEffect::GateEnter) ++gateEnters;
        });
        log = engine::Log::AddListener([this](engine::LogLevel level, const std::string& line) {
            if (level == engine::LogLevel::Warning) warnings.push_back(line);
        });
    }
    // Both listeners and the panel hook capture this fixture, so they are taken down here. The
    // garden profile is shared asset data that a test may alter, so its spice flag is put back; it
    // is null when Open never got as far as finding the gate.
    ~GateTapTest() override {
        engine::Log::RemoveListener(log);
        Tamsel::SoundEffects::requested.Remove(sounds);
        LevelSelectUIBehaviour::openSpicePanel = nullptr;
        if (garden) garden->canUseSpice = spiceBefore;
        LevelSelectGameMode::ResetStatics();
        Tamsel::GameMode::ResetProcessState();
    }
    // Prepares the record, loads the scene over it and finds the first gate. The record is written
    // before the load so that the level select starts with three slots of the same garden. It
    // returns void because the fatal assertions inside need that; they leave only this function,
    // not the calling test.
    void Open(bool fragments, bool showAbilitySelect) {
        SaveState::Clear();
        SaveState& r = *SaveState::main();
        r.hasGeneratedTutorial = r.hasCompletedTutorial = true;
        for (int i = 0; i < 3; ++i) {
            LevelState s{Tamsel::IntHash(kGarden)};
            s.menuSlotIndex = i;
            s.remainingAttempts = 5;
            r.levelStates.emplace_back(s);
        }
        r.menuLevelCount = 3;
        LevelSelectGameMode::firstStart = false;
        ASSERT_TRUE(world.LoadScene("scenes/LevelSelect.scene.json"));
        world.Step(2);
        // After the load: the shipped spice panel sets the hook when it is made.
        LevelSelectUIBehaviour::openSpicePanel = [this] {
            ++panelOpened;
            return true;
        };
        mode = LevelSelectGameMode::main.get();
        ui = LevelSelectUIBehaviour::main.get();
        ASSERT_TRUE(mode && ui);
        gate = mode->current->stage(0)->stageGate.get();
        ASSERT_NE(gate, nullptr);
        garden = gate->stageProfile;
        spiceBefore = garden->canUseSpice;
        // Gives the first configured ability three fragments; without this the cleared record
        // leaves the player with none.
        if (fragments) {
            const auto& abilities = Tamsel::GameSettings::main->abilities;
            ASSERT_TRUE(abilities && !abilities->empty());
            r.inventory.SetAbilityFragments(abilities->front()->id, 3);
        }
        Tamsel::Preferences::main()->showAbilitySelect = showAbilitySelect;
    }
    engine::Vector2 GateOnScreen() const {
        const engine::Vector3 p = gate->transform().position();
        return Tamsel::CameraBehaviour::main->WorldToScreen(engine::Vector2(p.x, p.y));
    }
    // Down on the gate and up one frame later, `drag` pixels to the side of it.
    void Tap(float drag = 0.0f) {
        const engine::Vector2 at = GateOnScreen();
        const int f = engine::Time::frameCount() + 1;
        world.input().Down(f, at);
        if (drag != 0.0f) world.input().Move(f + 1, {at.x + drag, at.y});
        world.input().Up(f + 2, {at.x + drag, at.y});
        world.Step(3);
    }
    // Reads a static flag that stays set after an accepted tap, so a test that taps twice must
    // clear it in between to learn anything about the second tap.
    bool Accepted() const { return LevelSelectGameMode::anim.enabled; }

    testing_support::TestWorld world;
    LevelSelectGameMode* mode = nullptr;
    LevelSelectUIBehaviour* ui = nullptr;
    StageGate* gate = nullptr;
    std::shared_ptr<Tamsel::StageProfile> garden;
    bool spiceBefore = true;
    int panelOpened = 0;
    int gateEnters = 0;
    std::vector<std::string> warnings;
    int sounds = 0;
    int log = 0;
};

TEST_F(GateTapTest, TheFirstTapWithFragmentsOpensTheSpicePanel) {
    Open(/*fragments=*/true, /*showAbilitySelect=*/false);
    Tap();
    ASSERT_TRUE(Accepted());
    EXPECT_EQ(gateEnters, 1);
    EXPECT_EQ(ui->animStageGate.get(), gate);
    EXPECT_FALSE(mode->inputEnabled()) << "the strip waits for the gate";
    const Tamsel::GameSelection& selection = Tamsel::GameMode::selection;
    EXPECT_EQ(selection.stageProfile, garden);
    EXPECT_EQ(selection.levelStateIndex, 0);
    EXPECT_EQ(selection.spawnScenePath, gate->spawnScenePath());
    // The two waits bracket the 1.5 s animation: 1.3 s is still short of it, and 1.3 + 0.3 = 1.6 s
    // is past it.
    world.StepSeconds(1.3);
    EXPECT_EQ(panelOpened, 0) << "not before the tap animation's 1.5 s";
    world.StepSeconds(0.3);
    EXPECT_EQ(panelOpened, 1);
    EXPECT_TRUE(Tamsel::Preferences::main()->showAbilitySelect);
    EXPECT_TRUE(Tamsel::GameMode::main->gamePaused());
    EXPECT_FALSE(ui->hudVisible());
    // Cancelling the panel gives the strip back.
    ui->OnCancelStage();
    EXPECT_FALSE(Tamsel::GameMode::main->gamePaused());
    EXPECT_TRUE(ui->hudVisible());
    EXPECT_FALSE(ui->animStageGate);
    EXPECT_TRUE(mode->inputEnabled());
}

TEST_F(GateTapTest, AGardenWithoutSpicesIsEnteredAtOnceAndUnlockedForFreePlay) {
    Open(/*fragments=*/true, /*showAbilitySelect=*/true);
    // Fragments and the ability-select preference are both on, so only this flag can keep the
    // panel closed. It is set after Open, which finds the garden and saves the old value.
    garden->canUseSpice = false;
    SaveState& r = *SaveState::main();
    ASSERT_FALSE(r.infiniteModeState.IsUnlockedLevel(garden->levelID));
    Tap();
    ASSERT_TRUE(Accepted());
    world.StepSeconds(1.6);
    EXPECT_EQ(panelOpened, 0);
    EXPECT_FALSE(Tamsel::GameMode::main->gamePaused());
    EXPECT_TRUE(ui->screenFader) << "the entry covers the screen";
    EXPECT_FALSE(ui->inputEnabled());
    EXPECT_FALSE(Tamsel::GameMode::main->isLoadingScene()) << "the fade comes first";
    // The first wait ends just after the animation, with the fade under way; this one outlasts the
    // fade, and only then are the unlock and the scene load expected.
    world.StepSeconds(1.0);
    EXPECT_TRUE(r.infiniteModeState.IsUnlockedLevel(garden->levelID));
    EXPECT_TRUE(Tamsel::GameMode::main->isLoadingScene());
    EXPECT_EQ(LevelSelectGameMode::anim.stageIndex, 0);
}

TEST_F(GateTapTest, RefusedTaps) {
    struct Case {
        const char* name;
        std::function<void(GateTapTest&)> setUp;
        float drag;
    };
    // Each entry blocks the tap in one way. Its set-up runs after Open, on the freshly loaded
    // scene, and the last value is the sideways drag in pixels.
    const std::vector<Case> cases = {
        {"over the UI",
         [](GateTapTest& t) {
             // A panel over the whole screen that takes pointers.
             engine::SceneObject* o = engine::SceneObject::Create("Cover");
             o->transform().SetParent(&t.ui->gameObject().transform(), false);
             auto* rt = o->AddComponent<engine::RectTransform>();
             // Anchors at opposite corners with no extra size stretch the image over its whole
             // parent, so it covers the gate wherever that is on screen.
             rt->anchorMin = engine::Vector2(0, 0);
             rt->anchorMax = engine::Vector2(1, 1);
             rt->sizeDelta = engine::Vector2(0, 0);
             o->AddComponent<engine::Image>()->raycastTarget = true;
             t.world.Step();
         },
         0.0f},
        {"after a drag", [](GateTapTest&) {}, 100.0f},
        {"while paused", [](GateTapTest&) { Tamsel::GameMode::main->SetGamePaused(true); }, 0.0f},
        {"during a presentation", [](GateTapTest& t) { t.mode->animCount = 1; }, 0.0f},
        {"while input is frozen", [](GateTapTest& t) { t.mode->ForceFreezeInput(5.0f); }, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(false, false);
        // Open does not reset this counter, so it is zeroed for each case.
        gateEnters = 0;
        c.setUp(*this);
        Tap(c.drag);
        world.StepSeconds(0.5);
        EXPECT_FALSE(Accepted());
        EXPECT_EQ(gateEnters, 0);
        EXPECT_FALSE(ui->animStageGate);
    }
    // While one tap's animation runs, a second is not taken.
    SCOPED_TRACE("during a gate animation");
    Open(false, false);
    gateEnters = 0;
    Tap();
    ASSERT_TRUE(Accepted());
    // Cleared by hand while the animation is still running: if the second tap were taken, it would
    // set the flag again and raise the sound count to 2.
    LevelSelectGameMode::anim.enabled = false;
    Tap();
    EXPECT_FALSE(Accepted());
    EXPECT_EQ(gateEnters, 1);
}

TEST_F(GateTapTest, AnEntryThatLoadsNothingGivesTheScreenBack) {
    Open(false, false);
    Tap();
    ASSERT_TRUE(Accepted());
    // A scene the loader would refuse.
    Tamsel::GameMode::selection.spawnScenePath = "scenes/stages/Nowhere.scene.json";
    world.StepSeconds(1.6);
    EXPECT_TRUE(ui->screenFader);
    world.StepSeconds(1.0);
    EXPECT_FALSE(Tamsel::GameMode::main->isLoadingScene());
    EXPECT_FALSE(ui->screenFader);
    EXPECT_TRUE(ui->inputEnabled());
    EXPECT_FALSE(ui->animStageGate);
    EXPECT_TRUE(mode->inputEnabled());
    // Exactly one warning may name the scene: none would hide the failure, and more would mean the
    // load was tried or reported repeatedly.
    EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(),
                            [](const std::string& w) { return w.find("Nowhere") != std::string::npos; }),
              1);
    // The gate takes the next tap.
    LevelSelectGameMode::anim.enabled = false;
    Tap();
    EXPECT_TRUE(Accepted());
}

}  // namespace

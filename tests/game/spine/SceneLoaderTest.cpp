/*
 * Loads scenes through a game mode on a clock that advances in fixed steps, then checks what
 * happened at each point of the load. The fixture builds an outgoing mode, an overlay, a UI and
 * playing music, and the probe mode records its stage finishes and its latest frame in static
 * members. A test requests a load, steps the world past the scene switch, then reads the statics
 * and the newly active scene. Objects of the outgoing scene end at that switch, so tests hold them
 * through engine::Ref, which turns false when its object is gone.
 */
#include <gtest/gtest.h>

#include <vector>

#include "SpineFixture.h"
#include "data/AssetList.h"
#include "data/MusicTrack.h"
#include "data/ProgressKey.h"
#include "data/SaveState.h"
#include "data/StageProfile.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "game/GameMode.h"
#include "presentation/BackgroundMusic.h"
#include "presentation/OverlayControl.h"
#include "ui/UIBehaviour.h"

using spine_test::SpineTest;
using Tamsel::GameMode;

namespace {

constexpr const char* kStage = "scenes/SandboxStage.scene.json";
constexpr const char* kStageB = "scenes/SandboxStageB.scene.json";
constexpr const char* kBoot = "scenes/Boot.scene.json";

// What the outgoing mode saw in its last frame, after the loader's step of that frame.
struct LastFrame {
    // The defaults are the opposite of what a finished load leaves behind, or an impossible value
    // such as -1, so a frame that was never recorded cannot pass the checks.
    bool teardown = false;
    float timeScale = -1.0f;
    bool paused = true;
};

class ProbeMode : public GameMode {
public:
    // Kept outside the mode, which ends with its scene.
    static inline std::vector<double> stageFinishTimes;
    // Static, so it outlives a single test as well; SetUp has to reset it.
    static inline LastFrame last;
    void OnStageFinish(const LoadSceneSettings& settings) override {
        // The time is taken before the base handler runs, so it marks the moment the loader made
        // the call.
        stageFinishTimes.push_back(engine::Time::realtimeSinceStartupAsDouble());
        GameMode::OnStageFinish(settings);
    }
    // Overwritten on every frame, so once the mode is destroyed it still holds the values of that
    // mode's final frame.
    void LateUpdate() override { last = {GameMode::teardown(), engine::Time::timeScale(), gamePaused()}; }
};

class SceneLoader : public SpineTest {
protected:
    void SetUp() override {
        // One step is 0.05 s, so 1.2 s takes 24 frames. The time tolerances in the tests are
        // multiples of this step.
        world.clock().SetStep(0.05);
        ProbeMode::stageFinishTimes.clear();
        ProbeMode::last = LastFrame();
        // The mode must exist before the music player is fetched below, because creating the mode
        // is what makes the player.
        mode = CreateMode<ProbeMode>("Outgoing Mode");
        engine::SceneObject* overlayObject = engine::SceneObject::Create("Overlay");
        overlayImage = overlayObject->AddComponent<engine::Image>();
        overlayImage->color = engine::Color::black();
        // Starts disabled, so a test can tell from enabled() whether a load touched the overlay at
        // all.
        overlayImage->SetEnabled(false);
        overlay = overlayObject->AddComponent<Tamsel::OverlayControl>();
        ui = engine::SceneObject::Create("UI")->AddComponent<Tamsel::UIBehaviour>();
        music = Tamsel::BackgroundMusic::main.get();  // made by the mode, kept across loads
        music->SetTrack(PlayableTrack());
        music->Play();
        // One frame passes before the test body, so a load begins from a scene that is already
        // running.
        world.Step();
    }
    // With newStage true the load finishes the current stage and replaces the music player; with
    // false it does neither.
    static GameMode::LoadSceneSettings Request(const char* path, bool newStage = true) {
        GameMode::LoadSceneSettings s;
        s.path = path;
        s.enterNewStage = newStage;
        return s;
    }
    double Now() const { return engine::Time::realtimeSinceStartupAsDouble(); }
    const std::string& ActivePath() const { return engine::SceneManager::GetActiveScene().path(); }

    // These raw pointers are valid only while their objects live. A test that looks at one after a
    // scene switch takes a Ref first or keeps the object across the load.
    ProbeMode* mode = nullptr;
    Tamsel::OverlayControl* overlay = nullptr;
    engine::Image* overlayImage = nullptr;
    Tamsel::UIBehaviour* ui = nullptr;
    Tamsel::BackgroundMusic* music = nullptr;
};

TEST_F(SceneLoader, NewStageTimeline) {
    engine::Ref<ProbeMode> outgoing(mode);
    engine::Ref<Tamsel::BackgroundMusic> oldMusic(music);
    // With the time scale at 0, scaled time stands still, so the fades and waits below can only
    // progress if they run on real time.
    engine::Time::SetTimeScale(0.0f);  // a load from a paused game
    mode->SetGamePaused(true);
    const double requested = Now();
    mode->LoadStage(Request(kStage));
    mode->LoadStage(Request(kStageB));  // a second request in the same frame is dropped
    EXPECT_TRUE(mode->isLoadingScene());
    world.Step();

    // The fade and the music fade begin at once; the stage is not finished yet.
    EXPECT_FLOAT_EQ(overlayImage->color.a, 0.0f) << "the fade out starts from clear";
    EXPECT_FALSE(ui->inputEnabled());
    EXPECT_LT(music->fadeLevel(), 1.0f) << "the music fades out in real time";
    EXPECT_FALSE(music->isPaused());
    EXPECT_TRUE(ProbeMode::stageFinishTimes.empty());
    EXPECT_FALSE(GameMode::teardown());

    // About 1.05 s have now passed since the request: past the 1 s music fade, but short of the
    // 1.2 s at which the stage finishes.
    world.StepSeconds(1.0);
    EXPECT_TRUE(music->isPaused()) << "and pauses at the end of its 1 s fade";
    EXPECT_TRUE(ProbeMode::stageFinishTimes.empty());
    EXPECT_TRUE(outgoing);
    EXPECT_GT(overlayImage->color.a, 0.5f);
    EXPECT_LT(overlayImage->color.a, 1.0f);

    // At 1.2 s of real time: the stage finishes, the game is unpaused and the scene switches
    // at the end of that frame, behind an opaque overlay.
    engine::Ref<engine::Image> imageRef(overlayImage);
    float lastAlpha = 0.0f;
    while (outgoing) {
        // Read before each step, because the step that switches scenes also destroys the image.
        // The last value kept is the alpha just before that step.
        if (imageRef) lastAlpha = imageRef->color.a;
        world.Step();
    }
    EXPECT_FLOAT_EQ(lastAlpha, 1.0f);
    // An assertion rather than an expectation, since the next lines index the first element.
    ASSERT_EQ(ProbeMode::stageFinishTimes.size(), 1u);
    EXPECT_GE(ProbeMode::stageFinishTimes[0] - requested, 1.2 - 1e-6);
    // The finish may come up to two frames of 0.05 s late, so the window is 1.2 s to 1.3 s. The
    // 1e-6 absorbs rounding in the summed steps.
    EXPECT_LT(ProbeMode::stageFinishTimes[0] - requested, 1.2 + 0.1 + 1e-6);
    EXPECT_TRUE(ProbeMode::last.teardown);
    EXPECT_FLOAT_EQ(ProbeMode::last.timeScale, 1.0f);
    EXPECT_FALSE(ProbeMode::last.paused);

    EXPECT_EQ(ActivePath(), kStage);
    EXPECT_FALSE(imageRef) << "the outgoing overlay ended with its scene";
    ASSERT_TRUE(Tamsel::OverlayControl::main) << "the stage brings its own";
    EXPECT_FALSE(Tamsel::OverlayControl::main->image->enabled());
    ASSERT_TRUE(GameMode::main);
    EXPECT_FALSE(GameMode::teardown()) << "the incoming mode's creation clears it";
    EXPECT_FALSE(oldMusic) << "a new stage ends the music player";
    EXPECT_TRUE(Tamsel::BackgroundMusic::main) << "and the next mode makes a fresh one";
    EXPECT_FALSE(GameMode::main->isBgmDuringContinue());

    // Three seconds would be enough for a queued second load to run its full course and show up as
    // the active scene.
    world.StepSeconds(3.0);
    EXPECT_EQ(ActivePath(), kStage) << "the dropped request never loads";
}

TEST_F(SceneLoader, TeleportInsideAStageKeepsTheMusic) {
    engine::Ref<Tamsel::BackgroundMusic> musicRef(music);
    mode->LoadStage(Request(kStageB, false));
    world.StepSeconds(1.5);
    EXPECT_EQ(ActivePath(), kStageB);
    ASSERT_TRUE(musicRef) << "the music player lives on into the next scene";
    EXPECT_TRUE(musicRef->isPlaying());
    EXPECT_FALSE(musicRef->isPaused()) << "no fade for a scene of the same stage";
    ASSERT_TRUE(GameMode::main);
    EXPECT_TRUE(GameMode::main->isBgmDuringContinue());
}

TEST_F(SceneLoader, StageFinishOnlyForANewStage) {
    engine::Ref<ProbeMode> outgoing(mode);
    mode->LoadStage(Request(kStageB, false));
    while (outgoing) world.Step();
    EXPECT_TRUE(ProbeMode::stageFinishTimes.empty());
    // Shows that the loop ended through a real load, which gives the empty list above its meaning.
    EXPECT_TRUE(ProbeMode::last.teardown) << "the switch happened";
}

TEST_F(SceneLoader, AnUnknownPathLoadsNothingAndReleasesTheLoader) {
    engine::LogCapture log;
    mode->LoadStage(Request("scenes/NoSuchScene.scene.json"));
    EXPECT_FALSE(mode->isLoadingScene());
    EXPECT_TRUE(log.Contains("NoSuchScene", engine::LogLevel::Error));
    world.StepSeconds(2.0);
    EXPECT_EQ(GameMode::main.get(), mode);
    EXPECT_FALSE(overlayImage->enabled()) << "nothing faded";

    // A second request on the same mode succeeds only if the failed one left the loader free.
    mode->LoadStage(Request(kStageB));
    EXPECT_TRUE(mode->isLoadingScene());
    world.StepSeconds(1.5);
    EXPECT_EQ(ActivePath(), kStageB);
}

TEST_F(SceneLoader, AModeThatSurvivesTheSwitchFinishesTheLoad) {
    // A mode kept across loads sees the last steps: fade in and release after 1 s.
    engine::DontDestroyOnLoad(&mode->gameObject());
    engine::Ref<Tamsel::OverlayControl> overlayRef(overlay);
    engine::DontDestroyOnLoad(&overlay->gameObject());
    mode->LoadStage(Request(kBoot));
    // 1.3 s lies just after the switch at 1.2 s and well inside the 1 s wait that follows it, so
    // the loader is still busy.
    world.StepSeconds(1.3);
    EXPECT_EQ(ActivePath(), kBoot);
    EXPECT_TRUE(mode->isLoadingScene());
    EXPECT_TRUE(GameMode::teardown());
    EXPECT_FLOAT_EQ(overlayImage->color.a, 1.0f) << "faded out";
    // Now 2.4 s after the request, past 1.2 s plus 1 s, so the loader has let go.
    world.StepSeconds(1.1);
    EXPECT_FALSE(mode->isLoadingScene());
    EXPECT_FALSE(GameMode::teardown());
    EXPECT_FLOAT_EQ(overlayImage->color.a, 1.0f) << "the fade in holds its first frames";
    world.StepSeconds(1.3);
    EXPECT_FLOAT_EQ(overlayImage->color.a, 0.0f) << "then clears over 1 s";
    EXPECT_FALSE(overlayImage->enabled());
    EXPECT_TRUE(overlayRef);
}

// Counts by exact name and only among the root objects of each loaded scene; a nested object would
// not be found.
int LoadingScreens() {
    int n = 0;
    for (engine::Scene* scene : engine::World::Get().loadedScenes())
        for (engine::SceneObject* o : scene->GetRootGameObjects())
            if (o->name() == "Loading Screen") ++n;
    return n;
}

TEST_F(SceneLoader, ASlowLoadShowsTheLoadingScreenAfterTwoSeconds) {
    // The read takes 4 s from the request, that is 2.8 s after the activation is allowed.
    engine::SceneManager::SetSimulatedReadTime(4.0);
    engine::Ref<ProbeMode> outgoing(mode);
    const double requested = Now();
    mode->LoadStage(Request(kStageB));
    double shownAt = -1.0;
    while (outgoing) {
        world.Step();
        // The negative start value means not seen yet, so only the first frame with a loading
        // screen sets the time.
        if (shownAt < 0.0 && LoadingScreens() > 0) shownAt = Now() - requested;
        ASSERT_LE(LoadingScreens(), 1);
        // Bounds the loop, so a load that never completes fails the test instead of running on.
        ASSERT_LT(Now() - requested, 10.0);
    }
    // The screen is due at 3.2 s, 1.2 s of fade plus 2 s of waiting, which is before the 4 s read
    // ends.
    EXPECT_GT(shownAt, 1.2 + 2.0);
    EXPECT_LT(shownAt, 1.2 + 2.0 + 0.15 + 1e-6);  // within the frames the waits round up to
    EXPECT_EQ(ActivePath(), kStageB);
}

TEST_F(SceneLoader, AFastLoadAndAStageWithAnIntroShowNoLoadingScreen) {
    // The same slow read as in the test above, so the profile's intro is what keeps the loading
    // screen away.
    engine::SceneManager::SetSimulatedReadTime(4.0);
    auto profile = std::make_shared<Tamsel::StageProfile>();
    profile->displayIntro = true;
    GameMode::LoadSceneSettings request = Request(kStageB);
    request.stageProfile = profile;
    engine::Ref<ProbeMode> outgoing(mode);
    mode->LoadStage(request);
    while (outgoing) {
        world.Step();
        ASSERT_EQ(LoadingScreens(), 0);
    }
    engine::SceneManager::SetSimulatedReadTime(0.0);
    // The first mode ended with its scene, so the second load goes through the mode that is
    // current now.
    GameMode::main->LoadStage(Request(kStage));
    world.StepSeconds(1.5);
    EXPECT_EQ(ActivePath(), kStage);
    EXPECT_EQ(LoadingScreens(), 0);
}

TEST_F(SceneLoader, EnteringAStageCountsTheFirstLevelStartEvenWhenBusy) {
    // Cleared before the reference is taken, so progress left from elsewhere cannot satisfy the
    // check.
    Tamsel::SaveState::Clear();
    auto& progress = Tamsel::SaveState::main()->progress;
    auto tutorial = std::make_shared<Tamsel::StageProfile>();
    tutorial->isTutorial = true;
    GameMode::LoadSceneSettings first = Request(kStageB);
    first.stageProfile = tutorial;
    mode->LoadStage(first);
    // No frame has been stepped yet: the progress is decided inside the LoadStage call itself.
    EXPECT_FALSE(progress.IsAchieved(Tamsel::ProgressKey::FIRST_LEVEL_START)) << "a tutorial does not count";

    // The loader is busy, but a stage request still counts.
    auto garden = std::make_shared<Tamsel::StageProfile>();
    GameMode::LoadSceneSettings second = Request(kStage);
    second.stageProfile = garden;
    mode->LoadStage(second);
    EXPECT_TRUE(progress.IsAchieved(Tamsel::ProgressKey::FIRST_LEVEL_START));
    world.StepSeconds(1.5);
    // The second request was counted but not loaded, so the first one's scene is active.
    EXPECT_EQ(ActivePath(), kStageB);
}

TEST_F(SceneLoader, TheLevelSelectComesFromTheRegistry) {
    registry->stageSelectScene = Tamsel::SceneReference(kStageB);
    engine::Ref<ProbeMode> outgoing(mode);
    GameMode::selection.spawnScenePath = "kept";
    mode->LoadStageSelect();
    while (outgoing) world.Step();
    EXPECT_EQ(ActivePath(), kStageB);
    EXPECT_EQ(ProbeMode::stageFinishTimes.size(), 1u) << "the level select is a new stage";
}

TEST_F(SceneLoader, AStageLoadsFromItsProfilesSceneReferences) {
    // Profiles name their scenes without the file ending.
    auto profile = std::make_shared<Tamsel::StageProfile>();
    profile->scenes = {Tamsel::SceneReference("scenes/SandboxStage"),
                       Tamsel::SceneReference("scenes/SandboxStageB")};
    profile->variations = std::vector<Tamsel::StageProfile::StageVariation>(2);
    (*profile->variations)[1].spawnSceneIndex = 1;
    GameMode::LoadSceneSettings request = Request("");
    // Variation 1 has spawn scene index 1, which picks the second entry of scenes, SandboxStageB.
    // Variation 0 is left at its defaults.
    request.path = profile->GetSpawnScenePath(1);
    request.stageProfile = profile;
    // Capturing starts before the request, so an error logged during the call is caught too.
    engine::LogCapture log;
    engine::Ref<ProbeMode> outgoing(mode);
    mode->LoadStage(request);
    EXPECT_TRUE(mode->isLoadingScene());
    world.StepSeconds(1.5);
    EXPECT_FALSE(outgoing);
    EXPECT_EQ(ActivePath(), kStageB);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex(),
              engine::SceneManager::GetBuildIndexByScenePath(kStageB));
    EXPECT_FALSE(log.Contains("build list", engine::LogLevel::Error));
}

}  // namespace

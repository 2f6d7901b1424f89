// GameMode: the one scene loader.

#include "data/AssetList.h"
#include "data/ProgressKey.h"
#include "data/SaveState.h"
#include "data/StageProfile.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/data/Template.h"
#include "foundation/CLog.h"
#include "game/GameMode.h"
#include "presentation/BackgroundMusic.h"
#include "presentation/OverlayControl.h"
#include "ui/LevelIntroMenu.h"
#include "ui/UIBehaviour.h"

namespace Tamsel {

namespace {
constexpr float kLoadFadeSeconds = 1.0f;
// Longer than the 1.0 s fade, so the fade-out has 0.2 s to spare before the old stage is finished
// and the new scene may start. Raise both together.
constexpr float kLoadHoldSeconds = 1.2f;
constexpr double kLoadingScreenDelay = 2.0;
constexpr float kLoadSettleSeconds = 1.0f;
}  // namespace

// ---------------------------------------------------------------------------------------------
// Loader

void GameMode::StartLoadSceneDelayed(const LoadSceneSettings& settings) {
    // A request made while a load is running is dropped, not queued.
    if (isLoadingSceneValue) return;
    // Set before the routine starts, because the routine clears it again on a rejected path.
    // Setting it afterwards could overwrite that and block later loads.
    isLoadingSceneValue = true;
    StartRoutine(LoadSceneRoutine(settings));
}

void GameMode::LoadStageSelect() {
    LoadSceneSettings settings;
    settings.path = AssetList::main ? AssetList::main->stageSelectScene.path : std::string();
    settings.enterNewStage = true;
    settings.resetSelection = true;
    LoadStage(settings);
}

// Tutorials and requests without a profile, such as the stage select, leave the progress record
// alone.
void GameMode::LoadStage(const LoadSceneSettings& settings) {
    StartLoadSceneDelayed(settings);
    // Counted even when the loader was busy with an earlier request.
    if (settings.stageProfile && !settings.stageProfile->isTutorial)
        if (SaveState* record = SaveState::main())
            if (!record->progress.IsAchieved(ProgressKey::FIRST_LEVEL_START))
                record->progress.Achieve(ProgressKey::FIRST_LEVEL_START);
}

void GameMode::DEBUG_LoadStageWithScenePath(const std::string& path, int variation) {
    // Static, so the value outlives this mode and is there for the one in the next scene.
    forceActiveVariationIndex = variation;
    LoadSceneSettings settings;
    settings.path = path;
    settings.enterNewStage = true;
    LoadStage(settings);
}

void GameMode::OnStageFinish(const LoadSceneSettings&) {
    if (BackgroundMusic* music = BackgroundMusic::main.get()) engine::Object::Destroy(&music->gameObject());
}

void GameMode::ShowIntroCard(const LoadSceneSettings& settings,
                             const std::shared_ptr<engine::AsyncOperation>& load) {
    // A missing card does not stop the load; the caller goes on to activate the scene.
    if (!AssetList::main || !AssetList::main->levelIntroTemplate) {
        CLog::LogWarning("The registry has no stage intro card; the stage starts without one");
        return;
    }
    LevelIntroMenu* card = engine::Instantiate<LevelIntroMenu>(AssetList::main->levelIntroTemplate);
    if (!card) return;
    card->SetStageProfile(settings.stageProfile);
    card->SetSpectraCount(settings.introSpectraCount);
    card->SetLoadStageAsync(load);
}

// Settings are taken by value because the routine outlives its caller: LoadStageSelect passes a
// local that is gone after the first wait, and a reference to it would dangle.
engine::Routine GameMode::LoadSceneRoutine(LoadSceneSettings settings) {
    const int buildIndex = engine::SceneManager::GetBuildIndexByScenePath(settings.path);
    if (buildIndex < 0) {
        CLog::LogError(fmt::format("Cannot load '{}': the scene is not in the build list", settings.path));
        isLoadingSceneValue = false;  // later requests still work
        co_return;
    }
    if (settings.enterNewStage && settings.stageProfile)
        engine::Log::Info("Entering {} (save slot {}, variation {})", settings.path,
                          selection.levelStateIndex, selection.activeVariation);
    co_await engine::WaitForEndOfFrame{};

    std::shared_ptr<engine::AsyncOperation> load = engine::SceneManager::LoadSceneAsync(buildIndex);
    // The scene loads in the background but is held back until the fade, the hold and
    // OnStageFinish are done.
    load->allowSceneActivation = false;
    if (OverlayControl* overlay = OverlayControl::main.get()) overlay->FadeOut(0.0f, kLoadFadeSeconds);
    if (UIBehaviour* ui = UIBehaviour::main.get()) ui->SetInputEnabled(false);
    // A load that does not enter a new stage leaves the music playing, here and at OnStageFinish
    // below.
    if (settings.enterNewStage)
        if (BackgroundMusic* music = BackgroundMusic::main.get()) music->Pause(kLoadFadeSeconds);
    // Real time, since a load requested from a paused game runs at time scale 0, where a scaled
    // wait would not end.
    co_await engine::WaitForSecondsRealtime{kLoadHoldSeconds};

    if (settings.enterNewStage) OnStageFinish(settings);

    // Called directly because SetGamePaused(false) returns early when the game is not paused, and
    // the time scale must be 1 in either case.
    ResumeGame();
    const bool showsIntro =
        settings.enterNewStage && settings.stageProfile && settings.stageProfile->displayIntro;
    if (showsIntro) ShowIntroCard(settings, load);
    // Both statics must be set before activation is allowed, so that objects of the old scene see
    // the teardown and the next mode finds the clock request.
    teardownValue = true;
    levelClockRestartDue = settings.enterNewStage;
    load->allowSceneActivation = true;

    if (showsIntro) {
        while (!load->isDone()) co_await engine::NextFrame{};
    } else {
        // The delay counts from activation, not from the start of the load: allowed at 10.0 s, the
        // loading screen appears on the first pass after 12.0 s, and only once.
        const double allowedAt = engine::Time::realtimeSinceStartupAsDouble();
        bool loadingScreenShown = false;
        while (!load->isDone()) {
            if (!loadingScreenShown &&
                engine::Time::realtimeSinceStartupAsDouble() - allowedAt > kLoadingScreenDelay) {
                loadingScreenShown = true;
                if (AssetList::main && AssetList::main->loadingScreenTemplate)
                    engine::Instantiate(*AssetList::main->loadingScreenTemplate);
            }
            co_await engine::WaitForEndOfFrame{};
        }
    }

    co_await engine::WaitForSecondsRealtime{kLoadSettleSeconds};
    teardownValue = false;
    engine::Time::SetTimeScale(1.0f);
    // UI and overlay are looked up again, since pointers taken before the waits may belong to the
    // old scene.
    if (UIBehaviour* ui = UIBehaviour::main.get()) ui->SetInputEnabled(true);
    if (OverlayControl* overlay = OverlayControl::main.get()) overlay->FadeIn(0.0f, kLoadFadeSeconds);
    isLoadingSceneValue = false;
}

}  // namespace Tamsel

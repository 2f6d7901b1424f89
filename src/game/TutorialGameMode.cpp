/*
 * Runs a tutorial stage from scene load to result screen. Awake claims the singleton, records
 * whether the first tutorial is still to be done and builds the palette; Start then puts up the
 * UI, places the camera and launches the player from the spawn point. When a spectra is reached,
 * the saved record is updated, gifts and analytics follow, the record is saved and a delayed
 * routine shows the result. The shared ability selection is announced at the start and consumed at
 * completion.
 */
#include "game/TutorialGameMode.h"

#include "data/Ability.h"
#include "data/AssetList.h"
#include "data/GameSettings.h"
#include "data/LevelState.h"
#include "data/PaletteAsset.h"
#include "data/ProgressKey.h"
#include "data/SaveState.h"
#include "data/StageProfile.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Template.h"
#include "engine/reflect/Registry.h"
#include "foundation/Utility.h"
#include "game/SpawnPointBehaviour.h"
#include "levelselect/LevelSelectGameMode.h"
#include "presentation/BackgroundMusic.h"
#include "presentation/CameraBehaviour.h"
#include "presentation/OverlayControl.h"
#include "presentation/Palette.h"
#include "services/GameAnalyticsInterface.h"
#include "services/SocialAnalytics.h"
#include "ui/LevelUIBehaviour.h"
#include "ui/UIBehaviour.h"

namespace Tamsel {

void TutorialGameMode::Awake() {
    PlayableGameMode::Awake();
    // The base Awake can leave this object dead, not set up or not the current mode; the
    // tutorial's own main then stays untouched.
    if (!alive() || !isSetUp() || PlayableGameMode::main.get() != this) return;
    main = Utility::EnsureInstance(main, this);
    if (main.get() != this) return;
    const SaveState* record = SaveState::main();
    // Read once here, so achieving the key later in this run does not make the stage pausable.
    // With no saved record the tutorial counts as the first.
    isFirstTutorialValue = !(record && record->progress.IsAchieved(ProgressKey::FIRST_TUTORIAL_COMPLETE));
    if (!palette && levelPalette) palette = Palette::CreatePalette(levelPalette);
}

bool TutorialGameMode::isGamePausable() const {
    return PlayableGameMode::isGamePausable() && !isFirstTutorialValue;
}

int TutorialGameMode::tutorialNumber() const {
    const StageProfile* profile = stageProfile().get();
    if (!profile || !AssetList::main) return 0;
    const auto& list = AssetList::main->tutorialStageProfiles;
    // A profile matches by pointer or by level ID, and the first match wins: a match at index 1
    // gives 2.
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] && (list[i].get() == profile || list[i]->levelID == profile->levelID))
            return static_cast<int>(i) + 1;
    return 0;
}

void TutorialGameMode::Start() {
    GameMode::Start();
    if (!isSetUp() || main.get() != this) return;

    if (!LevelUIBehaviour::main && AssetList::main && AssetList::main->levelUITemplate)
        engine::Instantiate(*AssetList::main->levelUITemplate);
    if (OverlayControl* overlay = OverlayControl::main.get()) overlay->FadeIn(0.5f, 1.0f);
    if (palette) Palette::Apply(palette);
    selection.PreFetchAbilities();
    selection.DispatchAbilityLevelStart();

    // The code below reads spawnPoint unchecked, so a stage without one gets a stand-by point
    // here.
    if (!spawnPoint) {
        engine::Log::Error("Tutorial '{}' has no spawn point; the player starts at (0, 10)",
                           gameObject().name());
        auto* point = engine::SceneObject::Create("DefaultSpawnPoint")->AddComponent<SpawnPointBehaviour>();
        point->SetPosition(engine::Vector2{0.0f, 10.0f});
        spawnPoint = engine::Ref<SpawnPointBehaviour>(point);
    }
    const engine::Vector2 at = spawnPoint->position();
    // Half the view height is passed: the fallback of 60 gives 30.
    if (CameraBehaviour* camera = CameraBehaviour::main.get())
        camera->SetCamera(at, (GameSettings::main ? GameSettings::main->cameraViewHeight : 60.0f) * 0.5f);
    PlayerSpawnSettings spawn;
    spawn.position = at;
    spawn.direction = static_cast<int>(spawnPoint->direction);
    spawn.delay = 1.5f;
    spawn.SetDoLaunch(true);
    SpawnPlayer(spawn);

    // A run that opens the tutorial directly (no title before it) starts analytics here.
    if (!analyticsStarted()) StartAnalytics();
    if (GameAnalyticsInterface* sink = GameAnalyticsInterface::main.get())
        sink->OnTutorialStart(tutorialNumber());
}

void TutorialGameMode::OnCollectSpectra(SpectraBehaviour* /*spectra*/) {
    SaveState* record = SaveState::main();
    if (!record) {
        engine::Log::Error("Tutorial: a spectra was reached without a saved record; nothing is counted");
        return;
    }
    record->progress.Achieve(ProgressKey::FIRST_TUTORIAL_COMPLETE);
    if (LevelState* slot = levelState()) slot->spectraCollected = true;
    // Raised before spectraLevelInfo is read, so the gift test below already includes this
    // spectra.
    record->inventory.spectra += 1;
    LevelSelectGameMode::SetStageEndCause(LevelSelectGameMode::StageEnd::CollectedSpectra);
    selection.ConsumeAbilities();

    const GameSettings* settings = GameSettings::main.get();
    const SpectraLevelInfo level = record->inventory.spectraLevelInfo();
    if (settings && level.level == 1 && level.currentSpectra == 0 && settings->tutorialGiftAbilities) {
        for (const std::shared_ptr<Ability>& gift : *settings->tutorialGiftAbilities) {
            if (!gift || !settings->GetAbilityByID(gift->id)) continue;
            // Adding exactly the requirement grants one use: with a requirement of 10, 10 more
            // fragments raise the complete uses by one.
            record->inventory.AddAbilityFragments(gift->id, gift->requirement);
            engine::Log::Info("Tutorial: starter gift {} ({} fragments)", gift->id.ToString(),
                              gift->requirement);
        }
    }

    GameAnalyticsInterface* sink = GameAnalyticsInterface::main.get();
    if (settings) {
        const int spectra = record->inventory.spectra;
        const int newLevel = settings->CalculateSpectraLevel(spectra).level;
        // Comparing with the count one lower finds a level change caused by this spectra. If level
        // 2 began at 5, the step from 4 to 5 would report 2 and the step from 5 to 6 nothing.
        if (newLevel != settings->CalculateSpectraLevel(spectra - 1).level) {
            if (sink) sink->OnLevelUp(newLevel);
            SocialAnalytics::OnPlayerLevel(newLevel);
        }
    }

    // Counted after this stage's slot was marked, so the total includes it.
    int count = 0;
    for (const std::optional<LevelState>& slot : record->levelStates)
        if (slot && slot->spectraCollected) ++count;
    engine::Log::Info("TUTORIAL COUNT: {}", count);
    if (sink) sink->OnTutorialComplete(tutorialNumber(), count);

    // Saved before the routine starts, so leaving during its wait does not lose the completion.
    SaveState::Save();
    StartRoutine(VictoryRoutine());
}

engine::Routine TutorialGameMode::VictoryRoutine() {
    co_await engine::WaitForSecondsRealtime{VictoryDelay};
    if (LevelUIBehaviour* ui = LevelUIBehaviour::main.get()) ui->OnTutorialVictory();
    SetGamePaused(true);
    if (BackgroundMusic* music = BackgroundMusic::main.get()) music->StartFade(0.0f, 1.0f);
}

// Only leaves the stage; progress is recorded in OnCollectSpectra, not here.
void TutorialGameMode::ForceNextStage() {
    LoadStageSelect();
}

ENGINE_REGISTER(TutorialGameMode, PlayableGameMode) {
    type.Field("spawnPoint", &TutorialGameMode::spawnPoint);
    type.Field("levelPalette", &TutorialGameMode::levelPalette);
}

}  // namespace Tamsel

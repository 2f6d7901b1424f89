/*
 * Runs one attempt at a timed stage, from scene load to the result screen. Awake settles the
 * variation, Start settles timer, abilities and spawn position, and Update runs the clock until
 * gameState leaves Playing, which lets the end happen only once. Seed ids wait in per-scene maps
 * until a checkpoint moves them to the final maps, from which WriteStageProgress fills the save
 * slot. Across a teleporter the static bridgeState carries the attempt: Store fills it before the
 * load, Awake reads it, and Restore in Start uses it up.
 */
#include "game/LevelGameMode.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "data/AssetList.h"
#include "data/GameSettings.h"
#include "data/GuideNimbitState.h"
#include "data/InfiniteModeState.h"
#include "data/LevelState.h"
#include "data/PaletteAsset.h"
#include "data/Preferences.h"
#include "data/ProgressKey.h"
#include "data/SaveState.h"
#include "data/StageProfile.h"
#include "data/StageResult.h"
#include "debug/DebugSettings.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/Template.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/TextBase.h"
#include "foundation/LateUpdateCall.h"
#include "foundation/Utility.h"
#include "foundation/native/PollenSystem.h"
#include "game/LevelGameModeVariation.h"
#include "game/SpawnPointBehaviour.h"
#include "levelselect/LevelSelectGameMode.h"
#include "player/PlayerBehaviour.h"
#include "presentation/BackgroundMusic.h"
#include "presentation/CameraBehaviour.h"
#include "presentation/OverlayControl.h"
#include "presentation/PoolAnimatorEffect.h"
#include "presentation/PoolAnimatorManager.h"
#include "services/EngineAnalytics.h"
#include "services/GameAnalyticsInterface.h"
#include "ui/HudComponent.h"
#include "ui/LevelIntroMenu.h"
#include "ui/LevelUIBehaviour.h"
#include "ui/ShowTipsText.h"
#include "ui/SpectraPositionAnim.h"
#include "ui/UIBehaviour.h"
#include "world/CheckPointBehaviour.h"
#include "world/GuideNimbitSpawner.h"
#include "world/ObjectSavePlayerAttach.h"
#include "world/SceneTeleporterBehaviour.h"
#include "world/SeedBehaviour.h"
#include "world/SeedExplosion.h"
#include "world/SpectraBehaviour.h"

namespace Tamsel {

namespace {

// Game over waits for the player to leave, but never longer than this (real time).
constexpr float kExitWaitLimit = 5.0f;
// Real-time seconds between reaching the goal and showing the victory result.
constexpr float kEndRoutineDelay = 3.0f;

// The 1-based numbers the analytics reports carry.
struct AnalyticsNumbers {
    int stage = 0;
    int variation = 0;
    int character = 0;
};
// Turns zero-based indices into report numbers: stage index 2, variation 0 and character 1 become
// 3, 1 and 2. Without a profile the index stays -1 and the stage is reported as 0; without
// preferences the character counts as the first.
AnalyticsNumbers NumbersOf(const LevelGameMode& mode) {
    AnalyticsNumbers n;
    int index = -1;
    if (const StageProfile* profile = mode.stageProfile().get())
        StageProfile::GetStageProfile(profile->levelID, &index);
    n.stage = index + 1;
    n.variation = mode.activeVariationIndex + 1;
    n.character = (Preferences::main() ? Preferences::main()->selectedCharacterId : 0) + 1;
    return n;
}
// The arrival teleporter keeps its circle off while the player leaves it.
constexpr float kArrivalColliderOff = 3.5f;

void Achieve(ProgressKey key) {
    if (SaveState* save = SaveState::main()) save->progress.Achieve(key);
}

}  // namespace

// Static because the mode object is replaced when a teleporter loads another scene, while this
// data has to reach its successor.
LevelGameMode::LevelBridgeState LevelGameMode::bridgeState;

// ---------------------------------------------------------------------------------------------
// Creation and scene start

void LevelGameMode::Awake() {
    PlayableGameMode::Awake();
    // The base class may have turned this object down as the current mode. Start, Update and
    // FixedUpdate test the same conditions before they act.
    if (!alive() || !isSetUp() || PlayableGameMode::main.get() != this) return;
    main = Utility::EnsureInstance(main, this);
    if (main.get() != this) return;

    // Without a stage profile, as when a scene is run directly, the debug index picks the
    // variation.
    activeVariationIndex = selection.stageProfile ? selection.activeVariation : DEBUG_activeVariationIndex;
    // A forced index is used for one start and then reset, so the next stage follows the selection
    // again.
    if (CheckVariationIndex(forceActiveVariationIndex)) {
        activeVariationIndex = forceActiveVariationIndex;
        forceActiveVariationIndex = -1;
    }
    // A scene entered through a teleporter plays on in the variation it left.
    if (bridgeState.isStored()) activeVariationIndex = bridgeState.activeVariationIndex();
    if (palettes.empty()) CreatePalettes(levelPalettes);
    // Needs the final variation index, so it comes after all three sources of that index.
    ApplyVariations();
    // Has to happen in Awake, because Restore in Start drops the stored flag that this call looks
    // at.
    LoadGuideNimbitStates();
    gameState = GameState::Playing;
    auto* late = gameObject().AddComponent<LateUpdateCall>();
    // The captured pointer is this mode, and the component sits on the mode's own scene object.
    late->call = [this] { ApplyPaletteLate(); };
}

void LevelGameMode::ApplyVariations() {
    // Everything is switched off before the active variation is switched on, so an object listed
    // in two variations ends up on.
    for (const auto& ref : variations)
        if (LevelGameModeVariation* v = ref.get()) v->ActivateObjects(false);
    if (LevelGameModeVariation* v = activeVariation()) {
        v->ActivateObjects(true);
        v->ApplySeedTreatments(true);
        v->ApplyOverridePalettes(*this);
        spectras = v->spectras;
        // Checkpoints are added to those the mode already holds, while the spectras and the spawn
        // point are replaced.
        checkPoints.insert(checkPoints.end(), v->checkPoints.begin(), v->checkPoints.end());
        defaultSpawnPoint = v->defaultSpawnPoint;
    } else {
        // Infinite play: no goal to reach and nothing to secure.
        for (SpectraBehaviour* s : engine::FindObjectsOfType<SpectraBehaviour>())
            s->gameObject().SetActive(false);
        for (CheckPointBehaviour* c : engine::FindObjectsOfType<CheckPointBehaviour>())
            c->gameObject().SetActive(false);
        spectras.clear();
        checkPoints.clear();
        levelPaletteMode = PaletteMode::ColorPerSeed;
    }
    // Infinite play has no active variation to supply a spawn point, so the first variation's is
    // borrowed.
    if (!defaultSpawnPoint && !variations.empty())
        if (LevelGameModeVariation* first = variations.front().get())
            defaultSpawnPoint = first->defaultSpawnPoint;
}

// Order matters throughout: the timer gets its full value before Restore may overwrite it,
// abilities are fetched before the bonus is judged, and the player is spawned only after every
// source of a position has been heard.
void LevelGameMode::Start() {
    GameMode::Start();
    if (!isSetUp() || main.get() != this) return;

    ui = LevelUIBehaviour::main;
    // A level UI is created only if the scene has neither its own nor another UI root.
    if (!ui && !UIBehaviour::main && AssetList::main && AssetList::main->levelUITemplate)
        if (engine::SceneObject* made = engine::Instantiate(*AssetList::main->levelUITemplate))
            ui = made->GetComponent<LevelUIBehaviour>();
    // While the intro menu is present the HUD is hidden and no fade-in is started here.
    if (LevelIntroMenu::hasInstance()) {
        if (UIBehaviour* ui = UIBehaviour::main.get()) ui->SetHudVisible(false);
    } else if (OverlayControl* overlay = OverlayControl::main.get()) {
        overlay->FadeIn(0.5f, 1.0f);
    }

    levelTimerValue = static_cast<float>(levelTimerMax.totalSeconds());
    levelTimerPaused = false;
    ResetIdleTime();
    // One counter per ability in the settings. Without settings the list is empty, and the range
    // check in OnCollectSpiceFragment then turns every fragment away.
    collectedSpiceFragments.assign(
        GameSettings::main && GameSettings::main->abilities ? GameSettings::main->abilities->size() : 0, 0);

    // From here on a spawn point is guaranteed, so the code below uses it without a test.
    if (!defaultSpawnPoint) {
        engine::SceneObject* o = engine::SceneObject::Create("DefaultSpawnPoint");
        o->transform().SetPosition({0.0f, 10.0f, 0.0f});
        auto* point = o->AddComponent<SpawnPointBehaviour>();
        point->direction = Direction::Left;
        defaultSpawnPoint = engine::Ref<SpawnPointBehaviour>(point);
    }
    // A saved checkpoint wins over the default spawn point; arriving through a teleporter wins
    // over both.
    CheckPointBehaviour* picked = nullptr;
    if (LevelState* slot = levelState())
        if (const auto& saved = slot->GetCheckpointStates(sceneIndexInLevel()))
            picked = MarkCollectedCheckPoints(*saved);
    // Comes after the timer was set to its maximum, because it replaces that value with the time
    // carried over.
    const bool restored = bridgeState.Restore(*this);
    if (restored)
        engine::Log::Info("Stage continues in {} with {:.1f} s left",
                          engine::SceneManager::GetActiveScene().path(), levelTimerValue);
    // The stage start is reported once per attempt; a scene entered through a teleporter continues
    // the same attempt.
    if (!restored) {
        // A run that opens a stage directly (no title before it) starts analytics here, with
        // the consent the preferences hold.
        if (!analyticsStarted()) StartAnalytics();
        const AnalyticsNumbers n = NumbersOf(*this);
        if (GameAnalyticsInterface* sink = GameAnalyticsInterface::main.get()) {
            sink->OnStageStart(n.stage, n.variation);
            sink->OnCharacterUse(n.character);
        }
        EngineAnalytics::OnStageBegin(n.stage, n.variation, n.character);
    }
    // Marks the checkpoints touched earlier in this attempt. The returned one is ignored, as it
    // does not decide the arrival position.
    if (restored)
        if (auto it = checkpointCollectedIndices.find(sceneIndexInLevel());
            it != checkpointCollectedIndices.end())
            MarkCollectedCheckPoints(it->second);
    engine::Vector2 target = picked ? picked->position() : defaultSpawnPoint->position();
    Direction direction = picked ? Direction::Left : defaultSpawnPoint->direction;
    // The player is launched from a default spawn point but simply placed at a checkpoint. An
    // arrival sets this back to true and adds the velocity it came with.
    bool launch = picked == nullptr;
    // Filled by Restore and null if the stored index does not fit this scene; the target then
    // remains the checkpoint or the default point.
    SceneTeleporterBehaviour* arrival = bridgeState.restoreSceneTeleporter();
    engine::Vector2 arrivalLaunch;
    if (restored) {
        direction = bridgeState.restorePlayerDirection();
        arrivalLaunch = {bridgeState.restorePlayerVelocity().x, bridgeState.restorePlayerVelocity().y};
        launch = true;
    }
    if (arrival) target = arrival->position();

    // Fetching may empty slots the inventory cannot pay for, so it has to precede both the
    // dispatch and the test for filled slots. Otherwise an unpaid ability could still earn the
    // time bonus.
    selection.PreFetchAbilities();
    selection.DispatchAbilityLevelStart();
    if (selection.isFilledAbilities()) {
        levelTimerMax.SetTotalSeconds(levelTimerMax.totalSeconds() + FilledAbilitiesBonus);
        levelTimerValue += FilledAbilitiesBonus;
        // Recorded so that Store can take the bonus out of the carried time; the next Start adds
        // it again.
        levelTimerExtendTotal += FilledAbilitiesBonus;
    }
    // Applied last, so it wins over the picks above. A position of (0, 0) means none is stored,
    // and OnGameVictory writes exactly that to clear it.
    if (gameOverContinue && levelState() &&
        (levelState()->gameOverPosition.x != 0.0f || levelState()->gameOverPosition.y != 0.0f))
        target = levelState()->gameOverPosition;

    // SetCamera is given half the view height, so the fallback of 60 becomes 30.
    if (CameraBehaviour* camera = CameraBehaviour::main.get())
        camera->SetCamera(target, (GameSettings::main ? GameSettings::main->cameraViewHeight : 60.0f) * 0.5f);

    PlayerSpawnSettings spawn;
    spawn.position = target;
    spawn.direction = static_cast<int>(direction);
    spawn.delay = 1.5f;
    spawn.SetDoLaunch(launch);
    spawn.launchForce = arrivalLaunch;
    if (arrival) {
        spawn.sceneTeleporter = arrival;
        arrival->StartDisableCollider(kArrivalColliderOff);
    }
    SpawnPlayer(spawn);

    // Has to follow Restore and the time bonus, since the marks are computed from the time left at
    // this moment.
    BuildSpectraIndicatorSchedule();
    StartPalettes();
}

// ---------------------------------------------------------------------------------------------
// Timer

void LevelGameMode::OnCollectSpiceFragment(const Ability* ability) {
    // An ability the settings do not know, or missing settings, gives a negative index and is
    // ignored below.
    const int index = GameSettings::main ? GameSettings::main->GetAbilityIndex(ability) : -1;
    if (index < 0 || index >= static_cast<int>(collectedSpiceFragments.size())) return;
    ++collectedSpiceFragments[static_cast<size_t>(index)];
}

int LevelGameMode::levelSpectraCount() const {
    return stageProfile() ? stageProfile()->spectraCount : 0;
}

// Clamped to the current maximum, so time beyond it can be gained only through
// ExtendTotalLevelTimer, which raises the maximum too.
void LevelGameMode::SetLevelTimer(float seconds) {
    levelTimerValue = std::clamp(seconds, 0.0f, static_cast<float>(levelTimerMax.totalSeconds()));
}

// Moves maximum and remaining time together: with 120 of 300 s left, 30 more give 150 of 330.
void LevelGameMode::ExtendTotalLevelTimer(int seconds) {
    levelTimerMax.SetTotalSeconds(levelTimerMax.totalSeconds() + seconds);
    levelTimerValue += static_cast<float>(seconds);
    levelTimerExtendTotal += seconds;
}

// An index outside the list gives null, and ApplyVariations takes that as infinite play.
LevelGameModeVariation* LevelGameMode::activeVariation() const {
    return CheckVariationIndex(activeVariationIndex)
               ? variations[static_cast<size_t>(activeVariationIndex)].get()
               : nullptr;
}

void LevelGameMode::Update() {
    PlayableGameMode::Update();
    if (!isSetUp() || main.get() != this) return;
    if (!gamePaused() && gameState == GameState::Playing) {
        const float dt = engine::Time::deltaTime();
        const PlayerBehaviour* player = PlayerBehaviour::main.get();
        // The clock stands still without a player, during a swing that stops it, while paused by a
        // flag, or with the limit switched off for debugging. Infinite play counts up in its own
        // timer instead of running down.
        if (player && !player->isOnSwingingTimerStop() && !levelTimerPaused &&
            DebugSettings::timeLimitEnabled) {
            if (isInfiniteMode())
                infiniteModeProgress.timer += dt;
            else
                levelTimerValue -= dt;
        }
        // Counts all unpaused playing time, including moments when the stage clock is held.
        levelPlayDuration += dt;
        isSpurt = levelTimerValue <= SpurtTime;
        // Once per scene: a time bonus that lifts the timer above the mark and a second fall
        // below it start neither another display nor another speed change.
        if (isSpurt && !spurtStarted) {
            spurtStarted = true;
            podSpeedRatioValue = GameSettings::main ? GameSettings::main->podSpeedRatioInSpurt : 1.0f;
            if (AssetList::main && AssetList::main->spurtDisplayTemplate)
                engine::Instantiate(*AssetList::main->spurtDisplayTemplate);
        }
        if (levelTimerValue <= 0.0f) {
            // Set to exactly zero before the end is handled, so nothing reads a negative time.
            levelTimerValue = 0.0f;
            OnGameOver();
        }
        // Also runs in the frame that ended the stage, which lets the mark at 0 s come due.
        UpdateSpectraIndicator();
    }
    // A touch restarts the idle countdown, which runs outside the playing check above. The pause
    // menu opens once it is below zero and nothing else blocks pausing.
    if (screenTouchActive()) ResetIdleTime();
    idlePauseTime -= engine::Time::deltaTime();
    // A delay of zero turns the idle pause off rather than pausing every untouched frame.
    const bool idlePauseOn = GameSettings::main && GameSettings::main->idlePauseDelay.totalSeconds() > 0;
    if (UIBehaviour* root = UIBehaviour::main.get(); root && idlePauseOn && idlePauseTime < 0.0f &&
                                                     isGamePausable() && !gamePaused() &&
                                                     !ShowTipsText::tipsOpen())
        if (HudComponent* hud = root->hud.get(); hud && !hud->pauseMenuOpen()) hud->OnGamePause();
}

void LevelGameMode::ResetIdleTime() {
    idlePauseTime =
        GameSettings::main ? static_cast<float>(GameSettings::main->idlePauseDelay.totalSeconds()) : 0.0f;
}

void LevelGameMode::FixedUpdate() {
    PlayableGameMode::FixedUpdate();
    if (!isSetUp() || main.get() != this) return;
    const int hits = pollen().hitCount;
    // Added on every fixed step, so hitCount is treated as the hits of one step and not as a
    // running total.
    pollenCollected += hits;
    if (hits > 0) Achieve(ProgressKey::FIRST_POLLEN_TOUCH);
    nearestSpectraInterval += engine::Time::fixedDeltaTime();
    if (nearestSpectraInterval >= 1.0f) {
        // Subtracting keeps the remainder: 1.01 s leaves 0.01 s, so the search holds its average
        // of once per second instead of drifting.
        nearestSpectraInterval -= 1.0f;
        UpdateNearestSpectra();
    }
}

void LevelGameMode::UpdateNearestSpectra() {
    // Cleared first, so without a player no old result remains.
    nearestSpectra = {};
    const PlayerBehaviour* player = PlayerBehaviour::main.get();
    if (!player) return;
    // With a single candidate there is nothing to compare, so the distance is not computed.
    if (spectras.size() == 1) {
        nearestSpectra = spectras.front();
        return;
    }
    float best = 0.0f;
    for (const auto& ref : spectras) {
        const SpectraBehaviour* s = ref.get();
        if (!s) continue;
        const engine::Vector2 d = s->position() - player->position();
        const float sq = d.x * d.x + d.y * d.y;
        // Squared distances order the same way as real ones and need no root. The empty reference
        // marks the first candidate, so the starting value of best is not used.
        if (!nearestSpectra || sq < best) {
            nearestSpectra = ref;
            best = sq;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Spectra indicator

void LevelGameMode::BuildSpectraIndicatorSchedule() {
    // Lists the times at which the indicator appears, from high to low: each full minute, then
    // each of the last ten seconds. Starting with 150 s gives 120, 60, 10, 9 and so on down to 0;
    // starting with 5 s gives 5 down to 0. The descending order is required because
    // UpdateSpectraIndicator looks at the front only.
    spectraPositionAnimSeconds.clear();
    const int seconds = static_cast<int>(levelTimerValue);
    for (int m = seconds / 60; m >= 1; --m) spectraPositionAnimSeconds.push_back(m * 60);
    for (int s = std::min(seconds, 10); s >= 0; --s) spectraPositionAnimSeconds.push_back(s);
}

void LevelGameMode::UpdateSpectraIndicator() {
    // Without a player nothing is removed, so a due mark waits for one.
    if (spectraPositionAnimSeconds.empty() || !PlayerBehaviour::main) return;
    // The next mark still lies ahead. At most one mark is handled per call, so a timer that jumps
    // past several works them off over successive frames.
    if (static_cast<float>(spectraPositionAnimSeconds.front()) < levelTimerValue) return;
    if (!spectras.empty() && spectras.front() && AssetList::main &&
        AssetList::main->spectraPositionAnimTemplate) {
        engine::Vector2 origin;
        const CameraBehaviour* camera = CameraBehaviour::main.get();
        if (camera) origin = camera->position();
        engine::SceneObject* o =
            engine::Instantiate(*AssetList::main->spectraPositionAnimTemplate,
                                engine::Vector3{origin.x, origin.y, 0.0f}, engine::Quaternion::identity());
        if (SpectraPositionAnim* indicator = o ? o->GetComponent<SpectraPositionAnim>() : nullptr) {
            // Points at the first spectra in the list, not at the nearest one.
            indicator->target = &spectras.front()->gameObject();
            if (camera) indicator->origin = &camera->gameObject();
            if (GameSettings::main) indicator->radius = GameSettings::main->spectraPositionAnimSpawnRadius;
        }
    }
    // Removed even if no indicator could be made; otherwise this mark would block all later ones.
    spectraPositionAnimSeconds.erase(spectraPositionAnimSeconds.begin());
}

// ---------------------------------------------------------------------------------------------
// Stage events

int LevelGameMode::seedCollectedInCurrentScene() const {
    // Adds the seeds waiting for a checkpoint and the ones already secured. OnCollectCheckPoint
    // moves ids from one map to the other, so a seed is not counted twice.
    int n = 0;
    if (auto it = seedCollectedIDs.find(sceneIndexInLevel()); it != seedCollectedIDs.end())
        n += static_cast<int>(it->second.size());
    if (auto it = seedFinalCollectedIDs.find(sceneIndexInLevel()); it != seedFinalCollectedIDs.end())
        n += static_cast<int>(it->second.size());
    return n;
}

int LevelGameMode::seedCollectedWithoutDebug() const {
    // Starts from the seeds that were open before this attempt, then adds both maps over all
    // scenes.
    int n = seedUnlockedFromStart();
    for (const auto& [scene, ids] : seedCollectedIDs) n += static_cast<int>(ids.size());
    for (const auto& [scene, ids] : seedFinalCollectedIDs) n += static_cast<int>(ids.size());
    return n;
}

void LevelGameMode::OnActivateSeed(SeedBehaviour* seed) {
    if (!seed) return;
    // Recorded before anything else, so the counts used below already include this seed.
    seedCollectedIDs[sceneIndexInLevel()].push_back(seed->id);
    if (levelPaletteMode == PaletteMode::ColorPerSeed) {
        const int c = seedCollectedInCurrentScene();
        // The list holds seed counts at which the palette changes. With 1, 5 and 12 in it, the
        // fifth seed is found at position 1 and blends to palettes[1]; a count between them
        // changes nothing.
        const auto it = std::find(seedPaletteIndices.begin(), seedPaletteIndices.end(), c);
        if (it != seedPaletteIndices.end()) {
            const size_t i = static_cast<size_t>(it - seedPaletteIndices.begin());
            if (i < palettes.size()) {
                StartBlendPalette(palettes[i], colorOverTimeLerpDuration);
                onSeedPaletteApplied.Invoke(static_cast<int>(i));
            }
        }
    }
    // The burst carries the count only in infinite play.
    PoolAnimatorEffect* burst = poolSeedExplosion() ? poolSeedExplosion()->Play(seed->position()) : nullptr;
    const SeedExplosion* explosion = burst ? burst->GetComponent<SeedExplosion>() : nullptr;
    engine::TextBase* text = explosion ? explosion->text.get() : nullptr;
    if (!isInfiniteMode()) {
        // The effect comes from a pool and may have shown a count in an earlier use, so the text
        // is switched explicitly both here and in infinite play.
        if (text) text->SetEnabled(false);
        return;
    }
    const int total = stageProfile() ? stageProfile()->totalSeedCount() : 0;
    if (text) {
        text->SetEnabled(true);
        text->SetText(fmt::format("{}/{}", seedCollected(), total));
    }
    // The flag fixes the time of the first completion; later seeds do not move it.
    if (seedCollected() >= total && !infiniteModeProgress.isSeedCompleted) {
        infiniteModeProgress.seedCompleteTime = infiniteModeProgress.timer;
        infiniteModeProgress.isSeedCompleted = true;
    }
}

void LevelGameMode::OnCollectSpectra(SpectraBehaviour* spectra) {
    if (!spectra) return;
    ++levelSpectraCollected;
    if (AssetList::main && AssetList::main->textStageClearTemplate) {
        const engine::Vector2 p = spectra->position();
        engine::Instantiate(*AssetList::main->textStageClearTemplate, engine::Vector3{p.x, p.y, 0.0f},
                            engine::Quaternion::identity());
    }
    OnGameVictory();
}

void LevelGameMode::OnGameVictory() {
    // Whichever end comes first wins: a goal touched after the time ran out changes nothing, and
    // the reverse holds as well.
    if (gameState != GameState::Playing) return;
    gameState = GameState::Victory;
    if (LevelState* slot = levelState()) slot->SetGameOverPosition({0.0f, 0.0f});
    // The gains are applied before the save is written and before the spectra level is compared
    // below. The shared result stays valid for the routine that shows it seconds later.
    stageResultValue = std::make_shared<const StageResult>(ApplyInventoryGains(VictoryCondition::SpectraGet));
    if (SaveState* save = SaveState::main()) ++save->lifetimeStagesCompleted;
    Achieve(ProgressKey::FIRST_LEVEL_FINISHED);
    SaveState::Save();
    StartRoutine(VictoryRoutine(stageResultValue));
    LevelSelectGameMode::SetStageEndCause(LevelSelectGameMode::StageEnd::CollectedSpectra);

    const AnalyticsNumbers n = NumbersOf(*this);
    int newLevel = 0;
    bool levelChanged = false;
    if (GameSettings::main && SaveState::main()) {
        const int spectra = SaveState::main()->inventory.spectra;
        newLevel = GameSettings::main->CalculateSpectraLevel(spectra).level;
        // Compares the level with the one for a single spectra less, which takes this victory to
        // have added exactly one. If a level begins at 10, owning 10 reports a change and owning
        // 11 does not.
        levelChanged = newLevel != GameSettings::main->CalculateSpectraLevel(spectra - 1).level;
    }
    if (GameAnalyticsInterface* sink = GameAnalyticsInterface::main.get()) {
        sink->OnStageComplete(n.stage, n.variation, pollenCollected);
        sink->OnStageReward(crystalCollected, seedCollected());
        if (levelChanged) sink->OnLevelUp(newLevel);
    }
    EngineAnalytics::OnStageComplete(n.stage, n.variation, n.character,
                                     {seedCollected(), crystalCollected, pollenCollected, levelPlayDuration});
    EngineAnalytics::SubmitSpice();
    if (levelChanged) EngineAnalytics::OnPlayerLevel(newLevel);
}

void LevelGameMode::OnGameOver() {
    if (gameState != GameState::Playing) return;
    gameState = GameState::GameOver;
    // Remembers where the player stood, which Start uses when gameOverContinue is set. Without a
    // player the slot keeps its earlier position.
    if (const PlayerBehaviour* player = PlayerBehaviour::main.get())
        if (LevelState* slot = levelState()) slot->SetGameOverPosition(player->position());
    // Also writes the progress the checkpoints secured into the slot.
    stageResultValue = std::make_shared<const StageResult>(ApplyInventoryGains(VictoryCondition::Timeout));
    DecrementLevelRemainingAttempts();
    Achieve(ProgressKey::FIRST_LEVEL_FINISHED);
    // Written only after the gains, the spent attempt and the achievement are in place, so that
    // one save holds them all.
    SaveState::Save();
    StartRoutine(GameOverRoutine(stageResultValue));
    LevelSelectGameMode::SetStageEndCause(LevelSelectGameMode::StageEnd::Timeout);

    const AnalyticsNumbers n = NumbersOf(*this);
    if (GameAnalyticsInterface* sink = GameAnalyticsInterface::main.get()) {
        sink->OnStageFail(n.stage, n.variation, pollenCollected);
        sink->OnStageReward(crystalCollected, seedCollected());
    }
    EngineAnalytics::OnStageTimeout(n.stage, n.variation, n.character,
                                    {collectedCheckPoint ? "Checkpoint" : "Timeout", seedCollected(),
                                     crystalCollected, pollenCollected, levelPlayDuration});
    EngineAnalytics::SubmitSpice();
}

// The result is passed by value, so the suspended routine holds its own share of it. The UI is
// looked up after the wait, because it may have changed by then.
engine::Routine LevelGameMode::VictoryRoutine(std::shared_ptr<const StageResult> result) {
    co_await engine::WaitForSecondsRealtime{kEndRoutineDelay};
    if (LevelUIBehaviour* ui = LevelUIBehaviour::main.get()) ui->OnGameVictory(*result);
    SetGamePaused(true);
    if (BackgroundMusic* music = BackgroundMusic::main.get()) music->StartFade(0.0f, 1.0f);
}

// Shows the result once the player object is gone, or at once if there was no player.
engine::Routine LevelGameMode::GameOverRoutine(std::shared_ptr<const StageResult> result) {
    if (PlayerBehaviour* player = PlayerBehaviour::main.get()) {
        // A reference is held instead of the raw pointer, since the object is expected to
        // disappear while this routine is suspended.
        engine::Ref<engine::SceneObject> object(&player->gameObject());
        player->Exit();
        const float until = engine::Time::realtimeSinceStartup() + kExitWaitLimit;
        while (object.get() && object->alive()) {
            if (engine::Time::realtimeSinceStartup() >= until) {
                engine::Log::Warning("Game over: the player did not leave within {} s; the result follows",
                                     kExitWaitLimit);
                break;
            }
            co_await engine::NextFrame{};
        }
    }
    if (LevelUIBehaviour* ui = LevelUIBehaviour::main.get()) ui->OnGameOver(*result);
    SetGamePaused(true);
    if (BackgroundMusic* music = BackgroundMusic::main.get()) music->StartFade(0.0f, 1.0f);
}

// Returns false and changes nothing without a slot or with no attempts left, so the count does not
// drop below zero.
bool LevelGameMode::DecrementLevelRemainingAttempts() {
    LevelState* slot = levelState();
    if (!slot || slot->remainingAttempts <= 0) return false;
    --slot->remainingAttempts;
    return true;
}

void LevelGameMode::OnExitGame() {
    // Infinite play only updates its record: no abilities are consumed and no attempt is spent,
    // unlike leaving a normal stage, which costs an attempt just as a timeout does.
    if (isInfiniteMode()) {
        ApplyInfiniteModeRecord();
        return;
    }
    selection.ConsumeAbilities();
    DecrementLevelRemainingAttempts();
    SaveState::Save();
    LevelSelectGameMode::SetStageEndCause(LevelSelectGameMode::StageEnd::Timeout);
}

void LevelGameMode::ApplyInfiniteModeRecord() {
    SaveState* save = SaveState::main();
    if (!save || !stageProfile()) return;
    // Bound by reference, so the changes below go straight into the save data.
    InfiniteModeState::Record& record = save->infiniteModeState.GetRecord(stageProfile()->levelID);
    bool changed = false;
    if (!record.isPlayed) {
        record.isPlayed = true;
        changed = true;
    }
    if (record.bestSeedCount < seedCollected()) {
        record.bestSeedCount = seedCollected();
        changed = true;
    }
    if (infiniteModeProgress.isSeedCompleted) {
        // A shorter time wins. The second test lets the first completion through, when there is no
        // earlier time to beat.
        if (infiniteModeProgress.seedCompleteTime < record.bestSeedCompleteTime ||
            !record.hasBestSeedCompleteTime()) {
            record.bestSeedCompleteTime = infiniteModeProgress.seedCompleteTime;
            // This save also covers the play mark and the seed count set above, so returning here
            // loses nothing.
            SaveState::Save();
            return;
        }
    }
    if (changed) SaveState::Save();
}

// ---------------------------------------------------------------------------------------------
// Checkpoints and the scene bridge

CheckPointBehaviour* LevelGameMode::MarkCollectedCheckPoints(const std::vector<IntHash>& ids) {
    // The outer loop follows the order of the ids, so the last id found in this scene is returned:
    // for A, B it is B. Start uses it as the spawn position. No match gives null.
    CheckPointBehaviour* last = nullptr;
    for (const IntHash& id : ids)
        for (const auto& ref : checkPoints) {
            CheckPointBehaviour* c = ref.get();
            if (!c || c->id != id) continue;
            if (!c->isPickedUp()) c->SetPickedUp();
            last = c;
        }
    return last;
}

void LevelGameMode::OnCollectCheckPoint(CheckPointBehaviour* checkpoint) {
    if (!checkpoint) return;
    Achieve(ProgressKey::FIRST_CHECKPOINT_TOUCH);
    // Appended in the order of touching, which MarkCollectedCheckPoints depends on to find the
    // latest one.
    checkpointCollectedIndices[sceneIndexInLevel()].push_back(checkpoint->id);
    // What was opened or touched so far is now secured.
    for (auto& [scene, ids] : seedCollectedIDs) {
        auto& into = seedFinalCollectedIDs[scene];
        into.insert(into.end(), ids.begin(), ids.end());
    }
    // Emptied after copying; otherwise the next checkpoint would copy the same ids again and the
    // seed counts would grow twice.
    seedCollectedIDs.clear();
    for (auto& [scene, ids] : playerAttachedIDs) {
        auto& into = playerFinalAttachedIDs[scene];
        into.insert(into.end(), ids.begin(), ids.end());
    }
    playerAttachedIDs.clear();
    if (AssetList::main && AssetList::main->textCheckPointTemplate) {
        const engine::Vector2 p = checkpoint->position();
        engine::Instantiate(*AssetList::main->textCheckPointTemplate, engine::Vector3{p.x, p.y, 0.0f},
                            engine::Quaternion::identity());
    }
    collectedCheckPoint = true;
    lastCheckpointSceneIndex = sceneIndexInLevel();
}

void LevelGameMode::OnSavePlayerAttachObject(ObjectSavePlayerAttach* marker) {
    PlayableGameMode::OnSavePlayerAttachObject(marker);
    if (!marker) return;
    auto& ids = playerAttachedIDs[sceneIndexInLevel()];
    // The same marker may report more than once, but its id is kept once per scene.
    if (std::find(ids.begin(), ids.end(), marker->id) != ids.end()) return;
    engine::Log::Info("OnSavePlayerAttachObject: {}", marker->id.ToString());
    ids.push_back(marker->id);
}

// Seeds and attached objects are taken from the final maps only, so whatever was gained after the
// last checkpoint is not written to the slot.
void LevelGameMode::WriteStageProgress() {
    LevelState* slot = levelState();
    if (!slot) return;
    for (const auto& [scene, ids] : checkpointCollectedIndices)
        for (const IntHash& id : ids) slot->CollectCheckPoint(id, scene);
    for (const auto& [scene, ids] : seedFinalCollectedIDs)
        for (const IntHash& id : ids) slot->AddSeed(id, scene);
    for (const auto& [scene, ids] : playerFinalAttachedIDs)
        for (const IntHash& id : ids) slot->AddPlayerAttachedObject(id, scene);
    // Without a checkpoint in this attempt, the slot keeps the scene index it had.
    if (collectedCheckPoint) slot->lastCheckpointSceneIndex = lastCheckpointSceneIndex;
    for (const auto& [scene, states] : guideNimbitStates) {
        // The slot gets copies by value, detached from the shared states that the running stage
        // can still change. Null entries are dropped.
        std::vector<std::optional<GuideNimbitState>> copies;
        for (const auto& state : states)
            if (state) copies.emplace_back(*state);
        slot->SetGuideNimbitStates(scene, std::move(copies));
    }
}

std::vector<std::shared_ptr<GuideNimbitState>>& LevelGameMode::currentGuideNimbitStates() {
    // Creates an empty list the first time a scene asks for one.
    return guideNimbitStates[sceneIndexInLevel()];
}

void LevelGameMode::AddCurrentGuideNimbitState(std::shared_ptr<GuideNimbitState> state) {
    if (!state) return;
    auto& list = currentGuideNimbitStates();
    // Compares pointers, so the same state object is listed once, while two separate objects with
    // equal content would both stay.
    if (std::find(list.begin(), list.end(), state) == list.end()) list.push_back(std::move(state));
}

void LevelGameMode::LoadGuideNimbitStates() {
    const std::vector<GuideNimbitSpawner*> spawners = engine::FindObjectsOfType<GuideNimbitSpawner>();
    // Gives a state to the first spawner with the matching id and stops there. A state whose
    // spawner is not in this scene is not handed out.
    auto give = [&](const std::shared_ptr<GuideNimbitState>& state, bool useStateCharacter) {
        for (GuideNimbitSpawner* spawner : spawners)
            if (spawner->id == state->spawnerId) {
                spawner->state = state;
                spawner->useStateCharacter = useStateCharacter;
                return;
            }
    };
    if (bridgeState.isStored()) {
        // The whole map is taken over, not just this scene's part, so the states of the other
        // scenes survive the next teleporter or save.
        guideNimbitStates = bridgeState.guideNimbitStates();
        for (const auto& state : currentGuideNimbitStates())
            if (state) give(state, true);
        return;
    }
    LevelState* slot = levelState();
    if (!slot) return;
    if (const auto& saved = slot->GetGuideNimbitStates(sceneIndexInLevel()))
        for (const auto& state : *saved)
            if (state) give(std::make_shared<GuideNimbitState>(*state), false);
}

void LevelGameMode::CullingCollectedSeedsAll(std::map<int32_t, SeedBehaviour*>& table) {
    // Has to run before Restore, which drops the stored flag and does not bring back the two seed
    // maps itself.
    if (!bridgeState.isStored()) return;
    // Seeds opened on an earlier visit of this scene in the same attempt stay open.
    seedCollectedIDs = bridgeState.seedCollectedIDs();
    seedFinalCollectedIDs = bridgeState.seedFinalCollectedIDs();
    // Both maps are applied, since a seed opened on an earlier visit counts as open whether or not
    // a checkpoint has secured it.
    for (const IdMap* map : {&seedCollectedIDs, &seedFinalCollectedIDs})
        if (auto it = map->find(sceneIndexInLevel()); it != map->end())
            CullingCollectedSeeds(table, it->second);
}

void LevelGameMode::OnEnterSceneTeleporter(SceneTeleporterBehaviour* teleporter) {
    if (!teleporter) return;
    // Taken before the load is requested, while this mode and the teleporter still exist.
    bridgeState.Store(*this, teleporter);
    LoadSceneSettings settings;
    settings.path = teleporter->target.scenePath;
    settings.stageProfile =
        teleporter->target.stageProfile ? teleporter->target.stageProfile : stageProfile();
    settings.enterNewStage = false;
    settings.resetSelection = true;
    if (settings.path.empty() || engine::SceneManager::GetBuildIndexByScenePath(settings.path) < 0) {
        // A teleporter without a usable target lets the player go instead of holding it forever.
        engine::Log::Error("Scene teleporter '{}': target scene '{}' is not in the build list",
                           teleporter->fullName(), settings.path);
        // Drops the data just stored; otherwise the next stage start would restore an attempt that
        // never changed scenes.
        bridgeState.Clear();
        levelTimerPaused = false;
        if (PlayerBehaviour* player = PlayerBehaviour::main.get())
            player->ApplyStasis(teleporter, Blocking, 1.0f, {}, {});
        return;
    }
    StartLoadSceneDelayed(settings);
}

bool LevelGameMode::LevelBridgeState::Store(LevelGameMode& mode, SceneTeleporterBehaviour* teleporter) {
    // Clearing first means that a failed Store leaves nothing for the next scene to pick up.
    Clear();
    const auto it = std::find_if(mode.sceneTeleporters.begin(), mode.sceneTeleporters.end(),
                                 [&](const auto& ref) { return ref.get() == teleporter; });
    if (!teleporter || it == mode.sceneTeleporters.end()) return false;
    // Only the position in the list is kept, as the object itself belongs to the scene being left.
    // Restore uses the same index in the new scene, so the teleporter lists of connected scenes
    // have to match in order.
    teleporterIndex = static_cast<int>(it - mode.sceneTeleporters.begin());
    // Extensions are taken out because the next Start grants the filled-slot bonus again. With 200
    // s left and a bonus of 10, 190 is stored and Start brings it back to 200.
    timer = mode.levelTimer() - static_cast<float>(mode.levelTimerExtendTotal);
    pollenCollected = mode.pollenCollected;
    crystalCollected = mode.crystalCollected;
    playerVelocity = teleporter->playerHitVelocity;
    playerDirection = PlayerBehaviour::main ? PlayerBehaviour::main->direction() : Direction::Left;
    variationIndex = mode.activeVariationIndex;
    isSpurt = mode.isSpurt;
    spurtStarted = mode.spurtStarted;
    collectedCheckPoint = mode.collectedCheckPoint;
    lastCheckpointSceneIndex = mode.lastCheckpointSceneIndex;
    seeds = mode.seedCollectedIDs;
    finalSeeds = mode.seedFinalCollectedIDs;
    guides = mode.guideNimbitStates;
    checkpointCollectedIndices = mode.checkpointCollectedIndices;
    infiniteModeProgress = mode.infiniteModeProgress;
    stored = true;
    return true;
}

// Works once per Store. Seeds and guide states are not copied here, because
// CullingCollectedSeedsAll and LoadGuideNimbitStates fetch them while the flag is still set.
bool LevelGameMode::LevelBridgeState::Restore(LevelGameMode& mode) {
    if (!stored) return false;
    // An index beyond this scene's list leaves the teleporter empty, as Clear had set it.
    if (teleporterIndex >= 0 && teleporterIndex < static_cast<int>(mode.sceneTeleporters.size()))
        restoreTeleporter = mode.sceneTeleporters[static_cast<size_t>(teleporterIndex)];
    restoreVelocity = {playerVelocity.x, playerVelocity.y, 0.0f};
    restoreDirection = playerDirection;
    mode.levelTimerValue = timer;
    mode.pollenCollected = pollenCollected;
    mode.crystalCollected = crystalCollected;
    mode.isSpurt = isSpurt;
    mode.spurtStarted = spurtStarted;
    mode.checkpointCollectedIndices = checkpointCollectedIndices;
    mode.collectedCheckPoint = collectedCheckPoint;
    mode.lastCheckpointSceneIndex = lastCheckpointSceneIndex;
    mode.infiniteModeProgress = infiniteModeProgress;
    // Only the flag is dropped; Start still reads the teleporter, velocity and direction after
    // this call.
    stored = false;
    return true;
}

// The stored counters and maps keep their old content, which has no effect because readers check
// the flag first.
void LevelGameMode::LevelBridgeState::Clear() {
    restoreTeleporter = {};
    restoreVelocity = {};
    restoreDirection = Direction::Left;
    stored = false;
}

// The numbers are written out by hand and have to agree with the enum's own values.
ENGINE_REGISTER_ENUM(LevelGameMode::PaletteMode, {{"Manual", 0}, {"ColorOverTime", 1}, {"ColorPerSeed", 2}});
// The strings are the names reflection knows these members by. They are independent of the C++
// names, so renaming a member does not change them.
ENGINE_REGISTER(LevelGameMode, PlayableGameMode) {
    type.StaticField("main", &LevelGameMode::main);
    type.Field("levelTimerMax", &LevelGameMode::levelTimerMax);
    type.Field("defaultSpawnPoint", &LevelGameMode::defaultSpawnPoint);
    type.Field("spectras", &LevelGameMode::spectras);
    type.Field("variations", &LevelGameMode::variations);
    type.Field("sceneTeleporters", &LevelGameMode::sceneTeleporters);
    type.Field("checkPoints", &LevelGameMode::checkPoints);
    type.Field("reverseCamera", &LevelGameMode::reverseCamera);
    type.Field("DEBUG_activeVariationIndex", &LevelGameMode::DEBUG_activeVariationIndex);
    type.Field("DEBUG_seedCollected", &LevelGameMode::DEBUG_seedCollected);
    type.Field("gameOverContinue", &LevelGameMode::gameOverContinue);
    type.Field("levelPaletteMode", &LevelGameMode::levelPaletteMode);
    type.Field("levelPalettes", &LevelGameMode::levelPalettes);
    type.Field("forceInitialPaletteReleaseProgress", &LevelGameMode::forceInitialPaletteReleaseProgress);
    type.Field("colorOverTimeLerpDuration", &LevelGameMode::colorOverTimeLerpDuration);
    type.Method("ExtendTotalLevelTimer", &LevelGameMode::ExtendTotalLevelTimer);
}

}  // namespace Tamsel

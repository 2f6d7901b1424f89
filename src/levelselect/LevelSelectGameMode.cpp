/*
 * Runs the level select from scene start to teardown. Start hands over to StartFirstActive, which
 * lets UpdateLevelState keep, thin or redraw the saved garden set, builds the strip and starts the
 * return sequence or, where one is due, a reveal. From then on Update moves the strip and, once it
 * is nearer another garden, has the music follow. The static anim carries the entered slot and the
 * stage's outcome across scene changes, so OnEnterStage must run before the stage modes write to
 * it. While animCount is above zero, the step methods ignore input and Update leaves the music
 * alone.
 */
#include "levelselect/LevelSelectGameMode.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "data/AssetList.h"
#include "data/GameSettings.h"
#include "data/MusicTrack.h"
#include "data/Preferences.h"
#include "data/SaveState.h"
#include "data/StageProfile.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/data/Template.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "foundation/CLog.h"
#include "foundation/Utility.h"
#include "levelselect/LevelSelectStrip.h"
#include "levelselect/LevelSelectUIBehaviour.h"
#include "levelselect/StageGate.h"
#include "presentation/BackgroundMusic.h"
#include "presentation/CameraBehaviour.h"
#include "presentation/OverlayControl.h"

namespace Tamsel {

namespace {

// Gardens already named in the log as not enterable.
std::set<int32_t>& WarnedGardens() {
    // A function-local static, so the gardens already logged are remembered across scenes until
    // ResetStatics clears them.
    static std::set<int32_t> warned;
    return warned;
}

LevelState NewSlot(const StageProfile& profile, int slot) {
    LevelState s(profile.levelID);
    s.menuSlotIndex = slot;
    s.remainingAttempts = GameSettings::main ? GameSettings::main->stageAttemptCount : 0;
    return s;
}

int VariationCount(const StageProfile& profile) {
    return profile.variations ? static_cast<int>(profile.variations->size()) : 0;
}

}  // namespace

LevelSelectGameMode::LevelSelectAnim LevelSelectGameMode::anim;

// Constructor and destructor are defined here because the header only forward-declares StageArray,
// and destroying a unique_ptr to it needs the complete type.
LevelSelectGameMode::LevelSelectGameMode() = default;
LevelSelectGameMode::~LevelSelectGameMode() = default;

// ---------------------------------------------------------------------------------------------
// Statics

void LevelSelectGameMode::ResetStatics() {
    anim = LevelSelectAnim();
    firstStart = true;
    WarnedGardens().clear();
}

void LevelSelectGameMode::OnEnterStage(const std::shared_ptr<StageProfile>&, int index, int variation) {
    // Starting from a fresh record drops the end cause and level-up rewards of the previous stage,
    // so a stage that reports nothing comes back as Undefined.
    anim = LevelSelectAnim();
    anim.enabled = true;
    anim.stageIndex = index;
    anim.stageVariation = variation;
}

void LevelSelectGameMode::OnEnterStageGate(const StageGate& gate) {
    OnEnterStage(gate.stageProfile, gate.slotIndex, gate.stageVariation);
}

// The index is clamped to the list, so 7 in a list of three appends at 3. Slots from there on are
// renumbered, since menuSlotIndex must match the position in the list.
void LevelSelectGameMode::InsertLevelState(const std::shared_ptr<StageProfile>& profile, int index) {
    SaveState* record = SaveState::main();
    if (!record || !profile) return;
    auto& list = record->levelStates;
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, NewSlot(*profile, index));
    for (size_t i = static_cast<size_t>(index); i < list.size(); ++i)
        if (list[i]) list[i]->menuSlotIndex = static_cast<int32_t>(i);
    record->menuLevelCount = static_cast<int32_t>(list.size());
}

void LevelSelectGameMode::RemoveLevelState(int index) {
    SaveState* record = SaveState::main();
    if (!record) return;
    auto& list = record->levelStates;
    if (index < 0 || index >= static_cast<int>(list.size())) return;
    list.erase(list.begin() + index);
    // Only the slots behind the removed one have moved; removing 1 from a set of four renumbers 1
    // and 2.
    for (size_t i = static_cast<size_t>(index); i < list.size(); ++i)
        if (list[i]) list[i]->menuSlotIndex = static_cast<int32_t>(i);
    record->menuLevelCount = static_cast<int32_t>(list.size());
}

void LevelSelectGameMode::InsertRewardGardenLevelState(const std::shared_ptr<StageProfile>& profile) {
    InsertLevelState(profile, 0);
    // The new garden takes slot 0 and pushes the others along, so positions noted earlier move up
    // first: from an empty list, two rewards in a row leave {1, 0}.
    for (int& slot : focusRewardGardens) ++slot;
    focusRewardGardens.push_back(0);
}

// ---------------------------------------------------------------------------------------------
// The garden set

bool LevelSelectGameMode::IsEnterable(const StageProfile* profile) {
    if (!profile) return false;
    const std::string path = profile->GetSpawnScenePath(0);
    if (!path.empty() && engine::SceneManager::GetBuildIndexByScenePath(path) >= 0) return true;
    if (WarnedGardens().insert(profile->levelID.value).second)
        CLog::LogWarning(
            fmt::format("Garden {} is left out of the level select: its start scene \"{}\" "
                        "is not in the build list",
                        profile->levelID.ToString(), path));
    return false;
}

// Picks a variation that no slot in the list uses for this garden. With three variations and slots
// holding 0 and 2, only 1 is left; once all are taken, repeats are allowed. Gardens with fewer
// than two variations always get 0.
int LevelSelectGameMode::SelectUniqueVariation(const StageProfile& profile,
                                               const std::vector<std::optional<LevelState>>& list) {
    const int n = VariationCount(profile);
    if (n < 2) return 0;
    std::vector<int> left;
    for (int i = 0; i < n; ++i) left.push_back(i);
    for (const auto& s : list) {
        if (!s || s->levelID != profile.levelID) continue;
        left.erase(std::remove(left.begin(), left.end(), s->variation), left.end());
    }
    if (left.empty()) return engine::Random::Range(0, n);
    return Utility::RandomArray(left);
}

// Decides whether the saved set is kept, thinned or replaced, and writes the result back to the
// record. One uncollected garden without attempts is enough to replace the whole set. An empty set
// counts as completed, because the loop finds nothing to contradict it, so a record without
// gardens gets a set here too.
LevelSelectGameMode::StateChangeType LevelSelectGameMode::UpdateLevelState() {
    SaveState* record = SaveState::main();
    const GameSettings* settings = GameSettings::main.get();
    if (!record || !settings) return StateChangeType::None;

    std::vector<std::optional<LevelState>> list = record->levelStates;
    allStageCompleted = true;
    generateShuffleRewards.reset();
    clearedGardenStates.clear();
    bool depleted = false;
    for (const auto& s : list) {
        if (!s) continue;
        if (s->spectraCollected) {
            clearedGardenStates.push_back(*s);
        } else {
            allStageCompleted = false;
            if (s->remainingAttempts < 1) depleted = true;
        }
    }

    StateChangeType result = StateChangeType::None;
    bool changed = false;
    if (allStageCompleted || depleted) {
        list.clear();
        // The first replacement deals the tutorial gardens, later ones draw from the available
        // list. Dealing the tutorial leaves the result at None; only a drawn set reports
        // NewStages.
        bool drawSet = record->hasGeneratedTutorial;
        if (!drawSet) {
            if (AssetList::main)
                for (const auto& profile : AssetList::main->tutorialStageProfiles) {
                    if (!IsEnterable(profile.get())) continue;
                    LevelState s = NewSlot(*profile, static_cast<int>(list.size()));
                    const int n = VariationCount(*profile);
                    s.variation = n > 0 ? engine::Random::Range(0, n) : 0;
                    list.emplace_back(s);
                }
            record->hasGeneratedTutorial = true;
            if (list.empty()) {
                // Nothing of the tutorial can be entered: count it as done, so the strip does
                // not start empty, and draw the first set now (without shuffle rewards).
                record->hasCompletedTutorial = true;
                drawSet = true;
            }
        } else {
            // The flag is read before it is set: the first set after the tutorial brings no
            // shuffle rewards, the following ones ask the settings for them.
            if (record->hasCompletedTutorial) generateShuffleRewards = settings->GetShuffleRewards();
            record->hasCompletedTutorial = true;
        }
        if (drawSet) {
            std::vector<std::shared_ptr<StageProfile>> candidates;
            for (const auto& profile : record->GetAvailableStageList())
                if (profile && profile->requiredContent <= settings->contentVersion &&
                    IsEnterable(profile.get()))
                    candidates.push_back(profile);
            // Drawn gardens stay among the candidates, so one garden can fill several slots and a
            // single candidate can fill the set. The candidate test ends the loop when nothing can
            // be entered.
            while (static_cast<int>(list.size()) < settings->levelSelectStageCount && !candidates.empty()) {
                const auto profile = Utility::RandomArray(candidates);
                LevelState s = NewSlot(*profile, static_cast<int>(list.size()));
                // Must come before the slot is added, as it compares against the slots already in
                // the list.
                s.variation = SelectUniqueVariation(*profile, list);
                list.emplace_back(s);
            }
            result = StateChangeType::NewStages;
        }
        record->menuLevelCount = static_cast<int32_t>(list.size());
        record->levelStates = std::move(list);
        changed = true;
    } else {
        const size_t before = list.size();
        // Every uncollected garden has attempts left in this branch, so what goes are collected
        // gardens with none left, and empty entries.
        list.erase(std::remove_if(
                       list.begin(), list.end(),
                       [](const std::optional<LevelState>& s) { return !s || s->remainingAttempts == 0; }),
                   list.end());
        if (list.size() != before) {
            record->levelStates = std::move(list);
            result = StateChangeType::RemoveDepleted;
            changed = true;
        }
    }

    // The shipped tuning names no app-update garden; then there is nothing to mark.
    const StageProfile* updateGarden = settings->appUpdateRewardGarden.get();
    // Comes after the branches above because they may have just set hasCompletedTutorial.
    if (record->hasCompletedTutorial && updateGarden && !record->IsRewardedAppUpdateGarden(updateGarden)) {
        record->SetRewardAppUpdateGarden(updateGarden);
        changed = true;
    }
    if (changed) SaveState::Save();
    return result;
}

// ---------------------------------------------------------------------------------------------
// Input state

const std::vector<std::unique_ptr<LevelSelectGameMode::Stage>>& LevelSelectGameMode::stages() const {
    // The method returns a reference, so without a strip it needs an empty list that outlives the
    // call.
    static const std::vector<std::unique_ptr<Stage>> none;
    return current ? current->stages : none;
}

int LevelSelectGameMode::slotCount() const {
    return current ? static_cast<int>(current->stages.size()) : 0;
}

void LevelSelectGameMode::SetSelection(float value) {
    // The upper bound is the slot count itself, one past the last garden: with three gardens, 3 is
    // the light-catcher slot.
    backgroundTarget = current ? std::clamp(value, 0.0f, static_cast<float>(slotCount())) : 0.0f;
}

bool LevelSelectGameMode::inputEnabled() const {
    if (animCount != 0) return false;
    const LevelSelectUIBehaviour* u = ui.get();
    return !(u && u->awaitingStageGateAnim());
}

void LevelSelectGameMode::ForceFreezeInput(float duration) {
    if (forceFreezeInputRoutine.running()) StopRoutine(forceFreezeInputRoutine);
    forceFreezeInputRoutine = StartRoutine(ForceFreezeInputRoutine(duration));
}

engine::Routine LevelSelectGameMode::ForceFreezeInputRoutine(float duration) {
    if (duration > 0.0f) co_await engine::WaitForSeconds{duration};
    forceFreezeInputRoutine = engine::RoutineHandle();
}

void LevelSelectGameMode::OnStageNext() {
    if (!inputEnabled()) return;
    // Steps from the target, not from the current position, so two quick calls from slot 1 aim at
    // 3 if the strip is that long, wherever it has got to.
    backgroundTarget = std::clamp(backgroundTarget + 1.0f, 0.0f, static_cast<float>(slotCount()));
}

void LevelSelectGameMode::OnStagePrevious() {
    if (!inputEnabled()) return;
    backgroundTarget = std::clamp(backgroundTarget - 1.0f, 0.0f, static_cast<float>(slotCount()));
}

// ---------------------------------------------------------------------------------------------
// Music

void LevelSelectGameMode::OnChangeActiveStage(int slot) {
    const Stage* stage = current ? current->stage(slot) : nullptr;
    std::shared_ptr<MusicTrack> track;
    // Gardens without attempts are silent, and so is a slot with no garden; an empty track makes
    // MusicRoutine stop the music.
    if (stage && stage->stageProfile && stage->levelState && stage->levelState->remainingAttempts != 0)
        track = stage->stageProfile->musicTrack;
    FadeIntoTrack(track);
}

void LevelSelectGameMode::FadeIntoTrack(const std::shared_ptr<MusicTrack>& track) {
    if (track == currentTrack) return;
    currentTrack = track;
    // A routine already fading picks up the new currentTrack itself. If B and then C are asked for
    // within the half second, only C is set.
    if (!musicRoutine.running()) musicRoutine = StartRoutine(MusicRoutine());
}

engine::Routine LevelSelectGameMode::MusicRoutine() {
    BackgroundMusic* music = BackgroundMusic::main.get();
    if (music && music->isPlaying()) {
        music->StartFade(0.0f, 0.5f);
        co_await engine::WaitForSecondsRealtime{0.5};
    }
    // Looked up again, since the music object may have gone during the wait.
    music = BackgroundMusic::main.get();
    if (music) {
        // Whatever was asked for during the fade: the changes merge into this one switch.
        const std::shared_ptr<MusicTrack> track = currentTrack;
        if (!track) music->Stop();
        music->SetTrack(track);
        if (MusicTrack::IsUsable(track) && Preferences::main() && Preferences::main()->bgmEnabled() &&
            !music->isPlaying())
            music->Play();
    }
    musicRoutine = engine::RoutineHandle();
}

void LevelSelectGameMode::UpdateCurrentTrack() {
    // nearbyint rounds halves to even in the default mode, so 2.5 gives 2 and 3.5 gives 4.
    currentStageIndex = std::max(0, static_cast<int>(std::nearbyint(backgroundCurrent)));
    OnChangeActiveStage(currentStageIndex);
}

// ---------------------------------------------------------------------------------------------
// Hooks

void LevelSelectGameMode::Awake() {
    GameMode::Awake();
    if (!alive()) return;
    // This is the class's own main, which hides GameMode::main.
    main = Utility::EnsureInstance(main, this);
}

void LevelSelectGameMode::Start() {
    if (LevelSelectUIBehaviour::main) {
        ui = LevelSelectUIBehaviour::main;
    } else if (AssetList::main && AssetList::main->levelSelectUITemplate) {
        if (engine::SceneObject* o = engine::Instantiate(*AssetList::main->levelSelectUITemplate))
            ui = o->GetComponent<LevelSelectUIBehaviour>();
    }
    if (!ui) CLog::LogWarning("The level select has no level-select UI");
    GameMode::Start();
    if (!isSetUp()) return;
    // StartFirstActive dereferences GameSettings::main, so it runs only after the setup test.
    StartFirstActive();
}

void LevelSelectGameMode::StartFirstActive() {
    SaveState* record = SaveState::main();
    const GameSettings& settings = *GameSettings::main;
    if (record && !record->progress.IsAchieved(ProgressKey::TIPS_COMPLETE_X_STAGES) &&
        record->lifetimeStagesCompleted >= settings.completeXStagesCount)
        record->progress.Achieve(ProgressKey::TIPS_COMPLETE_X_STAGES);

    if (CameraBehaviour* camera = CameraBehaviour::main.get()) camera->SetRenderBackground(false);
    // The authored materials are shared assets; the textures of this scene go into copies.
    for (auto& m : renderMaterials)
        if (m) m = std::make_shared<engine::Material>(*m);
    // Has to follow the copying, or the quad would draw with the shared asset.
    if (!renderTargets.empty() && renderTargets[0] && !renderMaterials.empty() && renderMaterials[0])
        renderTargets[0]->SetMaterial(renderMaterials[0]);
    SetupBGRenderCameras();
    // Read before UpdateLevelState, so the start that completes the tutorial still gets false.
    lightCatcherEnabledValue = record && record->hasCompletedTutorial;

    OverlayControl* overlay = OverlayControl::main.get();
    const bool returning = anim.enabled && record;
    if (returning) {
        // Taken before UpdateLevelState can replace the saved set, so the return can begin from
        // the gardens as they were left; it is taken again only when the result is None.
        StageArray::Input input(*record);
        const StateChangeType result = UpdateLevelState();
        if (result == StateChangeType::None) input = StageArray::Input(*record);
        current = std::make_unique<StageArray>("Stages", input);
        if (ui) ui->UpdateStageDescriptions();
        // Position and target are both set, so the strip stands on the slot that was entered with
        // no glide; an index of -1 becomes 0.
        backgroundCurrent = backgroundTarget = static_cast<float>(std::max(anim.stageIndex, 0));
        StartRoutine(LevelSelectAnimationRoutine(result));
        if (overlay) overlay->FadeIn(0.5f, 1.0f);
    } else {
        const StateChangeType result = UpdateLevelState();
        RebuildStageArray();
        if (result == StateChangeType::NewStages) {
            StartRoutine(ShowNewStagesAnim());
        } else {
            if (overlay) overlay->FadeIn(0.5f, 1.0f);
            if (record && record->lightCatcherState.isUnlocked()) {
                record->lightCatcherState.resetTimeBinary = 0;
                // Only the target moves, so the strip glides from its place to the light-catcher
                // slot.
                backgroundTarget = static_cast<float>(slotCount());
            } else if (firstStart) {
                StartRoutine(ShowNewStagesAnim());
            }
        }
    }
    CLog::Log(fmt::format("Level select: {} gardens{}", slotCount(),
                          returning ? ", the return from slot " + std::to_string(anim.stageIndex) : ""));
    UpdateCurrentTrack();
    UpdateStageArray();
    firstStart = false;
}

void LevelSelectGameMode::RebuildStageArray() {
    current.reset();
    if (SaveState* record = SaveState::main())
        current = std::make_unique<StageArray>("Stages", StageArray::Input(*record));
    if (ui) ui->UpdateStageDescriptions();
}

void LevelSelectGameMode::Update() {
    conservationModeAlwaysEnabled = animCount == 0;
    GameMode::Update();
    if (!isSetUp()) return;
    if (engine::Screen::width() != screenSize[0] || engine::Screen::height() != screenSize[1])
        SetupBGRenderCameras();
    UpdateStageArray();
    const int r = static_cast<int>(std::nearbyint(backgroundCurrent));
    const int n = slotCount();
    // Beyond the last garden r equals n, so on the light-catcher slot the last garden's music goes
    // on.
    if (animCount <= 0 && r != currentStageIndex && currentStageIndex < n && r < n) {
        currentStageIndex = std::max(r, 0);
        OnChangeActiveStage(currentStageIndex);
    }
}

void LevelSelectGameMode::OnDestroy() {
    // Noted before the teardown, because only the main level select saves at the end.
    const bool wasMain = main.get() == this;
    GameMode::OnDestroy();
    current.reset();
    ReleaseBackgroundTextures();
    if (wasMain && isSetUp()) SaveState::Save();
}

void LevelSelectGameMode::OnCharacterGet(int level) {
    CLog::Log(fmt::format("Character gained at level {}", level));
}

// The names are plain strings, so renaming a member does not change the name it is registered
// under.
ENGINE_REGISTER(LevelSelectGameMode, GameMode) {
    type.Field("renderTargets", &LevelSelectGameMode::renderTargets);
    type.Field("renderMaterials", &LevelSelectGameMode::renderMaterials);
    type.Field("slideSpeed", &LevelSelectGameMode::slideSpeed);
    type.Field("slideDragArea", &LevelSelectGameMode::slideDragArea);
    type.Field("gardenAnimWaitTime", &LevelSelectGameMode::gardenAnimWaitTime);
    type.Method("OnUIConfirm", &LevelSelectGameMode::OnUIConfirm);
    type.Method("OnStageNext", &LevelSelectGameMode::OnStageNext);
    type.Method("OnStagePrevious", &LevelSelectGameMode::OnStagePrevious);
}

}  // namespace Tamsel

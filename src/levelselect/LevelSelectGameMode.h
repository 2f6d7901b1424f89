#pragma once
// The level select's game mode. It owns the garden set (the saved slots the strip shows,
// kept, thinned or drawn anew at each start), the hand-over record that a stage entered from
// a gate fills and the next start reads to play the return sequence, the strip's position
// and input, the lock that presentation routines put on input, and the music of the garden
// in view.
//
// The statics outlive the scene: the stage modes write the stage's end through them while no
// level select exists.

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "data/LevelState.h"
#include "data/RewardTiers.h"
#include "data/ShopItem.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "foundation/ShaderID.h"
#include "game/GameMode.h"

namespace engine {
class Camera;
class Material;
class MeshRenderer;
class RenderTexture;
}  // namespace engine

namespace Tamsel {

class LevelSelectUIBehaviour;
class MusicTrack;
class StageGate;
class StageProfile;
struct SpectraLevelInfo;

class LevelSelectGameMode : public GameMode {
public:
    // Reload is a restart inside the stage; it plays as Undefined.
    enum class StageEnd { Undefined = 0, CollectedSpectra = 1, Timeout = 2, Reload = 3 };
    enum class StateChangeType { None = 0, NewStages = 1, RemoveDepleted = 2 };

    // Kept across the scene changes into a stage and back.
    class LevelSelectAnim {
    public:
        bool enabled = false;
        StageEnd stageEndCause = StageEnd::Undefined;
        int stageIndex = -1;
        int stageVariation = -1;
        std::vector<ShopItem::SpiceBagReward> levelUpRewards;
    };

    class Stage;
    class StageArray;

    static inline engine::Ref<LevelSelectGameMode> main;

    engine::Ref<LevelSelectUIBehaviour> ui;
    std::array<int, 2> screenSize{};
    std::array<int, 2> backgroundSize{};
    std::unique_ptr<StageArray> current;
    static inline ShaderID fadeID{"_Fade"};
    // Authored: the two screen quads, their normal material and the one that fades to black.
    std::vector<engine::Ref<engine::MeshRenderer>> renderTargets;
    std::vector<std::shared_ptr<engine::Material>> renderMaterials;
    std::array<engine::Ref<engine::Camera>, 2> backgroundCameras;
    std::array<std::shared_ptr<engine::RenderTexture>, 2> backgroundTextures;
    float backgroundCurrent = 0.0f;
    float backgroundTarget = 0.0f;
    int currentStageIndex = -1;
    bool colorCatcherSelected = false;
    float slideSpeed = 10.0f;
    float slideDragArea = 0.2f;
    float gardenAnimWaitTime = 0.5f;
    float inputPos = 0.0f;
    float downPos = 0.0f;
    float startPos = 0.0f;
    float maxWeight = 0.0f;
    int downIndex = 0;
    static LevelSelectAnim anim;
    std::vector<int> focusRewardGardens;
    int animCount = 0;
    static inline bool firstStart = true;
    engine::RoutineHandle forceFreezeInputRoutine;
    bool allStageCompleted = false;
    std::optional<std::vector<ShuffleReward>> generateShuffleRewards;
    std::vector<LevelState> clearedGardenStates;
    engine::RoutineHandle musicRoutine;
    std::shared_ptr<MusicTrack> currentTrack;
    // A dialog of the return sequence is still open.
    bool awaitingUIConfirm = false;
    // The strip came to rest on the light-catcher slot (true) or left it (false); the light
    // catcher opens and closes its panel on it.
    engine::Event<bool> lightCatcherSelected;

    LevelSelectGameMode();
    ~LevelSelectGameMode() override;

    // ---- Statics the stage modes and gates call --------------------------------------
    static void OnEnterStage(const std::shared_ptr<StageProfile>& profile, int index, int variation);
    static void OnEnterStageGate(const StageGate& gate);
    static void SetStageEndCause(StageEnd cause) { anim.stageEndCause = cause; }
    static void SetLevelUpRewards(std::vector<ShopItem::SpiceBagReward> rewards) {
        anim.levelUpRewards = std::move(rewards);
    }
    // Work on the saved record directly; nothing is saved here.
    static void InsertLevelState(const std::shared_ptr<StageProfile>& profile, int index);
    static void RemoveLevelState(int index);
    // Forgets the statics (tests, tools): the hand-over and the first start.
    static void ResetStatics();

    // ---- The strip --------------------------------------------------------------------
    const std::vector<std::unique_ptr<Stage>>& stages() const;
    float stageSelection() const { return backgroundCurrent; }
    void SetSelection(float value);
    int slotCount() const;
    bool animPlaying() const { return animCount > 0; }
    bool inputEnabled() const;
    bool lightCatcherEnabled() const { return lightCatcherEnabledValue; }
    void ForceFreezeInput(float duration);
    bool inputFrozen() const { return forceFreezeInputRoutine.running(); }
    void OnStageNext();
    void OnStagePrevious();
    // The two background cameras and their textures, at the current screen size.
    void SetupBGRenderCameras();
    // One step of the strip: input, glide, quads, cameras, the light-catcher slot, gates and
    // backgrounds.
    void UpdateStageArray();
    // Makes the strip "Stages" from the saved record (destroying the old one).
    void RebuildStageArray();

    // ---- The garden set ----------------------------------------------------------------
    StateChangeType UpdateLevelState();
    static int SelectUniqueVariation(const StageProfile& profile,
                                     const std::vector<std::optional<LevelState>>& list);
    void InsertRewardGardenLevelState(const std::shared_ptr<StageProfile>& profile);
    // Whether a garden can be put into a set: it exists and its start scene is in the build
    // list (a garden that is not is named once in the log).
    static bool IsEnterable(const StageProfile* profile);

    // ---- Music ---------------------------------------------------------------------------
    void OnChangeActiveStage(int slot);
    void FadeIntoTrack(const std::shared_ptr<MusicTrack>& track);
    void UpdateCurrentTrack();

    // The dialog the sequence waits for has closed.
    void OnUIConfirm() { awaitingUIConfirm = false; }

    // ---- Game-mode slots and hooks ------------------------------------------------------
    bool isGamePauseAtApplicationPause() const override { return false; }
    void OnApplicationPause(bool paused) override { GameMode::OnApplicationPause(paused); }
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // ---- Return sequence and reveals (LevelSelectReturn.cpp) ---------------------------
    engine::Routine LevelSelectAnimationRoutine(StateChangeType stateType);
    engine::Routine ShowNewStagesAnim();
    engine::Routine ShowNewUnlockedStageAnimation(int slot);
    engine::Routine FocusRewardGarden(int slot);
    engine::Routine FadeBackgroundRoutine(float duration, std::shared_ptr<engine::Material> material);
    static engine::Routine YieldTimeAndGamePause(float t);
    static engine::Routine YieldFrameAndGamePause();
    engine::Routine YieldUIConfirm(float t);
    // Reports a character gained on the level select (until analytics sinks take it).
    static void OnCharacterGet(int level);

private:
    engine::Routine ForceFreezeInputRoutine(float duration);
    engine::Routine MusicRoutine();
    void StartFirstActive();
    void ReleaseBackgroundTextures();

    bool lightCatcherEnabledValue = false;
    bool touchDown = false;
    float touchDownTime = 0.0f;
};

}  // namespace Tamsel

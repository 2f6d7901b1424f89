#pragma once
// The timed stage's game mode: a stage is won by reaching a spectra before the timer runs
// out and lost when it reaches zero. Owns the timer with its spurt, bonus and holds, the
// spectra indicator schedule, the idle auto-pause, the victory, game-over and quit paths,
// infinite play (no active variation: no spectras, the timer counts up) and the variations
// switched at creation.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/Timespan.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "foundation/IntHash.h"
#include "game/PlayableGameMode.h"

namespace Tamsel {

class Ability;
class LevelGameModeVariation;
class LevelUIBehaviour;
class Palette;
class PaletteAsset;
class CheckPointBehaviour;
class GuideNimbitSpawner;
struct GuideNimbitState;
class SceneTeleporterBehaviour;
class SpawnPointBehaviour;
class SpectraBehaviour;
struct StageResult;

class LevelGameMode : public PlayableGameMode {
public:
    enum class GameState { Playing = 0, Victory = 1, GameOver = 2 };
    enum class PaletteMode { Manual = 0, ColorOverTime = 1, ColorPerSeed = 2 };
    enum class VictoryCondition { Timeout = 0, SpectraGet = 1 };

    struct InfiniteModeProgress {
        float timer = 0.0f;
        float seedCompleteTime = 0.0f;
        bool isSeedCompleted = false;
    };
    using IdMap = std::map<int, std::vector<IntHash>>;
    // Per scene index, the guide-creature states of the attempt (records shared with the spawners).
    using GuideStateMap = std::map<int, std::vector<std::shared_ptr<GuideNimbitState>>>;

    // The running attempt carried across a scene teleport: stored by the teleporter's catch,
    // read while the next scene is created and released by its start.
    class LevelBridgeState {
    public:
        bool isStored() const { return stored; }
        int activeVariationIndex() const { return variationIndex; }
        SceneTeleporterBehaviour* restoreSceneTeleporter() const { return restoreTeleporter.get(); }
        engine::Vector3 restorePlayerVelocity() const { return restoreVelocity; }
        Direction restorePlayerDirection() const { return restoreDirection; }
        const IdMap& seedCollectedIDs() const { return seeds; }
        const IdMap& seedFinalCollectedIDs() const { return finalSeeds; }
        const GuideStateMap& guideNimbitStates() const { return guides; }
        float levelTimer() const { return timer; }

        // False (and nothing stored) when the teleporter is not one of the mode's.
        bool Store(LevelGameMode& mode, SceneTeleporterBehaviour* teleporter);
        bool Restore(LevelGameMode& mode);
        void Clear();

    private:
        int teleporterIndex = -1;
        float timer = 0.0f;
        int pollenCollected = 0;
        int crystalCollected = 0;
        engine::Vector2 playerVelocity;
        Direction playerDirection{};
        bool isSpurt = false;
        bool spurtStarted = false;
        IdMap checkpointCollectedIndices;
        bool collectedCheckPoint = false;
        int lastCheckpointSceneIndex = -1;
        InfiniteModeProgress infiniteModeProgress;
        bool stored = false;
        int variationIndex = 0;
        engine::Ref<SceneTeleporterBehaviour> restoreTeleporter;
        engine::Vector3 restoreVelocity;
        Direction restoreDirection{};
        IdMap seeds;
        IdMap finalSeeds;
        GuideStateMap guides;
    };

    static inline engine::Ref<LevelGameMode> main;
    static LevelBridgeState bridgeState;
    // Extra time when all three ability slots are filled.
    static constexpr int FilledAbilitiesBonus = 30;
    // The remaining time at which the spurt starts.
    static constexpr float SpurtTime = 60.0f;

    // Authored.
    Timespan levelTimerMax{3, 0};
    engine::Ref<SpawnPointBehaviour> defaultSpawnPoint;
    std::vector<engine::Ref<SpectraBehaviour>> spectras;
    std::vector<engine::Ref<LevelGameModeVariation>> variations;
    // Listed so that one index names the matching arrival point in every scene of the stage.
    std::vector<engine::Ref<SceneTeleporterBehaviour>> sceneTeleporters;
    int DEBUG_activeVariationIndex = 0;
    int DEBUG_seedCollected = 0;
    bool gameOverContinue = false;
    PaletteMode levelPaletteMode = PaletteMode::ColorOverTime;
    std::vector<std::shared_ptr<PaletteAsset>> levelPalettes;
    // While this progress key is not achieved the stage starts in Manual mode.
    std::string forceInitialPaletteReleaseProgress;
    float colorOverTimeLerpDuration = 1.0f;

    // Built from levelPalettes when the mode is created (or by a variation's override).
    std::vector<std::shared_ptr<Palette>> palettes;
    // Per palette, the seed count of the current scene at which it is blended in.
    std::vector<int> seedPaletteIndices;
    // Raised with the palette index when a seed palette starts blending; listeners that end
    // before the mode remove themselves.
    engine::Event<int> onSeedPaletteApplied;

    // Run-time state read by the HUD, the result pages and the stage world.
    int levelSpectraCollected = 0;
    engine::Ref<SpectraBehaviour> nearestSpectra;
    GameState gameState = GameState::Playing;
    int pollenCollected = 0;
    int crystalCollected = 0;
    IdMap seedCollectedIDs;
    IdMap seedFinalCollectedIDs;
    IdMap playerAttachedIDs;
    IdMap playerFinalAttachedIDs;
    IdMap checkpointCollectedIndices;
    bool collectedCheckPoint = false;
    int lastCheckpointSceneIndex = -1;
    GuideStateMap guideNimbitStates;
    // Found in the scene at creation, followed by the active variation's.
    std::vector<engine::Ref<CheckPointBehaviour>> checkPoints;
    std::vector<int> collectedSpiceFragments;
    bool levelTimerPaused = false;
    int levelTimerExtendTotal = 0;
    // The remaining time is 60 s or less.
    bool isSpurt = false;
    // The spurt's display and pod speed have started in this scene (or the one before it, for a
    // scene entered through a teleporter).
    bool spurtStarted = false;
    float levelPlayDuration = 0.0f;
    int activeVariationIndex = 0;
    InfiniteModeProgress infiniteModeProgress;
    // The device camera feed swaps its front and back preference.
    bool reverseCamera = false;
    // The stage HUD root: the scene's, or the one made from the registry's template.
    engine::Ref<LevelUIBehaviour> ui;

    float levelTimer() const { return levelTimerValue; }
    // Clamped to 0 .. the stage time.
    void SetLevelTimer(float seconds);
    void ExtendTotalLevelTimer(int seconds);
    static bool isGamePlaying() { return !main || main->gameState == GameState::Playing; }
    bool isPlaying() const { return gameState == GameState::Playing; }
    bool isGamePausable() const override { return gameState == GameState::Playing; }
    LevelGameModeVariation* activeVariation() const;
    bool isInfiniteMode() const { return activeVariation() == nullptr; }
    bool CheckVariationIndex(int i) const { return i >= 0 && i < static_cast<int>(variations.size()); }
    int seedCollectedInCurrentScene() const;
    int seedCollectedWithoutDebug() const;
    int seedCollected() const { return seedCollectedWithoutDebug() + DEBUG_seedCollected; }
    int levelSpectraCount() const;
    const std::vector<int>& spectraIndicatorSchedule() const { return spectraPositionAnimSeconds; }
    float idlePauseTimeLeft() const { return idlePauseTime; }
    // What the finished stage granted (none while playing); handed to the result screen, never saved.
    const StageResult* stageResult() const { return stageResultValue.get(); }

    // A spice fragment picked up: one more for its ability (an ability the tuning does not
    // list is ignored).
    void OnCollectSpiceFragment(const Ability* ability);
    void OnActivateSeed(SeedBehaviour* seed) override;
    void OnCollectSpectra(SpectraBehaviour* spectra) override;
    // Secures what was opened and touched so far and moves the respawn to the checkpoint.
    void OnCollectCheckPoint(CheckPointBehaviour* checkpoint) override;
    void OnSavePlayerAttachObject(ObjectSavePlayerAttach* marker) override;
    // The guide states of this scene.
    std::vector<std::shared_ptr<GuideNimbitState>>& currentGuideNimbitStates();
    // A spawner's state, at its start; a record already listed (a scene visited again) is kept once.
    void AddCurrentGuideNimbitState(std::shared_ptr<GuideNimbitState> state);
    void CullingCollectedSeedsAll(std::map<int32_t, SeedBehaviour*>& table) override;
    // Stores the attempt in the bridge and loads the teleporter's target scene of this stage.
    void OnEnterSceneTeleporter(SceneTeleporterBehaviour* teleporter);
    void OnExitGame() override;
    void OnGameVictory();
    void OnGameOver();
    // Uses one attempt of a slot that has one left.
    bool DecrementLevelRemainingAttempts();
    void ApplyInfiniteModeRecord();

    // Palettes.
    std::shared_ptr<Palette> GetPalette() const override { return currentPalette; }
    // Blends from the palette on screen to `palette`; a running blend is continued from where it is.
    void StartBlendPalette(std::shared_ptr<Palette> palette, float duration);
    // One palette per asset; a missing asset gives the black-to-white palette.
    void CreatePalettes(const std::vector<std::shared_ptr<PaletteAsset>>& assets);
    static std::vector<int> SeedPaletteIndices(int seedTotalCount, int paletteCount);
    // Where the timer stands between palettes: pair k -> k + 1 at blend factor d.
    struct PalettePosition {
        int k = 0;
        float d = 0.0f;
    };
    static PalettePosition ColorOverTimePosition(float timerMax, float remaining, int paletteCount,
                                                 float lerpDuration);

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    // Marks the listed checkpoints collected; returns the one of the latest listed id found.
    CheckPointBehaviour* MarkCollectedCheckPoints(const std::vector<IntHash>& ids);
    // The secured progress of the attempt, into the save slot (at a timeout only).
    void WriteStageProgress();
    // Hands the spawners of the scene the carried states, or copies of the saved ones.
    void LoadGuideNimbitStates();
    // Turns the attempt into lasting gains: the save slot, the four currencies, the ability
    // payment, fragments from crystal levels and picked up, spice bags from seed levels, a
    // level-up bag, and the result keys. The caller saves right after. Once per stage.
    StageResult ApplyInventoryGains(VictoryCondition condition);
    void ApplyVariations();
    void BuildSpectraIndicatorSchedule();
    void UpdateSpectraIndicator();
    void UpdateNearestSpectra();
    void ResetIdleTime();
    engine::Routine VictoryRoutine(std::shared_ptr<const StageResult> result);
    engine::Routine GameOverRoutine(std::shared_ptr<const StageResult> result);
    void StartPalettes();
    void UpdateColorOverTime();
    void ApplyPaletteLate();
    engine::Routine BlendPaletteRoutine(std::shared_ptr<Palette> palette, float duration);

    float levelTimerValue = 0.0f;
    std::shared_ptr<const StageResult> stageResultValue;
    float nearestSpectraInterval = 0.0f;
    std::vector<int> spectraPositionAnimSeconds;
    float idlePauseTime = 0.0f;

    std::shared_ptr<Palette> currentPalette;
    bool requireUpdatePalette = false;
    int paletteDeltaIndex = -1;
    std::vector<engine::Color> blendDelta;
    std::shared_ptr<Palette> blendPalette;
    engine::RoutineHandle blendPaletteRoutine;
    std::shared_ptr<Palette> blendDestinationPalette;
};

}  // namespace Tamsel

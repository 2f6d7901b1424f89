#pragma once
// The per-scene controller. Every scene holds one object carrying a subclass of it; a
// second one removes itself at creation. The base does the process-wide set-up the first time
// any mode is created and the per-scene set-up every time, runs the scene's fixed start order
// with hooks for subclasses, owns the frame and physics-step work common to all scenes, and
// offers the shared services: volumes, language, gravity, scroll limits, entity pools, save
// requests, analytics start, the scene loader, pause and power saving.
//
// Engine hooks: creation is Awake, scene start is Start (subclasses call GameMode::Start near
// the beginning of their own), frame work is Update, physics-step work is FixedUpdate.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "foundation/Behaviour2D.h"
#include "foundation/Circle.h"
#include "foundation/IntHash.h"
#include "foundation/ShaderID.h"
#include "game/GameSelection.h"
#include "game/ObjectDeactivateWatcher.h"
#include "world/LargeCrystalBehaviour.h"
#include "world/SmallCrystalBehaviour.h"
#include "world/SpiceFragmentBehaviour.h"

namespace engine {
class AsyncOperation;
class Template;
}  // namespace engine

namespace TamselNative {
class PollenSystem;
}

namespace Tamsel {

class MusicTrack;
class StageProfile;
class Ability;
class SeedBase;
class PlayerBehaviour;
class AssetList;
class MaterialList;
class GameInputBehaviour;
class ServicesSettings;

class GameMode : public Behaviour2D {
public:
    enum class BoundaryMode { None = -1, Floor = 0, Circle = 1 };
    enum class ScrollLimitMode { Default = 0, Override = 1, Ignore = 2 };

    using GameSelection = Tamsel::GameSelection;

    // A request of the scene loader.
    class LoadSceneSettings {
    public:
        LoadSceneSettings() = default;
        explicit LoadSceneSettings(const GameSelection& selection);

        std::string path;
        bool enterNewStage = true;
        std::shared_ptr<StageProfile> stageProfile;
        int introSpectraCount = 0;
        bool resetSelection = true;
    };

    static constexpr float BoundaryRangeMin = 50.0f;
    static constexpr float ScrollLimitIgnored = 1000000.0f;

    // Authored on the scene's game-mode object.
    // The registry; the first mode of the process takes it.
    std::shared_ptr<AssetList> assetList;
    // The scene's material list instead of the registry's default.
    std::shared_ptr<MaterialList> overrideMaterials;
    bool isBgmPlayManually = false;
    std::shared_ptr<MusicTrack> backgroundMusic;
    bool overrideGravity = false;
    float overrideGravityValue = -9.81f;
    BoundaryMode boundaryMode = BoundaryMode::Floor;
    engine::Vector2 boundaryOffset;
    float boundaryRange = 50.0f;
    ScrollLimitMode scrollLimitHeightMode = ScrollLimitMode::Default;
    ScrollLimitMode scrollLimitWidthMode = ScrollLimitMode::Default;
    float scrollLimitHeight = 0.0f;
    float scrollLimitWidth = 0.0f;
    float windForce = 0.1f;
    float windAmplitude = 0.5f;

    // Set by subclasses: power saving may start while the game runs.
    bool conservationModeAlwaysEnabled = false;

    static inline engine::Ref<GameMode> main;
    static GameSelection selection;
    // A variation forced on the next stage; -1 for none.
    static inline int forceActiveVariationIndex = -1;
    // The gravity enemy's tilt, added by the player's gravity abilities.
    static inline float gravityEnemyAngle = 0.0f;
    // True while a scene is being torn down.
    static bool teardown() { return teardownValue; }

    // The process's pollen world (its mesh survives scene changes).
    static TamselNative::PollenSystem& pollen();
    // Forgets everything the process-wide set-up did (tests, tools): the mode, the selection,
    // the pollen world and the registry, tuning and material list it installed.
    static void ResetProcessState();

    // Read-only state.
    GameInputBehaviour* input() const { return inputValue.get(); }
    float windAngle() const { return windAngleValue; }
    // Sine of the wind angle.
    float windDirection() const;
    bool overrideWindSettings() const { return overrideWindSettingsValue; }
    float podSpeedRatio() const { return podSpeedRatioValue; }
    bool gamePaused() const { return gamePausedValue; }
    bool isLoadingScene() const { return isLoadingSceneValue; }
    float entitySpawnRadius() const { return entitySpawnRadiusValue; }
    float entityDestroyRadius() const { return entityDestroyRadiusValue; }
    float entityDestroyRadiusSqr() const { return entityDestroyRadiusSqrValue; }
    int seedTotalCount() const { return seedTotalCountValue; }
    const std::vector<engine::Ref<SeedBase>>& seeds() const { return seedList; }
    const std::vector<engine::Ref<SeedBase>>& onScreenSeeds() const { return onScreenSeedList; }
    bool isBgmDuringContinue() const { return isBgmDuringContinueValue; }
    engine::Vector2 actualGravity() const { return actualGravityValue; }
    bool conservationModeActive() const { return conservationModeActiveValue; }
    float conservationModeTimer() const { return conservationModeTimerValue; }
    bool screenTouchActive() const { return screenTouchActiveValue; }
    bool gamePauseDisableOverride() const { return gamePauseDisableOverrideValue; }
    int pollenHitSoundQueue() const { return pollenHitSoundQueueValue; }
    float seedComboAnimAlphaValue() const { return seedComboAnimAlpha; }
    bool needSave() const { return needSaveValue; }
    // The creation step found the registry and the tuning; a mode without them is switched off.
    bool isSetUp() const { return setUpValue; }
    ObjectDeactivateWatcher& objectDeactivateWatcher() { return deactivateWatcher; }

    EntityBehaviour::EntityPool<SmallCrystalBehaviour>& smallCrystalPool() { return *smallCrystals; }
    EntityBehaviour::EntityPool<LargeCrystalBehaviour>& largeCrystalPool() { return *largeCrystals; }
    EntityBehaviour::EntityPool<SpiceFragmentBehaviour>& spiceFragmentPool() { return *spiceFragments; }

    float boundaryFloorLeft() const { return boundaryOffset.x - boundaryRange * 0.5f; }
    float boundaryFloorRight() const { return boundaryOffset.x + boundaryRange * 0.5f; }
    Circle boundaryCircle() const { return Circle(boundaryOffset, boundaryRange); }

    // Virtual slots, in order.
    virtual void OnLanguageChange(int language);
    virtual bool isGamePausable() const { return true; }
    virtual bool isGamePauseAtApplicationPause() const { return true; }
    virtual bool isCrystalComboEnabled() const { return true; }
    virtual void PreStageInit() {}
    virtual void PostStageInit() {}
    virtual void PostInitializeObjects() {}
    virtual void FirstFrame();
    // Steps the native collision world after every other physics-step hook.
    virtual void LateFixedUpdate();
    // The loader leaves the current stage: the base destroys the music player.
    virtual void OnStageFinish(const LoadSceneSettings& settings);
    // The application was suspended (true) or resumed (false).
    void OnApplicationPause(bool paused) override;

    // Services.
    void SetSFXVolume(float volume);
    void SetBGMVolume(float volume);
    int language() const;
    void SetLanguage(int language);
    void SetGravityAngle(float angleDeg);
    void NeedSave(bool need) { needSaveValue = needSaveValue || need; }
    void SaveIfNeeded();
    void StartBGM();
    void EnsureAnalytics();
    // Once per process: the sink with consent, the engine's collection to match it; without
    // consent the analytics queue is deleted unsent.
    void StartAnalytics();
    static bool analyticsStarted() { return GAinitialized; }
    // Once per process: the platform services (analytics collector, remote settings, network
    // clock) with the content's endpoints and the command line's overrides.
    static void ConfigureServices(const ServicesSettings* services);
    // Scales the render resolution down on screens denser than `dpi`.
    static void ApplyDPI(int dpi);
    void ExitGame();
    // Build-list index of the active scene.
    int levelIndex() const;

    // Pollen bridge.
    void SpawnPollenRandomCombo(engine::Vector2 location, int count, bool incrementCombo,
                                bool activateOnSpawn);
    void SpawnPollenRandom(engine::Vector2 location, int count, bool activateOnSpawn);

    // Loader and pause.
    void LoadStageSelect();
    void LoadStage(const LoadSceneSettings& settings);
    void DEBUG_LoadStageWithScenePath(const std::string& path, int variation);
    void SetGamePaused(bool paused);
    // Suppresses the application-pause reaction for `duration` seconds of scaled time.
    void EnableOverrideGamePauseDisable(float duration);
    void StartConservationMode();
    void EndConservationMode();

    // Engine hooks.
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

protected:
    // Runs the loader unless it is already running.
    void StartLoadSceneDelayed(const LoadSceneSettings& settings);

    bool overrideWindSettingsValue = false;
    float windAngleValue = 0.0f;
    float podSpeedRatioValue = 1.0f;

private:
    engine::Routine LoadSceneRoutine(LoadSceneSettings settings);
    // The stage intro card over the load of a stage whose profile shows one.
    static void ShowIntroCard(const LoadSceneSettings& settings,
                              const std::shared_ptr<engine::AsyncOperation>& load);
    engine::Routine GamePauseDisableRoutine(float duration);
    engine::Routine FirstFrameRoutine();
    // The resume path of SetGamePaused, taken whatever the pause state.
    void ResumeGame();
    void UpdateConservationMode();
    void UpdatePollenHitSound();
    void UpdateSeedComboPulse();
    void RegisterSeeds();
    void UpdatePollenSystem();
    void ApplyPollenMaterial();
    void UpdateWeedEnvironment();
    // Instantiates a registry template; a missing one is logged (a configuration error).
    static engine::SceneObject* InstantiateOrReport(const std::shared_ptr<engine::Template>& t,
                                                    const char* entry);
    void ApplySeedComboPulse();

    static inline bool teardownValue = false;
    static inline bool staticInit = false;
    static inline bool readBaseGravity = false;
    static inline engine::Vector2 baseGravity;
    static inline std::optional<std::pair<int, int>> baseScreenResolution;
    static inline bool GAinitialized = false;
    static inline bool servicesConfigured = false;
    // Set as the loader lets a new stage's scene start; its mode restarts the level clock.
    static inline bool levelClockRestartDue = false;

    bool createdAsMain = false;
    bool setUpValue = false;
    engine::Ref<GameInputBehaviour> inputValue;
    engine::Vector2 actualGravityValue;
    bool conservationModeActiveValue = false;
    float conservationModeTimerValue = 0.0f;
    bool screenTouchActiveValue = false;
    bool gamePauseDisableOverrideValue = false;
    engine::RoutineHandle gamePauseDisableRoutine;
    std::unique_ptr<EntityBehaviour::EntityPool<SmallCrystalBehaviour>> smallCrystals;
    std::unique_ptr<EntityBehaviour::EntityPool<LargeCrystalBehaviour>> largeCrystals;
    std::unique_ptr<EntityBehaviour::EntityPool<SpiceFragmentBehaviour>> spiceFragments;
    ObjectDeactivateWatcher deactivateWatcher;
    std::vector<engine::Ref<SeedBase>> seedList;
    std::vector<engine::Ref<SeedBase>> onScreenSeedList;
    ShaderID seedComboAnimAlphaID{"_SeedComboAnimAlpha"};
    float seedComboAnimAlpha = 0.0f;
    int pollenHitSoundQueueValue = 0;
    bool gamePausedValue = false;
    bool isLoadingSceneValue = false;
    float entitySpawnRadiusValue = 0.0f;
    float entityDestroyRadiusValue = 0.0f;
    float entityDestroyRadiusSqrValue = 0.0f;
    bool isBgmDuringContinueValue = false;
    int seedTotalCountValue = 0;
    bool needSaveValue = false;
};

}  // namespace Tamsel

#pragma once
// The timed stage's game mode: a stage is won by reaching a spectra before the timer runs
// out and lost when it reaches zero. Owns the timer with its spurt, bonus and holds, the
// spectra indicator schedule, the idle auto-pause, the victory, game-over and quit paths,
// infinite play (no active variation: no spectras, the timer counts up) and the variations
// switched at creation.

#include <map>
#include <vector>

#include "data/Timespan.h"
#include "engine/core/Routine.h"
#include "foundation/IntHash.h"
#include "game/PlayableGameMode.h"

namespace Tamsel {

class LevelGameModeVariation;
class SpawnPointBehaviour;
class SpectraBehaviour;

class LevelGameMode : public PlayableGameMode {
public:
    enum class GameState { Playing = 0, Victory = 1, GameOver = 2 };
    enum class PaletteMode { Manual = 0, ColorOverTime = 1, ColorPerSeed = 2 };

    struct InfiniteModeProgress {
        float timer = 0.0f;
        float seedCompleteTime = 0.0f;
        bool isSeedCompleted = false;
    };
    using IdMap = std::map<int, std::vector<IntHash>>;

    static inline engine::Ref<LevelGameMode> main;
    // Extra time when all three ability slots are filled.
    static constexpr int FilledAbilitiesBonus = 30;
    // The remaining time at which the spurt starts.
    static constexpr float SpurtTime = 60.0f;

    // Authored.
    Timespan levelTimerMax{3, 0};
    engine::Ref<SpawnPointBehaviour> defaultSpawnPoint;
    std::vector<engine::Ref<SpectraBehaviour>> spectras;
    std::vector<engine::Ref<LevelGameModeVariation>> variations;
    int DEBUG_activeVariationIndex = 0;
    int DEBUG_seedCollected = 0;
    bool gameOverContinue = false;
    PaletteMode levelPaletteMode = PaletteMode::ColorOverTime;

    // Run-time state read by the HUD, the result pages and the stage world.
    int levelSpectraCollected = 0;
    engine::Ref<SpectraBehaviour> nearestSpectra;
    GameState gameState = GameState::Playing;
    int pollenCollected = 0;
    int crystalCollected = 0;
    IdMap seedCollectedIDs;
    IdMap seedFinalCollectedIDs;
    bool collectedCheckPoint = false;
    std::vector<int> collectedSpiceFragments;
    bool levelTimerPaused = false;
    int levelTimerExtendTotal = 0;
    bool isSpurt = false;
    float levelPlayDuration = 0.0f;
    int activeVariationIndex = 0;
    InfiniteModeProgress infiniteModeProgress;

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
    const std::vector<int>& spectraIndicatorSchedule() const { return spectraPositionAnimSeconds; }
    float idlePauseTimeLeft() const { return idlePauseTime; }

    void OnActivateSeed(SeedBehaviour* seed) override;
    void OnCollectSpectra(SpectraBehaviour* spectra) override;
    void OnExitGame() override;
    void OnGameVictory();
    void OnGameOver();
    // Uses one attempt of a slot that has one left.
    bool DecrementLevelRemainingAttempts();
    void ApplyInfiniteModeRecord();

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    void ApplyVariations();
    void BuildSpectraIndicatorSchedule();
    void UpdateSpectraIndicator();
    void UpdateNearestSpectra();
    void ResetIdleTime();
    engine::Routine VictoryRoutine();
    engine::Routine GameOverRoutine();

    float levelTimerValue = 0.0f;
    float nearestSpectraInterval = 0.0f;
    std::vector<int> spectraPositionAnimSeconds;
    float idlePauseTime = 0.0f;
};

}  // namespace Tamsel

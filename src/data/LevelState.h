#pragma once
// One garden slot of the level-select strip (SaveState::LevelState) and what was done in each
// scene of its stage (SaveState::LevelState::SceneState).

#include <cstdint>
#include <optional>
#include <vector>

#include "data/GuideNimbitState.h"
#include "data/RecordArrays.h"
#include "engine/core/Math.h"
#include "foundation/IntHash.h"

namespace Tamsel {

struct SceneState {
    std::optional<std::vector<IntHash>> checkpoints;            // in the order collected
    std::optional<std::vector<IntHash>> seeds;                  // completed seeds
    std::optional<std::vector<IntHash>> playerAttachedObjects;  // objects whose attach state was saved
    std::optional<std::vector<std::optional<GuideNimbitState>>> guideNimbits;  // may hold holes
};

class LevelState {
public:
    using SceneState = Tamsel::SceneState;

    IntHash levelID;
    engine::Vector2 gameOverPosition{0.0f, 0.0f};
    int32_t lastCheckpointSceneIndex = -1;
    // One entry per scene index of the stage; an entry may be absent.
    std::vector<std::optional<SceneState>> additionalScenesState;
    bool spectraCollected = false;
    int32_t variation = 0;
    int32_t remainingAttempts = 0;
    int32_t menuSlotIndex = 0;

    LevelState() = default;
    explicit LevelState(IntHash level) : levelID(level) {}

    // Every operation taking a scene index first makes sure the scene state exists: the array
    // grows to hold the index and an absent entry becomes a fresh scene state.
    void CollectCheckPoint(IntHash id, int sceneIndex);
    void AddSeed(IntHash id, int sceneIndex);
    void AddPlayerAttachedObject(IntHash id, int sceneIndex);
    // Moves the checkpoint to the end of the scene's list, when it is there.
    void SetNextCheckPointSpawn(IntHash id, int sceneIndex);

    const std::optional<std::vector<IntHash>>& GetCheckpointStates(int sceneIndex);
    const std::optional<std::vector<IntHash>>& GetSeedStates(int sceneIndex);
    const std::optional<std::vector<IntHash>>& GetPlayerAttachedObjectStates(int sceneIndex);
    const std::optional<std::vector<std::optional<GuideNimbitState>>>& GetGuideNimbitStates(int sceneIndex);
    void SetGuideNimbitStates(int sceneIndex,
                              std::optional<std::vector<std::optional<GuideNimbitState>>> states);

    int GetCollectedCheckpointCount(int sceneIndex);
    int GetCollectedSeedCount(int sceneIndex);
    // Sums over every scene index below the array's length (filling its holes).
    int GetCollectedCheckpointCount();
    int GetCollectedSeedCount();

    void SetGameOverPosition(engine::Vector2 position) { gameOverPosition = position; }

    // Scene indices come from a stage's scene list; anything beyond this is damaged data.
    static constexpr int kMaxSceneIndex = 1023;

private:
    SceneState& GetSceneState(int sceneIndex);
    void SetCheckpointStates(int sceneIndex, std::optional<std::vector<IntHash>> states);
    void SetSeedStates(int sceneIndex, std::optional<std::vector<IntHash>> states);
    void SetPlayerAttachedObjectStates(int sceneIndex, std::optional<std::vector<IntHash>> states);

    SceneState scratch_;  // stands in for a scene index that cannot exist; never stored
};

}  // namespace Tamsel

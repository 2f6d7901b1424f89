/*
 * Records what was done in each scene of one garden's stage. The operations that take a scene
 * index go through GetSceneState, which returns the slot for that index and makes it if needed, so
 * even the getters and counters can grow or fill the array. The collecting methods add an id once,
 * and the order of the checkpoint list matters: SetNextCheckPointSpawn puts the chosen one last.
 */
#include "data/LevelState.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/reflect/Registry.h"

namespace Tamsel {

// Gives the scene's slot by reference. On an empty array, index 3 makes four entries, of which 0
// to 2 stay absent and 3 becomes a fresh state. A later call with a higher index may move the
// array, so a reference kept from before must not be used after it.
LevelState::SceneState& LevelState::GetSceneState(int sceneIndex) {
    if (sceneIndex < 0 || sceneIndex > kMaxSceneIndex) {
        engine::Log::Error("Level state {}: scene index {} cannot exist; nothing is stored for it",
                           levelID.ToString(), sceneIndex);
        // Cleared on every bad index, so what one caller wrote there is not read back by the next.
        scratch_ = SceneState();
        return scratch_;
    }
    const size_t i = static_cast<size_t>(sceneIndex);
    if (i >= additionalScenesState.size()) additionalScenesState.resize(i + 1);
    std::optional<SceneState>& entry = additionalScenesState[i];
    if (!entry) entry.emplace();
    return *entry;
}

void LevelState::CollectCheckPoint(IntHash id, int sceneIndex) {
    SceneState& s = GetSceneState(sceneIndex);
    // An id that tests false adds nothing, yet the scene state has already been made.
    if (id) RecordArrays::AppendUnique(s.checkpoints, id);
}

void LevelState::AddSeed(IntHash id, int sceneIndex) {
    SceneState& s = GetSceneState(sceneIndex);
    if (id) RecordArrays::AppendUnique(s.seeds, id);
}

void LevelState::AddPlayerAttachedObject(IntHash id, int sceneIndex) {
    SceneState& s = GetSceneState(sceneIndex);
    if (id) RecordArrays::AppendUnique(s.playerAttachedObjects, id);
}

void LevelState::SetNextCheckPointSpawn(IntHash id, int sceneIndex) {
    SceneState& s = GetSceneState(sceneIndex);
    if (!s.checkpoints || s.checkpoints->empty()) return;
    auto it = std::find(s.checkpoints->begin(), s.checkpoints->end(), id);
    if (it == s.checkpoints->end()) return;
    // The iterator points into the old list, so the new one is built in full before it takes its
    // place. Moving b in a, b, c gives a, c, b.
    std::vector<IntHash> moved;
    moved.reserve(s.checkpoints->size());
    for (auto e = s.checkpoints->begin(); e != s.checkpoints->end(); ++e)
        if (e != it) moved.push_back(*e);
    moved.push_back(id);
    s.checkpoints = std::move(moved);
}

// The reference points into the scene's slot, and a list that was never stored shows as an empty
// optional. For an index out of range it points at the shared scratch state, which the next bad
// index clears.
const std::optional<std::vector<IntHash>>& LevelState::GetCheckpointStates(int sceneIndex) {
    return GetSceneState(sceneIndex).checkpoints;
}

const std::optional<std::vector<IntHash>>& LevelState::GetSeedStates(int sceneIndex) {
    return GetSceneState(sceneIndex).seeds;
}

const std::optional<std::vector<IntHash>>& LevelState::GetPlayerAttachedObjectStates(int sceneIndex) {
    return GetSceneState(sceneIndex).playerAttachedObjects;
}

const std::optional<std::vector<std::optional<GuideNimbitState>>>& LevelState::GetGuideNimbitStates(
    int sceneIndex) {
    return GetSceneState(sceneIndex).guideNimbits;
}

void LevelState::SetGuideNimbitStates(int sceneIndex,
                                      std::optional<std::vector<std::optional<GuideNimbitState>>> states) {
    GetSceneState(sceneIndex).guideNimbits = std::move(states);
}

void LevelState::SetCheckpointStates(int sceneIndex, std::optional<std::vector<IntHash>> states) {
    GetSceneState(sceneIndex).checkpoints = std::move(states);
}

void LevelState::SetSeedStates(int sceneIndex, std::optional<std::vector<IntHash>> states) {
    GetSceneState(sceneIndex).seeds = std::move(states);
}

void LevelState::SetPlayerAttachedObjectStates(int sceneIndex, std::optional<std::vector<IntHash>> states) {
    GetSceneState(sceneIndex).playerAttachedObjects = std::move(states);
}

int LevelState::GetCollectedCheckpointCount(int sceneIndex) {
    const auto& a = GetSceneState(sceneIndex).checkpoints;
    return a ? static_cast<int>(a->size()) : 0;
}

int LevelState::GetCollectedSeedCount(int sceneIndex) {
    const auto& a = GetSceneState(sceneIndex).seeds;
    return a ? static_cast<int>(a->size()) : 0;
}

// Each index is below the array's length, so the calls fill holes but do not change the size
// during the loop. A filled hole adds 0.
int LevelState::GetCollectedCheckpointCount() {
    int total = 0;
    for (size_t i = 0; i < additionalScenesState.size(); ++i)
        total += GetCollectedCheckpointCount(static_cast<int>(i));
    return total;
}

int LevelState::GetCollectedSeedCount() {
    int total = 0;
    for (size_t i = 0; i < additionalScenesState.size(); ++i)
        total += GetCollectedSeedCount(static_cast<int>(i));
    return total;
}

}  // namespace Tamsel

using Tamsel::LevelState;
// Registered under its own name; stored as "SceneState".
using LevelSceneState = Tamsel::SceneState;

ENGINE_REGISTER(LevelSceneState, void) {
    type.Attribute("XmlName=SceneState");
    type.Field("checkpoints", &LevelSceneState::checkpoints);
    type.Field("seeds", &LevelSceneState::seeds);
    type.Field("playerAttachedObjects", &LevelSceneState::playerAttachedObjects);
    type.Field("guideNimbits", &LevelSceneState::guideNimbits);
}

ENGINE_REGISTER(LevelState, void) {
    type.Field("levelID", &LevelState::levelID);
    type.Field("gameOverPosition", &LevelState::gameOverPosition);
    type.Field("lastCheckpointSceneIndex", &LevelState::lastCheckpointSceneIndex);
    type.Field("additionalScenesState", &LevelState::additionalScenesState);
    type.Field("spectraCollected", &LevelState::spectraCollected);
    type.Field("variation", &LevelState::variation);
    type.Field("remainingAttempts", &LevelState::remainingAttempts);
    type.Field("menuSlotIndex", &LevelState::menuSlotIndex);
}

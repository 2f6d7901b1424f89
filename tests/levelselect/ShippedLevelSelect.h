#pragma once
// The starting point of the tests that open the shipped level select over a small record.

#include <cstdint>

#include "TestWorld.h"
#include "data/LevelState.h"
#include "data/SaveState.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "game/GameMode.h"
#include "levelselect/LevelSelectGameMode.h"

namespace levelselect_test {

// Fresh process state, a 360 x 640 screen, the random stream seeded, and a record with the
// tutorial done and the first garden entered once (5 attempts left). The caller adds to the
// record before loading.
inline Tamsel::SaveState& FreshRecordWithFirstGarden(uint32_t seed) {
    Tamsel::GameMode::ResetProcessState();
    Tamsel::LevelSelectGameMode::ResetStatics();
    engine::Screen::SetSize(360, 640);
    engine::Random::InitState(seed);
    Tamsel::SaveState::Clear();
    Tamsel::SaveState& r = *Tamsel::SaveState::main();
    r.hasGeneratedTutorial = r.hasCompletedTutorial = true;
    Tamsel::LevelState s{Tamsel::IntHash(0x7A5E0101)};
    s.remainingAttempts = 5;
    r.levelStates.emplace_back(s);
    r.menuLevelCount = 1;
    return r;
}

// Loads the shipped level select past its first start and lets it settle for two frames.
inline bool LoadLevelSelect(testing_support::TestWorld& world) {
    Tamsel::LevelSelectGameMode::firstStart = false;
    const bool loaded = world.LoadScene("scenes/LevelSelect.scene.json");
    world.Step(2);
    return loaded;
}

}  // namespace levelselect_test

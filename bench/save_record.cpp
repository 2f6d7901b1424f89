// Saving and loading a record with 200 garden slots, each with five scenes of collected
// checkpoints, seeds, attached objects and guide states. Target: under 20 ms each way.

#include <benchmark/benchmark.h>

#include <memory>

#include "TestWorld.h"
#include "data/SaveState.h"
#include "engine/core/Log.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/PreferenceStore.h"

using Tamsel::IntHash;
using Tamsel::SaveState;

namespace {

// Uses no random source, so each call with the same count builds an equal record and the four
// benchmarks work on the same data.
SaveState MakeRecord(int levelCount) {
    SaveState s;
    for (int a = 0; a < 40; ++a) s.inventory.abilities.push_back({IntHash(1000 + a), a * 7});
    for (int l = 0; l < levelCount; ++l) {
        SaveState::LevelState level(IntHash(0x10000 + l));
        level.menuSlotIndex = l;
        level.remainingAttempts = 5;
        level.gameOverPosition = {12.5f * l, -3.25f};
        for (int scene = 0; scene < 5; ++scene) {
            // Scenes 0, 1, 2 and 4 get data, so the record has a gap before its last scene index.
            if (scene == 3) continue;  // a hole
            // Six ids fit inside the ten reserved per scene, so none repeats: slot 2, scene 4, i =
            // 5 gives 245. Seeds use the same numbers negated, down to -249 for that scene.
            for (int i = 0; i < 6; ++i) level.CollectCheckPoint(IntHash(l * 100 + scene * 10 + i), scene);
            for (int i = 0; i < 10; ++i) level.AddSeed(IntHash(-(l * 100 + scene * 10 + i)), scene);
            for (int i = 0; i < 3; ++i) level.AddPlayerAttachedObject(IntHash(7000 + i), scene);
            level.SetGuideNimbitStates(scene, std::vector<std::optional<Tamsel::GuideNimbitState>>{
                                                  Tamsel::GuideNimbitState{IntHash(l + 1), 2, true},
                                                  Tamsel::GuideNimbitState{IntHash(l + 2), -1, false}});
        }
        s.levelStates.push_back(std::move(level));
    }
    // Sets keys 0, 3, 6 up to 63, 22 in all, leaving gaps between them.
    for (int k = 0; k < 64; k += 3) s.progress.SetAchieved(static_cast<Tamsel::ProgressKey>(k), true);
    for (int i = 0; i < 30; ++i) s.infiniteModeState.GetRecord(IntHash(i)).bestSeedCompleteTime = 10.0f + i;
    return s;
}

void BM_WriteText200(benchmark::State& state) {
    const SaveState record = MakeRecord(200);
    size_t bytes = 0;
    for (auto _ : state) {
        // The string lives inside the loop, so allocating and freeing it are timed along with the
        // writing.
        std::string text = SaveState::ToStoredText(record);
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_WriteText200)->Unit(benchmark::kMillisecond);

void BM_ReadText200(benchmark::State& state) {
    // The text is made once before the loop; only parsing and destroying the parsed record are
    // timed.
    const std::string text = SaveState::ToStoredText(MakeRecord(200));
    for (auto _ : state) {
        auto record = SaveState::FromStoredText(text);
        benchmark::DoNotOptimize(record);
    }
}
BENCHMARK(BM_ReadText200)->Unit(benchmark::kMillisecond);

// The whole save and load: text, the preference store and its durable commit.
void BM_SaveToStore200(benchmark::State& state) {
    testing_support::TestWorld world;
    engine::DeviceInfo::SetModel(std::string("Bench"));
    // Load comes before the assignment because it replaces the current record; the other way
    // round, the 200 slots would be lost before Save.
    SaveState::Load();
    *SaveState::main() = MakeRecord(200);
    for (auto _ : state) benchmark::DoNotOptimize(SaveState::Save());
}
BENCHMARK(BM_SaveToStore200)->Unit(benchmark::kMillisecond);

void BM_LoadFromStore200(benchmark::State& state) {
    testing_support::TestWorld world;
    engine::DeviceInfo::SetModel(std::string("Bench"));
    SaveState::Load();
    *SaveState::main() = MakeRecord(200);
    // Set after the assignment, which overwrites the whole record, and before Save, so that the
    // stored copy carries it.
    SaveState::main()->hasCompletedTutorial = true;
    SaveState::Save();
    for (auto _ : state) benchmark::DoNotOptimize(SaveState::Load());
    // Read after the last Load, so it shows what came back from the store: 200 when every slot
    // survived the round trip.
    state.counters["levels"] = static_cast<double>(SaveState::main()->levelStates.size());
}
BENCHMARK(BM_LoadFromStore200)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Echo is switched off here for all four benchmarks, before any of them runs, so log output
    // does not enter the timings.
    engine::Log::SetEcho(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// One frame of the level select's strip on the null device (the CPU side of a frame: the strip
// step, visibility, gathering and batching for the main and the two background cameras), with
// 5 and 20 gardens, resting on a slot and held between two. The slots take the shipped gardens
// in turn (each with its own level-select background, variations 0 and 1), and the 5-garden
// strip is held at each of its first four slots, so every garden's background and every pair
// of neighbours is measured. Five repetitions each; compare the min and median columns.
// Targets: between two slots at most 1.5 times resting on one (camera 1 and its quad are on
// only then), and 20 gardens at most 1.2 times 5 (only two backgrounds are ever active).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>

#include "TestWorld.h"
#include "data/LevelState.h"
#include "data/SaveState.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderModule.h"
#include "game/GameMode.h"
#include "levelselect/LevelSelectGameMode.h"

namespace {

// The shipped gardens' level IDs (assets/stages/Garden0N: "7A5E0N01").
constexpr uint32_t kGardens[] = {0x7A5E0101, 0x7A5E0201, 0x7A5E0301, 0x7A5E0401};
constexpr int kGardenCount = static_cast<int>(std::size(kGardens));

void BM_StripFrame(benchmark::State& state) {
    const int gardens = static_cast<int>(state.range(0));
    const bool between = state.range(1) != 0;
    const int slot = static_cast<int>(state.range(2));
    engine::Log::SetEcho(false);
    Tamsel::GameMode::ResetProcessState();
    Tamsel::LevelSelectGameMode::ResetStatics();
    testing_support::TestWorld world;
    engine::Screen::SetSize(360, 640);
    engine::Random::InitState(5);
    Tamsel::SaveState::Clear();
    Tamsel::SaveState& record = *Tamsel::SaveState::main();
    record.hasGeneratedTutorial = record.hasCompletedTutorial = true;
    for (int i = 0; i < gardens; ++i) {
        Tamsel::LevelState s{Tamsel::IntHash(kGardens[i % kGardenCount])};
        s.menuSlotIndex = i;
        s.variation = (i / kGardenCount) % 2;
        s.remainingAttempts = 5;
        record.levelStates.emplace_back(s);
    }
    record.menuLevelCount = gardens;
    Tamsel::LevelSelectGameMode::firstStart = false;
    if (!world.LoadScene("scenes/LevelSelect.scene.json")) {
        state.SkipWithError("the level select did not load");
        return;
    }
    world.Step(2);
    Tamsel::LevelSelectGameMode* mode = Tamsel::LevelSelectGameMode::main.get();
    if (!mode || mode->slotCount() != gardens) {
        state.SkipWithError("the strip was not built");
        return;
    }
    if (auto* device = dynamic_cast<engine::NullRenderDevice*>(engine::RenderModule::main()->device()))
        device->recordDraws = false;
    // Held in place on the slot, or between it and the next.
    const float at = static_cast<float>(slot) + (between ? 0.5f : 0.0f);
    mode->slideSpeed = 0.0f;
    mode->backgroundCurrent = mode->backgroundTarget = at;
    world.Step(3);
    for (auto _ : state) {
        mode->backgroundCurrent = at;
        world.Step();
    }
    state.counters["between"] = between ? 1 : 0;
    state.counters["garden"] = static_cast<double>(slot % kGardenCount + 1);
    Tamsel::LevelSelectGameMode::ResetStatics();
    Tamsel::GameMode::ResetProcessState();
}

BENCHMARK(BM_StripFrame)
    ->ArgNames({"gardens", "between", "slot"})
    ->Apply([](benchmark::internal::Benchmark* b) {
        for (int slot = 0; slot < kGardenCount; ++slot) {
            b->Args({5, 0, slot});
            b->Args({5, 1, slot});
        }
        b->Args({20, 0, 10});
        b->Args({20, 1, 10});
    })
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ComputeStatistics("min",
                        [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();

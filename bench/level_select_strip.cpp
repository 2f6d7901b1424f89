// One frame of the level select's strip on the null device (the CPU side of a frame: the strip
// step, visibility, gathering and batching for the main and the two background cameras), with
// 5 and 20 gardens, resting on a slot and held between two. Five repetitions each; compare the
// min and median columns. Targets: between two slots at most 1.5 times resting on one (camera 1
// and its quad are on only then), and 20 gardens at most 1.2 times 5 (only two backgrounds are
// ever active).

#include <benchmark/benchmark.h>

#include <algorithm>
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

void BM_StripFrame(benchmark::State& state) {
    const int gardens = static_cast<int>(state.range(0));
    const bool between = state.range(1) != 0;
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
        Tamsel::LevelState s{Tamsel::IntHash(0x7A5E0101)};
        s.menuSlotIndex = i;
        s.variation = i % 3;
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
    // Held in place: the middle of the strip, on a slot or between two.
    const float at = static_cast<float>(gardens / 2) + (between ? 0.5f : 0.0f);
    mode->slideSpeed = 0.0f;
    mode->backgroundCurrent = mode->backgroundTarget = at;
    world.Step(3);
    for (auto _ : state) {
        mode->backgroundCurrent = at;
        world.Step();
    }
    state.counters["between"] = between ? 1 : 0;
    Tamsel::LevelSelectGameMode::ResetStatics();
    Tamsel::GameMode::ResetProcessState();
}

BENCHMARK(BM_StripFrame)
    ->ArgNames({"gardens", "between"})
    ->Args({5, 0})
    ->Args({5, 1})
    ->Args({20, 0})
    ->Args({20, 1})
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ComputeStatistics("min",
                        [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();

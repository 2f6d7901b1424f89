// The first garden, headless on the null render device: 60 simulated seconds at a fixed
// 60 Hz step after the creature has spawned, with no input. The counter is simulated seconds
// per wall second. Target: at least 50 on one core (taskset -c 0).

#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/GameMode.h"
#include "player/PlayerBehaviour.h"
#include "support/TestWorld.h"

namespace {

constexpr double kStep = 1.0 / 60.0;
constexpr double kSimulated = 60.0;

void BM_FirstGarden60Seconds(benchmark::State& state) {
    engine::Log::SetEcho(false);
    double wall = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<testing_support::TestWorld>(kStep);
        Tamsel::GameMode::ResetProcessState();
        if (!world->LoadScene("scenes/stages/Garden01_01.scene.json")) {
            state.SkipWithError("the first garden did not load");
            return;
        }
        world->StepSeconds(3.0);  // the scene start and the spawn
        if (!Tamsel::PlayerBehaviour::main.get()) {
            state.SkipWithError("the first garden has no player");
            return;
        }
        state.ResumeTiming();
        auto start = std::chrono::steady_clock::now();
        world->StepSeconds(kSimulated);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    state.counters["sim_s_per_wall_s"] =
        benchmark::Counter(kSimulated * static_cast<double>(state.iterations()) / wall);
}
BENCHMARK(BM_FirstGarden60Seconds)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();

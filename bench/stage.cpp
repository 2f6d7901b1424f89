// Every stage scene of the build list, headless on the null render device: 60 simulated
// seconds at a fixed 60 Hz step after the creature has spawned, with no input. One benchmark
// per scene, named after it, so a garden added to the build list is measured with the others.
// The counters are simulated seconds per wall second (target: at least 50 on one core,
// taskset -c 0) and per second of the process's CPU time, which a shared machine disturbs less.
// The record has the first-contact tips seen: an open tip would hold the stage still.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/ProgressKey.h"
#include "data/SaveState.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/GameMode.h"
#include "player/PlayerBehaviour.h"
#include "support/TestWorld.h"

namespace {

constexpr double kStep = 1.0 / 60.0;
constexpr double kSimulated = 60.0;
constexpr std::string_view kStageFolder = "scenes/stages/";

void BM_Stage60Seconds(benchmark::State& state, const std::string& scene) {
    engine::Log::SetEcho(false);
    double wall = 0.0, cpu = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<testing_support::TestWorld>(kStep);
        Tamsel::GameMode::ResetProcessState();
        Tamsel::SaveState::Clear();
        Tamsel::SaveState::main()->progress.SetAchieved(Tamsel::ProgressKey::TIPS_COMPLETE_FIRST_CONTACT_SEED,
                                                        true);
        Tamsel::SaveState::main()->progress.SetAchieved(Tamsel::ProgressKey::TIPS_COMPLETE_FIRST_CONTACT_POD,
                                                        true);
        if (!world->LoadScene(scene)) {
            state.SkipWithError(("did not load: " + scene).c_str());
            return;
        }
        world->StepSeconds(3.0);  // the scene start and the spawn
        if (!Tamsel::PlayerBehaviour::main.get()) {
            state.SkipWithError(("no player in " + scene).c_str());
            return;
        }
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        const std::clock_t cpuStart = std::clock();
        world->StepSeconds(kSimulated);
        cpu += static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (engine::Time::timeScale() < 1.0f) {
            state.SkipWithError(("the stage stood still: " + scene).c_str());
            return;
        }
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    const double simulated = kSimulated * static_cast<double>(state.iterations());
    state.counters["sim_s_per_wall_s"] = benchmark::Counter(simulated / wall);
    state.counters["sim_s_per_cpu_s"] = benchmark::Counter(simulated / cpu);
}

// The stage scenes of the build list, in build order.
std::vector<std::string> StageScenes() {
    engine::Log::SetEcho(false);
    testing_support::TestWorld world(kStep);  // reads the project settings and their build list
    std::vector<std::string> scenes;
    for (const std::string& path : engine::SceneManager::buildList())
        if (path.starts_with(kStageFolder)) scenes.push_back(path);
    return scenes;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> scenes = StageScenes();
    for (const std::string& scene : scenes) {
        std::string name = scene.substr(kStageFolder.size());
        if (const size_t dot = name.find('.'); dot != std::string::npos) name.resize(dot);
        benchmark::RegisterBenchmark(("BM_Stage60Seconds/" + name).c_str(), BM_Stage60Seconds, scene)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (scenes.empty()) {
        std::fprintf(stderr, "No stage scene (%s...) in the build list\n", kStageFolder.data());
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

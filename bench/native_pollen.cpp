// pollen_update with 8,192 live grains and 64 seeds.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "native_impl.h"

namespace {

// Times pollen_update under a steady load. pollen_init returns the input record through which the
// set-up and the loop pass their settings, since pollen_update takes no arguments. After each step
// TopUp replaces the grains that are gone, with the timer paused.
constexpr int kGrains = 8192;
constexpr int kSeeds = 64;

// Spawns kGrains - live grains, or none if live is already that high. With live at 8,000 it adds
// 192: the 64 whose index divides by 3 go to touched, the other 128 to drifting.
void TopUp(std::mt19937& rng, int live) {
    std::uniform_real_distribution<float> x(-40.0f, 40.0f), y(-20.0f, 20.0f), v(-2.0f, 2.0f);
    std::vector<PollenSpawn> drifting, touched;
    for (int i = live; i < kGrains; ++i) {
        const PollenSpawn s = {{x(rng), y(rng)}, {v(rng), v(rng)}, 0.2f, 0.0f};
        // About a third stream towards seeds; the rest drift.
        (i % 3 == 0 ? touched : drifting).push_back(s);
    }
    if (!drifting.empty()) pollen_spawn(drifting.data(), static_cast<int>(drifting.size()), 0);
    if (!touched.empty())
        pollen_spawn(touched.data(), static_cast<int>(touched.size()), POLLEN_SPAWN_TOUCHED);
}

void BM_PollenUpdate(benchmark::State& state) {
    PollenSystemInputState* in = pollen_init(kSeeds);
    for (int i = 0; i < kSeeds; ++i) {
        SeedHandleImpl& s = in->seed_ptr[i];
        // Sixteen columns from x = -40 to 40 and four rows at y = -15, -5, 5 and 15. Seed 17 is
        // column 1, row 1: about (-34.67, -5).
        s.position = {-40.0f + 80.0f * static_cast<float>(i % 16) / 15.0f,
                      -15.0f + 10.0f * static_cast<float>(i / 16)};
        s.radius = 0.8f;
        s.capacity = 1 << 30;
        s.state = 1;
    }
    in->delta_time = 0.02f;
    in->gravity = {0.0f, -9.81f};
    in->vision_coord = {0.0f, 0.0f};
    // The spawn area's corners are about 45 units from the centre, well inside this radius.
    in->vision_radius = 200.0f;
    in->state = POLLEN_COLLISION_SWEEP;
    in->player_position = {0.0f, 0.0f};
    in->sweep_end = {6.0f, 8.0f};
    in->collision_radius = 1.0f;
    in->attract_radius = 6.0f;
    in->attract_speed = 8.0f;
    in->color_fade_speed = 4.0f;
    in->alpha_fade_speed = 4.0f;
    in->gravity_accel = 5.0f;
    in->seed_accel = 40.0f;
    in->fade_accel = 20.0f;
    in->active_seed_index = 5;

    std::mt19937 rng(42);
    int live = 0;
    TopUp(rng, live);
    int64_t grains = 0;
    for (auto _ : state) {
        const PollenSystemOutputState* out = pollen_update();
        benchmark::DoNotOptimize(out->pollen_buffer);
        live = out->pollen_count;
        // Sums the count left after each step, before the refill.
        grains += live;
        state.PauseTiming();
        in->active_seed_index = static_cast<int>(state.iterations() % kSeeds);
        TopUp(rng, live);
        state.ResumeTiming();
    }
    state.counters["grains_per_step"] = benchmark::Counter(static_cast<double>(grains) / state.iterations());
}
BENCHMARK(BM_PollenUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

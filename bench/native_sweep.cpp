// physics_sweep among 4,000 enabled colliders spread over a stage.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "native_impl.h"

namespace {

constexpr int kColliders = 4000;
constexpr int kLayer = 12;

struct Query {
    NativeVector2 from;
    NativeVector2 to;
};

void BM_PhysicsSweep(benchmark::State& state) {
    physics_init();
    std::mt19937 rng(3);
    // A long stage, as the game's levels are: 400 by 100 units.
    std::uniform_real_distribution<float> x(0.0f, 400.0f), y(0.0f, 100.0f), unit(0.0f, 1.0f);
    for (int i = 0; i < kColliders; ++i) {
        const int layer = i % 2 ? kLayer : 9;
        if (i % 3 == 0) {
            CapsuleColliderImpl* c = physics_create_capsule(layer);
            c->base_ptr->position = {x(rng), y(rng)};
            c->base_ptr->state = 1;
            c->rotation = (unit(rng) - 0.5f) * 6.28f;
            c->length = 0.5f + unit(rng);
            c->radius = 0.25f;
        } else {
            CircleColliderImpl* c = physics_create_circle(layer);
            c->base_ptr->position = {x(rng), y(rng)};
            c->base_ptr->state = 1;
            c->radius = 0.3f + unit(rng);
        }
    }
    physics_update();

    // The player's sweeps: one physics step of flight, up to about 0.6 units.
    std::vector<Query> queries(4096);
    for (Query& q : queries) {
        q.from = {x(rng), y(rng)};
        q.to = {q.from.x + (unit(rng) - 0.5f) * 1.2f, q.from.y + (unit(rng) - 0.5f) * 1.2f};
    }
    size_t i = 0;
    int64_t hits = 0;
    for (auto _ : state) {
        const Query& q = queries[i++ & 4095];
        const NativeSweepResult* r = physics_sweep(q.from, q.to, 0.4f, kLayer);
        hits += r->index >= 0;
        benchmark::DoNotOptimize(r);
    }
    state.counters["hit_rate"] = benchmark::Counter(static_cast<double>(hits) / state.iterations());
}
BENCHMARK(BM_PhysicsSweep)->Unit(benchmark::kNanosecond);

void BM_PhysicsUpdate(benchmark::State& state) {
    physics_init();
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> x(0.0f, 400.0f), y(0.0f, 100.0f);
    for (int i = 0; i < kColliders; ++i) {
        CircleColliderImpl* c = physics_create_circle(kLayer);
        c->base_ptr->position = {x(rng), y(rng)};
        c->base_ptr->state = 1;
        c->radius = 0.5f;
    }
    for (auto _ : state) benchmark::DoNotOptimize(physics_update());
}
BENCHMARK(BM_PhysicsUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

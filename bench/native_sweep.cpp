// physics_sweep among 4,000 colliders spread over a stage, half of them on the swept layer.
#include <benchmark/benchmark.h>

#include <cmath>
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

// A long stage, as the game's levels are: 400 by 100 units of small circles and capsules; with
// `largeCircles`, every 500th collider a circle of radius 20 to 40 instead.
void BuildStage(std::mt19937& rng, bool largeCircles) {
    physics_init();
    std::uniform_real_distribution<float> x(0.0f, 400.0f), y(0.0f, 100.0f), unit(0.0f, 1.0f);
    for (int i = 0; i < kColliders; ++i) {
        const int layer = i % 2 ? kLayer : 9;
        if (largeCircles && i % 500 == 1) {
            CircleColliderImpl* c = physics_create_circle(layer);
            c->base_ptr->position = {x(rng), y(rng)};
            c->base_ptr->state = 1;
            c->radius = 20.0f + 20.0f * unit(rng);
        } else if (i % 3 == 0) {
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
}

// Sweeps of the given length in random directions from random points of the stage.
std::vector<Query> Sweeps(std::mt19937& rng, float length) {
    std::uniform_real_distribution<float> x(0.0f, 400.0f), y(0.0f, 100.0f), angle(0.0f, 6.2831853f);
    std::vector<Query> queries(4096);
    for (Query& q : queries) {
        const float a = angle(rng);
        q.from = {x(rng), y(rng)};
        q.to = {q.from.x + length * std::sin(a), q.from.y + length * std::cos(a)};
    }
    return queries;
}

void RunSweeps(benchmark::State& state, const std::vector<Query>& queries) {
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

// The player's sweeps, one physics step of flight: up to about 0.6 units. range(0): whether writes
// are announced, as the game's bindings do; without, every sweep compares all records to find what was
// written.
void BM_PhysicsSweep(benchmark::State& state) {
    std::mt19937 rng(3);
    BuildStage(rng, false);
    physics_announce_writes(static_cast<int32_t>(state.range(0)));
    std::uniform_real_distribution<float> x(0.0f, 400.0f), y(0.0f, 100.0f), unit(0.0f, 1.0f);
    std::vector<Query> queries(4096);
    for (Query& q : queries) {
        q.from = {x(rng), y(rng)};
        q.to = {q.from.x + (unit(rng) - 0.5f) * 1.2f, q.from.y + (unit(rng) - 0.5f) * 1.2f};
    }
    RunSweeps(state, queries);
}
BENCHMARK(BM_PhysicsSweep)->ArgName("announced")->Arg(1)->Arg(0)->Unit(benchmark::kNanosecond);

// Longer sweeps (a silk thread, a launch): range(0) units long; range(1): with a few large circles.
void BM_PhysicsSweepLength(benchmark::State& state) {
    std::mt19937 rng(5);
    BuildStage(rng, state.range(1) != 0);
    physics_announce_writes(1);
    RunSweeps(state, Sweeps(rng, static_cast<float>(state.range(0))));
}
BENCHMARK(BM_PhysicsSweepLength)
    ->ArgNames({"length", "large"})
    ->ArgsProduct({{1, 3, 20, 60, 100}, {0, 1}})
    ->Unit(benchmark::kNanosecond);

// physics_update with nothing written since the last one: range(0) 1 with announced writes, 0 finding
// them by comparison.
void BM_PhysicsUpdate(benchmark::State& state) {
    std::mt19937 rng(3);
    BuildStage(rng, false);
    physics_announce_writes(static_cast<int32_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(physics_update());
}
BENCHMARK(BM_PhysicsUpdate)->ArgName("announced")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// A frame's physics: range(0) colliders moved (most a little, one in eight across the stage), the
// step, then four short sweeps, as the player's flight makes them.
void BM_PhysicsStepMoved(benchmark::State& state) {
    std::mt19937 rng(7);
    BuildStage(rng, false);
    physics_announce_writes(1);
    std::vector<BaseColliderImpl*> movers;
    for (int i = 0; i < 64; ++i) {
        CircleColliderImpl* c = physics_create_circle(kLayer);
        c->base_ptr->position = {6.0f * static_cast<float>(i), 50.0f};
        c->base_ptr->state = 1;
        c->radius = 0.5f;
        movers.push_back(c->base_ptr);
    }
    physics_update();
    const std::vector<Query> queries = Sweeps(rng, 0.6f);
    std::uniform_real_distribution<float> step(-0.5f, 0.5f), x(0.0f, 400.0f), y(0.0f, 100.0f);
    const int moved = static_cast<int>(state.range(0));
    size_t frame = 0;
    int64_t hits = 0;
    for (auto _ : state) {
        for (int m = 0; m < moved; ++m) {
            BaseColliderImpl* base = movers[static_cast<size_t>(m)];
            if ((frame + static_cast<size_t>(m)) % 8 == 0) {
                base->position = {x(rng), y(rng)};
            } else {
                base->position.x += step(rng);
                base->position.y += step(rng);
            }
            physics_collider_written(base);
        }
        physics_update();
        for (int k = 0; k < 4; ++k) {
            const Query& q = queries[(frame * 4 + static_cast<size_t>(k)) & 4095];
            hits += physics_sweep(q.from, q.to, 0.4f, kLayer)->index >= 0;
        }
        ++frame;
    }
    state.counters["hit_rate"] = benchmark::Counter(static_cast<double>(hits) / (4.0 * state.iterations()));
}
BENCHMARK(BM_PhysicsStepMoved)->ArgName("moved")->Arg(1)->Arg(8)->Arg(64)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

// 500 dynamic circles over a static concave floor: the cost of a physics step, and of the
// circle casts and overlaps the game runs a thousand times per step.

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

constexpr int kBodies = 500;
constexpr int kQueries = 1000;
constexpr int kEntity = 13;

struct Scene {
    std::unique_ptr<testing_support::TestWorld> world;
    std::vector<Vector2> origins;
    std::vector<Vector2> directions;

    Scene() {
        Log::SetEcho(false);
        world = std::make_unique<testing_support::TestWorld>(0.02);
        // A wavy floor, 100 units wide, with a bump every 4 units: concave, cut into pieces.
        SceneObject* floor = SceneObject::Create("Floor");
        std::vector<Vector2> outline{{50, -5}, {50, 0}};
        for (int i = 0; i <= 50; ++i) {
            float x = 50.0f - 2.0f * static_cast<float>(i);
            outline.push_back({x, (i % 2) ? 1.0f : 0.0f});
        }
        outline.push_back({-50, -5});
        floor->AddComponent<PolygonCollider2D>()->SetPath(0, outline);

        std::mt19937 rng(7);
        std::uniform_real_distribution<float> x(-45.0f, 45.0f), y(2.0f, 40.0f), angle(0.0f, 6.2831853f);
        for (int i = 0; i < kBodies; ++i) {
            SceneObject* o = SceneObject::Create("Ball");
            o->SetLayer(kEntity);
            o->transform().SetPosition({x(rng), y(rng), 0});
            o->AddComponent<Rigidbody2D>();
            o->AddComponent<CircleCollider2D>()->SetRadius(0.3f);
        }
        for (int i = 0; i < kQueries; ++i) {
            origins.push_back({x(rng), std::uniform_real_distribution<float>(0.5f, 10.0f)(rng)});
            float a = angle(rng);
            directions.push_back({std::sin(a), std::cos(a)});
        }
        // Let the pile settle so the benchmark measures a resting, crowded world.
        for (int i = 0; i < 300; ++i) PhysicsWorld2D::Get().Step(0.02f);
    }
};

Scene& TheScene() {
    static Scene scene;
    return scene;
}

// Every repetition starts from the same freshly settled pile and steps it the same number of times:
// run on, the pile falls asleep and the step measures less and less.
void BM_Step(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) PhysicsWorld2D::Get().Step(0.02f);
    state.counters["bodies"] = kBodies;
}
BENCHMARK(BM_Step)->Iterations(50)->Unit(benchmark::kMicrosecond);

void BM_CircleCast(benchmark::State& state) {
    Scene& s = TheScene();
    static std::array<RaycastHit2D, 1024> hits;
    int found = 0;
    for (auto _ : state) {
        for (int i = 0; i < kQueries; ++i)
            found += Physics2D::CircleCast(s.origins[i], 0.5f, s.directions[i], hits, 5.0f, 1 << kEntity);
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * kQueries);
    state.counters["per_call_ns"] = benchmark::Counter(
        static_cast<double>(state.iterations() * kQueries),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
    state.counters["hits_per_call"] =
        static_cast<double>(found) / static_cast<double>(state.iterations() * kQueries);
}
BENCHMARK(BM_CircleCast)->Unit(benchmark::kMicrosecond);

void BM_OverlapCircle(benchmark::State& state) {
    Scene& s = TheScene();
    static std::array<Collider2D*, 1024> colliders;
    int found = 0;
    for (auto _ : state) {
        for (int i = 0; i < kQueries; ++i)
            found += Physics2D::OverlapCircle(s.origins[i], 1.0f, colliders, 1 << kEntity);
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * kQueries);
    state.counters["per_call_ns"] = benchmark::Counter(
        static_cast<double>(state.iterations() * kQueries),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
    state.counters["hits_per_call"] =
        static_cast<double>(found) / static_cast<double>(state.iterations() * kQueries);
}
BENCHMARK(BM_OverlapCircle)->Unit(benchmark::kMicrosecond);

// What the game pays per step: the step, then a thousand of each query.
void BM_StepWithQueries(benchmark::State& state) {
    Scene& s = TheScene();
    static std::array<RaycastHit2D, 1024> hits;
    static std::array<Collider2D*, 1024> colliders;
    int found = 0;
    for (auto _ : state) {
        PhysicsWorld2D::Get().Step(0.02f);
        for (int i = 0; i < kQueries; ++i) {
            found += Physics2D::CircleCast(s.origins[i], 0.5f, s.directions[i], hits, 5.0f, 1 << kEntity);
            found += Physics2D::OverlapCircle(s.origins[i], 1.0f, colliders, 1 << kEntity);
        }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_StepWithQueries)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

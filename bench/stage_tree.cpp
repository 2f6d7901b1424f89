// 5,000 stage objects in 50 trees (a root, 9 children, 90 grandchildren each), every tree
// moving: half the roots on a keyframe loop, half turning, some children on paths of their
// own. One physics step of the engine, which steps each tree from its root. Target: 0.5 ms.

#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "support/TestWorld.h"
#include "world/ObjectBehaviour.h"

using Tamsel::ObjectBehaviour;
using Type = ObjectBehaviour::Animation::Type;

namespace {

// Together these give 50 * (1 + 9 * (1 + 10)) = 5,000 objects, the number the benchmark checks
// before it measures.
constexpr int kTrees = 50;
constexpr int kChildren = 9;
constexpr int kGrandchildren = 10;

// Owns the world and fills it in the constructor: objects and their animation settings first, then
// the static ObjectBehaviour setup, which needs them in place, then two steps so that start work
// stays out of the measurement.
struct Stage {
    std::unique_ptr<testing_support::TestWorld> world;

    Stage() {
        engine::Log::SetEcho(false);
        world = std::make_unique<testing_support::TestWorld>(1.0 / 60.0);
        auto make = [](engine::SceneObject* parent, engine::Vector2 at) {
            engine::SceneObject* o = engine::SceneObject::Create("Object", parent);
            o->transform().SetPosition({at.x, at.y, 0.0f});
            return o->AddComponent<ObjectBehaviour>();
        };
        for (int t = 0; t < kTrees; ++t) {
            // Ten trees to a row, 20 units apart: t = 23 stands at (60, 40).
            const engine::Vector2 base(static_cast<float>(t % 10) * 20.0f,
                                       static_cast<float>(t / 10) * 20.0f);
            ObjectBehaviour* root = make(nullptr, base);
            if (t % 2 == 0) {
                root->animation.type = Type::Loop;
                root->animation.points = {{{4, 0}, 30.0f}, {{4, 4}, 60.0f}, {{0, 4}, 0.0f}};
                root->animation.local = true;
            } else {
                root->animation.type = Type::Rotation;
            }
            // Periods run from 3 to 7 seconds, so the trees do not all turn over on the same step.
            root->animation.duration = 3.0f + static_cast<float>(t % 5);
            root->animation.playOnAwake = true;
            for (int c = 0; c < kChildren; ++c) {
                ObjectBehaviour* child =
                    make(&root->gameObject(), base + engine::Vector2(static_cast<float>(c), 2.0f));
                // Children 0, 3 and 6 move within a parent that is itself moving, which makes 150
                // nested paths over all trees.
                if (c % 3 == 0) {
                    child->animation.type = Type::PingPong;
                    child->animation.points = {{{0, 1}, 45.0f}};
                    child->animation.local = true;
                    child->animation.duration = 1.5f;
                    child->animation.playOnAwake = true;
                }
                // Grandchildren get no animation of their own; they move only through their
                // ancestors.
                for (int g = 0; g < kGrandchildren; ++g)
                    make(&child->gameObject(),
                         base + engine::Vector2(static_cast<float>(c), 3.0f + static_cast<float>(g)));
            }
        }
        ObjectBehaviour::Clear();
        ObjectBehaviour::InitializeStage();
        ObjectBehaviour::InitializeObjects();
        world->Step(2);  // starts, and the first steps
    }
    // The destructor body runs before the members are destroyed, so the shared object state is
    // cleared while the world still exists.
    ~Stage() { ObjectBehaviour::Clear(); }
};

void BM_StageTreePhysicsStep(benchmark::State& state) {
    // A local, so each call of this function builds a fresh stage, outside the timed loop.
    Stage stage;
    // There is no return after the error because the library then skips the loop by itself.
    if (ObjectBehaviour::activeObjects().size() !=
        static_cast<size_t>(kTrees * (1 + kChildren * (1 + kGrandchildren))))
        state.SkipWithError("the stage was not built as planned");
    for (auto _ : state) engine::World::Get().RunFixedUpdate();
    state.counters["objects"] = static_cast<double>(ObjectBehaviour::activeObjects().size());
}
BENCHMARK(BM_StageTreePhysicsStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

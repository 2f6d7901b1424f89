// 200 weeds of one blade with 20 control points each, all on screen and swaying: per physics
// step each weed's spring step through the native world, then its mesh update (bones read back,
// bounds, the bone array handed to its material). Target: 0.5 ms per step on one core.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Assets.h"
#include "foundation/MaterialList.h"
#include "foundation/native/NativePhysics.h"
#include "foundation/native/WeedSystem.h"
#include "support/TestWorld.h"
#include "world/ObjectBehaviour.h"
#include "world/WeedAsset.h"
#include "world/WeedBehaviour.h"

using Tamsel::WeedBehaviour;

namespace {

constexpr int kWeeds = 200;
constexpr int kControlPoints = 20;

// Builds the field of weeds and brings it to the point where the benchmark can call the weeds'
// hooks itself. The weeds are held as plain pointers; their scene objects are not owned here.
struct Meadow {
    std::unique_ptr<testing_support::TestWorld> world;
    std::vector<WeedBehaviour*> weeds;

    Meadow() {
        engine::Log::SetEcho(false);
        world = std::make_unique<testing_support::TestWorld>(1.0 / 60.0);
        // The native side is set up with its gravity and time step before any weed is created.
        TamselNative::NativePhysics::Init();
        TamselNative::WeedSystem::Init();
        TamselNative::WeedSystem::UpdateEnvironment({{0.0f, -9.81f}, 0.02f});
        Tamsel::MaterialList::main =
            engine::Assets::Load<Tamsel::MaterialList>("materials/DefaultMaterialList.asset.json");
        // One asset serves all the weeds, so they differ in position but not in shape.
        auto shape = std::make_shared<Tamsel::WeedAsset>();
        Tamsel::BladeAsset blade;
        // The points rise by 0.4 while x runs through 0, 0.1 and 0.2, giving a slightly jagged
        // blade. The last one, i = 19, lies at (0.1, 7.6).
        for (int i = 0; i < kControlPoints; ++i)
            blade.points.push_back({0.1f * static_cast<float>(i % 3), 0.4f * static_cast<float>(i)});
        // The width falls evenly from 1 at the start of the curve to 0.3 at its end.
        blade.widthCurve = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.3f);
        shape->blades.push_back(blade);
        for (int i = 0; i < kWeeds; ++i) {
            engine::SceneObject* o = engine::SceneObject::Create("Weed");
            // Twenty weeds to a row, 3 apart, with rows 10 apart: weed 25 stands at (15, 10). The
            // blades are 7.6 high, so they end below the next row.
            o->transform().SetPosition(
                {static_cast<float>(i % 20) * 3.0f, static_cast<float>(i / 20) * 10.0f, 0});
            auto* weed = o->AddComponent<WeedBehaviour>();
            weed->asset = shape;
            weed->stiffnessMin = 30.0f;
            weed->stiffnessMax = 90.0f;
            weed->dampingValue = 5.0f;
            weed->rho = 0.002f;
            weeds.push_back(weed);
        }
        // Anything registered earlier is cleared first. The weeds are initialized only now, after
        // their asset and spring values have been set.
        Tamsel::ObjectBehaviour::Clear();
        Tamsel::ObjectBehaviour::InitializeStage();
        Tamsel::ObjectBehaviour::InitializeObjects();
        // Visibility is reported by hand, so the mesh updates do not depend on a camera.
        for (WeedBehaviour* w : weeds) w->OnBecameVisible();
    }
    ~Meadow() {
        Tamsel::ObjectBehaviour::Clear();
        // The list is held in a static pointer, which would otherwise keep it alive beyond this
        // meadow.
        Tamsel::MaterialList::main.reset();
    }
};

void BM_WeedStepAndMeshUpdate(benchmark::State& state) {
    Meadow meadow;
    int pushed = 0;
    for (auto _ : state) {
        // A landing somewhere every step keeps the blades moving.
        meadow.weeds[static_cast<size_t>(pushed++ % kWeeds)]->blades[0].segments[10]->AddForce({20.0f, 0.0f});
        for (WeedBehaviour* w : meadow.weeds) {
            // The spring step runs before the mesh update, so the mesh is built from this step's
            // bones.
            w->FixedUpdate();
            w->Update();
        }
    }
    state.counters["weeds"] = kWeeds;
    state.counters["controlPoints"] = meadow.weeds.front()->controlPointCount;
}
BENCHMARK(BM_WeedStepAndMeshUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

/*
 * Sets up the static state that plants depend on, clears it after each test, and offers builders
 * for weeds and their blades. Tests create plants with these helpers, adjust fields, then call
 * Build() and advance with PhysicsStep(), both inherited. The material list, object registry and
 * weed resources outlive a single test, so the destructor resets them to keep one test's plants
 * out of the next.
 */
#pragma once
// Stage trees with the real native weed and collision worlds, and the project's materials.

#include <memory>
#include <vector>

#include "../StageTreeFixture.h"
#include "engine/data/Assets.h"
#include "foundation/MaterialList.h"
#include "foundation/native/FakeNativeLibrary.h"
#include "foundation/native/NativePhysics.h"
#include "foundation/native/WeedSystem.h"
#include "world/WeedAsset.h"
#include "world/WeedBehaviour.h"

namespace plant_test {

class PlantTest : public stage_tree_test::StageTreeTest {
protected:
    PlantTest() {
        // Selected ahead of the two Init() calls so that they start the real physics and weed
        // worlds.
        library.UseRealLibrary();
        TamselNative::NativePhysics::Init();
        TamselNative::WeedSystem::Init();
        TamselNative::WeedSystem::UpdateEnvironment({{0.0f, 0.0f}, engine::Time::fixedDeltaTime()});
        Tamsel::MaterialList::main =
            engine::Assets::Load<Tamsel::MaterialList>("materials/DefaultMaterialList.asset.json");
        Tamsel::WeedBehaviour::ResetSharedResources();
    }
    ~PlantTest() override {
        Tamsel::ObjectBehaviour::Clear();
        Tamsel::MaterialList::main.reset();
        Tamsel::WeedBehaviour::ResetSharedResources();
    }

    // A weed asset of the given blades with a constant width curve.
    static std::shared_ptr<Tamsel::WeedAsset> Shape(const std::vector<std::vector<engine::Vector2>>& blades,
                                                    float width = 1.0f) {
        auto asset = std::make_shared<Tamsel::WeedAsset>();
        for (const auto& points : blades) {
            Tamsel::BladeAsset b;
            b.points = points;
            b.widthCurve = engine::AnimationCurve::Constant(0.0f, 1.0f, width);
            asset->blades.push_back(b);
        }
        return asset;
    }
    // A straight upright blade of `segments` segments of `length` each.
    static std::vector<engine::Vector2> Upright(int segments, float length = 1.0f, float x = 0.0f) {
        std::vector<engine::Vector2> points;
        for (int i = 0; i <= segments; ++i) points.push_back({x, length * static_cast<float>(i)});
        return points;
    }

    // Fixes stiffness and damping so results don't hang on the component's defaults. A null shape
    // is allowed; such a weed is refused in Build().
    Tamsel::WeedBehaviour* MakeWeed(const std::shared_ptr<Tamsel::WeedAsset>& shape, engine::Vector2 at = {},
                                    float rotation = 0.0f) {
        auto* weed = Make<Tamsel::WeedBehaviour>("Weed", nullptr, at, rotation);
        weed->asset = shape;
        weed->stiffnessMin = 40.0f;
        weed->stiffnessMax = 80.0f;
        weed->dampingValue = 6.0f;
        return weed;
    }

    // The capsule bound to a segment.
    static const CapsuleColliderImpl& Capsule(const Tamsel::WeedSegment& s) { return *s.collider.impl(); }

    native_test::FakeNativeLibrary library;
};

}  // namespace plant_test

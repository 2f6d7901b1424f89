#pragma once
// Distance-field shapes made in code, a material list that has a distance-field material,
// and a fresh native collision world, for the rock and cannon tests.

#include <memory>
#include <vector>

#include "StageTreeFixture.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "foundation/MaterialList.h"
#include "foundation/native/NativePhysics.h"
#include "world/DistanceFieldAsset.h"

namespace stage_tree_test {

class DistanceFieldTest : public StageTreeTest {
protected:
    DistanceFieldTest() {
        savedList = Tamsel::MaterialList::main;
        auto list = std::make_shared<Tamsel::MaterialList>();
        list->distanceFieldMaterial = std::make_shared<engine::Material>(engine::Shader::errorShader());
        Tamsel::MaterialList::main = list;
        TamselNative::NativePhysics::Init();
    }
    ~DistanceFieldTest() override { Tamsel::MaterialList::main = savedList; }

    // A shape of one outline over a quad that covers it; the texture is `w` x `h` of one colour.
    static std::shared_ptr<Tamsel::DistanceFieldAsset> Shape(std::vector<engine::Vector2> outline, int w = 16,
                                                             int h = 16, float depth = 1.0f,
                                                             engine::Color32 colour = {200, 0, 0, 255}) {
        auto a = std::make_shared<Tamsel::DistanceFieldAsset>();
        engine::Vector2 lo = outline.front(), hi = outline.front();
        for (const engine::Vector2& p : outline) {
            lo = engine::Vector2::Min(lo, p);
            hi = engine::Vector2::Max(hi, p);
        }
        a->vertices = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
        a->colors = {{0, 0, 0, 1}, {1, 0, 0, 1}, {1, 1, 0, 1}, {0, 1, 0, 1}};
        a->triangles = {0, 1, 2, 0, 2, 3};
        a->points = {Tamsel::Vector2Array::Of(std::move(outline))};
        a->depth = depth;
        a->texture = std::make_shared<engine::Texture2D>(w, h);
        a->texture->Fill(colour);
        a->OnAfterLoad();
        return a;
    }
    // A 4 x 2 box centred on the origin.
    static std::shared_ptr<Tamsel::DistanceFieldAsset> Box(int w = 16, int h = 16) {
        return Shape({{-2, -1}, {2, -1}, {2, 1}, {-2, 1}}, w, h);
    }

    template <class T>
    T* MakeShape(const std::string& name, std::shared_ptr<Tamsel::DistanceFieldAsset> asset,
                 engine::Vector2 position = {}, float rotation = 0.0f,
                 engine::Vector2 scale = engine::Vector2::one()) {
        T* o = Make<T>(name, nullptr, position, rotation, scale);
        o->asset = std::move(asset);
        return o;
    }

    // Every stage object reports itself seen by a camera (grown colliders switch on).
    static void ShowAll() {
        for (const auto& o : Tamsel::ObjectBehaviour::activeObjects())
            if (o) o->OnBecameVisible();
    }

    std::shared_ptr<Tamsel::MaterialList> savedList;
};

}  // namespace stage_tree_test

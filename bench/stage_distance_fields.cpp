// Scene start of a stage of distance-field rocks: 1,000 rocks of the seven shipped shapes at
// mixed scales, each set up with its atlas mesh copy, shared material and polygon collider
// (InitializeStage + InitializeObjects, which packs the stage atlas first). And the atlas
// packing alone: 64 distinct textures of 32 to 128 texels a side.

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Assets.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "foundation/MaterialList.h"
#include "support/TestWorld.h"
#include "world/DistanceFieldAsset.h"
#include "world/RockBehaviour.h"

namespace {

constexpr int kRocks = 1000;

void BM_StageStartWithRocks(benchmark::State& state) {
    engine::Log::SetEcho(false);
    testing_support::TestWorld world(1.0 / 60.0);
    auto list = std::make_shared<Tamsel::MaterialList>();
    list->distanceFieldMaterial = std::make_shared<engine::Material>(engine::Shader::errorShader());
    Tamsel::MaterialList::main = list;
    std::vector<std::shared_ptr<Tamsel::DistanceFieldAsset>> shapes;
    for (const char* name :
         {"Ground", "Slope", "Overhang", "FloatingIsland", "InkBlot", "InkSplash", "Cannon"})
        shapes.push_back(engine::Assets::Load<Tamsel::DistanceFieldAsset>(std::string("distancefields/") +
                                                                          name + ".asset.json"));
    for (auto _ : state) {
        state.PauseTiming();
        Tamsel::ObjectBehaviour::Clear();
        std::vector<engine::SceneObject*> objects;
        for (int i = 0; i < kRocks; ++i) {
            engine::SceneObject* o = engine::SceneObject::Create("Rock");
            o->transform().SetPosition(
                {static_cast<float>(i % 40) * 40.0f, static_cast<float>(i / 40) * 20.0f, 0.0f});
            const float s = 0.5f + static_cast<float>(i % 4) * 0.5f;
            o->transform().SetLocalScale({s, s, 1.0f});
            o->AddComponent<Tamsel::RockBehaviour>()->asset = shapes[static_cast<size_t>(i) % shapes.size()];
            objects.push_back(o);
        }
        state.ResumeTiming();
        Tamsel::ObjectBehaviour::InitializeStage();
        Tamsel::ObjectBehaviour::InitializeObjects();
        state.PauseTiming();
        for (engine::SceneObject* o : objects) engine::Object::DestroyImmediate(o);
        world.Step();  // a frame between scenes, as in the game (the physics world settles)
        state.ResumeTiming();
    }
    Tamsel::ObjectBehaviour::Clear();
    Tamsel::MaterialList::main = nullptr;
    state.SetItemsProcessed(state.iterations() * kRocks);
}
BENCHMARK(BM_StageStartWithRocks)->Unit(benchmark::kMillisecond);

void BM_PackAtlas(benchmark::State& state) {
    std::mt19937 rng(3);
    std::uniform_int_distribution<int> side(32, 128);
    std::vector<std::shared_ptr<engine::Texture2D>> textures;
    for (int i = 0; i < 64; ++i) {
        auto t = std::make_shared<engine::Texture2D>(side(rng), side(rng));
        t->Fill(engine::Color32(static_cast<uint8_t>(i * 4), 0, 0, 255));
        textures.push_back(t);
    }
    for (auto _ : state) {
        engine::Texture2D atlas(1, 1, engine::TextureFormat::ARGB32);
        benchmark::DoNotOptimize(atlas.PackTextures(textures, 0, 4096, false));
    }
}
BENCHMARK(BM_PackAtlas)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

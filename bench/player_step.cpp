// One physics step of a flying player among 4,000 native colliders (plant segments on layer 9,
// stage objects on layer 12, spread over 400 x 400 units) and a few engine rocks: its state
// step, the plant cast and sweep, the object sweep, friction, the scroll box and the floor.
// Target: at most 20 us.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "data/AssetList.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Assets.h"
#include "engine/data/Template.h"
#include "engine/physics/BoxCollider2D.h"
#include "foundation/Layers.h"
#include "foundation/native/NativePhysics.h"
#include "game/GameMode.h"
#include "player/PlayerBehaviour.h"
#include "support/ShippedRegistry.h"
#include "support/TestWorld.h"

namespace {

constexpr int kColliders = 4000;

// A still owner for the native colliders.
struct Post : TamselNative::ITransformable {
    engine::Vector2 at;
    engine::Vector2 position() const override { return at; }
    float rotation() const override { return 0.0f; }
    engine::Vector2 up() const override { return {0.0f, 1.0f}; }
    engine::Vector2 right() const override { return {1.0f, 0.0f}; }
};

struct Stage {
    std::unique_ptr<testing_support::TestWorld> world;
    std::vector<std::unique_ptr<Post>> posts;
    Tamsel::PlayerBehaviour* player = nullptr;

    Stage() {
        engine::Log::SetEcho(false);
        world = std::make_unique<testing_support::TestWorld>(1.0 / 60.0);
        Tamsel::GameMode::ResetProcessState();
        auto load = [](const char* path) { return engine::Assets::Load<engine::Template>(path); };
        auto registry = testing_support::ShippedRegistry();
        engine::SceneObject* o = engine::SceneObject::Create("Game Mode");
        o->SetActive(false);
        auto* mode = o->AddComponent<Tamsel::GameMode>();
        mode->assetList = registry;
        mode->boundaryMode = Tamsel::GameMode::BoundaryMode::None;
        o->SetActive(true);
        world->Step();  // the scene start: the native collision world

        // 4,000 colliders around the origin, none inside the corridor the player flies along.
        engine::Random::InitState(7);
        for (int i = 0; i < kColliders; ++i) {
            auto post = std::make_unique<Post>();
            do {
                post->at = {engine::Random::Range(-200.0f, 200.0f), engine::Random::Range(-200.0f, 200.0f)};
            } while (post->at.y > -4.0f && post->at.y < 4.0f && post->at.x > -20.0f && post->at.x < 20.0f);
            if (i % 2 == 0) {
                auto c = TamselNative::NativePhysics::CreateCapsuleCollider(post.get(), post->at, 0.3f, 0.2f,
                                                                            1.5f, Tamsel::Layers::Plant);
                c.SetEnabled(true);
            } else {
                auto c = TamselNative::NativePhysics::CreateCircleCollider(post.get(), post->at, 0.8f,
                                                                           Tamsel::Layers::Object);
                c.SetEnabled(true);
            }
            posts.push_back(std::move(post));
        }
        for (int i = 0; i < 20; ++i) {
            engine::SceneObject* rock = engine::SceneObject::Create("Rock");
            rock->SetLayer(Tamsel::Layers::Rock);
            rock->transform().SetPosition({-190.0f + 20.0f * static_cast<float>(i), 30.0f, 0.0f});
            rock->AddComponent<engine::BoxCollider2D>()->SetSize({6.0f, 2.0f});
        }
        TamselNative::NativePhysics::Step(false);

        auto tmpl = load("templates/Player.template.json");
        engine::SceneObject* p =
            engine::Instantiate(*tmpl, engine::Vector3{0.0f, 0.0f, 0.0f}, engine::Quaternion::identity());
        player = p->GetComponent<Tamsel::PlayerBehaviour>();
        player->ApplyStasis(engine::Vector2{0.0f, 0.0f}, Tamsel::Blocking, 0.0f, {0.0f, 0.001f});
        world->Step(2);
        player->ApplyZeroGravity(1e9f);
    }
};

void BM_PlayerPhysicsStep(benchmark::State& state) {
    static Stage stage;
    Tamsel::PlayerBehaviour* p = stage.player;
    // The world answers: a sweep across an object post hits it.
    const engine::Vector2 post = stage.posts[1]->at;
    if (!TamselNative::NativePhysics::Sweep(post - engine::Vector2(2, 0), post + engine::Vector2(2, 0), 0.5f,
                                            Tamsel::Layers::Object)
             .hit) {
        state.SkipWithError("the native collision world does not answer");
        return;
    }
    int i = 0;
    for (auto _ : state) {
        // Back and forth along the corridor, flying at 30 units per second.
        if (++i % 1000 == 0) p->SetPosition({-15.0f, 0.0f});
        p->SetVelocity({30.0f, 1.0f});
        p->FixedUpdate();
        benchmark::ClobberMemory();
    }
    if (!p->isFlying()) state.SkipWithError("the player left its flight");
}
BENCHMARK(BM_PlayerPhysicsStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

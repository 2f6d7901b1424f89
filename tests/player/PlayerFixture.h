#pragma once
// A game mode with its camera, input and native collision world, the shipped player template,
// and simple stage bodies to land on: rocks (a box on the rock layer with a stage object), plant
// segments in the native collision world, triggers, entities and stage objects that count what
// the player does to them. Touches are scripted in world points through the held camera.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ShippedRegistry.h"
#include "TestWorld.h"
#include "data/AssetList.h"
#include "data/GameSettings.h"
#include "data/ProgressKey.h"
#include "data/SaveState.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/Assets.h"
#include "engine/data/Template.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "foundation/Layers.h"
#include "foundation/Mathf2.h"
#include "foundation/native/NativePhysics.h"
#include "game/GameMode.h"
#include "player/PlayerBehaviour.h"
#include "presentation/CameraBehaviour.h"
#include "world/EntityBehaviour.h"
#include "world/ObjectBehaviour.h"
#include "world/PlantSegment.h"
#include "world/TriggerBehaviour.h"

namespace player_test {

using engine::Vector2;
using Tamsel::PlayerBehaviour;
using Tamsel::PlayerState;

// A stage object that counts the player's visits.
class CountingObject : public Tamsel::ObjectBehaviour {
public:
    int attached = 0;
    int detached = 0;
    int hits = 0;
    int pushes = 0;
    void OnPlayerAttached(Tamsel::PlayerBehaviour* p) override {
        ++attached;
        ObjectBehaviour::OnPlayerAttached(p);
    }
    void OnPlayerDetached(Tamsel::PlayerBehaviour* p) override {
        ++detached;
        ObjectBehaviour::OnPlayerDetached(p);
    }
    void OnPlayerHit(Tamsel::PlayerBehaviour*) override { ++hits; }
    void AddForce(engine::Vector2) override { ++pushes; }
};

// A straight plant segment standing up from its base, held in the native collision world.
class TestSegment : public Tamsel::PlantSegment {
public:
    engine::Vector2 base;
    float degrees = 0.0f;
    int pushes = 0;
    int attached = 0;
    TamselNative::CapsuleColliderHandle collider;

    engine::Vector2 position() const override { return base; }
    float rotation() const override { return degrees; }
    void SetPosition(engine::Vector2 p) override { base = p; }
    void SetRotation(float d) override { degrees = d; }
    void AddForce(engine::Vector2) override { ++pushes; }
    void OnPlayerAttached(Tamsel::PlayerBehaviour* p) override {
        ++attached;
        PlantSegment::OnPlayerAttached(p);
    }
};

class CountingTrigger : public Tamsel::TriggerBehaviour {
public:
    int entered = 0;
    int exited = 0;
    void OnPlayerEnter(Tamsel::PlayerBehaviour*) override { ++entered; }
    void OnPlayerExit(Tamsel::PlayerBehaviour*) override { ++exited; }
};

class CountingEntity : public Tamsel::EntityBehaviour {
public:
    int hits = 0;
    int silkHits = 0;
    bool lastOnEnter = false;
    void OnPlayerHit(Tamsel::PlayerBehaviour*, bool, bool onEnter) override {
        ++hits;
        lastOnEnter = onEnter;
    }
    void OnPlayerSilkHit(Tamsel::PlayerBehaviour*) override { ++silkHits; }
};

class PlayerWorld : public ::testing::Test {
protected:
    PlayerWorld() {
        Tamsel::GameMode::ResetProcessState();
        PlayerBehaviour::DEBUG_flyingBird = false;
        registry = testing_support::ShippedRegistry();
        registry->gameSettings->cameraViewHeight = 40.0f;
        registry->gameSettings->cameraZoomHeight = 0.0f;
        auto load = [](const char* path) { return engine::Assets::Load<engine::Template>(path); };
        playerTemplate = load("templates/Player.template.json");
    }
    ~PlayerWorld() override {
        PlayerBehaviour::DEBUG_flyingBird = false;
        Tamsel::GameMode::ResetProcessState();
    }

    // A mode with a floor at y = 0 from -25 to 25 (or none), every player ability unlocked, and
    // the camera held still at the origin, 40 units high.
    Tamsel::GameMode* StartMode(
        Tamsel::GameMode::BoundaryMode boundary = Tamsel::GameMode::BoundaryMode::Floor) {
        engine::SceneObject* o = engine::SceneObject::Create("Game Mode");
        o->SetActive(false);
        mode = o->AddComponent<Tamsel::GameMode>();
        mode->assetList = registry;
        mode->boundaryMode = boundary;
        o->SetActive(true);
        world.Step();
        Unlock(true);
        camera = Tamsel::CameraBehaviour::main.get();
        if (camera) {
            camera->SetEnabled(false);
            camera->SetCamera(0.0f, 0.0f, 20.0f);
        }
        return mode;
    }

    void Unlock(bool on) {
        Tamsel::SaveState* save = Tamsel::SaveState::main();
        ASSERT_NE(save, nullptr);
        for (auto key : {Tamsel::ProgressKey::PLAYER_CAN_SILK, Tamsel::ProgressKey::PLAYER_CAN_HOVER,
                         Tamsel::ProgressKey::PLAYER_CAN_DOUBLEJUMP})
            save->progress.SetAchieved(key, on);
    }

    // The shipped player at `at`, as the spawn makes it, released from its spawn stasis.
    PlayerBehaviour* Spawn(Vector2 at, bool releaseStasis = true) {
        engine::SceneObject* o = engine::Instantiate(*playerTemplate, engine::Vector3{at.x, at.y, 0.0f},
                                                     engine::Quaternion::identity());
        PlayerBehaviour* p = o ? o->GetComponent<PlayerBehaviour>() : nullptr;
        EXPECT_NE(p, nullptr);
        if (p && releaseStasis) {
            p->ApplyStasis(at, Tamsel::Blocking, 0.0f, Vector2(0.0f, 0.001f));
            world.Step(2);
        }
        player = p;
        return p;
    }

    // A box on the rock layer carrying a counting stage object.
    CountingObject* Rock(Vector2 center, Vector2 size, const std::string& name = "Rock") {
        engine::SceneObject* o = engine::SceneObject::Create(name);
        o->SetLayer(Tamsel::Layers::Rock);
        o->transform().SetPosition({center.x, center.y, 0.0f});
        o->AddComponent<engine::BoxCollider2D>()->SetSize(size);
        return o->AddComponent<CountingObject>();
    }

    // A segment from `base` along `up` (degrees counter-clockwise from +Y), owned by a plant object.
    TestSegment* Segment(Vector2 base, float degrees, float length, float radius = 0.3f) {
        engine::SceneObject* o = engine::SceneObject::Create("Plant");
        o->transform().SetPosition({base.x, base.y, 0.0f});
        CountingObject* plant = o->AddComponent<CountingObject>();
        auto segment = std::make_unique<TestSegment>();
        segment->base = base;
        segment->degrees = degrees;
        segment->owner = plant;
        segment->collider = TamselNative::NativePhysics::CreateCapsuleCollider(
            segment.get(), base, -degrees * engine::Mathf::Deg2Rad, radius, length, Tamsel::Layers::Plant);
        segment->collider.SetEnabled(true);
        segments.push_back(std::move(segment));
        return segments.back().get();
    }

    Vector2 Pixels(Vector2 worldPoint) const { return camera->WorldToScreen(worldPoint); }
    int NextFrame() const { return engine::Time::frameCount() + 1; }

    // Touch down at a world point, hold for `frames`, lift.
    void Tap(Vector2 at, int frames = 2) {
        const int f = NextFrame();
        world.input().Down(f, Pixels(at));
        world.input().Up(f + frames, Pixels(at));
    }
    // Touch down, move by `screenDelta` pixels over `frames` frames and hold there (not lifted).
    void DragAndHold(Vector2 from, Vector2 screenDelta, int frames) {
        const int f = NextFrame();
        const Vector2 p = Pixels(from);
        world.input().Down(f, p);
        for (int i = 1; i <= frames; ++i)
            world.input().Move(f + i, p + screenDelta * (static_cast<float>(i) / static_cast<float>(frames)));
    }
    void Lift(Vector2 at) { world.input().Up(NextFrame(), Pixels(at)); }

    // Steps frames until the predicate holds, at most `limit` frames; true when it held.
    template <class F>
    bool StepUntil(F&& done, int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            world.Step();
        }
        return done();
    }

    testing_support::TestWorld world;
    std::shared_ptr<Tamsel::AssetList> registry;
    std::shared_ptr<engine::Template> playerTemplate;
    Tamsel::GameMode* mode = nullptr;
    Tamsel::CameraBehaviour* camera = nullptr;
    PlayerBehaviour* player = nullptr;
    std::vector<std::unique_ptr<TestSegment>> segments;
};

}  // namespace player_test

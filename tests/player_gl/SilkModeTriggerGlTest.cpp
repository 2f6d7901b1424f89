// Circling the silk-mode trigger's anchor launches one vision disk at the anchor, sized by the
// circle and filled from the camera picture (the pattern camera, through the real GLES device),
// and uses the trigger up.

#include <cmath>
#include <memory>
#include <vector>

#include "Requires.h"
#include "VideoFiles.h"
#include "engine/core/World.h"
#include "engine/media/CameraDevices.h"
#include "engine/media/CameraPermission.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Window.h"
#include "engine/render/GlesRenderDevice.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderModule.h"
#include "player/PlayerFixture.h"
#include "player/SilkBehaviour.h"
#include "player/SilkModeTriggerBehaviour.h"
#include "player/SilkTriggerVisionDiskBehaviour.h"
#include "player/TrailBehaviour.h"
#include "presentation/InputStream.h"

namespace player_test {
namespace {

using Tamsel::SilkModeTriggerBehaviour;
using Tamsel::TrailBehaviour;
using State = SilkModeTriggerBehaviour::State;

class SilkModeTrigger : public PlayerWorld {
protected:
    void TearDown() override {
        engine::CameraDevices::SetChoice("none");
        engine::CameraPermission::Reset();
        if (engine::RenderModule::main())
            engine::RenderModule::main()->SetDevice(std::make_unique<engine::NullRenderDevice>());
        window.reset();
    }
    void SetUp() override {
        world.clock().SetStep(0.02);
        window = std::make_unique<engine::Window>("silk-mode trigger test", 72, 128, true);
        window->Startup();
        TAMSEL_REQUIRE_MACHINE(window->hasContext(), "no GL context from the offscreen driver");
        engine::RenderModule::main()->SetDevice(std::make_unique<engine::GlesRenderDevice>());
        StartMode(Tamsel::GameMode::BoundaryMode::None);
        // The generated picture has bright and dim parts, as a room does.
        engine::CameraDevices::SetChoice("pattern");
        engine::CameraPermission::Reset();
        auto* feed = engine::SceneObject::Create("Feed")->AddComponent<Tamsel::InputStream>();
        ASSERT_TRUE(testing_support::StepUntil(world, [feed] { return feed->cameraValid(); }));
    }

    SilkModeTriggerBehaviour* MakeTrigger(Vector2 at) {
        auto t = engine::Assets::Load<engine::Template>("templates/SilkModeTrigger.template.json");
        engine::SceneObject* o =
            engine::Instantiate(*t, engine::Vector3{at.x, at.y, 0}, engine::Quaternion::identity());
        auto* trigger = o ? o->GetComponent<SilkModeTriggerBehaviour>() : nullptr;
        EXPECT_NE(trigger, nullptr);
        // As the game mode builds the stage's trees at scene start.
        Tamsel::ObjectBehaviour::Clear();
        Tamsel::ObjectBehaviour::InitializeStage();
        Tamsel::ObjectBehaviour::InitializeObjects();
        return trigger;
    }
    static bool ColliderOn(const SilkModeTriggerBehaviour* t) {
        return t->colliderHandle && t->colliderHandle.impl()->base_ptr->state != 0;
    }
    std::unique_ptr<engine::Window> window;
    static int Disks() {
        return static_cast<int>(engine::FindObjectsOfType<Tamsel::SilkTriggerVisionDiskBehaviour>().size());
    }
};

class TriggerLoop : public SilkModeTrigger {
protected:
    void Pose(SilkModeTriggerBehaviour* t) {
        trigger = t;
        PlayerBehaviour* p = Spawn(t->position() + Vector2(0, 3), false);
        p->SetEnabled(false);
        p->GetComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
        p->currentAnchor = PlayerBehaviour::AnchorInfo(t, t->position(), {0, 1}, true);
        p->DEBUG_SetState(PlayerState::Swinging);
        auto silk = engine::Assets::Load<engine::Template>("templates/Silk.template.json");
        auto* rope = engine::Instantiate(*silk)->GetComponent<Tamsel::SilkBehaviour>();
        rope->SetPosition(t->position());
        p->silk = rope;
        trail = rope->trail.get();
        trail->SetTriggerEnabled();
    }
    // Steps on an ellipse (x radius a, y radius b) by `turn` a step until a disk appears (or
    // `limit` steps, -1); with `untilDisk` false it goes on for all `limit` steps.
    int Circle(float a, float b, float turn, int limit, bool untilDisk = true) {
        for (int i = 1; i <= limit; ++i) {
            theta += turn;
            player->SetPosition(trigger->position() + Vector2(std::sin(theta) * a, std::cos(theta) * b));
            player->SetVelocity({0, 0});
            world.Step();
            if (untilDisk && Disks() > 0) return i;
        }
        return -1;
    }
    float theta = 0.0f;
    SilkModeTriggerBehaviour* trigger = nullptr;
    TrailBehaviour* trail = nullptr;
};

TEST_F(TriggerLoop, CirclingLaunchesOneVisionDiskAtTheAnchorAndUsesTheTriggerUp) {
    // Per row: the path and the step at which the disk appears (-1: never in 300 steps).
    // Both senses: 9 positions after 9 steps, then four passing checks every 0.5 s.
    struct Row {
        const char* what;
        float a, b, turn;
        int from, to;
    };
    const Row rows[] = {
        {"counter-clockwise circle", 3, 3, -0.15f, 99, 102},
        {"clockwise circle", 3, 3, 0.15f, 99, 102},
        {"an ellipse at 85 %", 3, 2.55f, -0.15f, -1, -1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        Pose(MakeTrigger({0, 6}));
        world.Step();
        theta = 0.0f;
        const int at = Circle(r.a, r.b, r.turn, 300);
        if (r.from < 0) {
            EXPECT_EQ(at, -1);
            EXPECT_FALSE(trigger->wasActivated());
        } else {
            EXPECT_GE(at, r.from);
            EXPECT_LE(at, r.to);
            auto disks = engine::FindObjectsOfType<Tamsel::SilkTriggerVisionDiskBehaviour>();
            ASSERT_EQ(disks.size(), 1u);
            EXPECT_NEAR(disks[0]->diskRadius, 3.0f, 0.01f) << "the circle's radius";
            EXPECT_GT(disks[0]->activeCount, 0) << "the generated picture has bright parts";
            EXPECT_TRUE(trigger->wasActivated());
            EXPECT_FALSE(trail->meshRenderer->enabled()) << "the trail stops with its renderer";
            // Circling on for another 3 s launches nothing more (the disk lives at most 4 s).
            Circle(r.a, r.b, r.turn, 150, false);
            EXPECT_LE(Disks(), 1);
        }
        engine::Object::DestroyImmediate(&player->gameObject());
        engine::Object::DestroyImmediate(&trigger->gameObject());
        for (auto* d : engine::FindObjectsOfType<Tamsel::SilkTriggerVisionDiskBehaviour>())
            engine::Object::DestroyImmediate(&d->gameObject());
    }
}

}  // namespace
}  // namespace player_test

// The silk-mode trigger: anchoring to it arms trigger mode for the next swing, that swing
// consumes it, and a used trigger never arms again. Also its collider and particles by
// visibility. Circling the anchor into a vision disk is tested on real GL (tests/player_gl).

#include <cmath>
#include <vector>

#include "PlayerFixture.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "player/SilkBehaviour.h"
#include "player/SilkModeTriggerBehaviour.h"
#include "player/SilkTriggerVisionDiskBehaviour.h"
#include "player/TrailBehaviour.h"
#include "presentation/InputStream.h"
#include "presentation/SpriteCollection.h"

namespace player_test {
namespace {

using Tamsel::SilkModeTriggerBehaviour;
using Tamsel::TrailBehaviour;
using State = SilkModeTriggerBehaviour::State;

class SilkModeTrigger : public PlayerWorld {
protected:
    void SetUp() override {
        world.clock().SetStep(0.02);
        StartMode(Tamsel::GameMode::BoundaryMode::None);
        engine::SceneObject::Create("Feed")->AddComponent<Tamsel::InputStream>();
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
    static int Disks() {
        return static_cast<int>(engine::FindObjectsOfType<Tamsel::SilkTriggerVisionDiskBehaviour>().size());
    }
};

TEST_F(SilkModeTrigger, ItArmsOnAttachOnlyWhileIdleAndAUsedOneNeverAgain) {
    SilkModeTriggerBehaviour* t = MakeTrigger({0, 10});
    PlayerBehaviour* p = Spawn({0, -10});
    ASSERT_NE(t, nullptr);
    ASSERT_NE(p, nullptr);
    // Each row: what happens, then the state and whether the player's next swing is armed.
    struct Row {
        const char* what;
        void (*action)(SilkModeTriggerBehaviour*, PlayerBehaviour*);
        State state;
        bool armed;
    };
    const Row rows[] = {
        {"attach", [](auto* t, auto* p) { t->OnPlayerAttached(p); }, State::Active, true},
        {"leave before use", [](auto* t, auto* p) { t->OnPlayerDetached(p); }, State::Idle, true},
        {"attach again", [](auto* t, auto* p) { t->OnPlayerAttached(p); }, State::Active, true},
        {"used", [](auto* t, auto*) { t->OnPlayerActivate(); }, State::Active, true},
        {"leave after use", [](auto* t, auto* p) { t->OnPlayerDetached(p); }, State::Despawning, true},
    };
    for (const Row& r : rows) {
        r.action(t, p);
        EXPECT_EQ(t->state, r.state) << r.what;
        EXPECT_EQ(p->isSilkModeArmed(), r.armed) << r.what;
    }
    EXPECT_TRUE(t->wasActivated());
    // Disarm through a swing is the player's; here a fresh player shows a used trigger arms nothing.
    engine::Object::DestroyImmediate(&p->gameObject());
    PlayerBehaviour* fresh = Spawn({0, -10});
    ASSERT_NE(fresh, nullptr);
    t->OnPlayerAttached(fresh);
    EXPECT_EQ(t->state, State::Despawning);
    EXPECT_FALSE(fresh->isSilkModeArmed());
    t->OnPlayerActivate();
    EXPECT_TRUE(t->wasActivated()) << "never back to false";
}

TEST_F(SilkModeTrigger, ThePlayerAnchorsToItLikeAPlantAndItsNextSwingRunsInTriggerMode) {
    SilkModeTriggerBehaviour* t = MakeTrigger({0, 8});
    world.Step(2);
    ASSERT_TRUE(ColliderOn(t)) << "on screen: it collides";
    // Dropped onto the trigger from above.
    PlayerBehaviour* p = Spawn({0, 12});
    p->SetVelocity({0, -10});
    ASSERT_TRUE(StepUntil([&] { return p->isGrounded(); }, 120));
    EXPECT_EQ(p->anchorObject(), static_cast<TamselNative::ITransformable*>(t));
    EXPECT_EQ(t->state, State::Active);
    EXPECT_TRUE(p->isSilkModeArmed());
    world.Step(2);

    // A held touch beside it turns the launch into a swing from the trigger.
    const Vector2 touch = p->position() + Vector2(8, 2);
    world.input().Down(NextFrame(), Pixels(touch));
    ASSERT_TRUE(StepUntil([&] { return p->isSwinging(); }, 30));
    ASSERT_TRUE(p->silk);
    TrailBehaviour* trail = p->silk->trail.get();
    ASSERT_NE(trail, nullptr);
    EXPECT_EQ(trail->mode, TrailBehaviour::Mode::Trigger);
    EXPECT_FALSE(p->isSilkModeArmed()) << "the swing consumed it";
    Lift(touch);
    ASSERT_TRUE(StepUntil([&] { return !p->isSwinging(); }, 200));
    EXPECT_EQ(t->state, State::Idle) << "left before it was used";
    EXPECT_FALSE(t->wasActivated());

    // The next swing, from a plant, is an ordinary one (radar, the player's default).
    Segment({-4, -10}, -90.0f, 8.0f);
    p->SetPosition({0, -8});
    p->SetVelocity({0, -5});
    ASSERT_TRUE(StepUntil([&] { return p->isGrounded(); }, 120));
    world.Step(2);
    const Vector2 touch2 = p->position() + Vector2(8, 2);
    world.input().Down(NextFrame(), Pixels(touch2));
    ASSERT_TRUE(StepUntil([&] { return p->isSwinging(); }, 30));
    ASSERT_TRUE(p->silk && p->silk->trail);
    EXPECT_EQ(p->silk->trail->mode, TrailBehaviour::Mode::Radar);
    // The segment is the fixture's: the player lets go of it before the fixture ends.
    engine::Object::DestroyImmediate(&p->gameObject());
}

// The player posed on a circle about the trigger, its swing's trail in trigger mode.
TEST_F(SilkModeTrigger, ItCollidesWhileVisibleAndItsParticlesStopOnceUsed) {
    SilkModeTriggerBehaviour* t = MakeTrigger({0, 0});
    ASSERT_NE(t->particles, nullptr);
    ASSERT_TRUE(t->sprite && t->sprite->sprites.size() == 2u);
    struct Row {
        const char* what;
        void (*action)(SilkModeTriggerBehaviour*);
        bool collider, particles, secondSprite;
    };
    const Row rows[] = {
        {"out of view", [](auto* t) { t->OnObjectVisible(false); }, false, false, true},
        {"in view", [](auto* t) { t->OnObjectVisible(true); }, true, true, true},
        {"out again", [](auto* t) { t->OnObjectVisible(false); }, false, false, true},
        {"back before use", [](auto* t) { t->OnObjectVisible(true); }, true, true, true},
        {"used", [](auto* t) { t->OnPlayerActivate(); }, true, false, false},
        {"in view after use", [](auto* t) { t->OnObjectVisible(true); }, true, false, false},
    };
    for (const Row& r : rows) {
        r.action(t);
        EXPECT_EQ(ColliderOn(t), r.collider) << r.what;
        EXPECT_EQ(t->particles->isEmitting(), r.particles) << r.what;
        EXPECT_EQ(t->sprite->sprites[1]->enabled(), r.secondSprite) << r.what;
        EXPECT_TRUE(t->sprite->sprites[0]->enabled()) << r.what;
    }
    EXPECT_EQ(t->gameObject().layer(), Tamsel::Layers::Plant);
    EXPECT_NEAR(t->colliderHandle.radius(), t->triggerRadius, 1e-5f);
}

}  // namespace
}  // namespace player_test

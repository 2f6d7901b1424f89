// The physics step: the floor, rocks and plants, contacts by layer, speed cap and friction,
// the scroll box.

#include <cmath>

#include "PlayerFixture.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics2D.h"
#include "foundation/native/NativePhysics.h"

namespace player_test {
namespace {

// The mode starts with its default boundary, which gives these tests a floor at y = 0. PlayerSilk
// passes BoundaryMode::None instead.
class PlayerPhysics : public PlayerWorld {
protected:
    void SetUp() override { StartMode(); }
};

// The collider's radius is 0.5, so a player at rest has its centre 0.5 above the floor. The fall
// starts at x = 3 to show that landing adds no sideways drift.
TEST_F(PlayerPhysics, FallingOntoTheFloorLandsGroundedWithoutAnAnchor) {
    PlayerBehaviour* p = Spawn({3, 6});
    ASSERT_TRUE(StepUntil([&] { return p->isGrounded(); }, 120));
    EXPECT_NEAR(p->position().y, p->colliderRadius(), 1e-3f);
    EXPECT_NEAR(p->position().x, 3.0f, 1e-3f);
    // The floor is not a stage object, so being grounded with no anchor is a valid pair here. Code
    // that reads isGrounded() must not take it as proof that an anchor exists.
    EXPECT_FALSE(p->currentAnchor);
    world.StepSeconds(0.5);
    EXPECT_TRUE(p->isGrounded());
    EXPECT_NEAR(p->position().y, p->colliderRadius(), 1e-3f) << "it rests there";
    EXPECT_EQ(p->velocity(), Vector2());
}

TEST_F(PlayerPhysics, LeavingTheFloorsRangeParksThePlayerAndLaunchesItUp) {
    // The capture has to exist before the first step, because the message is logged while the loop
    // below is still waiting for the stasis.
    engine::LogCapture log;
    PlayerBehaviour* p = Spawn({-27, 2.0f});
    ASSERT_TRUE(StepUntil([&] { return p->state() == PlayerState::Stasis; }, 30));
    EXPECT_TRUE(log.Contains("Player returned from past the floor's end"));
    // The return point is measured from the floor's left end, 25 units inward and at height 3, and
    // not from where the player left.
    EXPECT_EQ(p->stasisPoint(), Vector2(mode->boundaryFloorLeft() + 25.0f, 3.0f));
    ASSERT_TRUE(StepUntil([&] { return p->state() == PlayerState::Flying; }, 90));
    // A stasis with no force of its own launches at 30 against gravity, so 25 leaves room for a
    // few steps of gravity before the state is seen.
    EXPECT_GT(p->velocity().y, 25.0f) << "the stasis launch against gravity";
}

TEST_F(PlayerPhysics, PressingAtSpeedBouncesOffTheFloorAndABombBecomesFlying) {
    PlayerBehaviour* p = Spawn({0, 1.0f});
    // The touch goes in and one frame runs before the state is forced, so the player already
    // counts as pressed when it meets the floor.
    world.input().Down(NextFrame(), Pixels({10, 10}));
    world.Step();
    p->DEBUG_SetState(PlayerState::Bombing);
    // With a radius of 0.5 this leaves a gap of 0.05. At 20 units per second a physics step of
    // 0.02 s covers 0.4, so the very next step makes contact.
    p->SetPosition({0, 0.55f});
    p->SetVelocity({0, -20});
    ASSERT_TRUE(StepUntil([&] { return p->velocity().y > 0.0f; }, 10));
    EXPECT_EQ(p->state(), PlayerState::Flying);
    EXPECT_NEAR(p->velocity().y, 20.0f * 0.6f, 2.0f) << "reflected with the collider's bounciness";
}

TEST_F(PlayerPhysics, RocksAreGrippedSlowOrUnpressedAndBouncedFastAndPressed) {
    CountingObject* rock = Rock({0, 4}, {6, 1});
    PlayerBehaviour* p = Spawn({0, 8});
    ASSERT_TRUE(StepUntil([&] { return p->isGrounded(); }, 120));
    EXPECT_EQ(p->anchorObject(), rock);
    EXPECT_FALSE(p->currentAnchor.isPlant);
    // The rock is 1 high around y = 4, so its top is at 4.5, and the player's radius of 0.5 puts
    // its centre at 5.
    EXPECT_NEAR(p->position().y, 5.0f, 0.2f) << "on top of the rock";
    EXPECT_EQ(rock->attached, 1);

    // Pressed and fast: a bounce (no hover on the touch here).
    Unlock(false);
    // A grounded player is carried by its anchor, so it has to let go before it is moved up for
    // another fall.
    p->Unground();
    p->DEBUG_WarpPosition({0, 7});
    world.input().Down(NextFrame(), Pixels({10, 15}));
    world.Step();
    // The speed is set after the frame that registers the touch. From y = 7 the contact is 2 units
    // down, about 0.08 s at this speed, so 0.2 s covers both the impact and the rebound.
    p->SetVelocity({0, -25});
    world.StepSeconds(0.2);
    EXPECT_FALSE(p->isGrounded());
    EXPECT_GT(p->velocity().y, 0.0f) << "bounced";

    // Under immunity: always a bounce.
    Lift({10, 15});
    world.Step(2);
    p->DEBUG_WarpPosition({0, 7});
    // One call stages the whole case, as Hit sets the velocity to the given vector and starts the
    // immunity. The touch was lifted before it, so being pressed cannot be the cause of the
    // bounce.
    p->Hit(Vector2(0, -5));
    world.StepSeconds(0.3);
    EXPECT_FALSE(p->isGrounded()) << "immune after a hit";
}

// The wall spans x 3.5 to 4.5 and y 4.7 to 5.7. The lift's top is at 4.5, so the lift passes
// beneath the wall while the player, centred at y = 5 on top of it, runs into the wall's side.
TEST_F(PlayerPhysics, AGroundedPlayerCarriedIntoAnotherRockIsKnockedOff) {
    CountingObject* lift = Rock({0, 4}, {2, 1}, "Lift");
    Rock({4, 5.2f}, {1, 1}, "Wall");
    PlayerBehaviour* p = Spawn({0, 6});
    ASSERT_TRUE(StepUntil([&] { return p->isGrounded(); }, 120));
    ASSERT_EQ(p->anchorObject(), lift);
    // The lift moves right by little steps: the anchor carries the player into the wall.
    bool knocked = false;
    // The player meets the wall when its centre is near x = 3, about 30 moves of 0.1, so 60 rounds
    // leave a wide margin.
    for (int i = 0; i < 60 && !knocked; ++i) {
        lift->SetPosition(lift->position() + Vector2(0.1f, 0.0f));
        world.Step();
        knocked = !p->isGrounded();
    }
    EXPECT_TRUE(knocked || p->anchorObject() != lift) << "off the lift (it may grip the wall it met)";
    // Short of the wall's centre: the player was stopped or turned away and not carried through.
    EXPECT_LT(p->position().x, 4.0f);
}

TEST_F(PlayerPhysics, PlantsAreGrippedOnlyWhenFreeToGrip) {
    // Turned by -90 degrees the segment runs level from (-4, 5) to (4, 5), so it lies under every
    // drop at x = 0.
    TestSegment* plant = Segment({-4, 5}, -90.0f, 8.0f);
    struct Row {
        const char* why;
        bool press, immune, inDepart, afterSilk;
        bool grips;
    };
    // The free row proves that this drop does grip. Each later row changes one condition, so a
    // refusal can only come from that condition.
    const Row rows[] = {
        {"free", false, false, false, false, true},
        {"pressed", true, false, false, false, false},
        {"immune", false, true, false, false, false},
        {"inside the departure circle", false, false, true, false, false},
    };
    PlayerBehaviour* p = Spawn({0, 9});
    Unlock(false);  // a press in flight would hover
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        p->Unground();
        p->DEBUG_WarpPosition({0, 7});
        if (r.press) world.input().Down(NextFrame(), Pixels({8, 15}));
        if (r.immune) p->Hit(Vector2(0, -1));
        // The flag and the circle are set together. A radius of 5 around (0, 6) holds the whole
        // drop from y = 7 to the plant at y = 5.
        p->inDepartRange = r.inDepart;
        p->departArea = Tamsel::Circle(Vector2(0, 6), r.inDepart ? 5.0f : 0.0f);
        world.StepSeconds(0.4);
        EXPECT_EQ(p->isGrounded(), r.grips);
        if (r.grips) {
            EXPECT_EQ(p->anchorObject(), plant);
            EXPECT_TRUE(p->currentAnchor.isPlant);
            EXPECT_EQ(plant->attached, 1);
            EXPECT_GT(plant->pushes, 0) << "the landing pushes the segment";
            EXPECT_NEAR(p->position().y, 5.8f, 0.1f);
        }
        if (r.press) {
            // The touch must be gone before the next row, which would otherwise be refused for
            // being pressed.
            Lift({8, 15});
            world.Step(2);
        }
        // Immunity outlasts the row that caused it and would spoil the next one. It clears only
        // after its time is up and while the player moves with gravity, so the player is lifted
        // back to y = 9 again and again and keeps falling without reaching the plant.
        while (p->attachImmunity()) {
            p->DEBUG_WarpPosition({0, 9});
            world.StepSeconds(0.2);
        }
    }
}

// The order shows in the result. Cap first gives 50 * (1 - friction * dt), a little under 50.
// Friction first would slow 80 and then cut it, which leaves exactly 50 as long as the slowed
// speed is still above the cap.
TEST_F(PlayerPhysics, TheSpeedCapActsBeforeFriction) {
    // Scaled down: the physics engine moves a body at most 2 units a step (100 per second).
    PlayerBehaviour* p = Spawn({0, 10});
    p->absoluteMaxVelocity = 50.0f;
    p->ApplyZeroGravity(5.0f);
    p->SetVelocity({80, 0});
    const float dt = engine::Time::fixedDeltaTime();
    // A frame of 1/60 s is shorter than the physics step of 0.02 s, so a frame may run no step at
    // all. Waiting for the first change stops after exactly one step, before friction can act
    // twice.
    ASSERT_TRUE(StepUntil([&] { return p->velocity().x < 79.0f; }, 3));
    EXPECT_NEAR(p->velocity().x, 50.0f * (1.0f - p->zeroGravityAirFriction * dt), 0.05f);
}

// One fall from y = 10 passes the seed at y = 6 and then the trigger at y = 3. The trigger's
// counts therefore also show that touching the seed does not stop the player.
TEST_F(PlayerPhysics, ContactsReachTheStageWorldByLayer) {
    PlayerBehaviour* p = Spawn({0, 10});
    // A stage object in the native collision world (seeds, checkpoints, cannons).
    engine::SceneObject* seedObject = engine::SceneObject::Create("Seed");
    seedObject->SetLayer(Tamsel::Layers::Object);
    seedObject->transform().SetPosition({0, 6, 0});
    auto* seed = seedObject->AddComponent<CountingObject>();
    // The seed gets no engine collider from this test. Its circle is registered in the native
    // collision world, which the player reaches by its own sweep.
    auto handle =
        TamselNative::NativePhysics::CreateCircleCollider(seed, {0, 6}, 1.0f, Tamsel::Layers::Object);
    handle.SetEnabled(true);
    // A trigger.
    engine::SceneObject* triggerObject = engine::SceneObject::Create("Trigger");
    triggerObject->SetLayer(Tamsel::Layers::Trigger);
    triggerObject->transform().SetPosition({0, 3, 0});
    auto* zone = triggerObject->AddComponent<engine::CircleCollider2D>();
    zone->SetRadius(1.0f);
    zone->SetIsTrigger(true);
    auto* trigger = triggerObject->AddComponent<CountingTrigger>();
    world.StepSeconds(1.0);
    EXPECT_GE(seed->hits, 1) << "the native sweep touched the seed";
    EXPECT_EQ(trigger->entered, 1);
    EXPECT_EQ(trigger->exited, 1);

    // A pod (an entity with a solid collider) gets a hit with onEnter on the first contact.
    engine::SceneObject* podObject = engine::SceneObject::Create("Pod");
    podObject->SetLayer(Tamsel::Layers::Entity);
    podObject->transform().SetPosition({6, 10, 0});
    podObject->AddComponent<engine::CircleCollider2D>()->SetRadius(0.8f);
    auto* pod = podObject->AddComponent<CountingEntity>();
    // A kinematic body is not moved by gravity or by the impact, so the pod stays in the player's
    // path.
    pod->rigidbody()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    // The gap between the two surfaces is 3 - 0.5 - 0.8 = 1.7 units, crossed in about 0.06 s at a
    // speed of 30.
    p->DEBUG_WarpPosition({3, 10});
    p->SetVelocity({30, 0});
    ASSERT_TRUE(StepUntil([&] { return pod->hits > 0; }, 30));
    // The wait ends in the frame of the first hit, so this flag belongs to that contact and not to
    // a later one.
    EXPECT_TRUE(pod->lastOnEnter);
    EXPECT_TRUE(p->isFlying()) << "an entity is hit, never gripped";
}

TEST_F(PlayerPhysics, AHostlessSolidNeverLeavesThePlayerHangingWithoutAnAnchor) {
    // Grounded on a plant, the player is touched by a solid with no stage object behind it.
    Segment({-4, 5}, -90.0f, 8.0f);
    PlayerBehaviour* p = Spawn({0, 7});
    ASSERT_TRUE(StepUntil([&] { return p->isGrounded(); }, 90));
    engine::SceneObject* block = engine::SceneObject::Create("Bare Block");
    block->SetLayer(Tamsel::Layers::Rock);
    block->transform().SetPosition({1.2f, 6.0f, 0.0f});
    block->AddComponent<engine::BoxCollider2D>()->SetSize({1, 1});
    world.StepSeconds(0.1);
    // Grounded without an anchor is right only on the floor, where the centre rests at y = 0.5.
    // The same pair above y = 1 would mean hanging in the air. Falling off or keeping the plant
    // are both accepted.
    EXPECT_FALSE(p->isGrounded() && !p->currentAnchor && p->position().y > 1.0f);
}

TEST_F(PlayerPhysics, APlayerLostOutsideTheScrollBoxAndTheViewIsReset) {
    PlayerBehaviour* p = Spawn({0, 10});
    mode->scrollLimitWidth = 10.0f;
    mode->scrollLimitHeight = 10.0f;
    // Without gravity the upward speed is not turned back, so the player really leaves the box and
    // the view.
    p->ApplyZeroGravity(10.0f);
    p->SetVelocity({0, 30});
    ASSERT_TRUE(StepUntil([&] { return p->isTeleporting(); }, 120));
    EXPECT_GT(p->position().y, 20.0f) << "out of the box and out of view";
    EXPECT_TRUE(camera->scrollLimitTop.has_value());
    EXPECT_TRUE(Tamsel::SaveState::main()->progress.IsAchieved(Tamsel::ProgressKey::FIRST_PLAYER_AUTO_RESET));
    ASSERT_TRUE(StepUntil([&] { return !p->isTeleporting(); }, 120));
    // Nothing was gripped in this test, so the anchor history is empty and the reset falls back to
    // the spawn point, in flight and not grounded.
    EXPECT_EQ(p->position(), p->initialSpawn) << "no anchor to go back to";
    EXPECT_EQ(p->state(), PlayerState::Flying);
}

}  // namespace
}  // namespace player_test

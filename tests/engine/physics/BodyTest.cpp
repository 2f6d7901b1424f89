// Rigid bodies against real Box2D: gravity, landing, transform authority, the body API.

#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsTestSupport.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "support/TestWorld.h"

using namespace engine;
using physics_test::Ball;
using physics_test::ContactRecorder;
using physics_test::StaticBox;

namespace {

// One physics step per frame.
constexpr double kStep = 0.02;

TEST(Rigidbody2DTest, FallsUnderTheProjectGravityStepByStep) {
    testing_support::TestWorld world(kStep);
    EXPECT_FLOAT_EQ(Physics2D::gravity().y, -9.81f);
    SceneObject* ball = Ball({0, 5});
    world.Step(10);
    // Box2D integrates velocity first: after k steps y = y0 - g dt^2 k (k + 1) / 2.
    float expected = 5.0f - 9.81f * 0.02f * 0.02f * 55.0f;
    // 55 is 10 * 11 / 2 for ten steps: 5 - 0.2158 = 4.784.
    EXPECT_NEAR(ball->transform().position().y, expected, 1e-4f);
    EXPECT_NEAR(ball->GetComponent<Rigidbody2D>()->velocity().y, -9.81f * 0.2f, 1e-4f);
}

TEST(Rigidbody2DTest, ABallLandsOnABoxAndRestsOnIt) {
    testing_support::TestWorld world(kStep);
    SceneObject* ground = StaticBox({0, 0}, {10, 1});
    SceneObject* ball = Ball({0, 5});
    // Both sides get a recorder before the first step, so that neither can miss the one enter
    // event.
    auto* ballEar = ball->AddComponent<ContactRecorder>();
    auto* groundEar = ground->AddComponent<ContactRecorder>();
    world.StepSeconds(3.0);

    // Resting on the top face (y = 0.5) with Box2D's thin polygon skin in between.
    EXPECT_NEAR(ball->transform().position().y, 1.0f, 0.02f);
    EXPECT_NEAR(ball->transform().position().x, 0.0f, 1e-4f);
    // Asserted rather than expected, because the lines below use the recorded event.
    ASSERT_EQ(ballEar->Count("enter"), 1);
    EXPECT_EQ(ballEar->Count("exit"), 0);
    EXPECT_GT(ballEar->Count("stay"), 10);
    EXPECT_EQ(groundEar->Count("enter"), 1);

    const auto* hit = ballEar->First("enter");
    EXPECT_EQ(hit->other, ground->GetComponent<Collider2D>());
    ASSERT_GE(hit->contacts.size(), 1u);
    // Normals point from the other body to the receiver: up for the ball, down for the ground.
    EXPECT_NEAR(hit->contacts[0].normal.y, 1.0f, 1e-4f);
    EXPECT_NEAR(groundEar->First("enter")->contacts[0].normal.y, -1.0f, 1e-4f);
    EXPECT_NEAR(hit->contacts[0].point.y, 0.5f, 0.05f);
    // Taken before the solver: about the speed of a 3.5 unit fall, the ground rising towards the ball.
    float impact = std::sqrt(2.0f * 9.81f * 3.5f);
    // The velocity is the other body's minus the receiver's. The ball falls and the ground stands
    // still, so the ball reads a positive value, 0 - (-v), and the ground the same size with the
    // opposite sign.
    EXPECT_NEAR(hit->relativeVelocity.y, impact, 0.5f);
    EXPECT_NEAR(groundEar->First("enter")->relativeVelocity.y, -impact, 0.5f);
}

TEST(Rigidbody2DTest, ATransformMovedByCodeIsPushedIntoTheBody) {
    testing_support::TestWorld world(kStep);
    SceneObject* ball = Ball({0, 0});
    auto* rb = ball->GetComponent<Rigidbody2D>();
    // Without gravity, whatever moves the ball is the code below.
    rb->SetGravityScale(0);
    world.Step(1);
    ball->transform().SetPosition({3, 4, 7});
    ball->transform().SetRotation(Quaternion::Euler(0, 0, 30));
    // Read before any step: the body already follows.
    EXPECT_NEAR(rb->position().x, 3.0f, 1e-5f);
    EXPECT_NEAR(rb->position().y, 4.0f, 1e-5f);
    EXPECT_NEAR(rb->rotation(), 30.0f, 1e-3f);
    // The step must not write the body's old pose back over the one set by code.
    world.Step(1);
    // Depth is the transform's own business and survives the write-back.
    EXPECT_NEAR(ball->transform().position().z, 7.0f, 1e-6f);
    EXPECT_NEAR(ball->transform().position().x, 3.0f, 1e-5f);
}

TEST(Rigidbody2DTest, SettersMoveBodyAndTransformAtOnce) {
    testing_support::TestWorld world(kStep);
    SceneObject* ball = Ball({0, 0});
    auto* rb = ball->GetComponent<Rigidbody2D>();
    rb->SetGravityScale(0);
    rb->SetPosition({2, -1});
    // No step has run since the setter, so it must have written the transform itself.
    EXPECT_NEAR(ball->transform().position().x, 2.0f, 1e-6f);
    EXPECT_NEAR(ball->transform().position().y, -1.0f, 1e-6f);
    rb->SetRotation(90);
    // Counter-clockwise degrees, as the transform stores them.
    EXPECT_NEAR(ball->transform().eulerAngles().z, 90.0f, 1e-3f);
    // Turned by 90 degrees, the local x axis points along world y.
    EXPECT_NEAR(ball->transform().right().y, 1.0f, 1e-5f);

    // Drag would slow the spin. Without it, 90 degrees a second for one second adds exactly 90 to
    // the 90 already set.
    rb->SetAngularDrag(0);
    rb->SetAngularVelocity(90);
    EXPECT_NEAR(rb->angularVelocity(), 90.0f, 1e-3f);
    world.Step(50);  // one second
    EXPECT_NEAR(rb->rotation(), 180.0f, 0.01f);
    EXPECT_NEAR(ball->transform().eulerAngles().z, 180.0f, 0.01f);
}

TEST(Rigidbody2DTest, ForcesImpulsesAndMass) {
    testing_support::TestWorld world(kStep);
    SceneObject* ball = Ball({0, 0});
    auto* rb = ball->GetComponent<Rigidbody2D>();
    rb->SetGravityScale(0);
    rb->SetMass(2);
    EXPECT_FLOAT_EQ(rb->mass(), 2.0f);
    // An impulse changes the velocity at once, by impulse over mass: 2 / 2 = 1. The plain force
    // further down is only applied by the next step.
    rb->AddForce({2, 0}, ForceMode2D::Impulse);
    EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-5f);
    // A force of 4 on mass 2 for one step of 0.02 s adds 0.04.
    rb->AddForce({0, 4});
    world.Step(1);
    EXPECT_NEAR(rb->velocity().y, 0.04f, 1e-5f);
    EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-5f);
}

TEST(Rigidbody2DTest, SleepWakeAndNeverSleep) {
    testing_support::TestWorld world(kStep);
    SceneObject* ball = Ball({0, 0});
    auto* rb = ball->GetComponent<Rigidbody2D>();
    // The ball hangs in the air with gravity on, so only sleep keeps it where it is.
    rb->Sleep();
    EXPECT_TRUE(rb->IsSleeping());
    world.Step(5);
    EXPECT_FLOAT_EQ(ball->transform().position().y, 0.0f);  // asleep: gravity waits
    rb->WakeUp();
    world.Step(1);
    EXPECT_LT(ball->transform().position().y, 0.0f);

    rb->SetSleepMode(RigidbodySleepMode2D::NeverSleep);
    // Box2D puts a body to sleep after about half a second at rest. With no gravity and no
    // velocity the ball rests for two seconds, so only the sleep mode keeps it awake.
    rb->SetGravityScale(0);
    rb->SetVelocity({});
    world.StepSeconds(2.0);
    EXPECT_FALSE(rb->IsSleeping());
}

TEST(Rigidbody2DTest, BodyTypeSwitchesAtRunTime) {
    testing_support::TestWorld world(kStep);
    SceneObject* ball = Ball({0, 0});
    auto* rb = ball->GetComponent<Rigidbody2D>();
    rb->SetBodyType(RigidbodyType2D::Static);
    world.Step(10);
    EXPECT_FLOAT_EQ(ball->transform().position().y, 0.0f);
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    rb->SetVelocity({1, 0});
    world.Step(10);
    // 1 unit a second for ten steps of 0.02 s is 0.2.
    EXPECT_NEAR(ball->transform().position().x, 0.2f, 1e-5f);
    EXPECT_FLOAT_EQ(ball->transform().position().y, 0.0f);  // no gravity on kinematic bodies
    rb->SetBodyType(RigidbodyType2D::Dynamic);
    // Box2D gives static and kinematic bodies no mass of their own, so the mass must be back once
    // the body is dynamic again.
    EXPECT_FLOAT_EQ(rb->mass(), 1.0f);
    world.Step(1);
    // Gravity acts again from the first step after the switch.
    EXPECT_LT(ball->transform().position().y, 0.0f);
}

TEST(Rigidbody2DTest, KinematicMovePositionArrivesInOneStepAndStopsThere) {
    testing_support::TestWorld world(kStep);
    SceneObject* mover = Ball({0, 0});
    auto* rb = mover->GetComponent<Rigidbody2D>();
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    // A short move sweeps (and pushes what is in the way); a long one jumps.
    SceneObject* pushed = Ball({1.2f, 0}, 0.5f);
    pushed->GetComponent<Rigidbody2D>()->SetGravityScale(0);
    // The last target is 31 units away, more than Box2D lets a body travel by velocity in one
    // step, so it can only be reached by a jump.
    for (Vector2 target : {Vector2(0.5f, 0), Vector2(1, 2), Vector2(-30, 2)}) {
        rb->MovePosition(target);
        world.Step(1);
        EXPECT_NEAR(rb->position().x, target.x, 1e-4f);
        EXPECT_NEAR(rb->position().y, target.y, 1e-4f);
        // The speed used for the move must not outlast the step, or the body would drift past its
        // target.
        EXPECT_NEAR(rb->velocity().magnitude(), 0.0f, 1e-6f);
        // Only the first target has y = 0, so the push is checked just for the short sweep.
        if (target.y == 0) {
            EXPECT_GT(pushed->GetComponent<Rigidbody2D>()->velocity().x, 0.0f);
        }
    }
    // A further step without a new target must leave the body where it is.
    world.Step(1);
    EXPECT_NEAR(rb->position().x, -30.0f, 1e-4f);
}

TEST(Rigidbody2DTest, ABodyParentedUnderAMovingTransformFollowsIt) {
    testing_support::TestWorld world(kStep);
    SceneObject* carrier = SceneObject::Create("Carrier");
    SceneObject* rider = SceneObject::Create("Rider", carrier);
    rider->transform().SetLocalPosition({1, 0, 0});
    auto* rb = rider->AddComponent<Rigidbody2D>();
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    rider->AddComponent<CircleCollider2D>()->SetRadius(0.25f);
    // A collider with no body under the same carrier follows too.
    SceneObject* flag = SceneObject::Create("Flag", carrier);
    flag->transform().SetLocalPosition({-1, 0, 0});
    flag->AddComponent<CircleCollider2D>()->SetRadius(0.25f);

    // The carrier ends at x = 10. The rider at local x = 1 is then at 11 and the flag at local x =
    // -1 is at 9.
    for (int i = 1; i <= 20; ++i) {
        carrier->transform().SetPosition({0.5f * static_cast<float>(i), 0, 0});
        world.Step(1);
    }
    EXPECT_NEAR(rb->position().x, 11.0f, 1e-4f);
    EXPECT_NEAR(rider->transform().position().x, 11.0f, 1e-4f);
    // Turning the carrier turns the rider's body about it.
    carrier->transform().SetRotation(Quaternion::Euler(0, 0, 90));
    // The local offset (1, 0) turned by 90 degrees is (0, 1), so the rider goes from (11, 0) to
    // (10, 1), and the flag likewise from (9, 0) to (10, -1).
    EXPECT_NEAR(rb->position().x, 10.0f, 1e-4f);
    EXPECT_NEAR(rb->position().y, 1.0f, 1e-4f);
    EXPECT_NEAR(rb->rotation(), 90.0f, 1e-3f);
    // Queries see both where they now are, without waiting for a step.
    EXPECT_EQ(Physics2D::OverlapPoint({10, 1}), rider->GetComponent<Collider2D>());
    EXPECT_EQ(Physics2D::OverlapPoint({10, -1}), flag->GetComponent<Collider2D>());
    // (9, 0) is where the flag was before the turn. Its old shape must not be found there any
    // more.
    EXPECT_EQ(Physics2D::OverlapPoint({9, 0}), nullptr);
}

TEST(Rigidbody2DTest, ADynamicBodyCarriesChildCollidersAndTheirShapesFollowLocalMoves) {
    testing_support::TestWorld world(kStep);
    SceneObject* ball = Ball({0, 0});
    auto* rb = ball->GetComponent<Rigidbody2D>();
    rb->SetGravityScale(0);
    // The arm has no body of its own, so its collider belongs to the body of the parent. With the
    // ball's own circle that makes two.
    SceneObject* arm = SceneObject::Create("Arm", ball);
    arm->transform().SetLocalPosition({2, 0, 0});
    auto* hand = arm->AddComponent<CircleCollider2D>();
    hand->SetRadius(0.25f);
    EXPECT_EQ(hand->attachedRigidbody(), rb);
    EXPECT_EQ(rb->attachedColliderCount(), 2);

    rb->SetVelocity({1, 0});
    world.Step(50);
    // After one second at speed 1 the ball is at x = 1 and the arm, 2 further on, at 3.
    EXPECT_NEAR(arm->transform().position().x, 3.0f, 1e-3f);
    EXPECT_EQ(Physics2D::OverlapPoint({3, 0}), hand);
    arm->transform().SetLocalPosition({0, 2, 0});
    // The ball at (1, 0) plus the new local offset (0, 2) gives (1, 2), found without a step.
    EXPECT_EQ(Physics2D::OverlapPoint({1, 2}), hand);
    EXPECT_EQ(Physics2D::OverlapPoint({3, 0}), nullptr);
}

TEST(Rigidbody2DTest, ARigidBodyAddedLaterAdoptsTheColliderAndLosingItGivesItBack) {
    testing_support::TestWorld world(kStep);
    // A collider alone, with no body, which is why it starts with no attached rigidbody.
    SceneObject* o = physics_test::StaticCircle({0, 0}, 0.5f);
    auto* c = o->GetComponent<Collider2D>();
    EXPECT_EQ(c->attachedRigidbody(), nullptr);
    auto* rb = o->AddComponent<Rigidbody2D>();
    EXPECT_EQ(c->attachedRigidbody(), rb);
    world.Step(5);
    EXPECT_LT(o->transform().position().y, 0.0f);
    // The body is gone when this returns, so rb must not be used below it.
    Object::DestroyImmediate(rb);
    EXPECT_EQ(c->attachedRigidbody(), nullptr);
    EXPECT_TRUE(c->isSimulated());
    // Read after the body is destroyed. The collider must stand still from here on, at the height
    // it fell to and not back at its starting point.
    float y = o->transform().position().y;
    world.Step(5);
    EXPECT_FLOAT_EQ(o->transform().position().y, y);
    EXPECT_EQ(Physics2D::OverlapPoint({0, y}), c);
}

TEST(Rigidbody2DTest, GravityCanBeReadAndWritten) {
    testing_support::TestWorld world(kStep);
    SceneObject* ball = Ball({0, 0});
    world.Step(1);
    Physics2D::SetGravity({0, 0});
    EXPECT_EQ(Physics2D::gravity(), Vector2(0, 0));
    auto* rb = ball->GetComponent<Rigidbody2D>();
    // The first step already gave the ball some speed downwards. It is cleared so that only
    // gravity could move the ball now.
    rb->SetVelocity({});
    float y = ball->transform().position().y;
    // Ten steps are 0.2 s, too short for a ball at rest to fall asleep. A sleeping body would not
    // feel the new gravity below.
    world.Step(10);
    EXPECT_FLOAT_EQ(ball->transform().position().y, y);
    Physics2D::SetGravity({3, 0});
    world.Step(1);
    EXPECT_GT(rb->velocity().x, 0.0f);
}

TEST(Rigidbody2DTest, InterpolationShowsInBetweenPosesWithoutChangingTheSimulation) {
    // 60 frames a second over 50 steps a second: frames fall between steps.
    testing_support::TestWorld world(1.0 / 60.0);
    SceneObject* plain = Ball({0, 10});
    // Starts at the same height as the plain ball but 5 units to the side, so the two fall alike
    // and never touch.
    SceneObject* smooth = Ball({5, 10});
    smooth->GetComponent<Rigidbody2D>()->SetInterpolation(RigidbodyInterpolation2D::Interpolate);
    int between = 0;
    for (int i = 0; i < 60; ++i) {
        world.Step(1);
        float bodyY = smooth->GetComponent<Rigidbody2D>()->position().y;
        float shownY = smooth->transform().position().y;
        // The shown pose lags the body by less than one step, never ahead of it.
        EXPECT_GE(shownY, bodyY - 1e-5f);
        // Six frames and five steps both take 0.1 s, so at most one frame in six falls on a step.
        // Most of the 60 should show a pose in between, and the limit of 20 leaves plenty of room.
        if (shownY > bodyY + 1e-5f) ++between;
        EXPECT_NEAR(bodyY, plain->GetComponent<Rigidbody2D>()->position().y, 1e-5f);
    }
    EXPECT_GT(between, 20);
    // Without interpolation the transform shows the body's own pose, even on frames between steps.
    EXPECT_NEAR(plain->transform().position().y, plain->GetComponent<Rigidbody2D>()->position().y, 1e-6f);
}

TEST(Rigidbody2DTest, ContentNamesTheBodyAndColliderFields) {
    testing_support::TestWorld world(kStep);
    auto roots = world.BuildFromText(R"({"objects": [
      {"id": 1, "name": "Floater", "position": [1, 2, 0], "components": [
        {"type": "Rigidbody2D", "fields": {"bodyType": "Kinematic", "gravityScale": 0.5, "mass": 3,
                                           "interpolation": "Interpolate", "freezeRotation": true}},
        {"type": "CircleCollider2D", "fields": {"radius": 2, "isTrigger": true, "offset": [1, 0]}},
        {"type": "BoxCollider2D", "fields": {"size": [4, 1]}},
        {"type": "PolygonCollider2D", "fields": {"paths": [[[0, 0], [1, 0], [0, 1]]]}}
      ]}]})");
    ASSERT_EQ(roots.size(), 1u);
    auto* rb = roots[0]->GetComponent<Rigidbody2D>();
    ASSERT_NE(rb, nullptr);
    EXPECT_EQ(rb->bodyType(), RigidbodyType2D::Kinematic);
    EXPECT_FLOAT_EQ(rb->gravityScale(), 0.5f);
    EXPECT_FLOAT_EQ(rb->mass(), 3.0f);
    EXPECT_TRUE(rb->freezeRotation());
    EXPECT_EQ(rb->interpolation(), RigidbodyInterpolation2D::Interpolate);
    auto* circle = roots[0]->GetComponent<CircleCollider2D>();
    EXPECT_FLOAT_EQ(circle->radius(), 2.0f);
    EXPECT_TRUE(circle->isTrigger());
    EXPECT_EQ(circle->offset(), Vector2(1, 0));
    EXPECT_EQ(roots[0]->GetComponent<BoxCollider2D>()->size(), Vector2(4, 1));
    // The content gives one path of three points.
    EXPECT_EQ(roots[0]->GetComponent<PolygonCollider2D>()->GetTotalPointCount(), 3);
    // All three colliders sit on the body's own object and belong to it, the trigger included.
    EXPECT_EQ(rb->attachedColliderCount(), 3);
    // The circle sits at its offset: centre (2, 2), radius 2.
    EXPECT_EQ(Physics2D::OverlapPoint({3.9f, 2.0f}), circle);
}

}  // namespace

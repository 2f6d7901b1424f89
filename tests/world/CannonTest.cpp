/*
 * Puts a cannon and a player in a fresh native collision world and plays both sides by hand: the
 * tests send the visibility calls and sweep the player across the cannon's mouth. The cannon
 * answers through its native circle, its cooldown and the stasis it gives the player, and the
 * tests read those three. Fields are set before Build, and OnBecameVisible comes after it, since a
 * built cannon's circle stays off until it is seen.
 */
#include <gtest/gtest.h>

#include "DistanceFieldFixture.h"
#include "foundation/Mathf2.h"
#include "player/PlayerBehaviour.h"
#include "world/CannonBehaviour.h"

using namespace Tamsel;
using engine::Vector2;
using stage_tree_test::DistanceFieldTest;

namespace {

// A plain layer number, not a bit mask: Sweep takes it as it is, and the circle's own layer field
// is compared with it.
constexpr int kObjectLayer = 12;

class Cannons : public DistanceFieldTest {
protected:
    // The mouth lies 2 above the centre in the cannon's own frame, so both rotation and scale move
    // it. The launch angle counts clockwise from straight up: 90 with force 60 gives (60, 0) on an
    // unturned cannon.
    CannonBehaviour* MakeCannon(Vector2 at = {}, float rotation = 0.0f, Vector2 scale = {1, 1}) {
        auto* c = MakeShape<CannonBehaviour>("Cannon", Box(), at, rotation, scale);
        c->offset = {0.0f, 2.0f};
        c->launchAngle = 90.0f;
        c->launchForce = 60.0f;
        return c;
    }
    PlayerBehaviour* MakePlayer(PlayerState state = PlayerState::Flying) {
        // Posed by the tests: its own steps stay off.
        auto* p = Plain("Player")->AddComponent<PlayerBehaviour>();
        p->SetEnabled(false);
        p->DEBUG_SetState(state);
        return p;
    }
    static bool CircleOn(const CannonBehaviour& c) { return c.colliderHandle.impl()->base_ptr->state != 0; }
    // What the player's sweep on the object layer does: the owner of the circle it crosses is hit.
    static bool SweepHits(PlayerBehaviour* player, Vector2 from, Vector2 to) {
        const TamselNative::SweepResult r = TamselNative::NativePhysics::Sweep(from, to, 0.5f, kObjectLayer);
        // A null hit stays null through the cast, so touching nothing and touching something that
        // is not a stage object both end in false.
        auto* hit = dynamic_cast<ObjectBehaviour*>(r.hit);
        if (!hit) return false;
        // The call is made whatever state the player is in. A true result means that the circle
        // was touched, not that the player was caught.
        hit->OnPlayerHit(player);
        return true;
    }
};

}  // namespace

TEST_F(Cannons, CatchesOnlyAFlyingPlayer) {
    struct Case {
        PlayerState state;
        bool caught;
    };
    const Case cases[] = {{PlayerState::Grounded, false}, {PlayerState::Hover, false},
                          {PlayerState::Stasis, false},   {PlayerState::Flying, true},
                          {PlayerState::Swinging, true},  {PlayerState::Bombing, true}};
    for (const Case& c : cases) {
        // The fixture sets up the native world once per test, so each case has to empty the stage
        // list and the world again.
        Tamsel::ObjectBehaviour::Clear();
        TamselNative::NativePhysics::Init();
        CannonBehaviour* cannon = MakeCannon();
        PlayerBehaviour* player = MakePlayer(c.state);
        Build();
        cannon->OnBecameVisible();
        ASSERT_TRUE(CircleOn(*cannon));
        // The path runs at y = 2, straight through the mouth of a cannon at the origin. It must
        // touch the circle in the refused cases too, so that the player's state alone decides the
        // outcome.
        ASSERT_TRUE(SweepHits(player, {-5.0f, 2.0f}, {5.0f, 2.0f}));
        EXPECT_EQ(player->stasisObject() == cannon, c.caught) << static_cast<int>(c.state);
        EXPECT_EQ(cannon->coolingDown(), c.caught) << static_cast<int>(c.state);
        // A catch switches the circle off as its cooldown starts; a refused player leaves it on.
        EXPECT_EQ(CircleOn(*cannon), !c.caught) << static_cast<int>(c.state);
        engine::Object::DestroyImmediate(&player->gameObject());
        engine::Object::DestroyImmediate(&cannon->gameObject());
    }
}

TEST_F(Cannons, LaunchesAlongItsTurnedAngleFromItsTurnedMouth) {
    struct Case {
        float rotation;
        Vector2 scale;
        // Measured from the cannon's position along world axes; the test adds the cannon's (10,
        // 0).
        Vector2 mouth;  // world
        Vector2 force;  // world, as the player launches with Relative
        // Grows with the scale, 0.5 to 1.0 at scale 2, while the launch force stays at 60.
        float radius;
    };
    const Case cases[] = {
        {0.0f, {1, 1}, {0.0f, 2.0f}, {60.0f, 0.0f}, 0.5f},
        {90.0f, {1, 1}, {-2.0f, 0.0f}, {0.0f, 60.0f}, 0.5f},
        {180.0f, {1, 1}, {0.0f, -2.0f}, {-60.0f, 0.0f}, 0.5f},
        {0.0f, {2, 2}, {0.0f, 4.0f}, {60.0f, 0.0f}, 1.0f},
    };
    for (const Case& c : cases) {
        Tamsel::ObjectBehaviour::Clear();
        TamselNative::NativePhysics::Init();
        CannonBehaviour* cannon = MakeCannon({10.0f, 0.0f}, c.rotation, c.scale);
        PlayerBehaviour* player = MakePlayer();
        Build();
        cannon->OnBecameVisible();
        const Vector2 mouth = Vector2(10.0f, 0.0f) + c.mouth;
        const CircleColliderImpl& circle = *cannon->colliderHandle.impl();
        EXPECT_FLOAT_EQ(circle.radius, c.radius) << c.rotation;
        EXPECT_NEAR(circle.base_ptr->position.x, mouth.x, 2e-3f) << c.rotation;
        EXPECT_NEAR(circle.base_ptr->position.y, mouth.y, 2e-3f) << c.rotation;
        EXPECT_EQ(circle.base_ptr->layer, kObjectLayer);

        // Swept into the mouth from outside.
        ASSERT_TRUE(SweepHits(player, mouth + Vector2(-6.0f, 0.3f), mouth + Vector2(6.0f, 0.3f)))
            << c.rotation;
        EXPECT_EQ(player->stasisFlags, Blocking | Relative);
        EXPECT_FLOAT_EQ(player->stasisDuration, 1.0f);
        // The sweep passed 0.3 above the mouth's centre, so this shows that the player is held at
        // the centre and not where it crossed the circle.
        EXPECT_NEAR(player->stasisPoint().x, mouth.x, 2e-3f) << c.rotation;
        EXPECT_NEAR(player->stasisPoint().y, mouth.y, 2e-3f) << c.rotation;
        // The player turns its launch with the cannon when the stasis ends.
        const Vector2 force =
            Mathf2::Rotate(player->stasisEndLaunchForce, -cannon->rotation() * engine::Mathf::Deg2Rad);
        // At rotation 90 the rightward 60 of the first row has to come out as an upward 60.
        EXPECT_NEAR(force.x, c.force.x, 0.05f) << c.rotation;
        EXPECT_NEAR(force.y, c.force.y, 0.05f) << c.rotation;
        engine::Object::DestroyImmediate(&player->gameObject());
        engine::Object::DestroyImmediate(&cannon->gameObject());
    }
}

TEST_F(Cannons, TheCircleIsOnOnlyWhileVisibleGrownAndRested) {
    CannonBehaviour* cannon = MakeCannon();
    cannon->growSpeed = 12.5f;  // a quarter per physics step
    PlayerBehaviour* player = MakePlayer();
    Build();
    struct Row {
        const char* what;
        std::function<void()> act;
        bool on;
    };
    // The rows share one cannon and run in order, each starting from the state the last one left,
    // so they can't be reordered or run alone.
    const Row rows[] = {
        {"built, not yet seen", [] {}, false},
        {"seen", [&] { cannon->OnBecameVisible(); }, true},
        {"out of view", [&] { cannon->OnBecameInvisible(); }, false},
        {"back in view", [&] { cannon->OnBecameVisible(); }, true},
        {"caught the player", [&] { cannon->OnPlayerHit(player); }, false},
        {"left view while cooling down", [&] { cannon->OnBecameInvisible(); }, false},
        {"back in view while cooling down", [&] { cannon->OnBecameVisible(); }, false},
        {"a second catch is refused",
         [&] {
             // The first catch changed the player, so it is set flying again; otherwise its state
             // could be the reason for the refusal instead of the cooldown.
             player->DEBUG_SetState(PlayerState::Flying);
             // A marker value: a catch would overwrite it with a duration of 1.
             player->stasisDuration = -1.0f;
             cannon->OnPlayerHit(player);
             EXPECT_FLOAT_EQ(player->stasisDuration, -1.0f);
         },
         false},
        {"2.9 s later", [&] { world.StepSeconds(2.9); }, false},
        {"cooled down", [&] { world.StepSeconds(0.2); }, true},
        {"caught again, then out of view",
         [&] {
             player->DEBUG_SetState(PlayerState::Flying);
             cannon->OnPlayerHit(player);
             cannon->OnBecameInvisible();
         },
         false},
        {"cooled down out of view", [&] { world.StepSeconds(3.2); }, false},
        {"seen again", [&] { cannon->OnBecameVisible(); }, true},
        {"growth switched off: receding",
         [&] {
             cannon->SetGrowEnabledRecursive(false);
             // Shorter than the 0.08 s a full fade takes at this speed, so the circle must go off
             // while the cannon is still receding.
             world.StepSeconds(0.03);
         },
         false},
        {"regrown",
         [&] {
             cannon->SetGrowEnabledRecursive(true);
             world.StepSeconds(0.2);
         },
         true},
    };
    for (const Row& r : rows) {
        r.act();
        EXPECT_EQ(CircleOn(*cannon), r.on) << r.what;
    }
}

TEST_F(Cannons, TheCircleFollowsAMovingCannon) {
    CannonBehaviour* cannon = MakeCannon();
    cannon->animation.type = ObjectBehaviour::Animation::Type::Rotation;
    cannon->animation.duration = 4.0f;
    cannon->animation.playOnAwake = true;
    Build();
    cannon->OnBecameVisible();
    world.StepSeconds(1.0);  // a quarter turn clockwise
    const CircleColliderImpl& circle = *cannon->colliderHandle.impl();
    // The mouth goes from (0, 2) to (2, 0). At this turning speed the tolerance allows a lag of
    // about four physics steps.
    EXPECT_NEAR(circle.base_ptr->position.x, 2.0f, 0.25f);
    EXPECT_NEAR(circle.base_ptr->position.y, 0.0f, 0.25f);
}

// The silk swing: extension, release, snap, time-out, reel-in, the rock rule and the sweep.

#include <cmath>

#include "PlayerFixture.h"
#include "engine/physics/Rigidbody2D.h"

namespace player_test {
namespace {

class PlayerSilk : public PlayerWorld {
protected:
    // No floor under the swings.
    void SetUp() override { StartMode(Tamsel::GameMode::BoundaryMode::None); }

    // A player grounded on a level plant segment at y = 10.
    PlayerBehaviour* OnPlant() {
        // The segment runs level from (-4, 10) to (4, 10), with its middle under the player that
        // drops in at x = 0.
        plant = Segment({-4, 10}, -90.0f, 8.0f);
        PlayerBehaviour* p = Spawn({0, 12});
        // EXPECT and not ASSERT, because the fatal macros return without a value and cannot be
        // used in a function that returns one.
        EXPECT_TRUE(StepUntil([&] { return p->isGrounded(); }, 90));
        world.Step(2);
        return p;
    }
    // Holds still on the player until the launch turns into a swing towards `towards`.
    void HoldLaunch(PlayerBehaviour* p, Vector2 towards) {
        world.input().Down(NextFrame(), Pixels(towards));
        ASSERT_TRUE(StepUntil([&] { return p->isSwinging(); }, 30));
    }
    TestSegment* plant = nullptr;
};

TEST_F(PlayerSilk, ReleasedBeforeItExtendsTheSilkSnapsAtTheReleaseCap) {
    PlayerBehaviour* p = OnPlant();
    HoldLaunch(p, p->position() + Vector2(10, 2));
    // The precondition of the case: the rope is still paying out when the touch is lifted, so
    // letting go ends the swing.
    EXPECT_FALSE(p->silkExtend);
    // Set just before the release so that the cap has a high speed to act on.
    p->SetVelocity({90, 0});
    Lift(p->position() + Vector2(10, 2));
    ASSERT_TRUE(StepUntil([&] { return !p->isSwinging(); }, 10));
    EXPECT_EQ(p->state(), PlayerState::Flying);
    EXPECT_LE(p->velocity().magnitude(), p->silkMaxVelocityRelease + 0.5f);
    EXPECT_FALSE(p->silk) << "the rope is let go";
}

TEST_F(PlayerSilk, ANewTouchExtendsTheSilkAtTheCurrentDistance) {
    PlayerBehaviour* p = OnPlant();
    p->silkAlwaysIfFirstJump = true;  // the first tap from a plant swings, and must extend first
    const Vector2 touch = p->position() + Vector2(8, 8);
    // The touch only gives the direction. This first tap starts the swing, and its own release is
    // ignored because silkNeedExtend waits for a new touch. The second tap then fixes the length.
    Tap(touch);
    ASSERT_TRUE(StepUntil([&] { return p->isSwinging(); }, 10));
    EXPECT_TRUE(p->silkNeedExtend);
    world.Step(4);
    ASSERT_TRUE(p->isSwinging()) << "its own release does not let go";
    EXPECT_FALSE(p->silkExtend);
    Tap(touch);
    ASSERT_TRUE(StepUntil([&] { return p->silkExtend; }, 5));
    const float distance = Vector2::Distance(p->anchorPosition(), p->position());
    // Well short of the full length, so it was the tap that stopped the rope and not its natural
    // end.
    EXPECT_LT(distance, p->silkLength * 0.8f);
    // silkSteerLength is a fraction of silkLength, so the product is the rope's length in world
    // units.
    EXPECT_NEAR(p->silkSteerLength * p->silkLength, distance, 1.5f) << "it hangs at the distance it had";
    // The second tap extended the swing in progress and did not start another.
    EXPECT_EQ(p->swingCounter, 1);
}

TEST_F(PlayerSilk, AFullSwingHangsFromThePlantAndTimesOutWithTheSnapCap) {
    PlayerBehaviour* p = OnPlant();
    // Both times are set before the launch. The check one second after the extension falls well
    // inside the 2.5 s.
    p->silkDuration = 2.5f;
    p->silkWarningDuration = 1.0f;
    const Vector2 touch = p->position() + Vector2(6, -6);
    HoldLaunch(p, touch);
    const Vector2 anchor = p->anchorPosition();
    ASSERT_TRUE(StepUntil([&] { return p->silkExtend; }, 120)) << "pays out to its full length";
    Lift(touch);
    EXPECT_NEAR(Vector2::Distance(anchor, p->position()), p->silkLength, 2.0f);
    EXPECT_TRUE(p->silkHoldFirst);
    // Swinging restores the jumps, so the player leaves the silk with a full count.
    EXPECT_EQ(p->jumpRemainingCount, p->jumpMaxCount);
    world.StepSeconds(1.0);
    ASSERT_TRUE(p->isSwinging());
    // At the physics engine's top speed of 100 the spring stretches by about 4.
    EXPECT_LT(Vector2::Distance(anchor, p->position()), p->silkLength * 1.5f) << "the spring holds it";
    EXPECT_EQ(p->viewPosition(), p->anchorPosition()) << "the camera looks at the anchor";
    ASSERT_TRUE(StepUntil([&] { return !p->isSwinging(); }, 120));
    EXPECT_EQ(p->state(), PlayerState::Flying);
    // Running out of time uses the snap cap. Letting go early and the rock rule are held to
    // silkMaxVelocityRelease.
    EXPECT_LE(p->velocity().magnitude(), p->silkMaxVelocitySnap + 1.0f);
    EXPECT_NEAR(p->silkReleaseTime, engine::Time::time(), 0.1f);
}

TEST_F(PlayerSilk, ASilkOnARockLastsOnlyUntilItExtends) {
    CountingObject* rock = Rock({0, 9}, {8, 1});
    PlayerBehaviour* p = Spawn({0, 12});
    ASSERT_TRUE(StepUntil([&] { return p->isGrounded(); }, 90));
    ASSERT_EQ(p->anchorObject(), rock);
    world.Step(2);
    HoldLaunch(p, p->position() + Vector2(8, 1));
    ASSERT_TRUE(StepUntil([&] { return !p->isSwinging(); }, 120));
    // The flag stays set after the swing is over, which is how a snap at full extension can be
    // told from an early release.
    EXPECT_TRUE(p->silkExtend) << "it snapped as it extended";
    EXPECT_LE(p->velocity().magnitude(), p->silkMaxVelocityRelease + 0.5f);
}

TEST_F(PlayerSilk, ReelingInLandsOnTheAnchorOnlyAtZeroLengthAndClose) {
    PlayerBehaviour* p = OnPlant();
    // The launch touch held on past the extension: held still for 0.75 s, it reels in.
    HoldLaunch(p, p->position() + Vector2(6, -6));
    ASSERT_TRUE(
        StepUntil([&] { return p->silkExtendState == PlayerBehaviour::SilkExtendState::Retraction; }, 120));
    // Read in the frame the retraction begins. At 0.5 per second the next half second takes 0.25
    // off the fraction, and a full rope needs about 2 s to reach zero.
    const float before = p->silkSteerLength;
    world.StepSeconds(0.5);
    ASSERT_TRUE(p->isSwinging());
    EXPECT_NEAR(p->silkSteerLength, before - 0.25f, 0.05f) << "0.5 of the silk per second";
    // All the way in, then close to the anchor: it lands there as on a plant.
    ASSERT_TRUE(StepUntil([&] { return !p->isSwinging(); }, 300));
    EXPECT_TRUE(p->isGrounded());
    EXPECT_EQ(p->anchorObject(), plant);
    // The test never lifts its touch, so the landing itself must have cleared the press.
    EXPECT_FALSE(p->isPressed);
}

TEST_F(PlayerSilk, TheSweepTouchesEntitiesTheSilkCrosses) {
    PlayerBehaviour* p = OnPlant();
    engine::SceneObject* o = engine::SceneObject::Create("Enemy");
    o->SetLayer(Tamsel::Layers::Entity);
    // The enemy hangs 6 units below the plant, in the space the swing passes through. Its collider
    // is a trigger, so it does not block the player.
    o->transform().SetPosition({0, 4, 0});
    o->AddComponent<engine::CircleCollider2D>()->SetRadius(0.6f);
    o->GetComponent<engine::CircleCollider2D>()->SetIsTrigger(true);
    auto* enemy = o->AddComponent<CountingEntity>();
    enemy->rigidbody()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    const Vector2 touch = p->position() + Vector2(8, -4);
    HoldLaunch(p, touch);
    ASSERT_TRUE(StepUntil([&] { return p->silkExtend; }, 120));
    Lift(touch);
    // The end of the swing also stops the wait, so a miss is reported by the count below and not
    // as a time-out.
    ASSERT_TRUE(StepUntil([&] { return enemy->silkHits > 0 || !p->isSwinging(); }, 240));
    EXPECT_GT(enemy->silkHits, 0);
    EXPECT_GT(p->silkSweepRadius(), 0.0f);
}

}  // namespace
}  // namespace player_test

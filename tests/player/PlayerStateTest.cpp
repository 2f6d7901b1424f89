// States, anchors, stasis, hits and combos of the player creature.

#include <cmath>
#include <functional>

#include "PlayerFixture.h"
#include "engine/physics/Physics2D.h"

namespace player_test {
namespace {

using Tamsel::Blocking;
using Tamsel::ComboType;
using Tamsel::Infinite;
using Tamsel::Relative;

class PlayerStates : public PlayerWorld {
protected:
    void SetUp() override { StartMode(); }
};

TEST_F(PlayerStates, CreatedFlyingAsMainWithTheTemplatesTuningAndADuplicateRemovesItself) {
    PlayerBehaviour* p = Spawn({0, 10}, false);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(PlayerBehaviour::main.get(), p);
    EXPECT_EQ(p->gameObject().layer(), Tamsel::Layers::Player);
    // The ability to restore gravity after zero gravity depends on this value: the body's scale
    // goes to 0 and then back to 3.
    EXPECT_FLOAT_EQ(p->gravityScale, 3.0f) << "taken from the template's body";
    EXPECT_FLOAT_EQ(p->hoverInputDelay, 0.0f) << "the shipped template lets a new touch start hover";
    EXPECT_FLOAT_EQ(p->colliderRadius(), 0.5f);
    // The flick limits are stored as cosines, ready to compare with a dot product of unit vectors:
    // 0.0871557 is the cosine of 85 degrees and 0.7071068 that of 45.
    EXPECT_NEAR(p->silkFirstJumpFlickCos, 0.0871557f, 1e-5f);
    EXPECT_NEAR(p->silkReverseSwingFlickCos, 0.7071068f, 1e-5f);
    EXPECT_EQ(p->state(), PlayerState::Flying);
    EXPECT_EQ(p->initialSpawn, Vector2(0, 10));

    engine::SceneObject* second = engine::Instantiate(*playerTemplate);
    world.Step();
    EXPECT_EQ(PlayerBehaviour::main.get(), p);
    // Only the component is removed. The second object itself lives on, which is why it can still
    // be asked here.
    EXPECT_EQ(second->GetComponent<PlayerBehaviour>(), nullptr) << "the duplicate's player is gone";
}

TEST_F(PlayerStates, StasisEndsByItsFlagsAndLaunches) {
    PlayerBehaviour* p = Spawn({0, 10});
    struct Row {
        Tamsel::StasisFlags flags;
        float duration;
        Vector2 force;
        bool ends;
        const char* why;
    };
    // An empty force asks for the default launch. Blocking makes the stasis end by its duration,
    // Infinite takes that end away, and without either flag it is held until input releases it.
    const Row rows[] = {
        {Blocking, 0.0f, {}, true, "a blocking stasis of no time ends on the next step, 30 against gravity"},
        {Blocking, 0.5f, {10, 0}, true, "its own force"},
        {Tamsel::NoFlags, 0.0f, {}, false, "a releasable stasis waits for input"},
        {Blocking | Infinite, 0.0f, {}, false, "an infinite one never ends by itself"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        p->DEBUG_WarpPosition({0, 10});
        p->ApplyStasis(Vector2(0, 12), r.flags, r.duration, r.force);
        EXPECT_EQ(p->state(), PlayerState::Stasis);
        EXPECT_FALSE(p->circleCollider()->enabled()) << "no contacts in stasis";
        EXPECT_EQ(p->jumpRemainingCount, p->jumpMaxCount);
        // The extra 0.04 s is two physics steps, enough for the stasis to end and short enough
        // that gravity takes little off the launch.
        world.StepSeconds(r.duration + 0.04);
        if (!r.ends) {
            world.StepSeconds(2.0);
            EXPECT_EQ(p->state(), PlayerState::Stasis);
            EXPECT_LT((p->position() - Vector2(0, 12)).magnitude(), 0.5f) << "held at its point";
            // A stasis that holds has no launch to measure. The next row warps the player and
            // applies its own stasis over this one.
            continue;
        }
        EXPECT_EQ(p->state(), PlayerState::Flying);
        // A zero force stands for 30 units per second against gravity, which is straight up here.
        const Vector2 expected = r.force == Vector2() ? Vector2(0, 30) : r.force;
        // The dot product of the two unit vectors is 1 when the directions agree, so direction and
        // speed are checked apart.
        EXPECT_NEAR(Vector2::Dot(p->velocity().normalized(), expected.normalized()), 1.0f, 0.02f);
        EXPECT_NEAR(p->velocity().magnitude(), expected.magnitude(), 3.0f) << "less a few steps of gravity";
    }
}

TEST_F(PlayerStates, ARelativeStasisTurnsItsLaunchWithTheObjectAndBombsWhenTheTuningAllowsBombs) {
    PlayerBehaviour* p = Spawn({0, 10});
    engine::SceneObject* cannon = engine::SceneObject::Create("Cannon");
    cannon->transform().SetPosition({2, 12, 0});
    auto* object = cannon->AddComponent<CountingObject>();
    object->SetRotation(90.0f);  // counter-clockwise: its up points to -x

    // Offset and force are given in the object's own frame. Turned by 90 degrees the offset (0, 1)
    // becomes (-1, 0), so the player is held at (2, 12) + (-1, 0) = (1, 12), and the force (0, 40)
    // becomes (-40, 0).
    p->ApplyStasis(object, Blocking | Relative, 0.1f, Vector2(0, 1), Vector2(0, 40));
    EXPECT_NEAR((p->stasisPoint() - Vector2(1, 12)).magnitude(), 0.0f, 1e-4f) << "the offset turns with it";
    ASSERT_TRUE(StepUntil([&] { return p->state() != PlayerState::Stasis; }, 30));
    EXPECT_EQ(p->state(), PlayerState::Bombing);
    EXPECT_LT(p->velocity().x, -35.0f) << "launched along the cannon's up";
    EXPECT_TRUE(p->bombingFromObject);
    p->SetPosition({3, 3});
    // The first call after a launch from an object moves the limit's centre to the player. The
    // second, from another place, must leave it there.
    p->ResetBombingLimitCenter();
    EXPECT_EQ(p->scrollLimitCenter, Vector2(3, 3));
    p->SetPosition({4, 4});
    p->ResetBombingLimitCenter();
    EXPECT_EQ(p->scrollLimitCenter, Vector2(3, 3)) << "only once";

    // Only the tuning decides: no bomb, hit or landing before it counts.
    const auto bomb = [&] {
        // A fast drag while hovering bombs (the player's own input path).
        p->DEBUG_WarpPosition({0, 10});
        // The drag must start from Flying, whatever state the case before left behind.
        p->DEBUG_SetState(PlayerState::Flying);
        DragAndHold({0, 10}, {0, 260}, 2);
        // ASSERT only leaves this lambda. The loop that called it goes on, so a failed bomb shows
        // up here and perhaps again in the state check.
        ASSERT_TRUE(StepUntil([&] { return p->isBombing(); }, 10));
        Lift({0, 18});
        world.Step(2);
    };
    struct Case {
        const char* before;
        int bombUsageCount;
        std::function<void()> happen;
        PlayerState ends;
    };
    // Four of the cases differ only in what happens before the stasis and must end alike. The last
    // changes only bombUsageCount, and that alone turns the launch into plain flight.
    const Case cases[] = {
        {"another cannon", 1, [] {}, PlayerState::Bombing},
        {"a bomb", 1, bomb, PlayerState::Bombing},
        {"a hit", 1, [&] { p->Hit(); }, PlayerState::Bombing},
        {"a bomb and a hit", 1,
         [&] {
             bomb();
             p->Hit();
         },
         PlayerState::Bombing},
        {"no bombs in the tuning", 0, [] {}, PlayerState::Flying},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        p->bombUsageCount = c.bombUsageCount;
        // Each case before the last ends in Bombing, so the state is put back to keep one case
        // from deciding the next.
        p->DEBUG_SetState(PlayerState::Flying);
        c.happen();
        p->ApplyStasis(object, Blocking | Relative, 0.1f, Vector2(0, 1), Vector2(0, 40));
        ASSERT_TRUE(StepUntil([&] { return p->state() != PlayerState::Stasis; }, 30));
        EXPECT_EQ(p->state(), c.ends);
    }
}

TEST_F(PlayerStates, ASecondStasisMovesThePlayerAtOnce) {
    PlayerBehaviour* p = Spawn({0, 10});
    p->ApplyStasis(Vector2(0, 12), Blocking | Infinite, 0.0f, {});
    p->ApplyStasis(Vector2(5, 6), Blocking | Infinite, 0.0f, {});
    // No frame runs between the second call and these checks, so position, previous position,
    // scroll centre and view must all agree as soon as ApplyStasis returns.
    EXPECT_EQ(p->position(), Vector2(5, 6));
    EXPECT_EQ(p->previousPosition(), Vector2(5, 6));
    EXPECT_EQ(p->scrollLimitCenter, Vector2(5, 6));
    EXPECT_EQ(p->viewPosition(), Vector2(5, 6));
}

TEST_F(PlayerStates, AHitMakesThePlayerImmuneForASecondAndOnlyOnce) {
    PlayerBehaviour* p = Spawn({0, 10});
    p->ApplyStasis(Vector2(0, 12), Blocking | Infinite, 0.0f, {});
    // A hit breaks even a blocking and infinite stasis, and its vector becomes the velocity.
    p->Hit(Vector2(7, 0));
    EXPECT_EQ(p->state(), PlayerState::Flying);
    EXPECT_TRUE(p->attachImmunity());
    EXPECT_EQ(p->velocity(), Vector2(7, 0));
    p->Hit(Vector2(-9, 0));
    EXPECT_EQ(p->velocity(), Vector2(7, 0)) << "a second hit during the immunity does nothing";
    // Kept in the air, drifting down.
    p->ApplyZeroGravity(3.0f);
    p->SetVelocity({1, -1});
    world.StepSeconds(0.5);
    EXPECT_TRUE(p->attachImmunity()) << "at least a second";
    // After the second, moving with gravity clears it.
    ASSERT_TRUE(StepUntil([&] { return !p->attachImmunity(); }, 120));
    // Two conditions end the immunity: its time has run out and the player moves with gravity. A
    // player still rising would stay immune.
    EXPECT_LT(p->verticalVelocity(), 0.0f);
    EXPECT_LE(p->immunityDuration, 0.0f);
}

TEST_F(PlayerStates, CombosCountOnlyInTheAirAndNeverReadBelowOne) {
    PlayerBehaviour* p = Spawn({0, 10});
    EXPECT_EQ(p->GetCombo(ComboType::Pod), 1);
    // The incremental call raises the count and returns the new value, so it goes from 0 to 1. The
    // plain read before it already gave 1 because a count of 0 is shown as 1.
    EXPECT_EQ(p->GetComboIncremental(ComboType::Pod), 1);
    EXPECT_EQ(p->GetComboIncremental(ComboType::Pod), 2);
    EXPECT_EQ(p->GetComboIncremental(ComboType::Seed), 1);
    EXPECT_EQ(p->GetCombo(ComboType::Pod), 2);
    p->comboStartValue = 4;
    // Only 0.1 above the resting height, so the landing follows almost at once.
    p->DEBUG_WarpPosition({0, 0.6f});
    ASSERT_TRUE(StepUntil([&] { return p->isGrounded(); }, 60)) << "the floor landing";
    EXPECT_EQ(p->GetCombo(ComboType::Pod), 4) << "landing restarts the pod count at its start value";
    EXPECT_EQ(p->GetCombo(ComboType::Seed), 1);
    // On the ground the call returns 1 and leaves the stored count alone, as the next line shows
    // with the 4 still in place.
    EXPECT_EQ(p->GetComboIncremental(ComboType::Pod), 1) << "grounded: nothing counted";
    EXPECT_EQ(p->GetCombo(ComboType::Pod), 4);
}

TEST_F(PlayerStates, LeavingAnAnchorRemembersItOnceAtTheNewestPlaceAndKeepsTwenty) {
    PlayerBehaviour* p = Spawn({0, 10});
    std::vector<CountingObject*> rocks;
    // The rocks are 1 wide and 2 apart, so a gap of 1 keeps a drop onto one from touching its
    // neighbour.
    for (int i = 0; i < 22; ++i) rocks.push_back(Rock({-20.0f + 2.0f * static_cast<float>(i), 4}, {1, 1}));
    auto visit = [&](int i) {
        // The centre rests 1.0 above the rock's centre, half its height plus the player's radius,
        // so the player starts 0.2 above the contact.
        p->DEBUG_WarpPosition(rocks[static_cast<size_t>(i)]->position() + Vector2(0, 1.2f));
        p->SetVelocity({0, -2});
        ASSERT_TRUE(StepUntil([&] { return p->isGrounded(); }, 60)) << "rock " << i;
        EXPECT_EQ(p->anchorObject(), rocks[static_cast<size_t>(i)]);
        EXPECT_TRUE(p->isGroundedOnRock());
        p->Unground();
    };
    // The history grows oldest first: 0, then 0 and 1. The third visit takes rock 0 out of the
    // front and adds it at the back, which leaves 1, 0.
    visit(0);
    visit(1);
    visit(0);
    ASSERT_EQ(p->previousAnchorList.size(), 2u);
    EXPECT_TRUE(p->previousAnchorList[0].transformable.Is(rocks[1]));
    EXPECT_TRUE(p->previousAnchorList[1].transformable.Is(rocks[0]))
        << "the same host, moved to the newest place";
    EXPECT_EQ(rocks[0]->attached, 2);
    EXPECT_EQ(rocks[0]->detached, 2);
    // [1, 0] and 19 more: the 21st entry pushes the oldest (rock 1) out.
    for (int i = 2; i < 21; ++i) visit(i);
    ASSERT_EQ(p->previousAnchorList.size(), 20u);
    // Rock 0 has become the oldest entry because its second visit moved it behind rock 1. Had it
    // kept its first place, it would have been dropped instead.
    EXPECT_TRUE(p->previousAnchorList.front().transformable.Is(rocks[0]));
    EXPECT_TRUE(p->previousAnchorList.back().transformable.Is(rocks[20]));
}

TEST_F(PlayerStates, AnAnchorWhoseHostIsGoneReadsAsNone) {
    PlayerBehaviour* p = Spawn({0, 10});
    CountingObject* rock = Rock({0, 4}, {2, 1});
    p->DEBUG_WarpPosition({0, 5.2f});
    ASSERT_TRUE(StepUntil([&] { return p->isGrounded(); }, 60));
    // The anchor's position is where the player's centre sits, 0.5 above the rock's top at 4.5,
    // and not the point of contact.
    EXPECT_NEAR(p->anchorPosition().y, 5.0f, 0.05f);
    EXPECT_NEAR(p->anchorNormal().y, 1.0f, 1e-3f);
    engine::Object::Destroy(&rock->gameObject());
    // Destruction takes effect with the step, so the anchor is read only after it.
    world.Step();
    EXPECT_FALSE(p->currentAnchor);
    // Position and normal fall back to the zero vector. That is also a valid place in the world,
    // so callers have to ask currentAnchor first.
    EXPECT_EQ(p->anchorPosition(), Vector2());
    EXPECT_EQ(p->anchorNormal(), Vector2());
}

TEST_F(PlayerStates, ZeroGravityDropsASwingOrABombToFlying) {
    PlayerBehaviour* p = Spawn({0, 10});
    p->ApplyZeroGravity(0.0f);
    EXPECT_FALSE(p->isZeroGravity()) << "no time, no zero gravity";
    p->ApplyStasis(Vector2(0, 10), Blocking, 0.0f, {});
    // Lets the stasis of no time end and launch, so the bomb is set on a player that is free
    // again.
    world.StepSeconds(0.05);
    p->DEBUG_SetState(PlayerState::Bombing);
    p->ApplyZeroGravity(0.3f);
    EXPECT_EQ(p->state(), PlayerState::Flying);
    EXPECT_TRUE(p->isZeroGravity());
    EXPECT_FALSE(p->canBombing());
    // The 0.3 s are sampled on both sides: at 0.2 s the body has no gravity, and at 0.4 s the
    // template's scale of 3 is back.
    world.StepSeconds(0.2);
    EXPECT_FLOAT_EQ(p->rigidbody()->gravityScale(), 0.0f);
    world.StepSeconds(0.2);
    EXPECT_FALSE(p->isZeroGravity());
    EXPECT_FLOAT_EQ(p->rigidbody()->gravityScale(), 3.0f);
}

}  // namespace
}  // namespace player_test

// Resets to a safe anchor, teleports, the exit, the gravity switch and ability modifiers.

#include <cmath>

#include "PlayerFixture.h"
#include "data/AbilityModifier.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics2D.h"
#include "foundation/Mathf2.h"
#include "world/SceneTeleporterBehaviour.h"

namespace player_test {
namespace {

using Tamsel::AbilityModifier;
using Tamsel::AbilityModifierApplyTiming;
using Tamsel::AbilityModifierType;

// Builds a modifier that finds its target by name. For the variable types `member` is a field of
// PlayerBehaviour and `value` the operand. For FunctionCall it is a method name and the three
// values are its arguments.
AbilityModifier Modifier(AbilityModifierType type, const char* member, float value,
                         AbilityModifierApplyTiming timing, float value2 = 0.0f, float value3 = 0.0f) {
    AbilityModifier m;
    m.type = type;
    m.variable.className = "PlayerBehaviour";
    m.variable.variable = member;
    m.value = value;
    m.value2 = value2;
    m.value3 = value3;
    m.timing = timing;
    return m;
}

class PlayerRoutines : public PlayerWorld {
protected:
    void SetUp() override { StartMode(); }
};

// The visits leave the history as First, Gone. The search runs from the newest entry back, passes
// over Gone because its object is inactive, and settles on First.
TEST_F(PlayerRoutines, AResetReturnsToTheNewestUsableAnchor) {
    PlayerBehaviour* p = Spawn({0, 10});
    CountingObject* first = Rock({-6, 4}, {2, 1}, "First");
    CountingObject* gone = Rock({6, 4}, {2, 1}, "Gone");
    for (CountingObject* rock : {first, gone}) {
        p->DEBUG_WarpPosition(rock->position() + Vector2(0, 1.2f));
        ASSERT_TRUE(StepUntil([&] { return p->isGrounded(); }, 60));
        // Leaving an anchor is what writes it to the history. Without this call the rock would not
        // be remembered at this point.
        p->Unground();
    }
    ASSERT_EQ(p->previousAnchorList.size(), 2u);
    gone->gameObject().SetActive(false);  // the newest host is switched off: skipped

    mode->scrollLimitWidth = 5.0f;
    mode->scrollLimitHeight = 5.0f;
    p->ApplyZeroGravity(10.0f);
    p->DEBUG_WarpPosition({0, 10});
    p->SetVelocity({0, 40});
    engine::LogCapture log;
    ASSERT_TRUE(StepUntil([&] { return p->isTeleporting(); }, 120));
    EXPECT_TRUE(log.Contains("Player reset from (")) << "a reset says so";
    EXPECT_EQ(p->state(), PlayerState::Stasis) << "frozen where it was lost";
    // Taken in the frame the reset begins, while the player was still moving fast. Unbraked, 40
    // units per second would carry it 20 units in the half second below, against the 2 allowed.
    const Vector2 lostAt = p->position();
    world.StepSeconds(0.5);
    EXPECT_LT((p->position() - lostAt).magnitude(), 2.0f) << "braked and held";
    ASSERT_TRUE(StepUntil([&] { return !p->isTeleporting(); }, 120));
    EXPECT_TRUE(p->isGrounded());
    EXPECT_EQ(p->anchorObject(), first);
    // The first count comes from the landing in the loop above, the second from the reset, which
    // attaches to the host again like a real landing.
    EXPECT_EQ(first->attached, 2) << "its host is told again";
    // The anchor is set before the body has arrived, so the position is checked two frames later.
    world.Step(2);
    EXPECT_NEAR(p->position().x, -6.0f, 0.2f) << "carried to the anchor";
}

TEST_F(PlayerRoutines, ATeleportFreezesForItsDelayThenLeavesUpFromTheLocation) {
    PlayerBehaviour* p = Spawn({0, 10});
    for (float delay : {0.0f, 1.0f}) {
        SCOPED_TRACE(delay);
        p->DEBUG_WarpPosition({-5, 10});
        p->ApplyZeroGravity(5.0f);
        p->Teleport({8, 12}, delay);
        // With a delay the hold is sampled halfway, at 0.5 s of 1 s. With none there is no hold to
        // look at, and only the arrival is checked.
        if (delay > 0.0f) {
            world.StepSeconds(0.5);
            EXPECT_EQ(p->state(), PlayerState::Stasis);
            EXPECT_LT((p->position() - Vector2(-5, 10)).magnitude(), 0.5f) << "held where it was";
            world.StepSeconds(0.5);
        }
        ASSERT_TRUE(StepUntil([&] { return p->state() == PlayerState::Flying; }, 30));
        // The launch is already under way when Flying is seen. At 30 units per second one physics
        // step covers 0.6, hence the tolerance of 0.7.
        EXPECT_LT((p->position() - Vector2(8, 12)).magnitude(), 0.7f);
        EXPECT_GT(p->velocity().y, 25.0f) << "the stasis launch against gravity";
    }
}

TEST_F(PlayerRoutines, ExitDestroysThePlayerAfterItsAnimationOrAtOnceWithoutOne) {
    // The shipped creature plays its "exit" state out (0.6 s) before it goes.
    PlayerBehaviour* p = Spawn({0, 10});
    // A Ref turns false once its object is destroyed, so it can be asked safely after the player
    // is gone, where the raw pointer would dangle.
    engine::Ref<engine::SceneObject> ref(&p->gameObject());
    p->Exit();
    EXPECT_EQ(p->state(), PlayerState::Stasis);
    // The stasis has no end of its own, so the player cannot launch again while the animation
    // plays.
    EXPECT_TRUE(p->isStasisInfinite());
    world.Step(3);
    EXPECT_TRUE(ref) << "the exit animation plays";
    world.StepSeconds(1.0);
    EXPECT_FALSE(ref);
    // The static reference must be empty too. A player created while another is main removes
    // itself, and the second half of this test needs a new one.
    EXPECT_FALSE(PlayerBehaviour::main);
    world.Step();

    PlayerBehaviour* bare = Spawn({0, 10});
    engine::Ref<engine::SceneObject> bareRef(&bare->gameObject());
    bare->animator.reset();
    bare->Exit();
    // Three frames are about 0.05 s, far less than the 0.6 s animation, so the player cannot have
    // waited for it.
    world.Step(3);
    EXPECT_FALSE(bareRef) << "no animator: nothing to play out";
}

TEST_F(PlayerRoutines, TheGravitySwitchTurnsOnTimeWhateverTheFrameLength) {
    PlayerBehaviour* p = Spawn({0, 10});
    // An endless stasis holds the player in place, so the turning gravity cannot carry it away
    // while the test counts 14 seconds.
    p->ApplyStasis(Vector2(0, 10), Tamsel::Blocking | Tamsel::Infinite, 0.0f, {});
    // The three values are time on 2, time off 3 and angle 90. A cycle lasts 5 s and begins with
    // the off part, so the first turn comes at 3 and the first return at 5.
    p->AddUpdatedModifier(Modifier(AbilityModifierType::FunctionCall, "UpdateGravitySwitch", 2.0f,
                                   AbilityModifierApplyTiming::ApplyOnUpdate, 3.0f, 90.0f));
    // Time on 2, off 3: turned at 3, 8, 13 s of player time and back at 5, 10, 15, with frames
    // shorter than the physics step, equal to it and longer.
    for (double frame : {1.0 / 120.0, 0.02, 1.0 / 15.0}) {
        SCOPED_TRACE(frame);
        world.clock().SetStep(frame);
        // Timer and angle go back to zero, so each frame length starts from the same point of the
        // cycle.
        p->accTimer = 0.0f;
        Tamsel::GameMode::main->SetGravityAngle(0.0f);
        std::vector<float> turns, backs;
        bool turned = false;
        // Stopping at 14 s falls between the turn at 13 and the return at 15, which gives three
        // turns and two returns. The count of 5000 only ends the loop if the timer stands still:
        // at 120 frames a second 14 s take about 1680.
        for (int i = 0; p->accTimer < 14.0f && i < 5000; ++i) {
            world.Step();
            // At angle 0 gravity points straight down and has no x part. At 90 degrees it points
            // to -x, so the sign of x tells the two settings apart.
            const bool now = engine::Physics2D::gravity().x < -1.0f;
            if (now && !turned) turns.push_back(p->accTimer);
            if (!now && turned) backs.push_back(p->accTimer);
            turned = now;
        }
        ASSERT_EQ(turns.size(), 3u);
        ASSERT_EQ(backs.size(), 2u);
        // Seen at the end of the frame in which the step crossed the time.
        const float slack = static_cast<float>(frame) + 0.021f;
        EXPECT_NEAR(turns[0], 3.0f, slack);
        EXPECT_NEAR(turns[1], 8.0f, slack);
        EXPECT_NEAR(turns[2], 13.0f, slack);
        EXPECT_NEAR(backs[0], 5.0f, slack);
        EXPECT_NEAR(backs[1], 10.0f, slack);
    }
    world.clock().SetStep(1.0 / 60.0);
}

TEST_F(PlayerRoutines, ModifiersApplyAtStartEveryFrameAndEveryStep) {
    PlayerBehaviour* p = Spawn({0, 10}, false);
    const float length = p->silkLength;
    const float launch = p->longJumpLaunchForce;
    p->AddUpdatedModifier(Modifier(AbilityModifierType::VariableMult, "bombLaunchVelocity", 2.0f,
                                   AbilityModifierApplyTiming::ApplyOnPlayerStart));
    // The base of 80 is doubled inside AddUpdatedModifier, before a frame has run. A start
    // modifier is used once and is not kept, which is why the two lists below hold one entry each.
    EXPECT_FLOAT_EQ(p->bombLaunchVelocity, 160.0f) << "at once";
    p->AddUpdatedModifier(Modifier(AbilityModifierType::VariableAdd, "silkLength", 1.0f,
                                   AbilityModifierApplyTiming::ApplyOnUpdate));
    p->AddUpdatedModifier(Modifier(AbilityModifierType::VariableAdd, "longJumpLaunchForce", 1.0f,
                                   AbilityModifierApplyTiming::ApplyOnFixedUpdate));
    p->AddUpdatedModifier(Modifier(AbilityModifierType::VariableAssign, "jumpMaxCount", 9.0f,
                                   AbilityModifierApplyTiming::ApplyOnLevelStart));
    EXPECT_EQ(p->updateModifiers.size(), 1u);
    EXPECT_EQ(p->fixedUpdateModifiers.size(), 1u);
    EXPECT_EQ(p->jumpMaxCount, 3) << "level-start modifiers are not the player's";
    const int frame0 = engine::Time::frameCount();
    // The player's timer grows by one fixed delta for each physics step, so its difference divided
    // by that delta gives the number of steps. Rounding removes the float error of the sum.
    const float steps0 = p->accTimer;
    world.Step(30);
    const int frames = engine::Time::frameCount() - frame0;
    const int steps = static_cast<int>(std::lround((p->accTimer - steps0) / engine::Time::fixedDeltaTime()));
    EXPECT_FLOAT_EQ(p->silkLength, length + static_cast<float>(frames)) << "once a frame";
    EXPECT_FLOAT_EQ(p->longJumpLaunchForce, launch + static_cast<float>(steps)) << "once a physics step";
    // Guards the two checks above: 30 frames of 1/60 s hold about 25 steps of 0.02 s. With equal
    // counts a modifier applied at the wrong rate would go unnoticed.
    EXPECT_NE(frames, steps);
}

TEST_F(PlayerRoutines, TheArrivalTeleporterCanBeEnteredAgainOnlyAfterLeavingIt) {
    PlayerBehaviour* p = Spawn({0, 10});
    engine::SceneObject* o = engine::SceneObject::Create("Teleporter");
    o->transform().SetPosition({0, 10, 0});
    auto* teleporter = o->AddComponent<Tamsel::SceneTeleporterBehaviour>();
    teleporter->collisionRadius = 1.5f;
    // Marks the teleporter as the one the player arrived by, which locks it until the player has
    // moved away.
    p->OnSpawnSceneTeleporter(teleporter);
    EXPECT_FALSE(p->CanEnterSceneTeleporter(teleporter));
    // The lock is released beyond twice the radius, 2 * 1.5 = 3. A distance of 2.5 is outside the
    // teleporter itself but still locked, while 3.5 below is free.
    p->DEBUG_WarpPosition({2.5f, 10});
    world.Step(2);
    EXPECT_FALSE(p->CanEnterSceneTeleporter(teleporter)) << "within twice its radius";
    p->DEBUG_WarpPosition({3.5f, 10});
    world.Step(2);
    EXPECT_TRUE(p->CanEnterSceneTeleporter(teleporter));
}

}  // namespace
}  // namespace player_test

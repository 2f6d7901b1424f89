// Touches turned into launches, hover, bombs and the steer correction.

#include <cmath>
#include <functional>

#include "PlayerFixture.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"

namespace player_test {
namespace {

// Tests here script touches for coming frames and then step the world, so nothing reacts until a
// Step, StepSeconds or StepUntil call runs those frames. StepUntil takes a frame limit, which
// makes a launch that never comes fail the test instead of hanging it.
class PlayerLaunch : public PlayerWorld {
protected:
    // The default mode has the floor at y = 0, and StartMode unlocks every ability, so a test that
    // needs one locked must turn it off itself.
    void SetUp() override { StartMode(); }

    // A player grounded on a level plant segment at y = 5 (its top at 5.3).
    PlayerBehaviour* OnPlant() {
        // Angles run counter-clockwise from +Y, so -90 lays the segment along +X: it spans x = -4
        // to 4, and the spawn at x = 0 falls onto its middle.
        plant = Segment({-4, 5}, -90.0f, 8.0f);
        PlayerBehaviour* p = Spawn({0, 7});
        // EXPECT rather than ASSERT, because a gtest ASSERT returns without a value and can't be
        // used in a function that returns a pointer.
        EXPECT_TRUE(StepUntil([&] { return p->isGrounded(); }, 90)) << "lands on the plant";
        EXPECT_TRUE(p->currentAnchor.isPlant);
        world.Step(2);
        return p;
    }
    // Not owned: the fixture's `segments` list keeps the segment alive until the test ends.
    TestSegment* plant = nullptr;
};

// One player goes through all the rows, so each row must end with the touch lifted and the player
// back on the plant.
TEST_F(PlayerLaunch, GesturesOnAPlantLaunchAsTheTableSays) {
    struct Row {
        const char* gesture;
        bool canSilk;
        PlayerState expected;
    };
    const Row rows[] = {
        {"tap", true, PlayerState::Flying},    {"hold", true, PlayerState::Swinging},
        {"drag", true, PlayerState::Swinging}, {"hold", false, PlayerState::Flying},
        {"drag", false, PlayerState::Flying},
    };
    PlayerBehaviour* p = OnPlant();
    const Vector2 start = p->position();
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.gesture) + (r.canSilk ? " with silk" : " without silk"));
        Tamsel::SaveState::main()->progress.SetAchieved(Tamsel::ProgressKey::PLAYER_CAN_SILK, r.canSilk);
        const Vector2 touch = p->position() + Vector2(6, 6);
        const std::string g = r.gesture;
        if (g == "tap") {
            Tap(touch);
        } else if (g == "hold") {
            // There is no matching Up here, so the finger stays down through the checks until the
            // Lift at the end of the row.
            world.input().Down(NextFrame(), Pixels(touch));
        } else {
            DragAndHold(p->position(), {80, 80}, 3);
        }
        ASSERT_TRUE(StepUntil([&] { return !p->isGrounded(); }, 30));
        EXPECT_EQ(p->state(), r.expected);
        EXPECT_NEAR(p->velocity().magnitude(), p->longJumpLaunchForce, 2.0f);
        EXPECT_GT(p->velocity().x, 0.0f);
        EXPECT_GT(p->velocity().y, 0.0f) << "towards the touch or along the drag, up and right";
        EXPECT_EQ(p->scrollLimitCenter, p->previousPosition()) << "the scroll centre moves with the launch";
        if (r.expected == PlayerState::Swinging) {
            EXPECT_EQ(p->anchorObject(), plant) << "a swing keeps its anchor";
            EXPECT_FLOAT_EQ(p->silkSteerDelta, 1.0f);
        } else {
            EXPECT_FALSE(p->currentAnchor);
            EXPECT_TRUE(p->previousAnchorList.back().transformable.Is(plant));
        }
        // Back onto the plant for the next row.
        Lift(touch);
        // The lift is scripted for the next frame; these steps play it before the warp, so the old
        // touch can't run on into the next row.
        world.Step(2);
        p->DEBUG_WarpPosition(start + Vector2(0, 1.0f));
        p->inDepartRange = false;  // warped back into the circle it left from
        p->SetVelocity({0, -3});
        ASSERT_TRUE(StepUntil([&] { return p->isGrounded(); }, 90));
        world.Step(2);
    }
}

TEST_F(PlayerLaunch, EachLaunchLogsWhatItLeftFrom) {
    struct Case {
        const char* from;
        // Called inside the loop, so each stage is built only when its case runs. Earlier stages
        // stay: the ledge's top is at 4.5 and the plant's underside at 4.7, so the plant still
        // catches the last player first.
        std::function<PlayerBehaviour*()> place;
        const char* logged;
    };
    const Case cases[] = {
        {"the floor",
         [&] {
             return Spawn({3, 2});
         },
         "Player launched from the floor at"},
        {"a rock",
         [&] {
             Rock({0, 4}, {6, 1}, "Ledge");
             return Spawn({0, 8});
         },
         "Player launched from rock 'Ledge' at"},
        {"a plant", [&] { return OnPlant(); }, "Player launched from plant '"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        PlayerBehaviour* p = c.place();
        ASSERT_TRUE(StepUntil([&] { return p->isGrounded(); }, 120));
        engine::LogCapture log;
        Tap(p->position() + Vector2(6, 6));
        ASSERT_TRUE(StepUntil([&] { return !p->isGrounded(); }, 30));
        EXPECT_TRUE(log.Contains(c.logged));
        EXPECT_FALSE(log.Contains("from the ground"));
        engine::Object::Destroy(&p->gameObject());
        // Gives the destroyed player a frame to go before the next case spawns its own.
        world.Step();
    }
}

TEST_F(PlayerLaunch, LaunchPuffsAndRockSplashesReplayFromPools) {
    Rock({0, 4}, {14, 1}, "Ledge");
    PlayerBehaviour* p = Spawn({0, 8});
    // Counts the particle systems that exist with `name` in their object's name, not how often
    // they played, so four launches sharing one puff object give 1.
    const auto made = [](const std::string& name) {
        int n = 0;
        for (engine::ParticleSystem* s : engine::FindObjectsOfType<engine::ParticleSystem>(true))
            if (s->gameObject().name().find(name) != std::string::npos) ++n;
        return n;
    };
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(StepUntil([&] { return p->isGroundedOnRock(); }, 240)) << "on the ledge";
        world.StepSeconds(0.8);  // the effects of the last launch have played out
        Tap(p->position() + Vector2(3, 6));
        ASSERT_TRUE(StepUntil([&] { return !p->isGrounded(); }, 30));
        world.StepSeconds(0.3);
        // Back down onto the ledge for the next launch.
        p->DEBUG_WarpPosition({0, 6});
        p->inDepartRange = false;
        p->SetVelocity({0, -3});
    }
    EXPECT_EQ(made("Launch Puff"), 1) << "one puff object for every launch";
    // Eight splashes (a launch and a landing each time); a landing may come while the launch's
    // splash still plays, which takes a second object, never more.
    EXPECT_LE(made("Rock Splash"), 2) << "splash objects for eight splashes";
    // Without this lower bound, a ledge that never splashed would pass the check above.
    EXPECT_GE(made("Rock Splash"), 1);
}

TEST_F(PlayerLaunch, NoJumpsLeftMeansNoLaunch) {
    PlayerBehaviour* p = OnPlant();
    p->jumpRemainingCount = 0;
    Tap(p->position() + Vector2(5, 5));
    // The tap goes down on frame 1 and up on frame 3, so six steps play all of it and leave three
    // frames for a late launch to show.
    world.Step(6);
    EXPECT_TRUE(p->isGrounded());

    // The same tap with jumps left does launch, which shows that the zero count was what held the
    // player.
    p->jumpRemainingCount = 3;
    Tap(p->position() + Vector2(5, 5));
    ASSERT_TRUE(StepUntil([&] { return !p->isGrounded(); }, 10));
    EXPECT_EQ(p->jumpRemainingCount, 3) << "a launch itself uses no jump";
}

TEST_F(PlayerLaunch, ATouchInFlightHoversThenTimesOutWithNoSpeed) {
    PlayerBehaviour* p = Spawn({0, 10});
    p->SetVelocity({5, 5});
    // Never lifted, so the hover has to end by its timeout and not by a release.
    world.input().Down(NextFrame(), Pixels({3, 3}));
    world.Step();
    EXPECT_EQ(p->state(), PlayerState::Hover);
    // Starting a hover costs one jump, unlike a launch from a plant.
    EXPECT_EQ(p->jumpRemainingCount, p->jumpMaxCount - 1);
    const Vector2 at = p->hoverPosition;
    world.StepSeconds(1.0);
    EXPECT_LT((p->position() - at).magnitude(), 0.3f) << "held at its start point against gravity";
    ASSERT_TRUE(StepUntil([&] { return p->state() == PlayerState::Flying; }, 60));
    EXPECT_NEAR(p->hoverTime, p->hoverTimeout, 0.05f);
    EXPECT_LT(p->velocity().magnitude(), 1.0f) << "let go with no speed";
}

TEST_F(PlayerLaunch, DuringHoverADragOrATapBombs) {
    PlayerBehaviour* p = Spawn({0, 10});
    // A fast drag of more than 0.15 of the screen.
    DragAndHold({0, 10}, {0, 260}, 2);
    ASSERT_TRUE(StepUntil([&] { return p->isBombing(); }, 10));
    EXPECT_GT(p->velocity().y, 60.0f) << "along the drag at the bomb speed";
    Lift({0, 18});
    world.Step(3);

    // A touch starts a hover (its own release does nothing); a tap in the hover bombs towards it.
    p->DEBUG_WarpPosition({0, 10});
    Tap({0, 12}, 2);
    // Four steps cover the tap's release on the third frame, so the hover checked next has already
    // outlived it.
    world.Step(4);
    ASSERT_EQ(p->state(), PlayerState::Hover);
    // Eight units to the left at the hover's own height, so the bomb speed shows up as negative x.
    const Vector2 touch(-8, 10);
    Tap(touch, 3);
    ASSERT_TRUE(StepUntil([&] { return p->isBombing(); }, 10));
    EXPECT_LT(p->velocity().x, -60.0f);
}

TEST_F(PlayerLaunch, WithoutTheAbilitiesNoHoverAndNoBomb) {
    PlayerBehaviour* p = Spawn({0, 10});
    Unlock(false);
    // The same drag that bombs in the test above, so staying in Flying comes from the locked
    // abilities and not from a weaker gesture.
    DragAndHold({0, 10}, {0, 260}, 2);
    world.Step(5);
    EXPECT_EQ(p->state(), PlayerState::Flying);
    Lift({0, 10});
    world.Step(2);

    // Unlocked again so that zero gravity is the only thing left to stop the hover.
    Unlock(true);
    p->ApplyZeroGravity(2.0f);
    DragAndHold({0, 10}, {0, 260}, 2);
    world.Step(5);
    EXPECT_EQ(p->state(), PlayerState::Flying) << "no hover in zero gravity";
}

TEST_F(PlayerLaunch, AReleasableStasisLaunchesByTapOrDragButNotByHolding) {
    PlayerBehaviour* p = Spawn({0, 10});
    p->ApplyStasis(Vector2(0, 10), Tamsel::NoFlags, 0.0f, {});
    world.input().Down(NextFrame(), Pixels({5, 10}));
    world.StepSeconds(0.5);
    EXPECT_EQ(p->state(), PlayerState::Stasis) << "holding still does nothing";
    // Letting go after the half-second hold must not count as a tap either.
    Lift({5, 10});
    world.Step(2);
    EXPECT_EQ(p->state(), PlayerState::Stasis);

    engine::LogCapture log;
    Tap({5, 10});
    ASSERT_TRUE(StepUntil([&] { return p->state() != PlayerState::Stasis; }, 10));
    EXPECT_EQ(p->state(), PlayerState::Flying);
    EXPECT_GT(p->velocity().x, 50.0f);
    EXPECT_TRUE(log.Contains("Player launched from stasis at"));

    p->ApplyStasis(Vector2(0, 10), Tamsel::NoFlags, 0.0f, {});
    world.Step(2);
    DragAndHold({0, 10}, {-100, 0}, 3);
    ASSERT_TRUE(StepUntil([&] { return p->state() != PlayerState::Stasis; }, 10));
    EXPECT_LT(p->velocity().x, -50.0f);
}

TEST_F(PlayerLaunch, SteerCorrectionReaimsOnlyWithinItsCone) {
    PlayerBehaviour* p = OnPlant();
    // With silk the drag would end in Swinging; without it the launch goes straight to Flying, the
    // state this test starts from.
    Tamsel::SaveState::main()->progress.SetAchieved(Tamsel::ProgressKey::PLAYER_CAN_SILK, false);
    // Launch along a drag to the right, then bend the drag 10 degrees up: re-aimed at full speed.
    const Vector2 down = Pixels(p->position());
    const int f = NextFrame();
    world.input().Down(f, down);
    world.input().Move(f + 1, down + Vector2(100, 0));
    world.Step(2);
    ASSERT_EQ(p->state(), PlayerState::Flying);
    // 18 pixels up over 100 across is atan(0.18), about 10.2 degrees.
    world.input().Move(NextFrame(), down + Vector2(100, 18));
    world.Step();
    const Vector2 v = p->velocity();
    // Full speed together with a clear upward part means the velocity was turned, not added to.
    EXPECT_NEAR(v.magnitude(), p->longJumpLaunchForce, 1.0f);
    EXPECT_GT(v.y, 5.0f);
    // Bent 45 degrees: left alone.
    world.input().Move(NextFrame(), down + Vector2(100, 100));
    world.Step();
    // A re-aim to 45 degrees would raise y from about 0.18 to 0.71 of the launch speed, far beyond
    // this margin of 1.
    EXPECT_LT(p->velocity().y, v.y + 1.0f);
    EXPECT_GT(p->steerDirection.y, 0.0f) << "the drag still steers";
}

}  // namespace
}  // namespace player_test

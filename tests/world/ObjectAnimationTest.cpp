#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "StageTreeFixture.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

using stage_tree_test::StageTreeTest;
using Tamsel::ObjectBehaviour;
using Type = ObjectBehaviour::Animation::Type;
using Point = ObjectBehaviour::Animation::Point;

namespace {

// Path from the start S = (0, 0), rotation 0, through A = (3, 0) at 90 degrees and B = (3, 4)
// at 90 degrees: segment lengths 3, 4 and (back to S) 5, so times below are easy to place.
const std::vector<Point> kPath = {{{3, 0}, 90.0f}, {{3, 4}, 90.0f}};

struct Case {
    const char* name;
    Type type;
    float duration;
    std::vector<Point> points;
    int steps;  // physics steps of 0.02 s
    engine::Vector2 position;
    float rotation;
};

// Where the object stands, relative to where it was placed, after the steps.
const Case kCases[] = {
    // Loop S, A, B, S: 12 units in 1.2 s.
    {"LoopFirstSegment", Type::Loop, 1.2f, kPath, 10, {2, 0}, 60.0f},
    {"LoopSecondSegment", Type::Loop, 1.2f, kPath, 25, {3, 2}, 90.0f},
    {"LoopBackToStart", Type::Loop, 1.2f, kPath, 45, {1.8f, 2.4f}, 54.0f},
    {"LoopSecondPass", Type::Loop, 1.2f, kPath, 65, {1, 0}, 30.0f},
    // PingPong S, A, B, A, S: 14 units in 1.4 s.
    {"PingPongOut", Type::PingPong, 1.4f, kPath, 25, {3, 2}, 90.0f},
    {"PingPongBack", Type::PingPong, 1.4f, kPath, 45, {3, 2}, 90.0f},
    {"PingPongHome", Type::PingPong, 1.4f, kPath, 60, {2, 0}, 60.0f},
    // OneShot S, A, B: 7 units in 0.7 s, then B is held.
    {"OneShotRunning", Type::OneShot, 0.7f, kPath, 25, {3, 2}, 90.0f},
    {"OneShotHolds", Type::OneShot, 0.7f, kPath, 40, {3, 4}, 90.0f},
    // Turns take the shorter way: 0 to 300 degrees passes through -30.
    {"ShorterArc", Type::OneShot, 1.0f, {{{0, 2}, 300.0f}}, 25, {0, 1}, -30.0f},
    // A path that never moves shares the time between its two segments (S to S, S to S).
    {"ZeroLengthPath", Type::Loop, 1.0f, {{{0, 0}, 90.0f}}, 25, {0, 0}, 90.0f},
    {"ZeroLengthPathSecondHalf", Type::Loop, 1.0f, {{{0, 0}, 90.0f}}, 40, {0, 0}, 36.0f},
    // A segment of no length is passed at once: S to S (turning to 90) takes no time.
    {"ZeroLengthSegment", Type::OneShot, 1.0f, {{{0, 0}, 90.0f}, {{4, 0}, 90.0f}}, 13, {1.04f, 0}, 90.0f},
    // No time for a pass: nothing moves.
    {"ZeroDuration", Type::Loop, 0.0f, kPath, 25, {0, 0}, 0.0f},
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

ObjectBehaviour::Animation Playing(Type type, float duration, std::vector<Point> points = {}) {
    ObjectBehaviour::Animation a;
    a.type = type;
    a.duration = duration;
    a.points = std::move(points);
    a.playOnAwake = true;
    return a;
}

class AnimationPoses : public StageTreeTest, public ::testing::WithParamInterface<Case> {};

}  // namespace

TEST_P(AnimationPoses, MatchHandComputedValues) {
    const Case& c = GetParam();
    ObjectBehaviour* o = Make("Platform", nullptr, {10, 5});
    o->animation.type = c.type;
    o->animation.duration = c.duration;
    o->animation.points = c.points;
    o->animation.local = true;
    o->animation.playOnAwake = true;
    Build();
    PhysicsStep(c.steps);

    const engine::Vector2 p = o->position() - engine::Vector2(10, 5);
    EXPECT_FALSE(std::isnan(p.x) || std::isnan(p.y) || std::isnan(o->localRotation()));
    EXPECT_NEAR(p.x, c.position.x, 1e-3f);
    EXPECT_NEAR(p.y, c.position.y, 1e-3f);
    EXPECT_NEAR(engine::Mathf::DeltaAngle(o->rotation(), c.rotation), 0.0f, 1e-2f) << o->rotation();
    if (c.duration == 0.0f) {
        EXPECT_FALSE(o->hasAnimation());
    }
}

INSTANTIATE_TEST_SUITE_P(Types, AnimationPoses, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(StageTreeTest, StoppedAnimationsRewindOrFreeze) {
    auto make = [&](const char* name, Type type, float duration, bool rewind) {
        ObjectBehaviour* o = Make(name);
        o->animation.type = type;
        o->animation.duration = duration;
        o->animation.points = kPath;
        o->animation.playOnAwake = true;
        o->animation.rewind = rewind;
        return o;
    };
    ObjectBehaviour* oneShot = make("OneShot", Type::OneShot, 0.7f, true);
    ObjectBehaviour* loop = make("Loop", Type::Loop, 1.2f, true);
    ObjectBehaviour* frozen = make("Frozen", Type::Loop, 1.2f, false);
    ObjectBehaviour* wheel = Make("Wheel");
    wheel->animation = Playing(Type::Rotation, 30.0f);
    wheel->animation.rewind = true;
    Build();

    PhysicsStep(25);  // 0.5 s in
    for (ObjectBehaviour* o : {oneShot, loop, frozen, wheel}) o->animation.isPlaying = false;
    EXPECT_NEAR(wheel->localRotation(), -6.0f, 1e-3f) << "12 degrees a second, clockwise";

    PhysicsStep(15);  // 0.3 s later
    EXPECT_NEAR(oneShot->position().x, 2.0f, 1e-3f) << "runs back at the rate it ran forward";
    EXPECT_NEAR(loop->position().x, 2.4f, 1e-3f) << "finishes its pass";
    EXPECT_NEAR(loop->position().y, 3.2f, 1e-3f);
    EXPECT_NEAR(frozen->position().x, 3.0f, 1e-3f);
    EXPECT_NEAR(frozen->position().y, 2.0f, 1e-3f);
    EXPECT_NEAR(wheel->localRotation(), -2.4f, 1e-3f);

    PhysicsStep(50);
    for (ObjectBehaviour* o : {oneShot, loop}) {
        EXPECT_NEAR(o->position().x, 0.0f, 1e-4f) << o->gameObject().name() << " rests at the start";
        EXPECT_NEAR(o->position().y, 0.0f, 1e-4f);
        EXPECT_EQ(o->animationPlaybackTime, 0.0f);
    }
    EXPECT_NEAR(frozen->position().y, 2.0f, 1e-3f);
    EXPECT_NEAR(wheel->localRotation(), 0.0f, 1e-4f);

    oneShot->animation.isPlaying = true;  // and plays again from there
    PhysicsStep(10);
    EXPECT_NEAR(oneShot->position().x, 2.0f, 1e-3f);
}

TEST_F(StageTreeTest, ChildRidesAMovingParentAndKeepsItsOwnPathInTheParentFrame) {
    // The carrier slides right 3 units in 0.3 s; the child, one unit above it, bobs up and
    // down by 1 in its own 0.4 s ping-pong, authored in world space at the start.
    ObjectBehaviour* carrier = Make("Carrier", nullptr, {0, 0});
    carrier->animation = Playing(Type::OneShot, 0.3f, {{{3, 0}, 0.0f}});
    ObjectBehaviour* child = Make("Child", &carrier->gameObject(), {0, 1});
    child->animation = Playing(Type::PingPong, 0.4f, {{{0, 2}, 0.0f}});
    ObjectBehaviour* passenger = Make("Passenger", &child->gameObject(), {1, 1});
    Build();
    EXPECT_TRUE(passenger->isDynamic());

    PhysicsStep(10);  // 0.2 s: carrier at x 2, child at the top of its bob
    EXPECT_NEAR(carrier->position().x, 2.0f, 1e-3f);
    EXPECT_NEAR(child->position().x, 2.0f, 1e-3f);
    EXPECT_NEAR(child->position().y, 2.0f, 1e-3f);
    EXPECT_NEAR(passenger->position().x, 3.0f, 1e-3f);
    EXPECT_NEAR(passenger->position().y, 2.0f, 1e-3f);
    PhysicsStep(10);  // 0.4 s: carrier holds at x 3, child back down
    EXPECT_NEAR(child->position().x, 3.0f, 1e-3f);
    EXPECT_NEAR(child->position().y, 1.0f, 1e-3f);
}

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "TestWorld.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

using engine::Input;
using engine::TouchPhase;
using engine::Vector2;
using engine::Vector3;

namespace {

// Returns null when the finger has no touch this frame. Callers look the touch up again after
// every step instead of keeping the pointer.
const engine::Touch* FindTouch(int finger) {
    for (const engine::Touch& t : Input::touches())
        if (t.fingerId == finger) return &t;
    return nullptr;
}

// Presses and lifts a finger, one frame each, and returns the tap count of its Began frame.
int Tap(testing_support::TestWorld& world, Vector2 at, int finger = 0) {
    // The press is seen only by the next step, which makes it a Began touch. The count is read
    // before the second step, while that phase still holds. One call takes two frames, 0.1 s in a
    // world of 0.05 s frames.
    Input::PointerDown(finger, at);
    world.Step();
    const engine::Touch* t = FindTouch(finger);
    // -1 can't be a real count, so a missing touch or a wrong phase fails the caller's comparison.
    int taps = t && t->phase == TouchPhase::Began ? t->tapCount : -1;
    Input::PointerUp(finger, at);
    world.Step();
    return taps;
}

}  // namespace

TEST(InputTaps, QuickTapsInOneSpotCountUp) {
    testing_support::TestWorld world(0.05);
    EXPECT_EQ(Tap(world, {100, 100}), 1);
    EXPECT_EQ(Tap(world, {102, 99}), 2);
    EXPECT_EQ(Tap(world, {101, 101}), 3);
}

TEST(InputTaps, ASeriesEndsWhenTooLateOrTooFar) {
    testing_support::TestWorld world(0.05);
    // 720 x 1280: the reach is 5% of 1280 = 64 pixels.
    EXPECT_EQ(Tap(world, {100, 100}), 1);
    // 80 pixels is beyond the reach of 64, so this tap starts a series of its own and counts 1.
    EXPECT_EQ(Tap(world, {100 + 80, 100}), 1) << "too far from the previous tap";
    // Distance is measured from the previous tap at (180, 100), not from the first of the test: 60
    // is under 64, so the series begun one line above goes on to 2.
    EXPECT_EQ(Tap(world, {180, 100 + 60}), 2) << "within reach";
    // The next tap repeats the last position, so only the pause can end the series.
    world.StepSeconds(0.6);
    EXPECT_EQ(Tap(world, {180, 160}), 1) << "too late";
}

TEST(InputTaps, TheCountStaysWithTheTouchWhileItIsHeld) {
    testing_support::TestWorld world(0.05);
    Tap(world, {10, 10});
    // The second press is left down on purpose, so that the touch lives on into the frame where it
    // moves.
    Input::PointerDown(0, {10, 10});
    world.Step();
    ASSERT_NE(FindTouch(0), nullptr);
    EXPECT_EQ(FindTouch(0)->tapCount, 2);
    Input::PointerMove(0, {20, 10});
    world.Step();
    EXPECT_EQ(FindTouch(0)->phase, TouchPhase::Moved);
    EXPECT_EQ(FindTouch(0)->tapCount, 2);
}

TEST(InputOverUI, AnswersNoUntilTheUIInstallsATest) {
    testing_support::TestWorld world;
    // Without an installed test the answer is false for every finger asked about here, and no call
    // fails for want of a UI.
    EXPECT_FALSE(Input::IsPointerOverUI());
    EXPECT_FALSE(Input::IsPointerOverUI(3));
    Input::SetPointerOverUITest([](int finger) { return finger == 0; });
    EXPECT_TRUE(Input::IsPointerOverUI()) << "the primary pointer is finger 0";
    EXPECT_TRUE(Input::IsPointerOverUI(0));
    EXPECT_FALSE(Input::IsPointerOverUI(3));
    // Null uninstalls the test and brings back the plain false.
    Input::SetPointerOverUITest(nullptr);
    EXPECT_FALSE(Input::IsPointerOverUI());
}

TEST(InputAccelerometer, ReadsZeroOrTheInjectedValue) {
    testing_support::TestWorld world;
    world.Step();
    EXPECT_EQ(Input::acceleration(), Vector3());
    // The value can be read at once, without a step in between.
    Input::SetAcceleration({0.0f, -1.0f, 0.0f});
    EXPECT_EQ(Input::acceleration(), Vector3(0.0f, -1.0f, 0.0f));
    world.Step(3);
    EXPECT_EQ(Input::acceleration(), Vector3(0.0f, -1.0f, 0.0f)) << "an injected value stays";
}

TEST(InputAccelerometer, ScriptedValuesArriveOnTheirFrame) {
    testing_support::TestWorld world;
    ASSERT_TRUE(world.input().LoadJson(nlohmann::json::parse(R"({"events": [
        {"frame": 2, "accelerometer": [0.5, 0, -1]},
        {"frame": 4, "accelerometer": [0, 0, -1]}]})"),
                                       "script"));
    // The first step is frame 1, before any entry, so the reading is still zero. The second
    // reaches frame 2, and the two after that reach frame 4.
    world.Step();
    EXPECT_EQ(Input::acceleration(), Vector3());
    world.Step();
    EXPECT_EQ(Input::acceleration(), Vector3(0.5f, 0.0f, -1.0f));
    world.Step(2);
    EXPECT_EQ(Input::acceleration(), Vector3(0.0f, 0.0f, -1.0f));
}

TEST(InputAccelerometer, TiltStandInCyclesLeftRightLevel) {
    testing_support::TestWorld world;
    // The fourth press repeats the first value, which shows that the cycle wraps around after
    // level.
    const float expected[] = {-0.5f, 0.5f, 0.0f, -0.5f};
    for (float x : expected) {
        Input::CycleTiltStandIn();
        world.Step();
        EXPECT_FLOAT_EQ(Input::acceleration().x, x);
    }
}

TEST(InputAccelerometer, ShakeStandInAlternatesInRealTimeThenStops) {
    testing_support::TestWorld world(0.05);
    Input::SetAcceleration({0.0f, 0.0f, -1.0f});
    engine::Time::SetTimeScale(0.0f);   // a paused game can still be shaken
    // The sign flips at 0.12, 0.24 and 0.36 s, and the frames fall on multiples of 0.05 s. A
    // period of 0.10 would put a flip exactly on a frame and leave the sign to rounding.
    Input::shakeStandInPeriod = 0.12f;  // no flip falls on a frame boundary
    Input::StartShakeStandIn(0.48f);
    std::vector<float> xs;
    // The first frame shows the shake at 0 s and the tenth at 0.45 s. 0, 0.05 and 0.10 are
    // positive, 0.15 and 0.20 negative, 0.25 to 0.35 positive, 0.40 and 0.45 negative.
    for (int i = 0; i < 10; ++i) {
        world.Step();
        xs.push_back(Input::acceleration().x);
        EXPECT_FLOAT_EQ(Input::acceleration().z, -1.0f) << "the shake adds to the injected value";
    }
    // 0.05 s frames, the sign flipping every 0.12 s.
    const std::vector<float> want = {2.5f, 2.5f, 2.5f, -2.5f, -2.5f, 2.5f, 2.5f, 2.5f, -2.5f, -2.5f};
    EXPECT_EQ(xs, want);
    // The eleventh frame is at 0.50 s, past the length of 0.48 s, so the shake is over and only
    // the injected value is left.
    world.Step();
    EXPECT_FALSE(Input::shakeStandInRunning());
    EXPECT_EQ(Input::acceleration(), Vector3(0.0f, 0.0f, -1.0f));
}

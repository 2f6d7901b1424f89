/*
 * Drives the pointer input component through simulated touches, one frame at a time, and checks
 * the press states, drag measures and tap series it reports. The tests put pointer events into the
 * static engine Input, step the world so that the component reads them, and then look at the
 * component. A lifted finger takes two frames to show as Released, which explains the step counts
 * after each PointerUp. The time scale, the relative conversion and the main instance are static
 * state, so they reach beyond a single object.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "TestWorld.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/data/Assets.h"
#include "engine/data/Template.h"
#include "engine/input/Input.h"
#include "engine/reflect/JsonConvert.h"
#include "engine/reflect/Registry.h"
#include "foundation/GameInputWithDevice.h"

using engine::Input;
using engine::Vector2;
using Tamsel::GameInputBehaviour;
using Tamsel::GameInputWithDevice;
using Tamsel::InputState;

namespace {

// The input object in a world whose relative units are pixels over the larger screen
// side, as they are while a main camera exists.
class GameInput : public ::testing::Test {
protected:
    void SetUp() override {
        // The conversion is a static hook, set before the component exists and cleared again in
        // TearDown. Both axes are divided by the same larger side, so a drag keeps its direction;
        // with 1280 pixels on that side, 384 pixels become 0.3.
        GameInputBehaviour::RelativePosition::toRelative = [](Vector2 s) {
            return s *
                   (1.0f / static_cast<float>(std::max(engine::Screen::width(), engine::Screen::height())));
        };
        auto* o = engine::SceneObject::Create("Input");
        input = o->AddComponent<GameInputWithDevice>();
    }
    void TearDown() override { GameInputBehaviour::RelativePosition::toRelative = nullptr; }

    // One relative unit is 1280 pixels here.
    static Vector2 Rel(float x, float y) { return {x * 1280.0f, y * 1280.0f}; }

    // Compares against unscaled time, so the loop also ends while the time scale is 0. The small
    // tolerance keeps rounding in the summed frame times from adding a frame, and a time already
    // reached steps nothing.
    void StepUntil(double seconds) {
        while (engine::Time::unscaledTimeAsDouble() < seconds - 1e-6) world.Step();
    }
    // A press that begins on the frame at `seconds` and lifts on the next.
    void PressAt(double seconds, Vector2 at = {360, 640}) {
        // Stops one frame early, because the Step after PointerDown is the frame that has to land
        // on `seconds`. At 60 frames a second a press at 0.3 waits until about 0.283.
        StepUntil(seconds - world.clock().step());
        Input::PointerDown(0, at);
        world.Step();
        ASSERT_EQ(input->inputState(), InputState::Pressed);
        Input::PointerUp(0, at);
        world.Step();
    }

    testing_support::TestWorld world;
    GameInputWithDevice* input = nullptr;
};

}  // namespace

TEST_F(GameInput, PressHoldDragReleaseCycle) {
    struct Row {
        const char* action;
        InputState state;
        int finger;
        bool dragged;
    };
    const Vector2 down = Rel(0.3f, 0.3f);
    world.Step();
    EXPECT_EQ(input->inputState(), InputState::Idle);
    EXPECT_EQ(input->fingerIndex, -1);

    std::vector<Row> rows = {
        {"down", InputState::Pressed, 0, false},   {"stay", InputState::Held, 0, false},
        {"move 0.05", InputState::Held, 0, false}, {"back", InputState::Held, 0, false},
        {"move 0.11", InputState::Held, 0, true},  {"back again", InputState::Held, 0, true},
        {"lift", InputState::Held, 0, true},  // the touch's last frame still carries the id
        {"gone", InputState::Released, -1, true},  {"after", InputState::Idle, -1, true},
    };
    for (const Row& r : rows) {
        std::string a = r.action;
        if (a == "down") Input::PointerDown(0, down);
        if (a == "move 0.05") Input::PointerMove(0, down + Rel(0.05f, 0.0f));
        if (a == "back" || a == "back again") Input::PointerMove(0, down);
        if (a == "move 0.11") Input::PointerMove(0, down + Rel(0.0f, 0.11f));
        if (a == "lift") Input::PointerUp(0, down);
        world.Step();
        EXPECT_EQ(input->inputState(), r.state) << a;
        EXPECT_EQ(input->fingerIndex, r.finger) << a;
        EXPECT_EQ(input->hasDragged, r.dragged) << a;
        EXPECT_EQ(GameInputBehaviour::HasDragged(), r.dragged) << a;
        // Released does not count as pressed, although it directly follows the held frames.
        EXPECT_EQ(input->screenPressed(), r.state == InputState::Pressed || r.state == InputState::Held) << a;
    }
    // The place of the press outlives the release; it is still readable in Idle.
    EXPECT_EQ(input->downPosition.screen, down);
    // The drag flag is cleared by the next press only.
    Input::PointerDown(0, down);
    world.Step();
    EXPECT_FALSE(input->hasDragged);
}

TEST_F(GameInput, DragVectorsInRelativeUnits) {
    const Vector2 down = Rel(0.2f, 0.4f);
    Input::PointerDown(0, down);
    world.Step();
    // A 3-4-5 triangle: the offset (0.3, 0.4) has length 0.5, so the normal's x is 0.3 / 0.5 =
    // 0.6. The whole move falls into one frame, which makes the speed 0.5 divided by that frame's
    // delta time, about 30 units a second.
    Input::PointerMove(0, down + Rel(0.3f, 0.4f));
    world.Step();
    EXPECT_NEAR(input->relativeDragVector().x, 0.3f, 1e-5f);
    EXPECT_NEAR(input->relativeDragVector().y, 0.4f, 1e-5f);
    EXPECT_NEAR(input->relativeDragMagnitude(), 0.5f, 1e-5f);
    EXPECT_NEAR(input->relativeDragNormal().x, 0.6f, 1e-5f);
    EXPECT_NEAR(input->relativeDragSpeed(), 0.5f / engine::Time::deltaTime(), 1e-2f);
    EXPECT_GT(input->pressedDuration(), 0.0f);

    Input::PointerUp(0, down);
    // Three frames are needed to get to Idle: the touch's last Held frame, Released, then Idle.
    world.Step(3);
    ASSERT_EQ(input->inputState(), InputState::Idle);
    EXPECT_NE(input->inputPosition.screen, Vector2()) << "positions keep their last values";
    EXPECT_EQ(input->relativeDragVector(), Vector2()) << "but no drag while idle";
}

TEST_F(GameInput, DragSpeedKeepsItsLastValueWhilePaused) {
    const Vector2 down = Rel(0.2f, 0.2f);
    Input::PointerDown(0, down);
    world.Step();
    Input::PointerMove(0, down + Rel(0.1f, 0.0f));
    world.Step();
    const float moving = input->relativeDragSpeed();
    // 0.1 units in one frame at 60 frames a second is 6 units a second.
    EXPECT_NEAR(moving, 0.1f * 60.0f, 0.05f);
    engine::Time::SetTimeScale(0.0f);
    // This frame has a delta time of 0, so a plain distance over time would divide by zero. The
    // speed of the last moving frame has to stay instead.
    world.Step();
    ASSERT_EQ(engine::Time::deltaTime(), 0.0f);
    const float paused = input->relativeDragSpeed();
    EXPECT_TRUE(std::isfinite(paused));
    EXPECT_EQ(paused, moving);
}

TEST_F(GameInput, TouchesOverUIAndSecondFingersAreIgnored) {
    // Only finger 1 counts as over the UI, so the other fingers can still press.
    Input::SetPointerOverUITest([](int finger) { return finger == 1; });
    Input::PointerDown(1, {100, 100});  // on a button
    world.Step();
    EXPECT_EQ(input->inputState(), InputState::Idle);
    EXPECT_EQ(input->tapCount(), 0);

    // Finger 1 is still down on the button, and that must not keep finger 2 from being tracked.
    Input::PointerDown(2, {200, 200});
    world.Step();
    EXPECT_EQ(input->inputState(), InputState::Pressed);
    EXPECT_EQ(input->fingerIndex, 2);

    Input::PointerDown(3, {300, 300});  // a second finger while one is tracked
    Input::PointerMove(2, {210, 200});
    world.Step();
    EXPECT_EQ(input->fingerIndex, 2);
    EXPECT_EQ(input->inputPosition.screen, Vector2(210, 200));
    EXPECT_EQ(input->tapCount(), 1);

    // Finger 2 lifts: finger 3 is already down, so it is not a new press.
    Input::PointerUp(2, {210, 200});
    // The first step is finger 2's last Held frame, the second is Released.
    world.Step(2);
    EXPECT_EQ(input->inputState(), InputState::Released);
    world.Step();
    EXPECT_EQ(input->inputState(), InputState::Idle);
    EXPECT_EQ(input->fingerIndex, -1);
}

TEST_F(GameInput, TapSeriesWithItsTimeout) {
    PressAt(0.3);
    EXPECT_EQ(input->tapCount(), 1);
    PressAt(0.6);
    EXPECT_EQ(input->tapCount(), 2);
    PressAt(0.9);
    EXPECT_EQ(input->tapCount(), 3);
    EXPECT_EQ(input->lastTapCount(), 3);
    StepUntil(1.45);
    EXPECT_EQ(input->tapCount(), 0) << "0.5 s after the last press the series is over";
    EXPECT_EQ(input->lastTapCount(), 3) << "the last series stays readable";
    PressAt(1.5);
    EXPECT_EQ(input->tapCount(), 1);
    EXPECT_EQ(input->lastTapCount(), 1);
    input->ResetTapCount();
    EXPECT_EQ(input->tapCount(), 0);
    EXPECT_EQ(input->lastTapCount(), 0);
}

TEST_F(GameInput, TapTimeoutCountsWhilePaused) {
    PressAt(0.2);
    ASSERT_EQ(input->tapCount(), 1);
    engine::Time::SetTimeScale(0.0f);
    // The press at 0.2 times out at 0.7 in real time, while scaled time stands still from the
    // pause on.
    StepUntil(0.8);
    EXPECT_EQ(input->tapCount(), 0);
}

TEST_F(GameInput, NoPressStartsAtTimeScaleZeroAndAHeldFingerIsReleased) {
    engine::Time::SetTimeScale(0.0f);
    Input::PointerDown(0, {100, 100});
    world.Step();
    EXPECT_EQ(input->inputState(), InputState::Idle);
    Input::PointerUp(0, {100, 100});
    // The second step lets the lifted touch disappear, so the next PointerDown with the same id is
    // a new press.
    world.Step(2);

    engine::Time::SetTimeScale(1.0f);
    Input::PointerDown(0, {100, 100});
    world.Step();
    world.Step();
    ASSERT_EQ(input->inputState(), InputState::Held);
    // Pausing ends the hold without a PointerUp: the finger is still down in Input, but the
    // component lets go of it.
    engine::Time::SetTimeScale(0.0f);
    world.Step();
    EXPECT_EQ(input->inputState(), InputState::Released);
    EXPECT_EQ(input->fingerIndex, -1);
    world.Step();
    EXPECT_EQ(input->inputState(), InputState::Idle) << "the finger still down does not press again";
}

TEST_F(GameInput, ASecondInputObjectRemovesItself) {
    world.Step();
    ASSERT_EQ(GameInputBehaviour::main.get(), input);
    auto* other = engine::SceneObject::Create("Input 2");
    // No frame is stepped before the checks, so the second component must be gone by the time
    // AddComponent returns. That is why its return value is not kept.
    other->AddComponent<GameInputWithDevice>();
    EXPECT_EQ(GameInputBehaviour::main.get(), input);
    EXPECT_EQ(other->GetComponent<GameInputWithDevice>(), nullptr);
    EXPECT_EQ(other->GetComponent<Tamsel::MeasureShaking>(), nullptr) << "the loser adds no detector";
    EXPECT_NE(input->shakeDetector(), nullptr);
}

TEST_F(GameInput, ScriptedTimelineDrivesIt) {
    ASSERT_TRUE(world.input().LoadJson(nlohmann::json::parse(R"({"events": [
        {"frame": 2, "phase": "down", "nx": 0.5, "ny": 0.5},
        {"frame": 4, "phase": "move", "nx": 0.5, "ny": 0.7},
        {"frame": 6, "phase": "up", "nx": 0.5, "ny": 0.7}]})"),
                                       "script"));
    // One entry per frame, with seen[0] being frame 1. The down on frame 2 gives Pressed at once,
    // while the up on frame 6 still reads Held and shows as Released on frame 7.
    std::vector<InputState> seen;
    for (int i = 0; i < 8; ++i) {
        world.Step();
        seen.push_back(input->inputState());
    }
    const std::vector<InputState> want = {InputState::Idle,     InputState::Pressed, InputState::Held,
                                          InputState::Held,     InputState::Held,    InputState::Held,
                                          InputState::Released, InputState::Idle};
    EXPECT_EQ(seen, want);
    EXPECT_TRUE(input->hasDragged) << "0.2 of the screen height is 256 px, 0.2 relative";
}

// Works without the fixture, because here the component and its values come from the template. The
// timeout has to be the 0.5 s that the tap tests above count on.
TEST(GameInputTemplate, TheShippedTemplateMakesTheInputObject) {
    testing_support::TestWorld world;
    auto t = engine::Assets::Load<engine::Template>("templates/GameInput.template.json");
    ASSERT_TRUE(t);
    auto* input = engine::Instantiate<GameInputWithDevice>(t);
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(GameInputBehaviour::main.get(), input);
    EXPECT_FLOAT_EQ(input->tapTimeout, 0.5f);
    EXPECT_NE(input->shakeDetector(), nullptr);
}

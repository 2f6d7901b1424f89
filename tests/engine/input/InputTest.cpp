/*
 * Checks how pointer events, accelerometer values and dialog answers become input state frame by
 * frame, and how bad scripts are reported. Events are queued directly or loaded from JSON, then
 * applied by the step whose frame or time they name; the static Input queries show the state of
 * the latest step. A faulty event is logged and skipped while the others stay, but loading still
 * returns false. A file that cannot be read or parsed is refused with an error that starts with
 * its path.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "TestWorld.h"
#include "engine/core/Errors.h"
#include "engine/core/JsonFile.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"

using engine::Input;
using engine::TouchPhase;
using testing_support::TestWorld;

TEST(Input, PointerPhasesAcrossFrames) {
    TestWorld world;
    world.input().Down(1, {100, 200});
    world.input().Move(2, {110, 220});
    world.input().Up(4, {110, 220});
    struct Expect {
        int touches;
        TouchPhase phase;
        bool down, held, up;
    };
    // Frame 3 has no event, so the finger counts as stationary but still held. In the last row
    // there is no touch, so its phase is only a filler and is not compared.
    const Expect frames[] = {
        {1, TouchPhase::Began, true, true, false},       {1, TouchPhase::Moved, false, true, false},
        {1, TouchPhase::Stationary, false, true, false}, {1, TouchPhase::Ended, false, false, true},
        {0, TouchPhase::Began, false, false, false},
    };
    for (int f = 0; f < 5; ++f) {
        SCOPED_TRACE(f + 1);
        world.Step();
        ASSERT_EQ(Input::touchCount(), frames[f].touches);
        if (frames[f].touches) {
            EXPECT_EQ(Input::GetTouch(0).phase, frames[f].phase);
        }
        // The finger also drives mouse button 0, although its events do not mention a button.
        EXPECT_EQ(Input::GetMouseButtonDown(0), frames[f].down);
        EXPECT_EQ(Input::GetMouseButton(0), frames[f].held);
        EXPECT_EQ(Input::GetMouseButtonUp(0), frames[f].up);
    }
    EXPECT_THROW(Input::GetTouch(0), engine::IndexOutOfRangeException);
}

TEST(Input, TapWithinOneFrameStillShowsItsBeganFrame) {
    TestWorld world;
    Input::PointerDown(0, {5, 5});
    // Both events arrive before the same step, yet the release is held back one frame. Code that
    // looks for Began once per frame would otherwise miss a very quick tap.
    Input::PointerUp(0, {5, 5});
    world.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    world.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    world.Step();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST(Input, ScriptedTimelineFromJson) {
    // Frames last 0.1 s, which ties times to frames: an event at 0.25 s is applied on frame 3, the
    // first to reach it.
    TestWorld world(0.1);
    engine::LogCapture log;
    bool ok = world.input().LoadJson(nlohmann::json::parse(R"({"events": [
        {"frame": 1, "finger": 0, "phase": "down", "nx": 0.5, "ny": 0.25},
        {"time": 0.25, "finger": 1, "phase": "down", "x": 10, "y": 20},
        {"frame": 2, "accelerometer": [0, -1, 0]},
        {"frame": 2, "phase": "wiggle", "x": 1, "y": 1},
        {"phase": "down", "x": 1, "y": 1}]})"),
                                     "script");
    EXPECT_FALSE(ok);  // two bad events, reported, the rest kept
    // Events are counted from 0 in messages, so the fourth entry, with the unknown phase, is event
    // 3.
    EXPECT_TRUE(log.Contains("script: event 3: \"phase\" must be"));
    EXPECT_TRUE(log.Contains("script: event 4: needs a \"frame\" or a \"time\""));
    world.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, engine::Vector2(360, 320));  // fractions of 720x1280
    world.Step();
    EXPECT_EQ(Input::acceleration(), engine::Vector3(0, -1, 0));
    world.Step();  // 0.3 s
    // The first finger was not lifted, so it is still listed beside the second one.
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).position, engine::Vector2(10, 20));
    EXPECT_TRUE(world.input().finished());
}

TEST(Input, ScriptedDialogAnswersArriveOnTheirFrames) {
    TestWorld world(0.1);
    engine::LogCapture log;
    const bool ok = world.input().LoadJson(nlohmann::json::parse(R"({"events": [
        {"frame": 2, "dialog": "decline"},
        {"frame": 3, "dialog": "accept", "phase": "down", "x": 5, "y": 6},
        {"frame": 3, "dialog": "maybe"},
        {"time": 0.35, "dialog": "dismiss"}]})"),
                                           "script");
    EXPECT_FALSE(ok);
    EXPECT_TRUE(log.Contains("script: event 2: \"dialog\" must be"));
    // The refused answer is not counted. The entry that also carries a touch counts as one dialog
    // step.
    EXPECT_EQ(world.input().dialogSteps(), 3);
    std::vector<std::pair<int, int>> answers;  // frame, answer
    // Set before stepping, because answers are handed over during the step they belong to.
    world.input().onDialog = [&](int a) { answers.emplace_back(engine::Time::frameCount(), a); };
    world.Step(5);
    // Accept arrives as 0, decline as 1 and dismiss as 2. The dismissal at 0.35 s falls on frame
    // 4, which ends at 0.4 s.
    const std::vector<std::pair<int, int>> expected = {{2, 1}, {3, 0}, {4, 2}};
    EXPECT_EQ(answers, expected);
    EXPECT_TRUE(world.input().finished());
}

TEST(Input, ScriptFilesThatCannotBeReadAreRefusedNamingTheFile) {
    TestWorld world;
    const std::filesystem::path dir = world.dataDir();
    std::filesystem::create_directories(dir);
    auto write = [&dir](const char* name, const std::string& text) {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // its path is returned.
        std::ofstream(dir / name, std::ios::binary) << text;
        return (dir / name).string();
    };
    const std::string huge = (dir / "huge.json").string();
    // resize_file needs an existing file, so an empty one is made first.
    std::ofstream(huge).close();
    std::filesystem::resize_file(huge, engine::MaxContentFileBytes + 1);  // sparse: costs no disk
    struct Case {
        std::string path;
        const char* message;
    };
    // 1e400 is beyond the range of a double, which ends near 1.8e308. The device path could be
    // read without end, so it has to be refused for what it is and not for its length.
    const Case cases[] = {
        {write("overflow.json", "[1e400]"), "number overflow"},
        {write("overflow-field.json", R"({"events": [{"frame": 1, "x": -1e400}]})"), "number overflow"},
        {write("deep.json", std::string(100000, '[') + std::string(100000, ']')), "nested deeper than"},
        {write("cut.json", R"({"events": [)"), "not valid JSON"},
        {huge, "more than the"},
        {"/dev/zero", "not a file"},
        {dir.string(), "not a file"},
        {(dir / "missing.json").string(), "file not found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // A new capture for each case, so a message from an earlier file cannot satisfy the
        // checks.
        engine::LogCapture log;
        EXPECT_FALSE(world.input().LoadFile(c.path));
        EXPECT_TRUE(log.Contains(c.path + ": ", engine::LogLevel::Error));
        EXPECT_TRUE(log.Contains(c.message, engine::LogLevel::Error)) << log.lines().back().text;
    }
    // Right at the depth limit still reads.
    const int depth = engine::MaxJsonDepth - 1;
    // The outer object, the event list and the event are three levels, and the depth - 2 brackets
    // bring the total to exactly MaxJsonDepth. The unknown "extra" field does not make the event
    // fail.
    const std::string nested =
        R"({"events": [{"frame": 1, "finger": 0, "phase": "down", "x": 1, "y": 1, "extra": )" +
        std::string(depth - 2, '[') + std::string(depth - 2, ']') + "}]}";
    EXPECT_TRUE(world.input().LoadFile(write("nested.json", nested)));
}

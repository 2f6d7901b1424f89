/*
 * Tests routines, the coroutines a behaviour starts and the engine resumes at set points of a
 * frame. The host's routines and its Update hooks write to the shared event list, so a test can
 * read both how often and in what order things ran. Each world step advances the clock by 0.1 s,
 * from which the expected frame numbers follow. Further tests cover what ends a routine: a handle,
 * deactivation, destruction or an exception.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "TestWorld.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

using namespace coretest;
using engine::Routine;
using engine::SceneObject;
using testing_support::TestWorld;

namespace {

class Host : public engine::Behaviour {
public:
    // Records before it waits, so Frames(2) started at frame 0 writes "frame 0" at once, "frame 1"
    // in the first step and "frames done" in the second.
    Routine Frames(int n) {
        for (int i = 0; i < n; ++i) {
            Record("frame " + std::to_string(engine::Time::frameCount()));
            co_await engine::NextFrame{};
        }
        Record("frames done");
    }
    Routine Seconds(float s) {
        co_await engine::WaitForSeconds{s};
        Record("seconds at " + std::to_string(engine::Time::frameCount()));
    }
    Routine Realtime(float s) {
        co_await engine::WaitForSecondsRealtime{s};
        Record("realtime at " + std::to_string(engine::Time::frameCount()));
    }
    Routine Fixed() {
        co_await engine::WaitForFixedUpdate{};
        Record("fixed");
    }
    Routine EndOfFrame() {
        co_await engine::WaitForEndOfFrame{};
        Record("end of frame");
    }
    // The condition keeps the caller's pointer and reads it later, so the flag must outlive the
    // routine.
    Routine Until(bool* flag) {
        co_await engine::WaitUntil{[flag] { return *flag; }};
        Record("until");
    }
    Routine While(bool* flag) {
        co_await engine::WaitWhile{[flag] { return *flag; }};
        Record("while");
    }
    Routine Child() {
        Record("child begin");
        co_await engine::NextFrame{};
        Record("child end");
    }
    // Awaiting a routine suspends the parent until the child has finished; with one NextFrame in
    // each child, the parent needs two steps in all.
    Routine Parent() {
        Record("parent begin");
        co_await Child();
        Record("parent after child");
        co_await Child();
        Record("parent end");
    }
    Routine Throws() {
        co_await engine::NextFrame{};
        throw std::runtime_error("routine failed");
    }
    void Update() override { Record("Update"); }
    void LateUpdate() override { Record("LateUpdate"); }
};

}  // namespace

class Routines : public ::testing::Test {
protected:
    void SetUp() override {
        // The list still holds what earlier tests recorded, and it must be empty before the host
        // exists.
        Events().clear();
        host = SceneObject::Create("host")->AddComponent<Host>();
    }
    TestWorld world{0.1};
    Host* host = nullptr;
};

TEST_F(Routines, FirstStepRunsAtOnceThenOncePerFrame) {
    host->StartRoutine(host->Frames(2));
    // StartRoutine runs the body up to its first wait before it returns, with no step in between.
    EXPECT_EQ(Events(), (std::vector<std::string>{"frame 0"}));
    world.Step();
    world.Step();
    EXPECT_EQ(CountOf("frame 1"), 1);
    EXPECT_EQ(CountOf("frames done"), 1);
    // After Update, before LateUpdate.
    EXPECT_LT(IndexOf("Update"), IndexOf("frame 1"));
    EXPECT_LT(IndexOf("frame 1"), IndexOf("LateUpdate"));
}

TEST_F(Routines, ScaledWaitHoldsAtTimeScaleZeroRealtimeWaitDoesNot) {
    host->StartRoutine(host->Seconds(0.25f));
    host->StartRoutine(host->Realtime(0.25f));
    engine::Time::SetTimeScale(0.0f);
    // The real-time wait of 0.25 s ends on the third frame, at 0.3 s. Scaled time stands still for
    // these five frames, so the other wait has made no progress.
    world.Step(5);
    EXPECT_EQ(CountOf("seconds at 3"), 0);
    EXPECT_EQ(CountOf("realtime at 3"), 1);
    engine::Time::SetTimeScale(1.0f);
    world.Step(3);
    // Frames 6, 7 and 8 add 0.1 s of scaled time each; 0.3 s passes 0.25 s on frame 8.
    EXPECT_EQ(CountOf("seconds at 8"), 1);
}

TEST_F(Routines, FixedEndOfFrameUntilAndWhile) {
    bool until = false, whileFlag = true;
    host->StartRoutine(host->Fixed());
    host->StartRoutine(host->EndOfFrame());
    host->StartRoutine(host->Until(&until));
    host->StartRoutine(host->While(&whileFlag));
    world.Step();  // 0.1 s: five physics steps of 0.02
    // One await resumes once, in a single physics step, although the frame has five.
    EXPECT_EQ(CountOf("fixed"), 1);
    EXPECT_LT(IndexOf("fixed"), IndexOf("Update"));
    EXPECT_GT(IndexOf("end of frame"), IndexOf("LateUpdate"));
    EXPECT_EQ(CountOf("until") + CountOf("while"), 0);
    until = true;
    world.Step();
    EXPECT_EQ(CountOf("until"), 1);
    EXPECT_EQ(CountOf("while"), 0);
    whileFlag = false;
    world.Step();
    EXPECT_EQ(CountOf("while"), 1);
}

TEST_F(Routines, NestedRoutineRunsToItsEndBeforeTheParentGoesOn) {
    host->StartRoutine(host->Parent());
    // The child's first part runs inside the parent's start, before any step.
    EXPECT_EQ(Events(), (std::vector<std::string>{"parent begin", "child begin"}));
    world.Step();
    EXPECT_EQ(CountOf("child end"), 1);
    EXPECT_EQ(CountOf("parent after child"), 1);
    // The first child's end, the parent's next part and the second child's beginning all fall in
    // this one step; a nested start costs no extra frame.
    EXPECT_EQ(CountOf("child begin"), 2);
    world.Step();
    EXPECT_EQ(CountOf("parent end"), 1);
    EXPECT_EQ(world.app().current() != nullptr, true);
    EXPECT_EQ(engine::World::Get().routineCount(), 0u);
}

TEST_F(Routines, StopsOnDeactivationButNotOnDisable) {
    host->StartRoutine(host->Frames(100));
    host->SetEnabled(false);
    world.Step();
    EXPECT_EQ(CountOf("frame 1"), 1);
    // Deactivation ends the routine for good: activating the object again does not resume it, so
    // frame 2 goes unrecorded.
    host->gameObject().SetActive(false);
    host->gameObject().SetActive(true);
    world.Step(2);
    EXPECT_EQ(CountOf("frame 2"), 0);
    EXPECT_EQ(engine::World::Get().routineCount(), 0u);
}

TEST_F(Routines, StopsOnDestroyByHandleAndAll) {
    auto a = host->StartRoutine(host->Frames(100));
    auto b = host->StartRoutine(host->Seconds(100.0f));
    EXPECT_TRUE(a.running());
    host->StopRoutine(a);
    // Stopping by handle takes effect at once and leaves the host's other routine running.
    EXPECT_FALSE(a.running());
    EXPECT_TRUE(b.running());
    host->StopAllRoutines();
    EXPECT_FALSE(b.running());
    auto c = host->StartRoutine(host->Frames(100));
    engine::Object::Destroy(&host->gameObject());
    world.Step(2);
    EXPECT_FALSE(c.running());
}

TEST_F(Routines, CannotStartOnInactiveObjectAndExceptionsEndOnlyThatRoutine) {
    engine::LogCapture log;
    host->gameObject().SetActive(false);
    auto h = host->StartRoutine(host->Frames(3));
    // The refused start still returns a handle that can be asked, and none of the body has run.
    EXPECT_FALSE(h.running());
    EXPECT_TRUE(log.Contains("inactive", engine::LogLevel::Error));
    host->gameObject().SetActive(true);
    auto bad = host->StartRoutine(host->Throws());
    auto good = host->StartRoutine(host->Frames(3));
    // The failing routine throws in the first of these steps, while its neighbour needs all three
    // to reach "frames done".
    world.Step(3);
    EXPECT_FALSE(bad.running());
    EXPECT_TRUE(log.Contains("routine failed", engine::LogLevel::Error));
    EXPECT_EQ(CountOf("frames done"), 1);
}

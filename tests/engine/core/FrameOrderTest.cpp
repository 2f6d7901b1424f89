/*
 * Pins down the order of one engine frame and the number of fixed steps it contains. A module and
 * a behaviour write to one shared event log from each of their hooks, and the log is compared with
 * the full expected sequence. The log outlives a test, so each test clears it first.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "TestWorld.h"
#include "engine/core/Time.h"

using namespace coretest;
using engine::SceneObject;
using testing_support::TestWorld;

namespace {

class Module : public engine::EngineModule {
public:
    void BeginFrame() override { Record("module.BeginFrame"); }
    void PhysicsStep() override { Record("module.PhysicsStep"); }
    void UIEvents() override { Record("module.UIEvents"); }
    void AfterUpdate() override { Record("module.AfterUpdate"); }
    void Visibility() override { Record("module.Visibility"); }
    void Render() override { Record("module.Render"); }
    void EndFrame() override { Record("module.EndFrame"); }
};

class Ordered : public engine::Behaviour {
public:
    // Loops forever and wakes once at each frame's end, so one frame adds exactly one entry.
    engine::Routine EndOfFrame() {
        for (;;) {
            co_await engine::WaitForEndOfFrame{};
            Record("routine.EndOfFrame");
        }
    }
    void Start() override { StartRoutine(EndOfFrame()); }
    void FixedUpdate() override { Record("FixedUpdate"); }
    void Update() override { Record("Update"); }
    void LateUpdate() override { Record("LateUpdate"); }
    void OnDestroy() override { Record("OnDestroy"); }
};

}  // namespace

TEST(FrameOrder, StepsRunInTheEngineOrder) {
    Events().clear();
    // A frame as long as the fixed step of 0.02 s gives exactly one FixedUpdate per frame.
    TestWorld world(0.02);
    world.app().AddModule(std::make_unique<Module>());
    auto* o = SceneObject::Create("o")->AddComponent<Ordered>();
    // The first frame runs Start, which launches the routine. Its events are dropped so that the
    // next frame shows the steady order.
    world.Step();
    Events().clear();
    // Requested before the frame, yet the object still gets all its updates; OnDestroy comes only
    // after the end-of-frame routines.
    engine::Object::Destroy(&o->gameObject());
    world.Step();
    std::vector<std::string> expected = {
        "module.BeginFrame",  "FixedUpdate",    "module.PhysicsStep", "module.UIEvents", "Update",
        "module.AfterUpdate", "LateUpdate",     "module.Visibility",  "module.Render",   "routine.EndOfFrame",
        "OnDestroy",          "module.EndFrame"};
    EXPECT_EQ(Events(), expected);
}

TEST(FrameOrder, PhysicsStepsFollowScaledTimeAndStopAtScaleZero) {
    Events().clear();
    TestWorld world(0.05);
    SceneObject::Create("o")->AddComponent<HookRecorder>();
    world.Step(4);  // 0.2 s at 0.02 per step
    EXPECT_EQ(CountOf("r.FixedUpdate"), 10);
    engine::Time::SetTimeScale(0.0f);
    world.Step(4);
    EXPECT_EQ(CountOf("r.FixedUpdate"), 10);
    EXPECT_EQ(CountOf("r.Update"), 8);
    // Four frames at half scale add 0.1 s of scaled time, which is 5 more steps, 15 in all. The
    // step length itself stays 0.02 s.
    engine::Time::SetTimeScale(0.5f);
    world.Step(4);
    EXPECT_EQ(CountOf("r.FixedUpdate"), 15);
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.02f);
}

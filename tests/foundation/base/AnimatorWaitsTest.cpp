// Waiting on an animator's state from a routine, and objects that end with their animation.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/data/Assets.h"
#include "engine/data/Template.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/AnimationEventHelper.h"
#include "foundation/AnimatorExtensions.h"
#include "foundation/AutoDestroyWithAnimator.h"
#include "support/AssetText.h"
#include "support/TestWorld.h"

using namespace engine;
using Tamsel::AnimatorExtensions;
using Tamsel::AutoDestroyWithAnimator;
using testing_support::DataAssetFromText;

namespace {

// Steps a small scene frame by frame and checks the frame on which a wait on an animator state
// ends, or an object tied to an animation is removed. The first fixture builds a panel from clips
// written inline; a host component awaits the routine under test and raises a flag once it
// returns, so the tests step the world and read the flag. The second fixture runs the content
// files at 60 frames a second: a panel sequence, a burst, a looping idle and clip events. Within a
// frame the waits look at the animator before it advances, so a wait ends one frame after its
// condition is reached.
class WaitHost : public Behaviour {
public:
    // Run sets this but does not clear it, so a test that starts a second wait on the same host
    // resets it first.
    bool done = false;
    // The wait is taken by value, so it lives in this routine's own frame for as long as the
    // routine is suspended.
    Routine Run(Routine wait) {
        co_await wait;
        done = true;
    }
};

// Frames of 1/8 s, so normalized times land exactly.
class AnimatorWaitsTest : public ::testing::Test {
protected:
    // 0.125 is a power of two, so repeated sums carry no rounding: three frames of a 1 s clip give
    // 0.375 and eight give 1.
    testing_support::TestWorld world{0.125};
    Animator* animator = nullptr;
    WaitHost* host = nullptr;

    // The clips are stored first, under the paths that the controller text refers to.
    void SetUp() override {
        DataAssetFromText<AnimationClip>("t/second.clip.json", R"({"length": 1})");
        DataAssetFromText<AnimationClip>("t/half.clip.json", R"({"length": 0.5})");
        // The animator starts in the first state listed, "open". No transitions are declared, so
        // the state changes only when a test calls Play. "exit" has no clip at all.
        auto controller = DataAssetFromText<AnimatorController>("t/waits.controller.json", R"({
            "layers": [{"name": "Base Layer", "states": [
                {"name": "open", "clip": {"asset": "t/second.clip.json"}},
                {"name": "idle", "clip": {"asset": "t/second.clip.json"}, "loop": true},
                {"name": "burst", "clip": {"asset": "t/half.clip.json"}},
                {"name": "exit"}]}]})");
        SceneObject* o = SceneObject::Create("Panel");
        animator = o->AddComponent<Animator>();
        animator->SetRuntimeAnimatorController(controller);
        host = o->AddComponent<WaitHost>();
    }

    // StartRoutine runs the routine up to its first suspension before returning, so a wait whose
    // condition already holds has set the flag by the time Start returns.
    void Start(Routine wait) { host->StartRoutine(host->Run(std::move(wait))); }
    float time() const { return animator->GetCurrentAnimatorStateInfo(0).normalizedTime; }
};

// No case steps the world, so a wait that suspended even once would leave the flag false and fail.
TEST_F(AnimatorWaitsTest, ConditionsThatAlreadyHoldEndAtOnce) {
    struct Case {
        const char* name;
        // A factory rather than a finished routine: the table is const and Start moves from the
        // routine it gets, so each case makes its own when it runs.
        std::function<Routine(Animator*)> wait;
    };
    const Case cases[] = {
        {"in the named state", [](Animator* a) { return AnimatorExtensions::WaitState(a, "open"); }},
        {"by full path", [](Animator* a) { return AnimatorExtensions::WaitState(a, "Base Layer.open"); }},
        {"at progress 0", [](Animator* a) { return AnimatorExtensions::WaitState(a, "open", 0.0f); }},
        {"not in another state", [](Animator* a) { return AnimatorExtensions::WaitStateNot(a, "idle"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host->done = false;
        Start(c.wait(animator));
        EXPECT_TRUE(host->done);
    }
    // The opposite case: the animator is in "open", so waiting for it to leave has to suspend.
    host->done = false;
    Start(AnimatorExtensions::WaitStateNot(animator, "open"));
    EXPECT_FALSE(host->done);
}

// Both halves count frames of 1/8 s. With the threshold at 0.5, the fourth frame brings the
// animator there and the fifth frame's check sees it.
TEST_F(AnimatorWaitsTest, ProgressIsReachedOnlyInTheNamedState) {
    Start(AnimatorExtensions::WaitState(animator, "open", 0.5f));
    world.Step(3);
    EXPECT_FLOAT_EQ(time(), 0.375f);
    EXPECT_FALSE(host->done);
    world.Step(1);  // the animator reaches 0.5 after this frame's check
    EXPECT_FLOAT_EQ(time(), 0.5f);
    EXPECT_FALSE(host->done);
    world.Step(1);
    EXPECT_TRUE(host->done);

    // Another state keeps it waiting whatever its time.
    host->done = false;
    // Time 3.0 is well past the threshold of 1.0 but belongs to "open", so a wait that compared
    // the time without the name would end here.
    animator->Play("open", 0, 3.0f);
    Start(AnimatorExtensions::WaitState(animator, "idle", 1.0f));
    world.Step(4);
    EXPECT_FALSE(host->done);
    // Restarting at 0 makes the count exact: 8 frames of 0.125 s on a 1 s clip give 1.0, which is
    // kept as 1.0 and not wrapped back to 0.
    animator->Play("idle", 0, 0.0f);
    world.Step(8);  // one full loop: normalized time counts loops, so 1 is the end of the first
    EXPECT_FLOAT_EQ(time(), 1.0f);
    EXPECT_FALSE(host->done);
    // The ninth frame's check reads the 1.0 that the eighth frame left behind.
    world.Step(1);
    EXPECT_TRUE(host->done);
}

TEST_F(AnimatorWaitsTest, WaitStateNotEndsWhenTheStateIsLeft) {
    Start(AnimatorExtensions::WaitStateNot(animator, "Base Layer.open"));
    // 20 frames are 2.5 s, well over the 1 s clip. The end of a clip does not count as leaving the
    // state.
    world.Step(20);  // open has ended its clip but is still the state
    EXPECT_FALSE(host->done);
    animator->Play("exit");
    world.Step(1);
    EXPECT_TRUE(host->done);
}

// "opne" is misspelt on purpose and used by two waits, with and without a progress value, yet is
// reported once. "exit" exists but is not the current state, which is ordinary waiting and must
// not be reported.
TEST_F(AnimatorWaitsTest, UnknownNamesAreReportedOnceAndAVanishedAnimatorEndsTheWait) {
    // Made before the waits start, because the unknown name is logged while a wait is starting;
    // the count below is taken without a single step.
    LogCapture log;
    Start(AnimatorExtensions::WaitState(animator, "opne"));
    Start(AnimatorExtensions::WaitState(animator, "opne", 0.5f));
    Start(AnimatorExtensions::WaitState(animator, "exit"));
    int reports = 0;
    // The comparison adds 1 for a line that quotes the name and 0 otherwise.
    for (const auto& line : log.lines()) reports += line.text.find("'opne'") != std::string::npos;
    EXPECT_EQ(reports, 1);
    EXPECT_FALSE(log.Contains("'exit'"));

    // The waits live on another object, so only the animator goes.
    auto* other = SceneObject::Create("Waiter")->AddComponent<WaitHost>();
    other->StartRoutine(other->Run(AnimatorExtensions::WaitState(animator, "exit")));
    Object::Destroy(&animator->gameObject());
    world.Step(2);
    // A wait also returns when its animator is destroyed, so code after a co_await can't take the
    // return as proof that the state was reached. The warning is what tells the two apart.
    EXPECT_TRUE(other->done);
    EXPECT_TRUE(log.Contains("the animator is gone", LogLevel::Warning));
}

// One state that plays once and one that loops: both end the object after a single pass, so
// looping does not keep it alive.
TEST_F(AnimatorWaitsTest, AutoDestroyEndsTheObjectWhenItsStateHasPlayedOnce) {
    for (const char* state : {"burst", "idle"}) {
        SCOPED_TRACE(state);
        SceneObject* effect = SceneObject::Create("Effect");
        auto* a = effect->AddComponent<Animator>();
        a->SetRuntimeAnimatorController(animator->runtimeAnimatorController());
        a->Play(state, 0, 0.0f);
        effect->AddComponent<AutoDestroyWithAnimator>();
        // The Ref turns false once the object is destroyed, which the raw pointers cannot show.
        Ref<SceneObject> alive(effect);
        const int frames = std::string(state) == "burst" ? 4 : 8;  // 0.5 s and 1 s
        world.Step(frames);
        // The pass is complete here, at 4 × 0.125 / 0.5 = 1 for the burst, but the object lasts
        // until the next frame's check.
        EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f);
        EXPECT_TRUE(alive);
        world.Step(1);
        EXPECT_FALSE(alive);
    }
}

TEST_F(AnimatorWaitsTest, AutoDestroyWatchesAnotherAnimatorOrSwitchesItselfOff) {
    SceneObject* lone = SceneObject::Create("Lone");
    // With no animator on its object and none assigned, the component disables itself during
    // AddComponent and leaves the object alone.
    auto* idle = lone->AddComponent<AutoDestroyWithAnimator>();
    EXPECT_FALSE(idle->enabled());
    world.Step(30);
    EXPECT_TRUE(lone->alive());

    // Watching the panel's animator from an object of its own.
    SceneObject* follower = SceneObject::Create("Follower");
    // Keeping the object inactive delays the creation step until m_animator is set. On an active
    // object that step would run inside AddComponent, find no animator and switch the component
    // off, as it did above.
    follower->SetActive(false);
    auto* watch = follower->AddComponent<AutoDestroyWithAnimator>();
    watch->m_animator = animator;
    follower->SetActive(true);
    EXPECT_TRUE(watch->enabled());
    animator->Play("burst", 0, 0.0f);
    Ref<SceneObject> alive(follower);
    // Four frames finish the 0.5 s burst and the fifth removes the follower. Its own object goes,
    // not the one whose animator it watches.
    world.Step(5);
    EXPECT_FALSE(alive);
    EXPECT_TRUE(animator->gameObject().alive());
}

}  // namespace

namespace {

// The shipped content: a panel that opens, waits for "Close" and ends in "exit", a looping
// idle, and a burst effect that removes itself.
class ShippedAnimationTest : public ::testing::Test {
protected:
    // 1/60 has no exact binary form, so these tests step by seconds and check times that lie clear
    // of the expected change.
    testing_support::TestWorld world{1.0 / 60.0};
};

// Plays the part of a menu: three waits in a row, with flags that show the test how far the
// routine has come.
class PanelSequence : public Behaviour {
public:
    Ref<Animator> panel;
    bool opened = false;
    // Set by the test and polled by the WaitUntil below; the lambda reads it through this, so the
    // component has to outlive the wait.
    bool closeNow = false;
    bool closed = false;
    Routine Run() {
        co_await AnimatorExtensions::WaitState(panel, "idle");
        opened = true;
        co_await WaitUntil{[this] { return closeNow; }};
        // The trigger is set before the wait for "exit" begins, and that wait then lasts through
        // the closing animation.
        panel->SetTrigger("Close");
        co_await AnimatorExtensions::WaitState(panel, "Base Layer.exit");
        closed = true;
    }
};

TEST_F(ShippedAnimationTest, ContentLoadsCleanly) {
    // Warnings are counted as well as errors, since a file may load and still have something
    // reported about it.
    LogCapture log;
    for (const char* path : {"animations/Panel.controller.json", "animations/IdlePulse.controller.json",
                             "animations/Burst.controller.json", "templates/effects/Burst.template.json"})
        EXPECT_TRUE(Assets::Load(path, typeid(Asset))) << path;
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

// With the time scale at 0, the panel moves only because its updateMode is UnscaledTime; the
// sequence's waits go on running too.
TEST_F(ShippedAnimationTest, PanelOpensClosesOnTriggerAndEndsInExitWhilePaused) {
    auto roots = world.BuildFromText(R"({"objects": [{"id": 1, "name": "Panel",
        "components": [{"type": "Animator", "fields": {"controller": {"asset": "animations/Panel.controller.json"},
                                                       "updateMode": "UnscaledTime"}}],
        "children": [{"id": 2, "name": "Backdrop", "components": [{"type": "SpriteRenderer"}]},
                     {"id": 3, "name": "Title", "components": [{"type": "SpriteRenderer"}]}]}]})");
    ASSERT_EQ(roots.size(), 1u);
    SceneObject* panel = roots[0];
    // The animator sits on the panel but animates this child, so the backdrop's alpha shows that
    // clip values reach objects below it.
    auto* backdrop = panel->transform().Find("Backdrop")->gameObject().GetComponent<SpriteRenderer>();
    auto* sequence = SceneObject::Create("Menu")->AddComponent<PanelSequence>();
    sequence->panel = panel->GetComponent<Animator>();
    Time::SetTimeScale(0.0f);  // menus run while the game is paused
    sequence->StartRoutine(sequence->Run());
    EXPECT_FLOAT_EQ(backdrop->color().a, 0.0f);
    world.StepSeconds(0.2);
    EXPECT_FALSE(sequence->opened);
    EXPECT_GT(backdrop->color().a, 0.0f);
    // 0.45 s in total: the opening is over, the idle has begun and the backdrop rests at alpha
    // 0.9.
    world.StepSeconds(0.25);
    EXPECT_TRUE(sequence->opened);
    EXPECT_FLOAT_EQ(backdrop->color().a, 0.9f);
    world.StepSeconds(1.0);  // the idle holds until the menu asks it to close
    EXPECT_TRUE(panel->GetComponent<Animator>()->GetCurrentAnimatorStateInfo(0).IsName("idle"));
    sequence->closeNow = true;
    world.StepSeconds(0.2);
    EXPECT_FALSE(sequence->closed);
    // 0.35 s after the request. The first 0.2 s must not be enough, which shows that "exit" comes
    // after the closing animation and not at the trigger.
    world.StepSeconds(0.15);
    EXPECT_TRUE(sequence->closed);
    EXPECT_FLOAT_EQ(backdrop->color().a, 0.0f);
    EXPECT_FLOAT_EQ(panel->transform().localScale().x, 0.6f);
    // The time scale is static, so it is put back for whatever runs next. A failed EXPECT still
    // gets here, and the ASSERT above returns before the scale is changed.
    Time::SetTimeScale(1.0f);
}

TEST_F(ShippedAnimationTest, BurstFadesAndRemovesItselfWhileTheIdleLoops) {
    auto burstTemplate = Assets::Load<Template>("templates/effects/Burst.template.json");
    ASSERT_TRUE(burstTemplate);
    Ref<SceneObject> burst(Instantiate(*burstTemplate));
    auto beacon = world.BuildFromText(R"({"objects": [{"id": 1, "name": "Beacon", "components": [
        {"type": "SpriteRenderer"},
        {"type": "Animator", "fields": {"controller": {"asset": "animations/IdlePulse.controller.json"}}}]}]})");
    world.StepSeconds(0.3);
    // An ASSERT, because the lines below dereference the burst.
    ASSERT_TRUE(burst);
    const float alpha = burst->GetComponent<SpriteRenderer>()->color().a;
    EXPECT_GT(alpha, 0.0f);
    EXPECT_LT(alpha, 1.0f);
    EXPECT_GT(burst->transform().localScale().x, 1.0f);
    // 0.65 s in total, by which time the burst has played out and removed its object.
    world.StepSeconds(0.35);
    EXPECT_FALSE(burst);
    world.StepSeconds(2.5);
    const AnimatorStateInfo idle = beacon[0]->GetComponent<Animator>()->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(idle.IsName("idle"));
    // The beacon has run 3.15 s. Normalized time counts loops, so more than 2 means that two full
    // passes are done and a third is under way.
    EXPECT_GT(idle.normalizedTime, 2.0f);
}

// The event names its function and carries the int 1, so it has to reach the second entry of
// eventList and leave the first untouched.
TEST_F(ShippedAnimationTest, ClipEventsReachTheEventHelpersCallbacksByIndex) {
    DataAssetFromText<AnimationClip>("t/cue.clip.json", R"({"length": 1, "events": [
        {"time": 0.5, "function": "EventHelperCall", "intParameter": 1}]})");
    DataAssetFromText<AnimatorController>("t/cue.controller.json", R"({
        "layers": [{"states": [{"name": "cue", "clip": {"asset": "t/cue.clip.json"}}]}]})");
    auto roots = world.BuildFromText(R"({"objects": [{"id": 1, "name": "Cued", "components": [
        {"type": "Animator", "fields": {"controller": {"asset": "t/cue.controller.json"}}},
        {"type": "AnimationEventHelper", "fields": {"eventList": [{"calls": []}, {"calls": []}]}}]}]})");
    auto* helper = roots[0]->GetComponent<Tamsel::AnimationEventHelper>();
    int first = 0;
    int second = 0;
    helper->eventList[0].runtime.Add([&] { ++first; });
    helper->eventList[1].runtime.Add([&] { ++second; });
    world.StepSeconds(0.4);
    EXPECT_EQ(second, 0);
    // Time goes from 0.4 s to 0.7 s and crosses the event at 0.5 s once, so the callback runs
    // exactly once.
    world.StepSeconds(0.3);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(first, 0);
}

}  // namespace

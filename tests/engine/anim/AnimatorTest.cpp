// Animator: transitions and parameters, state queries, curves over an object's properties,
// events, update modes and listeners.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Material.h"
#include "engine/render/ShaderPropertyId.h"
#include "engine/render/SpriteRenderer.h"
#include "support/AssetText.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::DataAssetFromText;

namespace {

// Receives animation events and holds animated fields.
class AnimProbe : public Behaviour {
public:
    // The three field types let curves write a plain float, one channel of a colour and an
    // integer.
    float glow = 0.0f;
    Color tint = Color(0, 0, 0, 1);
    int level = 0;
    // Calls are appended in the order they arrive, so tests can compare both the number of events
    // and their sequence.
    std::vector<std::string> calls;

    void OnBeat() { calls.push_back("beat"); }
    void OnHit(int n) { calls.push_back("hit" + std::to_string(n)); }
    // Registered so that a clip can name a method whose string argument an event does not supply;
    // loading such a clip must report it.
    void Say(std::string) {}
    // Ends its own object at once, from inside the animator's step.
    void Vanish() {
        // Recorded first, because the next statement destroys the object that owns this component.
        calls.push_back("vanish");
        Object::DestroyImmediate(&gameObject());
    }
};

}  // namespace

// Clips refer to the probe by these strings: "type" takes the class name, "property" a field name
// and "function" a method name. Renaming an entry here means changing the clip texts below as
// well.
ENGINE_REGISTER(AnimProbe, Behaviour) {
    type.Field("glow", &AnimProbe::glow);
    type.Field("tint", &AnimProbe::tint);
    type.Field("level", &AnimProbe::level);
    type.Method("OnBeat", &AnimProbe::OnBeat);
    type.Method("OnHit", &AnimProbe::OnHit);
    type.Method("Say", &AnimProbe::Say);
    type.Method("Vanish", &AnimProbe::Vanish);
}

namespace {

// GoogleTest builds a new fixture for each test, so each one gets its own world, and SetUp has
// loaded the two shared clips before a controller refers to them by asset path.
class AnimatorTest : public ::testing::Test {
protected:
    testing_support::TestWorld world;

    void SetUp() override {
        // Both clips move localPosition.x from 0 to 1 in one second with slope 1, so within a pass
        // x equals the clip time. That lets a test read the sampled time straight off the
        // transform. They differ only in looping.
        DataAssetFromText<AnimationClip>("t/once.clip.json", R"({"length": 1,
            "curves": [{"type": "Transform", "property": "localPosition.x", "curve": [[0, 0, 1, 1], [1, 1, 1, 1]]}]})");
        DataAssetFromText<AnimationClip>("t/loop.clip.json", R"({"length": 1, "loop": true,
            "curves": [{"type": "Transform", "property": "localPosition.x", "curve": [[0, 0, 1, 1], [1, 1, 1, 1]]}]})");
    }

    // Setting the controller puts the animator in its default state at once, so callers can query
    // or play states before the first step. Objects whose clips address children are built by hand
    // instead, since the children have to exist before the controller is set.
    Animator* Make(const std::shared_ptr<AnimatorController>& controller, const char* name = "Animated") {
        SceneObject* o = SceneObject::Create(name);
        auto* a = o->AddComponent<Animator>();
        a->SetRuntimeAnimatorController(controller);
        return a;
    }
};

// Tries the short state names used in this file on layer 0 and returns the first match, or "?" if
// none fits. A test that introduces another state name must add it here to use this helper.
std::string Current(const Animator& a) {
    for (const char* n : {"A", "B", "C", "idle", "exit"})
        if (a.GetCurrentAnimatorStateInfo(0).IsName(n)) return n;
    return "?";
}

// One move in a table row: act runs first, then the animator advances by seconds, then the state
// is compared. The table's times are multiples of 1/8, which floats hold exactly, so a sum such as
// 0.375 + 0.125 lands precisely on an exit time of 0.5.
struct Step {
    std::function<void(Animator&)> act;
    float seconds;
    const char* state;
    int goSet;  // -1: not checked; else whether trigger "go" is still set after the step
};

// The text members are pasted into one controller's JSON. A non-empty stateExtra has to end with a
// comma, because "transitions" follows it directly; transitions and anyState must be whole arrays,
// "[]" when there are none.
struct TransitionCase {
    const char* name;
    const char* stateExtra;  // more fields of state A
    const char* transitions;
    const char* anyState;
    std::vector<Step> steps;
};

TEST_F(AnimatorTest, TransitionTable) {
    auto none = [](Animator&) {};
    auto go = [](Animator& a) { a.SetTrigger("go"); };
    // Comparison rows use one value on the threshold and one past it to show that Greater and Less
    // are strict: count 2 fails "Greater 2" and 3 passes. NotEqual gives no threshold and starts
    // from count 0, so staying in A shows that the default threshold is 0. Exit times count as
    // reached on equality: 0.375 stays in A, and 0.125 more makes 0.5 and moves to B. In the loop
    // row the flag comes at 0.75, after the first pass's exit point, so the change waits until
    // 1.5.
    const std::vector<TransitionCase> cases = {
        {"a trigger is used up by the transition it fires",
         "",
         R"([{"to": "B", "conditions": [{"parameter": "go"}]}])",
         "[]",
         {{go, 0.125f, "B", 0}}},
        {"a trigger latches until a transition can use it",
         "",
         R"([{"to": "B", "conditions": [{"parameter": "go"}, {"parameter": "flag"}]}])",
         "[]",
         {{go, 0.125f, "A", 1},
          {none, 0.125f, "A", 1},
          {[](Animator& a) { a.SetBool("flag", true); }, 0.125f, "B", 0}}},
        {"a transition that does not name the trigger leaves it set",
         "",
         R"([{"to": "B", "conditions": [{"parameter": "flag"}]}])",
         "[]",
         {{go, 0.125f, "A", 1}, {[](Animator& a) { a.SetBool("flag", true); }, 0.125f, "B", 1}}},
        {"another trigger does not fire it",
         "",
         R"([{"to": "B", "conditions": [{"parameter": "go"}]}])",
         "[]",
         {{[](Animator& a) { a.SetTrigger("other"); }, 0.125f, "A", 0}}},
        {"ResetTrigger withdraws it",
         "",
         R"([{"to": "B", "conditions": [{"parameter": "go"}]}])",
         "[]",
         {{[](Animator& a) {
               // Both calls come before the step, so the trigger is gone by the time transitions
               // are tested.
               a.SetTrigger("go");
               a.ResetTrigger("go");
           },
           0.125f, "A", 0}}},
        {"bool IfNot",
         "",
         R"([{"to": "B", "conditions": [{"parameter": "flag", "mode": "IfNot"}]}])",
         "[]",
         {{[](Animator& a) { a.SetBool("flag", true); }, 0.125f, "A", -1},
          {[](Animator& a) { a.SetBool("flag", false); }, 0.125f, "B", -1}}},
        {"int Greater",
         "",
         R"([{"to": "B", "conditions": [{"parameter": "count", "mode": "Greater", "threshold": 2}]}])",
         "[]",
         {{[](Animator& a) { a.SetInteger("count", 2); }, 0.125f, "A", -1},
          {[](Animator& a) { a.SetInteger("count", 3); }, 0.125f, "B", -1}}},
        {"int Less",
         "",
         R"([{"to": "B", "conditions": [{"parameter": "count", "mode": "Less", "threshold": 2}]}])",
         "[]",
         {{[](Animator& a) { a.SetInteger("count", 2); }, 0.125f, "A", -1},
          {[](Animator& a) { a.SetInteger("count", 1); }, 0.125f, "B", -1}}},
        {"int Equals",
         "",
         R"([{"to": "B", "conditions": [{"parameter": "count", "mode": "Equals", "threshold": 5}]}])",
         "[]",
         {{[](Animator& a) { a.SetInteger("count", 4); }, 0.125f, "A", -1},
          {[](Animator& a) { a.SetInteger("count", 5); }, 0.125f, "B", -1}}},
        {"int NotEqual",
         "",
         R"([{"to": "B", "conditions": [{"parameter": "count", "mode": "NotEqual"}]}])",
         "[]",
         {{none, 0.125f, "A", -1}, {[](Animator& a) { a.SetInteger("count", -7); }, 0.125f, "B", -1}}},
        {"float Greater",
         "",
         R"([{"to": "B", "conditions": [{"parameter": "level", "mode": "Greater", "threshold": 0.5}]}])",
         "[]",
         {{[](Animator& a) { a.SetFloat("level", 0.5f); }, 0.125f, "A", -1},
          {[](Animator& a) { a.SetFloat("level", 0.625f); }, 0.125f, "B", -1}}},
        {"float Less",
         "",
         R"([{"to": "B", "conditions": [{"parameter": "level", "mode": "Less", "threshold": -1}]}])",
         "[]",
         {{[](Animator& a) { a.SetFloat("level", -1.0f); }, 0.125f, "A", -1},
          {[](Animator& a) { a.SetFloat("level", -1.5f); }, 0.125f, "B", -1}}},
        {"exit time alone",
         "",
         R"([{"to": "B", "hasExitTime": true, "exitTime": 0.5}])",
         "[]",
         {{none, 0.375f, "A", -1}, {none, 0.125f, "B", -1}}},
        {"exit time holds a latched trigger back",
         "",
         R"([{"to": "B", "hasExitTime": true, "exitTime": 0.5, "conditions": [{"parameter": "go"}]}])",
         "[]",
         {{go, 0.125f, "A", 1}, {none, 0.25f, "A", 1}, {none, 0.125f, "B", 0}}},
        {"exit time below 1 on a loop waits for the next pass",
         R"("loop": true,)",
         R"([{"to": "B", "hasExitTime": true, "exitTime": 0.5, "conditions": [{"parameter": "flag"}]}])",
         "[]",
         {{none, 0.75f, "A", -1},
          {[](Animator& a) { a.SetBool("flag", true); }, 0.5f, "A", -1},
          {none, 0.25f, "B", -1}}},
        {"a trigger takes the any-state transition",
         "",
         "[]",
         R"([{"to": "B", "conditions": [{"parameter": "go"}]}])",
         {{go, 0.125f, "B", 0}}},
    };
    for (const TransitionCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one parameter list and differ in the transitions out of A or out of any
        // state. B has neither clip nor transitions of its own, so an animator that gets there
        // stays for the remaining steps.
        auto controller =
            DataAssetFromText<AnimatorController>("t/table.controller.json", std::string(R"({
            "parameters": [{"name": "go", "type": "Trigger"}, {"name": "other", "type": "Trigger"},
                           {"name": "flag", "type": "Bool"}, {"name": "count", "type": "Int"},
                           {"name": "level", "type": "Float"}],
            "layers": [{"anyStateTransitions": )") + c.anyState + R"(, "states": [
                {"name": "A", "clip": {"asset": "t/once.clip.json"}, )" + c.stateExtra +
                                                                                 R"( "transitions": )" +
                                                                                 c.transitions + R"(},
                {"name": "B"}]}]})");
        ASSERT_TRUE(controller);
        // A new animator per row keeps parameters and latched triggers from leaking into the next
        // one. Only this animator is stepped, by direct calls, so those left from earlier rows do
        // not matter.
        Animator* a = Make(controller);
        for (size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE("step " + std::to_string(i));
            c.steps[i].act(*a);
            a->Step(c.steps[i].seconds);
            EXPECT_EQ(Current(*a), c.steps[i].state);
            // GetBool also reads triggers: true while one is latched, false once a transition has
            // used it or it was reset.
            if (c.steps[i].goSet >= 0) {
                EXPECT_EQ(a->GetBool("go"), c.steps[i].goSet == 1);
            }
        }
    }
}

TEST_F(AnimatorTest, BrokenTransitionsAreReportedAndNeverTaken) {
    // The faults are found while the controller loads, so the capture must already be running.
    LogCapture log;
    auto controller = DataAssetFromText<AnimatorController>("t/broken.controller.json", R"({
        "parameters": [{"name": "count", "type": "Int"}, {"name": "count", "type": "Bool"}],
        "layers": [{"states": [{"name": "A", "transitions": [
            {"to": "Nowhere"},
            {"to": "B", "conditions": [{"parameter": "missing"}]},
            {"to": "B", "conditions": [{"parameter": "count", "mode": "If"}]}]}, {"name": "B"}, {"name": "B"}]}]})");
    EXPECT_TRUE(log.Contains("'Nowhere'", LogLevel::Error));
    EXPECT_TRUE(log.Contains("'missing', which is not a parameter", LogLevel::Error));
    // The name count is declared first as Int and then as Bool. "If" would suit a Bool, so this
    // error shows that the condition is checked against the first declaration.
    EXPECT_TRUE(log.Contains("tests 'count' in a way its kind does not allow", LogLevel::Error));
    EXPECT_TRUE(log.Contains("2 parameters are named 'count'", LogLevel::Error));
    EXPECT_TRUE(log.Contains("2 states named 'B'", LogLevel::Error));
    Animator* a = Make(controller);
    // With count at 1, a condition that merely asked for a non-zero value would hold. Staying in A
    // shows that the rejected transition is dropped rather than tested loosely, and that one with
    // an unknown target or parameter does not count as unconditional.
    a->SetInteger("count", 1);
    a->Step(0.5f);
    EXPECT_EQ(Current(*a), "A");
}

TEST_F(AnimatorTest, DuplicateStateNamesAreOneLinePerName) {
    // The first state has no leading comma, so each appended one can bring its own. The result is
    // one Other, 2000 Same and 3 * 2 = 6 Twice.
    std::string states = R"({"name": "Other"})";
    for (int i = 0; i < 2000; ++i) states += R"(, {"name": "Same"})";
    for (int i = 0; i < 3; ++i) states += R"(, {"name": "Twice"}, {"name": "Twice"})";
    LogCapture log;
    auto controller = DataAssetFromText<AnimatorController>("t/copies.controller.json",
                                                            R"({"layers": [{"states": [)" + states + "]}]}");
    ASSERT_TRUE(controller);
    // Two names are duplicated, so two errors are expected, each with its total. One error per
    // copy would flood the log with thousands.
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains("has 2000 states named 'Same'", LogLevel::Error));
    EXPECT_TRUE(log.Contains("has 6 states named 'Twice'", LogLevel::Error));
}

TEST_F(AnimatorTest, StateInfoAndPlay) {
    // The default state is listed second, so starting in idle shows that "defaultState" is obeyed
    // and not just the order of the list.
    auto controller = DataAssetFromText<AnimatorController>("t/play.controller.json", R"({
        "layers": [{"name": "Base Layer", "defaultState": "idle", "states": [
            {"name": "exit"},
            {"name": "idle", "clip": {"asset": "t/loop.clip.json"}, "speed": 0.5}]}]})");
    Animator* a = Make(controller);
    EXPECT_EQ(Animator::StringToHash("123456789"), static_cast<int>(0xCBF43926u));  // the CRC-32 check value

    a->Step(5.0f);  // 2.5 s of a 1 s loop at half speed
    AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
    // A state answers to its short name and to its path with the layer's name in front; the two
    // hashes below are taken from these same strings.
    EXPECT_TRUE(info.IsName("idle"));
    EXPECT_TRUE(info.IsName("Base Layer.idle"));
    EXPECT_FALSE(info.IsName("exit"));
    EXPECT_FALSE(info.IsName("Base Layer.exit"));
    EXPECT_EQ(info.shortNameHash, Animator::StringToHash("idle"));
    EXPECT_EQ(info.fullPathHash, Animator::StringToHash("Base Layer.idle"));
    // The normalized time is not wrapped: the whole part counts finished passes and the fraction
    // is the position in the current one, here two passes and a half.
    EXPECT_FLOAT_EQ(info.normalizedTime, 2.5f);
    // The length is that of the clip and is not stretched by the state's speed, though a pass at
    // half speed takes 2 seconds.
    EXPECT_FLOAT_EQ(info.length, 1.0f);
    EXPECT_TRUE(info.loop);
    EXPECT_FLOAT_EQ(a->transform().localPosition().x, 0.5f);  // the pose of the third loop

    // Play takes the full path as well as the short name and switches without waiting for a step.
    // With no time given, a newly entered state starts at 0.
    a->Play("Base Layer.exit");
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("exit"));
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    EXPECT_FALSE(a->GetCurrentAnimatorStateInfo(0).loop);

    const int idle = Animator::StringToHash("Base Layer.idle");
    a->Play(idle, 0, 0.25f);  // the pose is sampled at once
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
    EXPECT_FLOAT_EQ(a->transform().localPosition().x, 0.25f);
    a->Play("idle");  // already playing: left alone
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
    // An explicit time restarts even the state that is already playing, unlike the call above
    // without one. The transform follows immediately, from 0.25 back to 0.
    a->Play(idle, 0, 0.0f);  // from its start again
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    EXPECT_FLOAT_EQ(a->transform().localPosition().x, 0.0f);

    LogCapture log;
    // An unknown name leaves the current state alone. It is asked for twice because the report
    // must appear once, not at each call, which could otherwise be each frame.
    a->Play("nowhere");
    a->Play("nowhere");
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("idle"));
    int reports = 0;
    for (const auto& line : log.lines()) reports += line.text.find("'nowhere'") != std::string::npos;
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(a->HasParameter("Close") == false);
}

TEST_F(AnimatorTest, CurvesWriteTransformFieldsColoursActiveFlagsAndMaterialInstances) {
    // A curve without "path" drives the animator's own object; "Panel/Title" walks down by child
    // names. The active curve's "INF" out tangent makes it a step, so the title stays on until 0.5
    // and then goes off. Most of the others are straight lines, which makes the value at 0.25 a
    // quarter of the way between the two keys.
    auto clip = DataAssetFromText<AnimationClip>("t/pose.clip.json", R"({"curves": [
        {"type": "Transform", "property": "localPosition.x", "curve": [[0, 0, 10, 10], [1, 10, 10, 10]]},
        {"type": "Transform", "property": "localPosition.y", "curve": [[0, 2, 0, 0], [1, 2, 0, 0]]},
        {"type": "Transform", "property": "rotation", "curve": [[0, 0, 90, 90], [1, 90, 90, 90]]},
        {"type": "Transform", "property": "localScale.y", "curve": [[0, 1, 2, 2], [1, 3, 2, 2]]},
        {"type": "AnimProbe", "property": "glow", "curve": [[0, 0, 2, 2], [1, 2, 2, 2]]},
        {"type": "AnimProbe", "property": "tint.g", "curve": [[0, 0, 1, 1], [1, 1, 1, 1]]},
        {"type": "AnimProbe", "property": "level", "curve": [[0, 0, 4, 4], [1, 4, 4, 4]]},
        {"path": "Panel", "type": "SpriteRenderer", "property": "color.a", "curve": [[0, 1, -1, -1], [1, 0, -1, -1]]},
        {"path": "Panel", "type": "SpriteRenderer", "property": "material._Glow", "curve": [[0, 0, 4, 4], [1, 4, 4, 4]]},
        {"path": "Panel/Title", "type": "SceneObject", "property": "active", "curve": [[0, 1, 0, "INF"], [0.5, 0, 0, 0]]},
        {"path": "Gone", "type": "Transform", "property": "localPosition.x", "curve": [[0, 1]]}]})");
    auto controller = DataAssetFromText<AnimatorController>("t/pose.controller.json", R"({
        "layers": [{"states": [{"name": "A", "clip": {"asset": "t/pose.clip.json"}}]}]})");
    // The animator is added last and given its controller after the whole hierarchy stands,
    // because curve paths are matched to children when the controller is set. That is also when
    // the missing child 'Gone' is reported; the remaining curves go on working.
    SceneObject* root = SceneObject::Create("Root");
    auto* probe = root->AddComponent<AnimProbe>();
    SceneObject* panel = SceneObject::Create("Panel", root);
    auto* sprite = panel->AddComponent<SpriteRenderer>();
    auto shared = std::make_shared<Material>();
    sprite->SetSharedMaterial(shared);
    SceneObject* title = SceneObject::Create("Title", panel);
    auto* a = root->AddComponent<Animator>();

    LogCapture log;
    a->SetRuntimeAnimatorController(controller);
    EXPECT_TRUE(log.Contains("'Gone'", LogLevel::Warning));
    a->Step(0.25f);
    const Vector3 p = root->transform().localPosition();
    EXPECT_FLOAT_EQ(p.x, 2.5f);
    EXPECT_FLOAT_EQ(p.y, 2.0f);
    // The single rotation value is an angle in degrees about z: a quarter of 90 is 22.5.
    EXPECT_NEAR(root->transform().localEulerAngles().z, 22.5f, 1e-3f);
    EXPECT_FLOAT_EQ(root->transform().localScale().y, 1.5f);
    EXPECT_FLOAT_EQ(root->transform().localScale().x, 1.0f);  // not animated
    EXPECT_FLOAT_EQ(probe->glow, 0.5f);
    EXPECT_FLOAT_EQ(probe->tint.g, 0.25f);
    EXPECT_FLOAT_EQ(probe->tint.a, 1.0f);  // the other channels keep their values
    // The curve gives 4 * 0.25 = 1, which is stored in an integer field.
    EXPECT_EQ(probe->level, 1);
    EXPECT_FLOAT_EQ(sprite->color().a, 0.75f);
    EXPECT_TRUE(sprite->hasMaterialInstance());
    // Animating a material property gives the renderer its own instance, and sharedMaterial() then
    // returns that instance. The original is therefore read through the local pointer below; it
    // may be in use by other renderers, so it must stay at 0.
    EXPECT_FLOAT_EQ(sprite->sharedMaterial()->GetFloat("_Glow"), 1.0f);
    EXPECT_FLOAT_EQ(shared->GetFloat("_Glow"), 0.0f);  // the shared material never changes
    EXPECT_TRUE(title->activeSelf());

    // The clip time is now 0.75, past the step at 0.5.
    a->Step(0.5f);
    EXPECT_FALSE(title->activeSelf());
    // The time would be 1.75, beyond the last keys at 1, so the end values 10 and 0 remain.
    a->Step(1.0f);  // a clip that does not loop holds its end
    EXPECT_FLOAT_EQ(root->transform().localPosition().x, 10.0f);
    EXPECT_FLOAT_EQ(sprite->color().a, 0.0f);
}

TEST_F(AnimatorTest, ClipReportsCurvesAndEventsItCannotServe) {
    LogCapture log;
    // Problems are reported when the clip loads, with no animator involved. Component classes,
    // fields and methods can be looked up then because they are registered by name; child paths
    // cannot, as they depend on the object being animated.
    DataAssetFromText<AnimationClip>("t/bad.clip.json", R"({
        "curves": [{"type": "Transform", "property": "size.x", "curve": [[0, 0]]},
                   {"type": "NoSuchComponent", "property": "x", "curve": [[0, 0]]},
                   {"type": "AnimProbe", "property": "tint", "curve": [[0, 0]]}],
        "events": [{"time": 0.5, "function": "NoSuchMethod"}, {"time": 0.75, "function": "Say"},
                   {"time": 0.25, "function": "OnHit", "intParameter": 3}]})");
    EXPECT_TRUE(log.Contains("t/bad.clip.json: the curve on '' Transform.size.x is skipped"));
    EXPECT_TRUE(log.Contains("'NoSuchComponent' is not a registered component class"));
    // A colour field needs a suffix such as "tint.g", since one curve yields a single number.
    EXPECT_TRUE(log.Contains("'tint' needs a channel"));
    EXPECT_TRUE(log.Contains(
        "t/bad.clip.json: the event at 0.5s calls 'NoSuchMethod', which is not a registered method",
        LogLevel::Error));
    EXPECT_TRUE(log.Contains("t/bad.clip.json: the event at 0.75s calls 'Say', which takes arguments",
                             LogLevel::Error));
    // The third event is valid: its method takes an int, which intParameter supplies. It guards
    // against a check that rejects every method with an argument.
    EXPECT_FALSE(log.Contains("OnHit"));
}

TEST_F(AnimatorTest, EventsFireOncePerPassAlsoOverSeveralLoopsInOneStep) {
    // The events are listed out of time order on purpose: OnBeat at 0 comes second in the text but
    // must fire first.
    DataAssetFromText<AnimationClip>("t/beat.clip.json", R"({"length": 1, "loop": true, "events": [
        {"time": 0.25, "function": "OnHit", "intParameter": 7}, {"time": 0, "function": "OnBeat"}]})");
    DataAssetFromText<AnimationClip>("t/burst.clip.json",
                                     R"({"length": 1, "events": [{"time": 0.5, "function": "OnBeat"}]})");
    auto controller = DataAssetFromText<AnimatorController>("t/beat.controller.json", R"({
        "layers": [{"states": [{"name": "A", "clip": {"asset": "t/beat.clip.json"}},
                               {"name": "B", "clip": {"asset": "t/burst.clip.json"}}]}]})");
    Animator* a = Make(controller);
    // The probe joins after the controller is set and still receives events, so an animator does
    // not need its receivers in place beforehand.
    auto* probe = a->gameObject().AddComponent<AnimProbe>();
    using V = std::vector<std::string>;
    a->Step(0.125f);  // the start of the first pass counts
    EXPECT_EQ(probe->calls, V({"beat"}));
    a->Step(0.125f);
    // The step ends exactly at 0.25, and an event on the end of a step belongs to that step. The
    // next one starts after it, so it does not fire again.
    EXPECT_EQ(probe->calls, V({"beat", "hit7"}));
    for (int i = 0; i < 6; ++i) a->Step(0.125f);  // up to 1.0: the second pass begins
    // Eight steps of 0.125 reach 1.0. That is the start of the second pass, so the event at 0
    // fires now.
    EXPECT_EQ(probe->calls, V({"beat", "hit7", "beat"}));
    probe->calls.clear();
    a->Step(2.25f);  // 1.0 -> 3.25 steps over two loop boundaries
    // The step passes 1.25, 2, 2.25, 3 and 3.25, giving five calls in time order. The beat at 1.0
    // already fired in the previous step and is not repeated.
    EXPECT_EQ(probe->calls, V({"hit7", "beat", "hit7", "beat", "hit7"}));

    probe->calls.clear();
    a->Play("B", 0, 0.0f);
    // Four seconds go by on a clip of one second; its event at 0.5 must not recur while the clip
    // holds its end.
    for (int i = 0; i < 8; ++i) a->Step(0.5f);  // a clip that does not loop passes its event once
    EXPECT_EQ(probe->calls, V({"beat"}));
}

TEST_F(AnimatorTest, EngineStepsAfterUpdateInScaledOrUnscaledTime) {
    auto controller = DataAssetFromText<AnimatorController>("t/modes.controller.json", R"({
        "parameters": [{"name": "go", "type": "Trigger"}],
        "layers": [{"states": [{"name": "A", "clip": {"asset": "t/loop.clip.json"},
                                "transitions": [{"to": "B", "conditions": [{"parameter": "go"}]}]},
                               {"name": "B"}]}]})");
    // All three share one controller, so they also show that states and times belong to the
    // animator and not to the asset.
    Animator* scaled = Make(controller, "Scaled");
    Animator* unscaled = Make(controller, "Unscaled");
    unscaled->SetUpdateMode(AnimatorUpdateMode::UnscaledTime);
    Animator* off = Make(controller, "Off");
    off->SetEnabled(false);

    world.Step(6);
    const float afterSix = scaled->GetCurrentAnimatorStateInfo(0).normalizedTime;
    EXPECT_GT(afterSix, 0.0f);
    // At time scale 1 both clocks advance alike, so the two animators must agree before the scale
    // is changed.
    EXPECT_FLOAT_EQ(unscaled->GetCurrentAnimatorStateInfo(0).normalizedTime, afterSix);
    EXPECT_FLOAT_EQ(off->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);

    Time::SetTimeScale(0.0f);
    world.Step(6);
    EXPECT_FLOAT_EQ(scaled->GetCurrentAnimatorStateInfo(0).normalizedTime, afterSix);
    // Six frames of 1/60 second add 0.1. The clip is one second long, so seconds and normalized
    // time are the same number.
    EXPECT_NEAR(unscaled->GetCurrentAnimatorStateInfo(0).normalizedTime, afterSix + 6.0f / 60.0f, 1e-5f);
    // Transitions still run at time scale 0: a paused menu's trigger is taken.
    scaled->SetTrigger("go");
    world.Step(1);
    EXPECT_EQ(Current(*scaled), "B");
    // The scale is set through a static call and not on this world, so it is put back before the
    // test ends.
    Time::SetTimeScale(1.0f);
}

TEST_F(AnimatorTest, ListenersFollowEnterUpdateAndExit) {
    auto controller = DataAssetFromText<AnimatorController>("t/listen.controller.json", R"({
        "layers": [{"states": [{"name": "A", "clip": {"asset": "t/once.clip.json"},
                                "transitions": [{"to": "B", "hasExitTime": true, "exitTime": 1}]},
                               {"name": "B"}]}]})");
    Animator* a = Make(controller);
    std::vector<std::string> seen;
    // Builds a callback that notes its label and the normalized time cut to two decimals:
    // to_string gives "0.500000", and four characters leave "0.50". It captures seen by reference,
    // so the vector has to outlive the steps and plays below.
    auto record = [&seen](const char* what) {
        return [&seen, what](const AnimatorStateInfo& info) {
            seen.push_back(std::string(what) + " " + std::to_string(info.normalizedTime).substr(0, 4));
        };
    };
    a->AddStateListener("Base Layer.A", {record("enterA"), record("updateA"), record("exitA")});
    // A listener may be registered by short name or full path, and a null callback skips that
    // phase. The returned id is what RemoveStateListener takes.
    const int b = a->AddStateListener("B", {record("enterB"), nullptr, nullptr});
    // A was entered when the controller was set, before there was a listener, so that entry is not
    // in the list. Playing A again from 0 counts as leaving and entering it, hence "exitA 0.00"
    // first.
    a->Play("A", 0, 0.0f);
    a->Step(0.5f);
    a->Step(0.5f);
    using V = std::vector<std::string>;
    // In the step that reaches the exit time, A still gets its update at 1.00 before it is left
    // and B is entered.
    EXPECT_EQ(seen,
              V({"exitA 0.00", "enterA 0.00", "updateA 0.50", "updateA 1.00", "exitA 1.00", "enterB 0.00"}));
    a->RemoveStateListener(b);
    seen.clear();
    a->Play("A", 0, 0.0f);
    a->Step(1.0f);
    // Without the second listener the move to B goes unrecorded, while the listener on A still
    // works.
    EXPECT_EQ(seen, V({"enterA 0.00", "updateA 1.00", "exitA 1.00"}));
}

TEST_F(AnimatorTest, EnabledAgainStartsOverUnlessItKeepsItsState) {
    auto controller = DataAssetFromText<AnimatorController>("t/reenable.controller.json", R"({
        "parameters": [{"name": "flag", "type": "Bool", "defaultBool": true}],
        "layers": [{"states": [{"name": "A", "clip": {"asset": "t/once.clip.json"}}, {"name": "B"}]}]})");
    // Both the state B and the false flag differ from the defaults, so a reset shows in each:
    // starting over gives A and true, keeping gives B and false. The setting covers parameters as
    // well as the current state.
    for (bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "kept" : "started over");
        Animator* a = Make(controller);
        a->keepAnimatorStateOnDisable = keep;
        a->SetBool("flag", false);
        a->Play("B");
        a->gameObject().SetActive(false);
        a->gameObject().SetActive(true);
        EXPECT_EQ(Current(*a), keep ? "B" : "A");
        EXPECT_EQ(a->GetBool("flag"), !keep);
    }
}

TEST_F(AnimatorTest, LaterLayersRunTheirOwnStatesAndWriteLast) {
    // A single key makes a constant curve. Both layers drive localPosition.x, so the final value
    // tells which one wrote last.
    DataAssetFromText<AnimationClip>("t/up.clip.json", R"({"length": 1,
        "curves": [{"type": "Transform", "property": "localPosition.x", "curve": [[0, 5]]},
                   {"type": "Transform", "property": "localPosition.y", "curve": [[0, 7]]}]})");
    auto controller = DataAssetFromText<AnimatorController>("t/layers.controller.json", R"({
        "layers": [{"states": [{"name": "A", "clip": {"asset": "t/once.clip.json"}}]},
                   {"name": "Overlay", "defaultState": "rest",
                    "states": [{"name": "rest"}, {"name": "raise", "clip": {"asset": "t/up.clip.json"}}]}]})");
    Animator* a = Make(controller);
    EXPECT_EQ(a->layerCount(), 2);
    EXPECT_EQ(a->GetLayerName(1), "Overlay");
    // No layer is given, so all layers are searched for the name, and layer 0 stays in A while
    // layer 1 changes.
    a->Play("raise");  // found in the second layer
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(1).IsName("Overlay.raise"));
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Base Layer.A"));
    a->Step(0.5f);
    // Layer 0 alone would leave x at 0.5. The 5 comes from the later layer overwriting it, and
    // layer 0's own time still advances to 0.5 below.
    EXPECT_FLOAT_EQ(a->transform().localPosition().x, 5.0f);
    EXPECT_FLOAT_EQ(a->transform().localPosition().y, 7.0f);
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
}

TEST_F(AnimatorTest, CallbacksMayDestroyTheObjectOrSwitchStates) {
    DataAssetFromText<AnimationClip>("t/vanish.clip.json", R"({"length": 1, "events": [
        {"time": 0.25, "function": "Vanish"}, {"time": 0.5, "function": "OnBeat"}]})");
    auto controller = DataAssetFromText<AnimatorController>("t/vanish.controller.json", R"({
        "layers": [{"states": [{"name": "A", "clip": {"asset": "t/vanish.clip.json"}},
                               {"name": "B", "clip": {"asset": "t/once.clip.json"}}, {"name": "C"}]}]})");
    // An event that ends its object stops the step: the later event never fires.
    Animator* a = Make(controller);
    auto* probe = a->gameObject().AddComponent<AnimProbe>();
    // One step covers both events, at 0.25 and 0.5, so the object disappears while an event is
    // still due.
    a->Step(1.0f);
    EXPECT_EQ(probe->calls, std::vector<std::string>({"vanish"}));
    EXPECT_FALSE(a->alive());
    // Steps the animators as a group after one was destroyed in the middle of its own step. There
    // is no expectation here: getting through the call is the test.
    Animator::StepAll();

    // A listener that plays another state on entering one: the last Play wins.
    Animator* b = Make(controller);
    // The listener runs inside Play("B"), so its own Play is nested in the outer call. The outer
    // call must not put B back when it resumes, and a later step must not either.
    b->AddStateListener("B", {[b](const AnimatorStateInfo&) { b->Play("C"); }, nullptr, nullptr});
    b->Play("B");
    EXPECT_EQ(Current(*b), "C");
    b->Step(0.5f);
    EXPECT_EQ(Current(*b), "C");
}

TEST_F(AnimatorTest, AnInactiveAnimatorTakesAControllerSwapBeforeItWakes) {
    // The controllers share no state names in layer 0 and have different layer counts, so a state
    // or per-layer record left from the first would not fit the second.
    auto one = DataAssetFromText<AnimatorController>("t/one.controller.json", R"({
        "layers": [{"states": [{"name": "A"}, {"name": "B"}]}]})");
    auto two = DataAssetFromText<AnimatorController>("t/two.controller.json", R"({
        "layers": [{"states": [{"name": "C"}]}, {"name": "Extra", "states": [{"name": "idle"}]}]})");
    SceneObject* o = SceneObject::Create("Sleeper");
    o->SetActive(false);
    auto* a = o->AddComponent<Animator>();
    a->SetRuntimeAnimatorController(one);
    // This request belongs to the first controller and must be dropped by the swap: after waking,
    // layer 0 is in C, the first state of the second controller.
    a->Play("B");
    a->SetRuntimeAnimatorController(two);
    o->SetActive(true);
    world.Step(2);
    EXPECT_EQ(Current(*a), "C");
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(1).IsName("Extra.idle"));
    // Time advances in the added layer too, and in a state without a clip.
    EXPECT_GT(a->GetCurrentAnimatorStateInfo(1).normalizedTime, 0.0f);
}

}  // namespace

/*
 * Checks when behaviour hooks run, and when they must not, as objects are created, switched,
 * destroyed or fail. Recording behaviours write each call to a shared event log, and the tests
 * read order and counts from it. Adding a component to an active object runs Awake and OnEnable at
 * once, while Start and the updates need a world step. The later tests cover ordering between
 * behaviours and the lookup of components by type.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "TestWorld.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

using namespace coretest;
using engine::Ref;
using engine::SceneObject;
using testing_support::TestWorld;

// The event log is shared between tests, so it is emptied before each one; otherwise counts and
// positions would include earlier calls.
class HookRules : public ::testing::Test {
protected:
    void SetUp() override { Events().clear(); }
    TestWorld world;
};

TEST_F(HookRules, AwakeIsSynchronousAndStartWaitsForTheFrame) {
    SceneObject* o = SceneObject::Create("a");
    auto* r = o->AddComponent<HookRecorder>();
    EXPECT_EQ(Events(), (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    r->value = 7;  // set between Awake and Start
    world.Step();
    // Awake and OnEnable hold positions 0 and 1, so Start must be the very next event. The 7 in
    // its name shows that it saw the value set after Awake.
    EXPECT_EQ(IndexOf("r.Start(7)"), 2);
    EXPECT_LT(IndexOf("r.Start(7)"), IndexOf("r.Update"));
    EXPECT_EQ(CountOf("r.Start(7)"), 1);
    world.Step();
    EXPECT_EQ(CountOf("r.Start(7)"), 1);
    EXPECT_EQ(CountOf("r.Update"), 2);
}

TEST_F(HookRules, StartSkippedForObjectDeactivatedBeforeItsFirstFrame) {
    SceneObject* o = SceneObject::Create("a");
    o->AddComponent<HookRecorder>();
    // OnEnable already ran when the component was added, so switching the object off gives one
    // OnDisable even though Start never ran.
    o->SetActive(false);
    world.Step(3);
    EXPECT_EQ(CountOf("r.Start(0)"), 0);
    EXPECT_EQ(CountOf("r.Update"), 0);
    EXPECT_EQ(CountOf("r.OnDisable"), 1);
    // Start runs once the object is active again.
    o->SetActive(true);
    world.Step();
    EXPECT_EQ(CountOf("r.Start(0)"), 1);
}

TEST_F(HookRules, AwakeOfInactiveObjectWaitsForActivation) {
    SceneObject* parent = SceneObject::Create("p");
    parent->SetActive(false);
    // The child is active itself, but its parent is not, and that alone holds back Awake.
    // Activating the parent runs the child's pending hooks at once.
    SceneObject* child = SceneObject::Create("c", parent);
    child->AddComponent<HookRecorder>();
    EXPECT_TRUE(Events().empty());
    parent->SetActive(true);
    EXPECT_EQ(Events(), (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
}

TEST_F(HookRules, DisabledBehaviourAwakesButGetsNoEnableOrUpdate) {
    SceneObject* o = SceneObject::Create("a");
    auto* r = o->AddComponent<HookRecorder>();
    // The component starts enabled, so its first OnEnable has already run by now. Enabling it
    // again below makes the count 2, while Update runs only in the last step.
    r->SetEnabled(false);
    world.Step(2);
    EXPECT_EQ(CountOf("r.Update"), 0);
    EXPECT_EQ(CountOf("r.OnDisable"), 1);
    r->SetEnabled(true);
    world.Step();
    EXPECT_EQ(CountOf("r.OnEnable"), 2);
    EXPECT_EQ(CountOf("r.Update"), 1);
}

TEST_F(HookRules, DestroyRunsOnDisableThenOnDestroyAndRefEmptiesAtEndOfFrame) {
    SceneObject* o = SceneObject::Create("a");
    auto* r = o->AddComponent<HookRecorder>();
    Ref<HookRecorder> ref(r);
    Ref<SceneObject> objRef(o);
    world.Step();
    engine::Object::Destroy(o);
    EXPECT_TRUE(ref);  // deferred to the end of the frame
    world.Step();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(objRef);
    EXPECT_LT(IndexOf("r.OnDisable"), IndexOf("r.OnDestroy"));
    EXPECT_EQ(CountOf("r.OnDestroy"), 1);
}

// Without an Awake there is nothing for OnDestroy to undo, so an object that was never active goes
// away without any event.
TEST_F(HookRules, OnDestroyOnlyForBehavioursWhoseAwakeRan) {
    SceneObject* o = SceneObject::Create("a");
    o->SetActive(false);
    o->AddComponent<HookRecorder>();
    engine::Object::DestroyImmediate(o);
    EXPECT_TRUE(Events().empty());
}

TEST_F(HookRules, DestroyingAComponentLeavesTheObject) {
    SceneObject* o = SceneObject::Create("a");
    auto* r = o->AddComponent<HookRecorder>();
    // Destroying a component, unlike destroying its object, removes just that one from the object
    // once the frame ends.
    engine::Object::Destroy(r);
    world.Step();
    EXPECT_EQ(o->GetComponent<HookRecorder>(), nullptr);
    EXPECT_TRUE(o->alive());
    EXPECT_EQ(CountOf("r.OnDestroy"), 1);
}

namespace {
class SelfDestroyer : public engine::Behaviour {
public:
    void Awake() override {
        engine::Object::DestroyImmediate(this);
        // Still valid memory until the hook returns.
        afterDestroyAlive = alive();
        // Reads the object's own data after its destruction, which requires the memory to stay
        // until the hook has returned.
        name().size();
    }
    // Starts as true, so a false value proves that Awake ran to its end and saw the component as
    // no longer alive.
    bool afterDestroyAlive = true;
};
// Destroys the whole object from inside AddComponent, before the component could ever be updated.
class ObjectDestroyer : public engine::Behaviour {
public:
    void Awake() override { engine::Object::DestroyImmediate(&gameObject()); }
    void Update() override { Record("ObjectDestroyer.Update"); }
};
class Thrower : public engine::Behaviour {
public:
    void Update() override {
        Record("Thrower.Update");
        throw std::runtime_error("boom");
    }
};
}  // namespace

TEST_F(HookRules, ComponentDestroyingItselfInAwakeIsSafe) {
    SceneObject* o = SceneObject::Create("a");
    auto* s = o->AddComponent<SelfDestroyer>();
    EXPECT_FALSE(s->afterDestroyAlive);
    EXPECT_EQ(o->GetComponent<SelfDestroyer>(), nullptr);
    SceneObject* b = SceneObject::Create("b");
    Ref<SceneObject> bref(b);
    b->AddComponent<ObjectDestroyer>();
    // Immediate destruction empties the reference with no frame in between, unlike Destroy, which
    // waits for the frame's end.
    EXPECT_FALSE(bref);
    world.Step(2);
    EXPECT_EQ(CountOf("ObjectDestroyer.Update"), 0);
}

TEST_F(HookRules, ExceptionInAHookIsLoggedAndEndsOnlyThatCall) {
    engine::LogCapture log;
    SceneObject::Create("t")->AddComponent<Thrower>();
    SceneObject::Create("r")->AddComponent<HookRecorder>();
    // Two frames show both sides of the rule: the throwing behaviour is called again in the second
    // one, and the other object's updates are not cut short.
    world.Step(2);
    EXPECT_EQ(CountOf("Thrower.Update"), 2);
    EXPECT_EQ(CountOf("r.Update"), 2);
    EXPECT_TRUE(log.Contains("Update on 't' threw: boom", engine::LogLevel::Error));
}

namespace {
// Each later hook records itself, so any call after the failed Awake would show up in the log.
class AwakeThrower : public engine::Behaviour {
public:
    void Awake() override { throw std::runtime_error("no tuning"); }
    void OnEnable() override { Record("AwakeThrower.OnEnable"); }
    void Start() override { Record("AwakeThrower.Start"); }
    void Update() override { Record("AwakeThrower.Update"); }
    void FixedUpdate() override { Record("AwakeThrower.FixedUpdate"); }
    void LateUpdate() override { Record("AwakeThrower.LateUpdate"); }
};
}  // namespace

TEST_F(HookRules, ABehaviourWhoseAwakeThrowsIsReportedOnceAndStaysSwitchedOff) {
    engine::LogCapture log;
    SceneObject* o = SceneObject::Create("mode");
    auto* t = o->AddComponent<AwakeThrower>();
    o->AddComponent<HookRecorder>();
    world.Step(3);
    // Tries each way back in: enabling the component and switching its object off and on. Neither
    // may run a hook or repeat the Awake, so the error count stays at 1.
    t->SetEnabled(true);
    o->SetActive(false);
    o->SetActive(true);
    world.Step(3);
    EXPECT_FALSE(t->enabled());
    EXPECT_TRUE(t->awakeFailed());
    for (const char* hook : {"OnEnable", "Start", "Update", "FixedUpdate", "LateUpdate"})
        EXPECT_EQ(CountOf(std::string("AwakeThrower.") + hook), 0) << hook;
    // Three steps before the attempts and three after make 6 updates.
    EXPECT_EQ(CountOf("r.Update"), 6) << "the object's other behaviours run on";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("Awake on 'mode' threw: no tuning; the component is switched off",
                             engine::LogLevel::Error));
}

namespace {
// A lower executionOrder runs earlier, and a class that declares none falls between -100 and 1000
// here.
class Early : public engine::Behaviour {
public:
    static constexpr int executionOrder = -100;
    void Update() override { Record("Early"); }
    void FixedUpdate() override { Record("Early.Fixed"); }
};
class Late : public engine::Behaviour {
public:
    static constexpr int executionOrder = 1000;
    void Update() override { Record("Late"); }
    void FixedUpdate() override { Record("Late.Fixed"); }
};
class Plain : public engine::Behaviour {
public:
    std::string id;
    void Update() override { Record("Plain" + id); }
};
}  // namespace

TEST_F(HookRules, ExecutionOrderThenCreationOrder) {
    // The latest class is created first and the earliest third, so creation order alone would give
    // a different result. It decides only between the two plain ones, which share the same order.
    SceneObject::Create("late")->AddComponent<Late>();
    SceneObject::Create("p1")->AddComponent<Plain>()->id = "1";
    SceneObject::Create("early")->AddComponent<Early>();
    SceneObject::Create("p2")->AddComponent<Plain>()->id = "2";
    // The frame must cover one fixed step of 0.02 s, or there would be no fixed events to compare.
    world.clock().SetStep(0.02);
    world.Step();
    std::vector<std::string> updates, fixed;
    // Both kinds of event land in one log and are split by the ".Fixed" in their names, so each
    // order is checked by itself.
    for (const auto& e : Events()) (e.find(".Fixed") != std::string::npos ? fixed : updates).push_back(e);
    EXPECT_EQ(updates, (std::vector<std::string>{"Early", "Plain1", "Plain2", "Late"}));
    EXPECT_EQ(fixed, (std::vector<std::string>{"Early.Fixed", "Late.Fixed"}));
}

TEST_F(HookRules, BehaviourWithoutPerFrameHooksIsNotListed) {
    auto* q = SceneObject::Create("q")->AddComponent<Quiet>();
    // The mask says which per-frame hooks a class has. Zero means that the frame loop has nothing
    // to call on it.
    EXPECT_EQ(q->hookMask(), 0u);
    auto* r = SceneObject::Create("r")->AddComponent<HookRecorder>();
    EXPECT_EQ(r->hookMask(), engine::kHookUpdate | engine::kHookLateUpdate | engine::kHookFixedUpdate);
}

TEST_F(HookRules, GetComponentFindsBaseClassesInterfacesAndDisabledComponents) {
    // The interface is not a component type itself, so finding it depends on the component's
    // actual class and not on its registered name.
    struct IThing {
        virtual ~IThing() = default;
        virtual int Value() const = 0;
    };
    struct Thing : engine::Behaviour, IThing {
        int Value() const override { return 42; }
    };
    SceneObject* o = SceneObject::Create("o");
    auto* t = o->AddComponent<Thing>();
    t->SetEnabled(false);
    SceneObject* child = SceneObject::Create("child", o);
    child->AddComponent<Thing>();
    EXPECT_EQ(o->GetComponent<IThing>()->Value(), 42);
    EXPECT_EQ(o->GetComponent<engine::Behaviour>(), t);
    // The search includes the object itself, hence 2 with the child. The disabled component counts
    // too, whereas an inactive child is skipped unless the argument is true.
    EXPECT_EQ(o->GetComponentsInChildren<IThing>().size(), 2u);
    child->SetActive(false);
    EXPECT_EQ(o->GetComponentsInChildren<IThing>().size(), 1u);
    EXPECT_EQ(o->GetComponentsInChildren<IThing>(true).size(), 2u);
    // A reference held through the interface must also empty when the object behind it is
    // destroyed.
    engine::Ref<IThing> ref(o->GetComponent<IThing>());
    EXPECT_TRUE(ref);
    engine::Object::DestroyImmediate(o);
    EXPECT_FALSE(ref);
}

TEST_F(HookRules, FindObjectsOfTypeIsActiveObjectsInCreationOrder) {
    auto* a = SceneObject::Create("a")->AddComponent<Quiet>();
    SceneObject* parent = SceneObject::Create("p");
    auto* b = SceneObject::Create("b", parent)->AddComponent<Quiet>();
    auto* c = SceneObject::Create("c")->AddComponent<Quiet>();
    // Switching the object off hides its component from the default search; passing true brings it
    // back, which makes 3. The component under a parent is found like those at the root.
    c->gameObject().SetActive(false);
    auto found = engine::FindObjectsOfType<Quiet>();
    EXPECT_EQ(found, (std::vector<Quiet*>{a, b}));
    EXPECT_EQ(engine::FindObjectsOfType<Quiet>(true).size(), 3u);
}

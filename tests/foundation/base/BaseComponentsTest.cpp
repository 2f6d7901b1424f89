// The small components and helpers of the base: identifiers, the late physics step, lifetime
// helpers, animation event forwarding, authoring bounds, layers and the query buffers.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/data/ProjectSettings.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/reflect/Registry.h"
#include "foundation/AnimationEventHelper.h"
#include "foundation/ClampedAttribute.h"
#include "foundation/DontDestroy.h"
#include "foundation/LateFixedUpdate.h"
#include "foundation/Layers.h"
#include "foundation/Physics2DBuffers.h"
#include "foundation/RoutineRunner.h"
#include "foundation/Unique.h"
#include "support/TestWorld.h"

using namespace engine;
using namespace Tamsel;

namespace {

// Exercises the small base components one by one and compares their visible effect with exact
// values: drawn identifiers, the order of step hooks, objects left after a scene load, callbacks
// heard, bounds and query counts. Small helper behaviours record what reaches them, and the
// registrations at the end make those helpers known to the engine by name. Several things under
// test are static and not owned by a world, such as the random generator, the step log pointer,
// RoutineRunner::main and the query buffers, so a test sets up what it relies on before using
// them.
class Marker : public Behaviour, public IUnique {
public:
    // Zero means that no identifier has been given yet: Ensure replaces a zero and leaves other
    // values as they are.
    IntHash id;
    IntHash uniqueID() const override { return id; }
    void SetUniqueID(IntHash v) override { id = v; }
    std::string GetName() const override { return gameObject().name(); }
};

// Writes the identifier directly after creation, without going through Ensure, so tests can set up
// duplicates and zeros.
Marker* MarkerWith(IntHash id, SceneObject* parent = nullptr) {
    auto* m = SceneObject::Create("Marker", parent)->AddComponent<Marker>();
    m->id = id;
    return m;
}

// Seeding twice with 99 makes the draws predictable. Ensure draws first, which a marker holds,
// then second, which the sleeping marker holds, and settles on third.
TEST(UniqueTest, EnsureDrawsUntilNoOtherComponentHoldsTheIdentifier) {
    testing_support::TestWorld world;
    // Learn the first two draws, then make both of them taken, one on an inactive object.
    Random::InitState(99);
    IntHash first = IntHash::Random();
    IntHash second = IntHash::Random();
    IntHash third = IntHash::Random();
    // If the two draws were equal, a single retry would pass and the inactive holder would go
    // untested.
    ASSERT_NE(first, second);
    Random::InitState(99);

    Marker* fresh = MarkerWith(0);
    MarkerWith(first);
    SceneObject* sleeping = SceneObject::Create("Sleeping");
    // The marker under this parent is inactive through it, so the search for holders has to
    // include inactive objects to find the second identifier.
    sleeping->SetActive(false);
    MarkerWith(second, sleeping);

    Unique::Ensure(fresh);
    EXPECT_EQ(fresh->id, third);
    // The argument true includes inactive objects, so the sleeping marker is compared as well.
    for (Marker* m : World::Get().FindObjectsOfType<Marker>(true)) {
        if (m == fresh) continue;
        EXPECT_NE(m->id, fresh->id);
    }
}

// Ensure fills in a missing identifier but does not repair a clash: a copy that carries a non-zero
// value keeps it until something sets it to zero.
TEST(UniqueTest, ANonZeroIdentifierStaysEvenWhenDuplicated) {
    testing_support::TestWorld world;
    MarkerWith(0x1234);
    Marker* duplicate = MarkerWith(0x1234);
    Unique::Ensure(duplicate);
    EXPECT_EQ(duplicate->id, IntHash(0x1234));
    Unique::Ensure(nullptr);  // nothing to do, no crash
}

class StepOrder : public Behaviour {
public:
    // Shared by every instance and dereferenced without a check in FixedUpdate, so it must point
    // to a live vector before the world steps.
    static inline std::vector<std::string>* log = nullptr;
    std::string label;
    void FixedUpdate() override { log->push_back(label); }
};
class LateStepOrder : public StepOrder {
public:
    // Places these hooks after those of order 0. The test uses it to show that LateFixedUpdate
    // comes later still.
    static constexpr int executionOrder = 5000;
};

// The objects are created in the reverse of the expected order, so running hooks in creation order
// would fail.
TEST(LateFixedUpdateTest, RunsAfterEveryOtherStepHookWhateverTheCreationOrder) {
    testing_support::TestWorld world(0.02);
    std::vector<std::string> log;
    StepOrder::log = &log;
    auto* late = SceneObject::Create("Mode")->AddComponent<LateFixedUpdate>();
    late->call = [&] { log.push_back("late"); };
    SceneObject::Create("Other")->AddComponent<LateFixedUpdate>();  // unset: does nothing
    auto* a = SceneObject::Create("A")->AddComponent<LateStepOrder>();
    a->label = "order 5000";
    auto* b = SceneObject::Create("B")->AddComponent<StepOrder>();
    b->label = "order 0";
    // Each 0.02 s frame holds one fixed step, so two frames give the three entries twice.
    world.Step(2);
    std::vector<std::string> expected{"order 0", "order 5000", "late", "order 0", "order 5000", "late"};
    EXPECT_EQ(log, expected);
    // The vector is a local of this test, and the static pointer would otherwise outlast it.
    StepOrder::log = nullptr;
}

TEST(LifetimeTest, DontDestroyAndTheRoutineHostSurviveSceneLoads) {
    testing_support::TestWorld world;
    Ref<SceneObject> kept = SceneObject::Create("Kept");
    kept->AddComponent<DontDestroy>();
    Ref<SceneObject> dropped = SceneObject::Create("Dropped");

    int steps = 0;
    // The counter is passed as a parameter and not captured: parameters are kept in the routine's
    // own frame, while captures stay in the lambda object.
    auto counter = [](int* n) -> Routine {
        for (;;) {
            ++*n;
            co_await NextFrame{};
        }
    };
    // The first call creates the hidden host; later calls reuse it, so one object carries every
    // static routine.
    RoutineHandle h = RoutineRunner::StaticRoutine(counter(&steps));
    ASSERT_TRUE(RoutineRunner::main);
    RoutineRunner* host = RoutineRunner::main.get();
    EXPECT_TRUE(host->gameObject().hidden());
    RoutineRunner::StaticRoutine(counter(&steps));
    EXPECT_EQ(RoutineRunner::main.get(), host);  // made once

    ASSERT_TRUE(world.LoadScene("scenes/Boot.scene.json"));
    world.Step(3);
    EXPECT_TRUE(kept);
    EXPECT_FALSE(dropped);
    EXPECT_TRUE(h.running());
    // Each of the two routines adds 1 as it starts and 1 in each of 3 frames: 2 + 2 * 3 = 8 at
    // least.
    EXPECT_GE(steps, 2 + 2 * 3);
    EXPECT_EQ(RoutineRunner::main.get(), host);
}

// Keeps what it hears in order. Ping adds -1, which can't be mistaken for the 7 passed to Hear.
class Listener : public Behaviour {
public:
    std::vector<int> heard;
    void Hear(int value) { heard.push_back(value); }
    void Ping() { heard.push_back(-1); }
};

// Entry 0 has two valid calls; entry 1 names a method that is not registered. The argument is
// written as the text "7" and arrives in Hear as an int.
TEST(AnimationEventHelperTest, CallsTheBoundCallbacksOfTheIndexAndIgnoresOthers) {
    testing_support::TestWorld world;
    auto roots = world.BuildFromText(R"({"objects": [
      {"id": 1, "name": "Ear", "components": [{"type": "Listener"}]},
      {"id": 2, "name": "Animated", "components": [{"type": "AnimationEventHelper", "fields": {"eventList": [
        {"calls": [{"target": {"component": [1, "Listener"]}, "method": "Hear", "argument": "7"},
                   {"target": {"component": [1, "Listener"]}, "method": "Ping"}]},
        {"calls": [{"target": {"component": [1, "Listener"]}, "method": "Missing"}]}
      ]}}]}]})");
    ASSERT_EQ(roots.size(), 2u);
    auto* ear = roots[0]->GetComponent<Listener>();
    auto* helper = roots[1]->GetComponent<AnimationEventHelper>();
    ASSERT_EQ(helper->eventList.size(), 2u);
    int byCode = 0;
    // Callbacks added in code run together with the calls listed in the content, not in place of
    // them.
    helper->eventList[0].runtime.Add([&] { ++byCode; });

    LogCapture log;
    helper->EventHelperCall(0);
    EXPECT_EQ(ear->heard, (std::vector<int>{7, -1}));
    EXPECT_EQ(byCode, 1);
    // As an animation event reaches it: by name, with an int.
    const TypeInfo* type = Registry::TypeOf(*helper);
    // Goes through the type's method table, as an event would. The int64_t is converted to the
    // method's int, and index 0 adds two more entries, from 2 to 4.
    type->Invoke(type->fromComponent(helper), "EventHelperCall", {Variant(int64_t{0})});
    EXPECT_EQ(ear->heard.size(), 4u);

    // With two entries the valid indices are 0 and 1, so 2 is the first one past the end. Each bad
    // index gives one warning and calls nothing.
    for (int index : {2, -1, 100}) helper->EventHelperCall(index);
    EXPECT_EQ(log.Count(LogLevel::Warning), 3);
    EXPECT_EQ(ear->heard.size(), 4u);
    // The index is valid here but the method name is not, which is logged as an error at the call
    // and not as a warning.
    helper->EventHelperCall(1);
    EXPECT_TRUE(log.Contains("Missing", LogLevel::Error));
}

TEST(ClampedAttributeTest, StoresOrderedBoundsAndConvertsBetweenKinds) {
    // The bounds are given in reverse and stored in order; the kind of the arguments decides the
    // type.
    ClampedAttribute ints(5, 1);
    EXPECT_EQ(ints.type, ClampedAttribute::Type::Int);
    EXPECT_EQ(ints.GetMinInt(), 1);
    EXPECT_EQ(ints.GetMaxInt(), 5);
    EXPECT_FLOAT_EQ(ints.GetMinFloat(), 1.0f);
    EXPECT_FLOAT_EQ(ints.GetMaxFloat(), 5.0f);
    ClampedAttribute floats(3.9f, 0.7f);
    EXPECT_EQ(floats.type, ClampedAttribute::Type::Float);
    EXPECT_FLOAT_EQ(floats.GetMinFloat(), 0.7f);
    EXPECT_FLOAT_EQ(floats.GetMaxFloat(), 3.9f);
    // Conversion to int drops the fraction: 0.7 becomes 0 and 3.9 becomes 3, so the int range can
    // start below the float minimum.
    EXPECT_EQ(floats.GetMinInt(), 0);
    EXPECT_EQ(floats.GetMaxInt(), 3);
    ClampedAttribute negative(-2.5f, -0.5f);
    EXPECT_EQ(negative.GetMinInt(), -2);  // toward zero
    EXPECT_EQ(ClampedAttribute::MaxInt, 10000000);
    // Ten million is below 2^24, so a float holds it exactly.
    EXPECT_FLOAT_EQ(ClampedAttribute::MaxFloat, 10000000.0f);
}

// The constants and the names in the project settings are two lists that must agree; changing a
// layer in just one of them fails here.
TEST(LayersTest, LayerNumbersMatchTheProjectNames) {
    testing_support::TestWorld world;
    struct Case {
        int layer;
        const char* name;
    };
    const Case cases[] = {
        {Layers::Player, "Player"},           {Layers::Plant, "Plant"},          {Layers::Rock, "Rock"},
        {Layers::Trigger, "Trigger"},         {Layers::Object, "Object"},        {Layers::Entity, "Entity"},
        {Layers::Renderables, "Renderables"}, {Layers::Background, "Background"}};
    for (const Case& c : cases) EXPECT_EQ(ProjectSettings::Get().NameToLayer(c.name), c.layer) << c.name;
    EXPECT_EQ(Layers::BaseLayer, Layers::Player);
    // 8192 is 2^13, so this pins Entity to layer 13.
    EXPECT_EQ(1 << Layers::Entity, 8192);
}

TEST(Physics2DBuffersTest, SharedFixedBuffersCapWhatAQueryReports) {
    testing_support::TestWorld world;
    // Each call returns the same array, so a later query overwrites the results of an earlier one;
    // a caller must finish with them first.
    auto& colliders = Physics2DBuffers::colliderBuffer();
    auto& hits = Physics2DBuffers::raycastHitBuffer();
    EXPECT_EQ(&colliders, &Physics2DBuffers::colliderBuffer());
    EXPECT_EQ(&hits, &Physics2DBuffers::raycastHitBuffer());
    EXPECT_EQ(colliders.size(), 1024u);
    EXPECT_EQ(hits.size(), 1024u);

    // 1,100 entities under one point: the query reports 1,024 and drops the rest.
    for (int i = 0; i < 1100; ++i) {
        SceneObject* o = SceneObject::Create("Entity");
        o->SetLayer(Layers::Entity);
        // All circles are centred on the origin with radii from 1.0 to 2.099, so each one contains
        // the query point and lies in the path of the cast.
        o->AddComponent<CircleCollider2D>()->SetRadius(1.0f + 0.001f * static_cast<float>(i));
    }
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}, colliders, 1 << Layers::Entity), 1024);
    // The cast runs from x = -5 to x = 5 and meets all 1,100 circles; 76 of them do not fit and go
    // unreported.
    EXPECT_EQ(Physics2D::CircleCast({-5, 0}, 0.1f, {1, 0}, hits, 10.0f, 1 << Layers::Entity), 1024);
    // The buffer still holds earlier results, so the returned count, not the array's contents,
    // says how many entries are valid.
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}, colliders, 1 << Layers::Player), 0);
}

}  // namespace

ENGINE_REGISTER(Marker, Behaviour) {}
ENGINE_REGISTER(StepOrder, Behaviour) {}
ENGINE_REGISTER(LateStepOrder, StepOrder) {}
// The content text finds the component by this name and its methods by the names added here.
// "Missing" is not among them, which is what the failing call relies on.
ENGINE_REGISTER(Listener, Behaviour) {
    type.Method("Hear", &Listener::Hear);
    type.Method("Ping", &Listener::Ping);
}

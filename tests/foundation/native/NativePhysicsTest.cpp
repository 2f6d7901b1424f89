// The collision-world binding: collider set-up, owners, and what a sweep answers.
#include <gtest/gtest.h>

#include "FakeNativeLibrary.h"
#include "TestWorld.h"
#include "engine/core/Component.h"
#include "engine/core/Errors.h"
#include "engine/core/SceneObject.h"
#include "foundation/native/NativePhysics.h"

namespace {

using TamselNative::NativePhysics;

// A plain owner that is no engine object. The tests only compare its address, so its transform can
// be constant.
class Owner : public TamselNative::ITransformable {
public:
    engine::Vector2 position() const override { return {}; }
    float rotation() const override { return 0.0f; }
    engine::Vector2 up() const override { return engine::Vector2::up(); }
    engine::Vector2 right() const override { return engine::Vector2::right(); }
};

// An owner that is also an engine component, so that destroying its scene object destroys it. The
// last test needs this.
class OwnerComponent : public engine::Behaviour, public TamselNative::ITransformable {
public:
    engine::Vector2 position() const override { return {}; }
    float rotation() const override { return 0.0f; }
    engine::Vector2 up() const override { return engine::Vector2::up(); }
    engine::Vector2 right() const override { return engine::Vector2::right(); }
};

// Two different layers, so shapes in the same place can be told apart by the layer a sweep asks
// for.
constexpr int kObject = 12;
constexpr int kPlant = 9;

class NativePhysicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The entry points have to be registered before Init, which raises the not-supported error
        // otherwise. Init in turn empties the world and the owner list left by the test before.
        library.UseRealLibrary();
        NativePhysics::Init();
    }
    native_test::FakeNativeLibrary library;
};

TEST_F(NativePhysicsTest, CreationWritesTheShapeButNotTheState) {
    Owner owner;
    const TamselNative::CapsuleColliderHandle capsule =
        NativePhysics::CreateCapsuleCollider(&owner, {1, 2}, 0.5f, 0.25f, 3.0f, kPlant);
    ASSERT_TRUE(capsule);
    const CapsuleColliderImpl& c = *capsule.impl();
    EXPECT_EQ(c.base_ptr->position.x, 1.0f);
    EXPECT_EQ(c.base_ptr->position.y, 2.0f);
    EXPECT_EQ(c.rotation, 0.5f);
    EXPECT_EQ(c.radius, 0.25f);
    EXPECT_EQ(c.length, 3.0f);
    EXPECT_EQ(c.base_ptr->layer, kPlant);
    // A new collider is switched off. It has to be enabled through its handle before a sweep can
    // report it.
    EXPECT_EQ(c.base_ptr->state, 0);

    const TamselNative::CircleColliderHandle circle =
        NativePhysics::CreateCircleCollider(&owner, {4, 5}, 0.75f, kObject);
    EXPECT_EQ(circle.radius(), 0.75f);
    EXPECT_EQ(circle.impl()->base_ptr->state, 0);
    // Both shapes have the same owner and the count is still 2: the list holds one entry for each
    // collider, not for each distinct owner.
    EXPECT_EQ(NativePhysics::ownerCount(), 2);
}

TEST_F(NativePhysicsTest, SweepReportsTheOwnerOfTheColliderHit) {
    Owner seed, cannon, weed;
    NativePhysics::CreateCircleCollider(&seed, {5, 0}, 1.0f, kObject).SetEnabled(true);
    NativePhysics::CreateCircleCollider(&cannon, {5, 10}, 1.0f, kObject).SetEnabled(true);
    // Lies across the seed's place but on the plant layer, so the first sweep below must pass it
    // over.
    NativePhysics::CreateCapsuleCollider(&weed, {5, -1}, 0.0f, 0.25f, 2.0f, kPlant).SetEnabled(true);
    NativePhysics::Step(false);

    const TamselNative::SweepResult a = NativePhysics::Sweep({0, 0}, {10, 0}, 0.5f, kObject);
    EXPECT_EQ(a.hit, &seed);
    // The moving circle of radius 0.5 touches the seed's radius of 1 when the centres are 1.5
    // apart, so the reported position is its centre at 5 - 1.5 = 3.5. The normal points back
    // against the motion.
    EXPECT_NEAR(a.position.x, 3.5f, 1e-4f);
    EXPECT_NEAR(a.normal.x, -1.0f, 1e-4f);
    EXPECT_EQ(NativePhysics::Sweep({0, 10}, {10, 10}, 0.5f, kObject).hit, &cannon);
    EXPECT_EQ(NativePhysics::Sweep({0, 0}, {10, 0}, 0.1f, kPlant).hit, &weed);
}

TEST_F(NativePhysicsTest, DisabledCollidersAreNotReported) {
    Owner owner;
    // Not enabled at first, so the first sweep goes straight through it even after a step.
    TamselNative::CircleColliderHandle c = NativePhysics::CreateCircleCollider(&owner, {5, 0}, 1.0f, kObject);
    NativePhysics::Step(false);
    EXPECT_EQ(NativePhysics::Sweep({0, 0}, {10, 0}, 0.5f, kObject).hit, nullptr);
    c.SetEnabled(true);
    NativePhysics::Step(false);
    EXPECT_EQ(NativePhysics::Sweep({0, 0}, {10, 0}, 0.5f, kObject).hit, &owner);
}

TEST_F(NativePhysicsTest, HandleWritesShowInTheNextSweepWithoutAStep) {
    // The library told of each write, and one that cannot be told and finds the writes itself.
    for (const bool announcing : {true, false}) {
        SCOPED_TRACE(announcing ? "announced" : "found by the library");
        if (!announcing) {
            // Both go together: without these entry points the binding has no way to tell the
            // library of a write.
            library.Remove("physics_announce_writes");
            library.Remove("physics_collider_written");
        }
        // Each pass needs a world of its own; the first leaves its colliders behind, with owners
        // that went out of scope.
        NativePhysics::Init();
        Owner pickup, weed;
        TamselNative::CircleColliderHandle c =
            NativePhysics::CreateCircleCollider(&pickup, {5, 0}, 1.0f, kObject);
        c.SetEnabled(true);
        TamselNative::CapsuleColliderHandle k =
            NativePhysics::CreateCapsuleCollider(&weed, {40, 0}, 0.0f, 0.25f, 2.0f, kPlant);
        k.SetEnabled(true);
        // The only step in the pass. Every sweep below must see writes made after it.
        NativePhysics::Step(false);

        c.SetEnabled(false);  // switched off in its own hit hook
        EXPECT_EQ(NativePhysics::Sweep({0, 0}, {10, 0}, 0.5f, kObject).hit, nullptr);
        c.SetEnabled(true);
        // Enabled again but moved away: a sweep along the old line must miss, and one along y = 30
        // must hit.
        c.SetPosition({5, 30});
        EXPECT_EQ(NativePhysics::Sweep({0, 0}, {10, 0}, 0.5f, kObject).hit, nullptr);
        EXPECT_EQ(NativePhysics::Sweep({0, 30}, {10, 30}, 0.5f, kObject).hit, &pickup);
        // The sweep runs 4 above the centre. With the old radius the reach was 1 + 0.5 = 1.5; now
        // it is 4.5.
        c.SetRadius(4.0f);
        EXPECT_EQ(NativePhysics::Sweep({0, 34}, {10, 34}, 0.5f, kObject).hit, &pickup);

        k.SetPosition({-40, 0});
        // A quarter turn. The sweep below runs at x = -35, 5 to the right of the new position, so
        // it hits only if the move, the turn and the length of 6 have all arrived; the old length
        // of 2 would fall short.
        k.SetRotation(1.5707964f);
        k.SetLength(6.0f);
        EXPECT_EQ(NativePhysics::Sweep({-35, 5}, {-35, -5}, 0.1f, kPlant).hit, &weed);
        EXPECT_EQ(NativePhysics::Sweep({35, 1}, {45, 1}, 0.1f, kPlant).hit, nullptr)
            << "found at its old place";
    }
}

TEST_F(NativePhysicsTest, InitRestartsNumberingAndTheOwnerList) {
    Owner first, second;
    NativePhysics::CreateCircleCollider(&first, {50, 0}, 1.0f, kObject).SetEnabled(true);
    NativePhysics::Init();
    EXPECT_EQ(NativePhysics::ownerCount(), 0);
    NativePhysics::CreateCircleCollider(&second, {5, 0}, 1.0f, kObject).SetEnabled(true);
    NativePhysics::Step(false);
    // The second owner takes number 0, which the first one held before. If the library and the
    // owner list did not restart together, a hit would name the wrong owner.
    EXPECT_EQ(NativePhysics::GetOwner(0), &second);
    EXPECT_EQ(NativePhysics::Sweep({0, 0}, {10, 0}, 0.5f, kObject).hit, &second);
}

TEST_F(NativePhysicsTest, StepWritesTheDebugFlagFirst) {
    // Static, because the fakes below are lambdas without captures: only those convert to the
    // plain function pointers the table holds, which is what the unary plus does.
    static int seenDebugState = -1;
    static NativePhysicsInputState* input = nullptr;
    // The real library's input record, fetched before the entry is replaced. The binding then
    // writes to the same record that the fake update reads.
    input = physics_init();
    library.Set(
        "physics_init", +[]() { return input; });
    library.Set(
        "physics_update", +[]() -> NativePhysicsOutputState* {
            seenDebugState = input->debug_state;
            return nullptr;
        });
    NativePhysics::Init();
    NativePhysics::Step(true);
    // The fake reads the flag during the update call, so a 1 here means it was written before the
    // call and not after it.
    EXPECT_EQ(seenDebugState, 1);
    NativePhysics::Step(false);
    EXPECT_EQ(seenDebugState, 0);
}

// A library that reports a hit with junk in every other field.
NativeSweepResult g_fakeResult;
// Ignores its arguments and returns the record the test filled in, so a test can pick a hit number
// the real library would not give.
NativeSweepResult* FakeSweep(NativeVector2, NativeVector2, float, int32_t) {
    return &g_fakeResult;
}

TEST_F(NativePhysicsTest, AMissIsAllZerosWithNoOwner) {
    library.Set("physics_sweep", &FakeSweep);
    // The index of -1 marks a miss. The other fields are set to non-zero values so that copying
    // any of them through would show.
    g_fakeResult = {{5, 6}, {0.6f, 0.8f}, -1, 0.3f};
    const TamselNative::SweepResult r = NativePhysics::Sweep({0, 0}, {1, 1}, 0.5f, kObject);
    EXPECT_EQ(r.hit, nullptr);
    EXPECT_EQ(r.position.x, 0.0f);
    EXPECT_EQ(r.position.y, 0.0f);
    EXPECT_EQ(r.normal.x, 0.0f);
    EXPECT_EQ(r.normal.y, 0.0f);
    EXPECT_EQ(r.penetration, 0.0f);
}

TEST_F(NativePhysicsTest, ANumberBeyondTheOwnerListIsAnIndexError) {
    Owner owner;
    NativePhysics::CreateCircleCollider(&owner, {0, 0}, 1.0f, kObject);
    library.Set("physics_sweep", &FakeSweep);
    // One collider exists, so 0 is the only valid number and 1 is the first past the end.
    g_fakeResult = {{1, 1}, {0, 1}, 1, 0.0f};
    EXPECT_THROW(NativePhysics::Sweep({0, 0}, {1, 1}, 0.5f, kObject), engine::IndexOutOfRangeException);
    g_fakeResult.index = 0;
    EXPECT_EQ(NativePhysics::Sweep({0, 0}, {1, 1}, 0.5f, kObject).hit, &owner);
    // Only Sweep reads -1 as a miss; asked for directly, it is out of range like any other bad
    // number.
    EXPECT_THROW(NativePhysics::GetOwner(-1), engine::IndexOutOfRangeException);
}

TEST_F(NativePhysicsTest, ADestroyedOwnerIsNoLongerReported) {
    testing_support::TestWorld world;
    engine::SceneObject* object = engine::SceneObject::Create("Seed");
    OwnerComponent* owner = object->AddComponent<OwnerComponent>();
    NativePhysics::CreateCircleCollider(owner, {5, 0}, 1.0f, kObject).SetEnabled(true);
    NativePhysics::Step(false);
    EXPECT_EQ(NativePhysics::Sweep({0, 0}, {10, 0}, 0.5f, kObject).hit, owner);
    // Nothing here switches the collider off or steps the world. The sweep must still give no
    // owner, rather than a pointer to the destroyed component.
    engine::Object::DestroyImmediate(object);
    EXPECT_EQ(NativePhysics::Sweep({0, 0}, {10, 0}, 0.5f, kObject).hit, nullptr);
}

}  // namespace

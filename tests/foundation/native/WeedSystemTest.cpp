// The weed binding: allocation, bounds-checked lists, bones and bound colliders.
#include <gtest/gtest.h>

#include <cmath>

#include "FakeNativeLibrary.h"
#include "engine/core/Errors.h"
#include "foundation/native/NativePhysics.h"
#include "foundation/native/WeedSystem.h"

namespace {

using TamselNative::WeedData;
using TamselNative::WeedSystem;

// Runs each test against the real library with physics and the weed system freshly initialised. A
// test that needs a fake swaps in one entry point afterwards with library.Set and keeps the rest
// real.
class WeedSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        library.UseRealLibrary();
        TamselNative::NativePhysics::Init();
        WeedSystem::Init();
        WeedSystem::UpdateEnvironment({{0, 0}, 0.02f});
    }
    native_test::FakeNativeLibrary library;
};

TEST_F(WeedSystemTest, TwoBladesOfThreeAndTwoSegments) {
    const WeedData weed = WeedSystem::AllocateWeed(2, {3, 2});
    EXPECT_EQ(weed.bladeCount(), 2);
    EXPECT_EQ(weed.segmentCount(), 5);
    // Each blade has one more control point than it has segments: (3 + 1) + (2 + 1) = 7.
    EXPECT_EQ(weed.controlPointCount(), 7);
    EXPECT_TRUE(weed.GetWeed());
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(weed.GetSegment(i));
    EXPECT_NE(weed.GetBlade(0).impl(), weed.GetBlade(1).impl());

    // Lay blade 0 and blade 1 out apart: segments 0-2 follow blade 0's root, 3-4 blade 1's.
    weed.GetWeed().SetLocalScale({1, 1});
    weed.GetBlade(0).SetRootPosition({0, 0});
    weed.GetBlade(1).SetRootPosition({10, 0});
    for (int i = 0; i < 5; ++i) {
        weed.GetSegment(i).SetLength(1.0f);
        weed.GetSegment(i).SetRelativeLength(1.0f);
    }
    // Setting a blade's root does not by itself place its segments. The step works their positions
    // out, so the checks below have to come after it.
    WeedSystem::UpdateWeedPhysics(weed.GetWeed());
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(weed.GetSegment(i).position().x, 0.0f, 1e-5f);
    for (int i = 3; i < 5; ++i) EXPECT_NEAR(weed.GetSegment(i).position().x, 10.0f, 1e-5f);

    // One bone for each control point, blade after blade: 0-3 belong to blade 0 and 4-6 to blade
    // 1. Three upright segments of length 1 put bone 3 at height 3.
    std::vector<engine::Vector4> bones(7);
    const engine::Vector4 bounds = WeedSystem::UpdateWeedBones(weed.GetWeed(), bones);
    EXPECT_NEAR(bones[3].y, 3.0f, 1e-5f) << "blade 0's tip";
    EXPECT_NEAR(bones[4].x, 10.0f, 1e-5f) << "blade 1's root";
    // Here y holds the largest x, from blade 1's root at 10, and w the largest y, from the taller
    // blade's tip at 3.
    EXPECT_NEAR(bounds.y, 10.0f, 1e-5f);
    EXPECT_NEAR(bounds.w, 3.0f, 1e-5f);
}

TEST_F(WeedSystemTest, ListsAreBoundsChecked) {
    const WeedData weed = WeedSystem::AllocateWeed(2, {3, 2});
    // Valid blades are 0 and 1 and valid segments 0 to 4, so these are the first index past each
    // end and one below the start.
    EXPECT_THROW(weed.GetBlade(2), engine::IndexOutOfRangeException);
    EXPECT_THROW(weed.GetBlade(-1), engine::IndexOutOfRangeException);
    EXPECT_THROW(weed.GetSegment(5), engine::IndexOutOfRangeException);
    // Three blades are asked for but only two segment counts are given, so there is no count for
    // the third.
    EXPECT_THROW(WeedSystem::AllocateWeed(3, {1, 1}), engine::IndexOutOfRangeException);
    // A default-constructed WeedData has no segments, so even index 0 throws instead of giving out
    // an empty handle.
    EXPECT_THROW(WeedData().GetSegment(0), engine::IndexOutOfRangeException);
}

int g_boneCalls = 0;
// Leaves both outputs untouched, so whatever a caller sees afterwards was put there by the
// binding.
void CountingBones(WeedImpl*, NativeVector4*, NativeVector4*) {
    ++g_boneCalls;
}

TEST_F(WeedSystemTest, AShortBoneArrayIsRefusedBeforeTheLibraryWrites) {
    const WeedData weed = WeedSystem::AllocateWeed(2, {3, 2});
    // Swapped in after the allocation, so the weed itself is genuine and the short array is the
    // one thing wrong with the call.
    library.Set("update_weed_bones", &CountingBones);
    g_boneCalls = 0;
    // One short of the 7 bones that segments {3, 2} need.
    std::vector<engine::Vector4> bones(6);
    EXPECT_THROW(WeedSystem::UpdateWeedBones(weed.GetWeed(), bones), engine::ArgumentException);
    EXPECT_EQ(g_boneCalls, 0);
    // The array is the caller's: the binding refuses it and does not grow it to fit.
    EXPECT_EQ(bones.size(), 6u);

    // A weed this system never allocated is refused too.
    WeedImpl stranger = {};
    EXPECT_THROW(WeedSystem::UpdateWeedBones(TamselNative::WeedHandle(&stranger), bones),
                 engine::ArgumentException);
}

int g_stepCalls = 0;
void CountingStep(WeedImpl*) {
    ++g_stepCalls;
}

TEST_F(WeedSystemTest, OnlyWeedsOfThisSceneAreStepped) {
    const WeedData old = WeedSystem::AllocateWeed(1, {2});
    library.Set("update_weed_physics", &CountingStep);
    g_stepCalls = 0;
    // Has a valid address but was not given out by AllocateWeed, so a null check alone would let
    // it through.
    WeedImpl stranger = {};
    EXPECT_THROW(WeedSystem::UpdateWeedPhysics(TamselNative::WeedHandle(&stranger)),
                 engine::ArgumentException);
    WeedSystem::UpdateWeedPhysics(old.GetWeed());
    EXPECT_EQ(g_stepCalls, 1);
    WeedSystem::Init();  // the next scene: the old weed's records are gone
    // The handle still holds its old pointer after Init, so the refusal has to come from the
    // system's own records. The count staying at 1 shows that the library was not called with it.
    EXPECT_THROW(WeedSystem::UpdateWeedPhysics(old.GetWeed()), engine::ArgumentException);
    EXPECT_EQ(g_stepCalls, 1);
}

TEST_F(WeedSystemTest, BonesStartFromZeroBounds) {
    const WeedData weed = WeedSystem::AllocateWeed(1, {2});
    library.Set("update_weed_bones", &CountingBones);  // writes nothing
    std::vector<engine::Vector4> bones(3);
    const engine::Vector4 bounds = WeedSystem::UpdateWeedBones(weed.GetWeed(), bones);
    // The fake wrote nothing, so these zeros are the binding's own starting value. Without one,
    // the result would be whatever the memory held.
    EXPECT_EQ(bounds, engine::Vector4(0, 0, 0, 0));
}

TEST_F(WeedSystemTest, BoundCapsuleFollowsTheSprings) {
    const WeedData weed = WeedSystem::AllocateWeed(1, {2});
    TamselNative::SegmentHandle tip = weed.GetSegment(1);
    EXPECT_EQ(tip.impl()->collider_position, nullptr) << "unbound until bound";

    TamselNative::CapsuleColliderHandle capsule =
        TamselNative::NativePhysics::CreateCapsuleCollider(nullptr, {0, 0}, 0.0f, 0.25f, 1.0f, 9);
    tip.BindCollider(capsule);
    // The segment keeps raw pointers into the capsule's records and the step writes through them,
    // so the capsule has to stay alive for as long as it is bound.
    EXPECT_EQ(tip.impl()->collider_position, &capsule.impl()->base_ptr->position);
    EXPECT_EQ(tip.impl()->collider_rotation, &capsule.impl()->rotation);

    weed.GetWeed().SetPosition({3, 4});
    weed.GetWeed().SetLocalScale({1, 1});
    weed.GetWeed().SetRotation(-90.0f);  // pointing right
    for (int i = 0; i < 2; ++i) {
        weed.GetSegment(i).SetLength(1.0f);
        weed.GetSegment(i).SetRelativeLength(1.0f);
    }
    WeedSystem::UpdateWeedPhysics(weed.GetWeed());
    // The weed starts at (3, 4) and points right, so segment 1 begins one length further on, at
    // (4, 4). The capsule gets that starting point, not the far end at (5, 4).
    EXPECT_NEAR(capsule.impl()->base_ptr->position.x, 4.0f, 1e-5f);
    EXPECT_NEAR(capsule.impl()->base_ptr->position.y, 4.0f, 1e-5f);
    // Collider rotation is in radians and has the opposite sign to SetRotation: -90 degrees
    // becomes +pi/2.
    EXPECT_NEAR(capsule.impl()->rotation, 1.5707964f, 1e-5f);
    EXPECT_EQ(weed.GetSegment(0).impl()->collider_position, nullptr);

    // An empty handle unbinds the segment, so later steps have no collider position to write to.
    tip.BindCollider({});
    EXPECT_EQ(tip.impl()->collider_position, nullptr);
}

TEST_F(WeedSystemTest, ExternalForceIsConsumedByTheStep) {
    const WeedData weed = WeedSystem::AllocateWeed(1, {1});
    TamselNative::WeedHandle handle = weed.GetWeed();
    handle.SetLocalScale({1, 1});
    weed.GetSegment(0).SetLength(1.0f);
    weed.GetSegment(0).SetRelativeLength(1.0f);
    weed.GetSegment(0).SetStiffnessValue(30.0f);
    // The setter replaces the force, so adding to the current value keeps what others have already
    // put in before the step.
    handle.SetExternalForce(handle.externalForce() + engine::Vector2(2, 0));
    WeedSystem::UpdateWeedPhysics(handle);
    // The step clears the force, so a lasting push has to be set again before every step. The
    // positive theta below shows that it was applied before it was cleared.
    EXPECT_EQ(handle.externalForce(), engine::Vector2(0, 0));
    EXPECT_GT(weed.GetSegment(0).theta(), 0.0f);
}

}  // namespace

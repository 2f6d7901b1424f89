// The weed world at its C interface: allocation, the spring step, its pose and the bones.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <string>
#include <vector>

#include "native_impl.h"

namespace {

constexpr float kDegToRad = 0.017453292f;

// The blade buffer holds pointers to records, not the records themselves. Writing through the
// result thus changes the world's own blade, even when the WeedData is a local copy.
BladeImpl* Blade(const WeedData& w, int i) {
    return static_cast<BladeImpl**>(w.blades.ptr)[i];
}
SegmentImpl* Segment(const WeedData& w, int i) {
    return static_cast<SegmentImpl**>(w.segments.ptr)[i];
}

// What one segment should look like after a step: x and y are its base, rotation is in degrees, n
// is its direction in the world and l the same direction in the weed's own frame.
struct Pose {
    float x, y, rotation, nx, ny, lx, ly;
};

// The rigid pose the game gives a weed it does not simulate, written out independently.
std::vector<Pose> RigidPose(const WeedImpl& weed, const BladeImpl& blade,
                            const std::vector<SegmentImpl*>& segments) {
    // Weed rotation is in degrees and counter-clockwise, while the segments' theta is in radians
    // and clockwise.
    const float r = weed.rotation * kDegToRad;
    const float s = std::sin(r), c = std::cos(r);
    // The scale applies to the blade's root, before the turn, and not to the segments, whose
    // lengths are already in world units.
    const float rx = blade.root_position.x * weed.local_scale.x,
                ry = blade.root_position.y * weed.local_scale.y;
    float px = weed.position.x + rx * c - ry * s;
    float py = weed.position.y + rx * s + ry * c;
    // Straight up, (0, 1), turned by the weed's rotation. At 90 degrees this is (-1, 0), so the
    // blade lies to the left.
    float vx = -s, vy = c;
    float a = r;
    std::vector<Pose> out;
    for (const SegmentImpl* seg : segments) {
        const float ts = std::sin(seg->theta), tc = std::cos(seg->theta);
        // Each theta bends relative to the segment before it, so the direction is carried on from
        // one to the next. From (0, 1) a theta of a quarter turn gives (1, 0), to the right. Both
        // parts are computed before either is stored, as each needs the old pair.
        const float nx = vx * tc + vy * ts, ny = vy * tc - vx * ts;  // clockwise by theta
        vx = nx;
        vy = ny;
        a -= seg->theta;
        // Recorded before the position moves on, so a segment's position is its base and not its
        // tip. The last two values turn the direction back by the weed's rotation.
        out.push_back({px, py, a * 57.29578f, vx, vy, vx * c + vy * s, vy * c - vx * s});
        px += vx * seg->relative_length;
        py += vy * seg->relative_length;
    }
    return out;
}

class WeedWorldTest : public ::testing::Test {
protected:
    // Each test starts in a fresh world without gravity and with a step of 0.02. Starting the
    // world over drops the weeds of the test before, so no handle may be carried across.
    void SetUp() override {
        weed_init();
        SetEnvironment(0, 0, 0.02f);
    }

    static void SetEnvironment(float gx, float gy, float dt) {
        const EnvironmentState env = {{gx, gy}, dt};
        update_environment(&env);
    }

    // One blade whose segments bend by the given rest angles, set up the way the game does it.
    static WeedData MakeBlade(const std::vector<float>& thetas, float length, float stiffness,
                              float damping) {
        const int32_t counts[] = {static_cast<int32_t>(thetas.size())};
        // The returned description is copied, so that the test does not depend on what the next
        // allocation does with it. The pointers inside still lead to the world's records.
        WeedData w = *allocate_weed(1, counts);
        for (size_t j = 0; j < thetas.size(); ++j) {
            SegmentImpl* s = Segment(w, static_cast<int>(j));
            // Rest angle, present angle and both past angles are equal, so the blade starts unbent
            // and without motion. A test that wants a swing or a bend has to change them
            // afterwards.
            s->theta = s->theta_rest = s->theta_prev = s->theta_prev_prev = thetas[j];
            s->length = s->relative_length = length;
            s->grow_progress = 1;
            s->stiffness_value = stiffness;
            s->damping_value = damping;
        }
        return w;
    }

    static std::vector<SegmentImpl*> Segments(const WeedData& w, int first, int count) {
        std::vector<SegmentImpl*> out;
        for (int i = 0; i < count; ++i) out.push_back(Segment(w, first + i));
        return out;
    }

    // Tolerances follow the units: positions in world units, rotation in degrees, and directions
    // of unit length, which are held tightest. The sizes are compared first with a fatal check
    // because both lists are read by the same index.
    static void ExpectPose(const std::vector<SegmentImpl*>& segments, const std::vector<Pose>& expected) {
        ASSERT_EQ(segments.size(), expected.size());
        for (size_t j = 0; j < segments.size(); ++j) {
            SCOPED_TRACE(j);
            const SegmentImpl& s = *segments[j];
            EXPECT_NEAR(s.position.x, expected[j].x, 1e-4f);
            EXPECT_NEAR(s.position.y, expected[j].y, 1e-4f);
            EXPECT_NEAR(s.rotation, expected[j].rotation, 1e-3f);
            EXPECT_NEAR(s.world_normal.x, expected[j].nx, 1e-5f);
            EXPECT_NEAR(s.world_normal.y, expected[j].ny, 1e-5f);
            EXPECT_NEAR(s.local_normal.x, expected[j].lx, 1e-5f);
            EXPECT_NEAR(s.local_normal.y, expected[j].ly, 1e-5f);
        }
    }
};

TEST_F(WeedWorldTest, AllocationGivesBladesAndSegmentsInOrder) {
    const int32_t counts[] = {3, 2};
    const WeedData* data = allocate_weed(2, counts);
    ASSERT_NE(data, nullptr);
    ASSERT_NE(data->handle, nullptr);
    EXPECT_EQ(data->blades.size, 2);
    EXPECT_EQ(data->segments.size, 5);
    EXPECT_EQ(data->blades.stride, static_cast<int>(sizeof(void*)));
    EXPECT_EQ(data->segments.stride, static_cast<int>(sizeof(void*)));
    std::vector<SegmentImpl*> seen;
    for (int i = 0; i < 5; ++i) {
        SegmentImpl* s = Segment(*data, i);
        ASSERT_NE(s, nullptr);
        // Comparing with all earlier ones shows that no two places in the list lead to the same
        // record.
        for (SegmentImpl* other : seen) EXPECT_NE(s, other);
        // A null pointer marks a segment with no collider bound to it.
        EXPECT_EQ(s->collider_position, nullptr);
        EXPECT_EQ(s->collider_rotation, nullptr);
        seen.push_back(s);
    }
    EXPECT_NE(Blade(*data, 0), Blade(*data, 1));

    // One bone per control point: (3 + 1) + (2 + 1); the entry after them stays untouched.
    std::vector<NativeVector4> bones(8, NativeVector4{7, 7, 7, 7});
    NativeVector4 bounds = {0, 0, 0, 0};
    update_weed_bones(data->handle, bones.data(), &bounds);
    // The bones fill entries 0 to 6. The marker value 7 must survive in the eighth and be gone
    // from the seventh, which pins the number written from both sides.
    EXPECT_EQ(bones[7].x, 7.0f);
    EXPECT_NE(bones[6].x, 7.0f);
}

TEST_F(WeedWorldTest, RecordsSurviveLaterAllocations) {
    const int32_t counts[] = {4};
    WeedData first = *allocate_weed(1, counts);
    Segment(first, 0)->length = 1.25f;
    // Enough allocations to make the world's storage grow. The first weed's record must stay at
    // its address, since callers keep these raw pointers for as long as the world lives.
    for (int i = 0; i < 500; ++i) allocate_weed(1, counts);
    EXPECT_EQ(Segment(first, 0)->length, 1.25f);
    update_weed_physics(first.handle);  // must still be a valid weed
}

TEST_F(WeedWorldTest, OnlyPointersTheWorldHandedOutAreUsed) {
    // Memory that looks like one of the library's weed records from the inside (a weed record, then
    // what a marker check would look for) is still not a weed of this world.
    struct LookAlike {
        WeedImpl impl;
        uint32_t words[16];
    } stranger = {};
    stranger.words[0] = 0x57454544u;
    // A step clears the force of the weed it works on, so a force still at 3 afterwards shows that
    // the record was left alone. The bounds filled with 7 do the same for the bone call.
    stranger.impl.external_force = {3, 4};
    stranger.impl.local_scale = {1, 1};
    update_weed_physics(&stranger.impl);
    NativeVector4 bones[4] = {};
    NativeVector4 bounds = {7, 7, 7, 7};
    update_weed_bones(&stranger.impl, bones, &bounds);
    EXPECT_EQ(stranger.impl.external_force.x, 3.0f) << "a foreign record was stepped";
    EXPECT_EQ(bounds.x, 7.0f) << "a foreign record was read for bones";

    // A weed of the last world is not one of this world's, and is never read after the world went.
    const int32_t counts[] = {3};
    WeedImpl* old = allocate_weed(1, counts)->handle;
    // From here on old is only passed as a value and never read by the test. The library must turn
    // it down without looking behind it.
    weed_init();
    update_weed_physics(old);
    update_weed_bones(old, bones, &bounds);
    EXPECT_EQ(bounds.x, 7.0f);
    WeedImpl* fresh = allocate_weed(1, counts)->handle;
    // The positive control: without a live weed whose force does get cleared, the checks above
    // would also hold if stepping did nothing at all.
    fresh->external_force = {1, 0};
    update_weed_physics(fresh);
    EXPECT_EQ(fresh->external_force.x, 0.0f) << "the live weed is stepped";
}

TEST_F(WeedWorldTest, OddArgumentsGiveEmptyWeeds) {
    // Zero blades is a valid request, and the counts are not needed for it, so null may be passed.
    // The result is a real weed with empty lists.
    const WeedData* none = allocate_weed(0, nullptr);
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->blades.size, 0);
    EXPECT_EQ(none->segments.size, 0);
    const int32_t counts[] = {-3, 2};
    const WeedData* negative = allocate_weed(2, counts);
    ASSERT_NE(negative, nullptr);
    // A negative count is taken as 0 and does not eat into the others: -3 and 2 give 2 segments.
    EXPECT_EQ(negative->segments.size, 2);
    update_weed_physics(nullptr);
    update_weed_bones(nullptr, nullptr, nullptr);
    update_environment(nullptr);
    NativeVector4 bounds = {0, 0, 0, 0};
    // With no blades there is no bone to write, so the bone array may be null even though the
    // bounds are given.
    update_weed_bones(none->handle, nullptr, &bounds);
    EXPECT_EQ(bounds.x, 0.0f);
    EXPECT_EQ(bounds.w, 0.0f);
}

TEST_F(WeedWorldTest, RestPoseMatchesTheRigidPose) {
    const WeedData w = MakeBlade({0.3f, -0.2f, 0.5f, 0.1f}, 0.8f, 40.0f, 2.0f);
    // Position, turn, uneven scale and root offset are all set, so leaving any of them out of the
    // pose shows up. The root, for one, becomes (0.2 * 1.5, 0.1 * 0.8) = (0.3, 0.08) before the
    // turn.
    w.handle->position = {3, -1};
    w.handle->rotation = 30.0f;
    w.handle->local_scale = {1.5f, 0.8f};
    Blade(w, 0)->root_position = {0.2f, 0.1f};
    for (int step = 0; step < 3; ++step) update_weed_physics(w.handle);
    const std::vector<SegmentImpl*> segments = Segments(w, 0, 4);
    for (const SegmentImpl* s : segments)
        EXPECT_FLOAT_EQ(s->theta, s->theta_rest) << "nothing bends a blade at rest";
    // The expectation is built from the angles the segments have after the step. It therefore
    // checks only how angles become positions, not how the spring reached them.
    ExpectPose(segments, RigidPose(*w.handle, *Blade(w, 0), segments));
}

TEST_F(WeedWorldTest, BentPoseStillMatchesTheRigidPose) {
    SetEnvironment(0, -9.81f, 0.02f);
    const WeedData w = MakeBlade({1.2f, 0.1f, 0.1f}, 1.0f, 30.0f, 1.0f);
    Blade(w, 0)->rho = 1.0f;
    w.handle->rotation = -20.0f;
    w.handle->local_scale = {1, 1};
    for (int step = 0; step < 10; ++step) {
        // Set anew in every round, because the step clears it; set once, it would act on the first
        // step only.
        Segment(w, 2)->external_force = {0, 5};
        update_weed_physics(w.handle);
    }
    const std::vector<SegmentImpl*> segments = Segments(w, 0, 3);
    // Makes sure that the blade really bent. Otherwise the comparison below would only repeat the
    // rest case.
    EXPECT_GT(std::fabs(segments[0]->theta - segments[0]->theta_rest), 1e-3f);
    ExpectPose(segments, RigidPose(*w.handle, *Blade(w, 0), segments));
}

TEST_F(WeedWorldTest, StepConsumesForces) {
    const WeedData w = MakeBlade({0.0f, 0.0f, 0.0f}, 1.0f, 50.0f, 3.0f);
    w.handle->local_scale = {1, 1};
    // One force on the weed and one on a single segment, since the step takes in both kinds and
    // must clear both.
    w.handle->external_force = {4, 0};
    Segment(w, 1)->external_force = {0, 3};
    update_weed_physics(w.handle);
    EXPECT_EQ(w.handle->external_force.x, 0.0f);
    EXPECT_EQ(w.handle->external_force.y, 0.0f);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Segment(w, i)->external_force.x, 0.0f);
        EXPECT_EQ(Segment(w, i)->external_force.y, 0.0f);
    }
    EXPECT_GT(Segment(w, 0)->theta, 0.0f) << "a push to the right bends the blade clockwise";

    // One push, then nothing: the blade swings back to rest instead of bending further.
    for (int step = 0; step < 500; ++step) update_weed_physics(w.handle);
    // 500 steps of 0.02 are 10 seconds, long enough for the damped swing to die out. A force that
    // was not fully cleared would leave a lasting bend here.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(Segment(w, i)->theta, 0.0f, 1e-3f);
}

TEST_F(WeedWorldTest, SteadyWindHoldsASteadyBend) {
    const WeedData w = MakeBlade({0.0f, 0.0f}, 1.0f, 50.0f, 3.0f);
    w.handle->local_scale = {1, 1};
    float last = 0.0f;
    for (int step = 0; step < 600; ++step) {
        w.handle->external_force = {2, 0};  // the game adds its wind every step
        update_weed_physics(w.handle);
        last = Segment(w, 0)->theta;
    }
    // If forces piled up, the bend would keep growing to the joint limit.
    EXPECT_GT(last, 0.01f);
    // The bend has to be visible yet well short of running away, as it would if each step's wind
    // were added to the last.
    EXPECT_LT(last, 1.0f);
    const float before = Segment(w, 0)->theta;
    w.handle->external_force = {2, 0};
    update_weed_physics(w.handle);
    // One more step under the same wind hardly moves the blade, so the spring and the wind are in
    // balance and the value above was not caught mid-swing.
    EXPECT_NEAR(Segment(w, 0)->theta, before, 1e-4f);
}

TEST_F(WeedWorldTest, GravitySagsALeaningBlade) {
    SetEnvironment(0, -9.81f, 0.02f);
    const float quarter = 1.5707964f;
    const WeedData w = MakeBlade({quarter, 0.0f}, 1.0f, 20.0f, 2.0f);  // pointing right
    w.handle->local_scale = {1, 1};
    // Weight comes from the blade's rho. MakeBlade leaves it unset, which is what the second half
    // relies on.
    Blade(w, 0)->rho = 0.5f;
    for (int step = 0; step < 300; ++step) update_weed_physics(w.handle);
    EXPECT_GT(Segment(w, 0)->theta, quarter + 0.01f) << "clockwise from pointing right is downwards";

    // Without mass gravity has nothing to pull.
    const WeedData light = MakeBlade({quarter, 0.0f}, 1.0f, 20.0f, 2.0f);
    light.handle->local_scale = {1, 1};
    for (int step = 0; step < 300; ++step) update_weed_physics(light.handle);
    // Under the same gravity and from the same sideways pose, the angle must not drift over 300
    // steps. The sag above is thus due to the mass and not to the integration.
    EXPECT_NEAR(Segment(light, 0)->theta, quarter, 1e-5f);
}

TEST_F(WeedWorldTest, UngrownSegmentsKeepTheirAngle) {
    const WeedData w = MakeBlade({0.2f, 0.2f}, 1.0f, 50.0f, 3.0f);
    w.handle->local_scale = {1, 1};
    // A relative length of 0 marks the segment as not grown. Its length field stays at 1, so it is
    // the relative one that counts.
    Segment(w, 1)->relative_length = 0.0f;
    Segment(w, 1)->theta = 0.4f;
    Segment(w, 1)->theta_prev = 0.1f;
    Segment(w, 1)->external_force = {10, 0};
    update_weed_physics(w.handle);
    EXPECT_FLOAT_EQ(Segment(w, 1)->theta, 0.4f);
    // The angle neither springs back to its rest of 0.2 nor follows the push, and both past angles
    // are set to it. The old 0.1 would otherwise act as a stored speed once the segment starts to
    // grow.
    EXPECT_FLOAT_EQ(Segment(w, 1)->theta_prev, 0.4f);
    EXPECT_FLOAT_EQ(Segment(w, 1)->theta_prev_prev, 0.4f);
}

TEST_F(WeedWorldTest, BoundColliderFollowsItsSegment) {
    physics_init();
    CapsuleColliderImpl* capsule = physics_create_capsule(9);
    const WeedData w = MakeBlade({0.5f, 0.3f}, 1.0f, 50.0f, 3.0f);
    w.handle->position = {2, 2};
    w.handle->rotation = 45.0f;
    w.handle->local_scale = {1, 1};
    // The segment gets the addresses of the capsule's own fields, and the step writes through
    // them. The capsule must therefore outlive the binding.
    Segment(w, 1)->collider_position = &capsule->base_ptr->position;
    Segment(w, 1)->collider_rotation = &capsule->rotation;
    update_weed_physics(w.handle);
    const SegmentImpl& s = *Segment(w, 1);
    EXPECT_FLOAT_EQ(capsule->base_ptr->position.x, s.position.x);
    EXPECT_FLOAT_EQ(capsule->base_ptr->position.y, s.position.y);
    // The capsule's axis runs along (sin r, cos r): the segment's direction.
    EXPECT_NEAR(std::sin(capsule->rotation), s.world_normal.x, 1e-5f);
    // The capsule's angle is in radians and clockwise from up, unlike the segment's, which is in
    // degrees and counter-clockwise. Here the weed turns 45 degrees left and the thetas 0.8 right,
    // so the capsule ends near 0.8 - 0.785 = 0.015. Comparing sine and cosine ignores whole turns.
    EXPECT_NEAR(std::cos(capsule->rotation), s.world_normal.y, 1e-5f);
    EXPECT_EQ(Segment(w, 0)->collider_position, nullptr);
}

TEST_F(WeedWorldTest, BonesAreControlPointsInLocalSpace) {
    // Two upright blades of unit segments, the weed turned and scaled: local space undoes both.
    const int32_t counts[] = {2, 1};
    WeedData w = *allocate_weed(2, counts);
    w.handle->position = {10, 5};
    w.handle->rotation = 90.0f;
    w.handle->local_scale = {2, 2};
    Blade(w, 0)->root_position = {0, 0};
    Blade(w, 1)->root_position = {1, 0};
    for (int i = 0; i < 3; ++i) Segment(w, i)->length = Segment(w, i)->relative_length = 2.0f;  // world units
    // The bones are read from what the step stored, so a step has to come first.
    update_weed_physics(w.handle);

    std::vector<NativeVector4> bones(5);
    NativeVector4 bounds = {};
    update_weed_bones(w.handle, bones.data(), &bounds);
    // The first blade's three points and then the second's two. A segment of 2 world units divided
    // by the scale of 2 is 1 in local space, so the points are one apart. The last component is 1
    // throughout.
    const float expected[5][4] = {{0, 0, 0, 1}, {0, 1, 0, 1}, {0, 2, 0, 1}, {1, 0, 0, 1}, {1, 1, 0, 1}};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(bones[static_cast<size_t>(i)].x, expected[i][0], 1e-5f);
        EXPECT_NEAR(bones[static_cast<size_t>(i)].y, expected[i][1], 1e-5f);
        EXPECT_NEAR(bones[static_cast<size_t>(i)].z, expected[i][2], 1e-5f);
        EXPECT_NEAR(bones[static_cast<size_t>(i)].w, expected[i][3], 1e-5f);
    }
    EXPECT_NEAR(bounds.x, 0.0f, 1e-5f);
    // The bounds are ordered as least x, greatest x, least y, greatest y over all bones: 0, 1, 0,
    // 2.
    EXPECT_NEAR(bounds.y, 1.0f, 1e-5f);
    EXPECT_NEAR(bounds.z, 0.0f, 1e-5f);
    EXPECT_NEAR(bounds.w, 2.0f, 1e-5f);
}

// Capsules bound to segments are where the last step put them for every sweep of an announcing
// world, whether the step moved them, or left them exactly in place (a weed at rest, not announced).
TEST_F(WeedWorldTest, SweepsFindBoundCapsulesWhereTheStepsLeftThem) {
    physics_init();
    physics_announce_writes(1);
    WeedData w = MakeBlade({0.0f, 0.0f, 0.0f}, 1.0f, 40.0f, 2.0f);
    w.handle->position = {0.0f, 0.0f};
    std::vector<CapsuleColliderImpl*> capsules;
    for (int j = 0; j < 3; ++j) {
        // The capsules are created in blade order in a fresh world, so the topmost one has index
        // 2, which the sweep below looks for.
        CapsuleColliderImpl* c = physics_create_capsule(9);
        c->base_ptr->state = 1;
        c->radius = 0.1f;
        c->length = 1.0f;
        Segment(w, j)->collider_position = &c->base_ptr->position;
        Segment(w, j)->collider_rotation = &c->rotation;
        capsules.push_back(c);
    }
    physics_update();
    // The blade is three unit segments high, so the top capsule reaches from 2 to 3 above the root
    // and a level sweep at 2.8 meets only that one.
    auto hitsTip = [&](float x, float y) {
        // Across the top capsule, just below its end.
        return physics_sweep({x - 3.0f, y + 2.8f}, {x + 3.0f, y + 2.8f}, 0.05f, 9)->index == 2;
    };
    for (int step = 0; step < 40; ++step) update_weed_physics(w.handle);
    EXPECT_TRUE(hitsTip(0.0f, 0.0f)) << "upright at rest";

    w.handle->position = {50.0f, 0.0f};
    // No physics_update comes between this step and the sweeps, so the new places have to reach
    // them through the step itself.
    update_weed_physics(w.handle);
    EXPECT_TRUE(hitsTip(50.0f, 0.0f)) << "moved with its weed";
    EXPECT_FALSE(hitsTip(0.0f, 0.0f)) << "still found at the old place";

    for (int step = 0; step < 40; ++step) update_weed_physics(w.handle);
    physics_update();
    EXPECT_TRUE(hitsTip(50.0f, 0.0f)) << "resting steps keep it in place";
    // Compared for exact equality after a resting step: with nothing to bend or move the blade,
    // the position must come out with the same value, not merely a close one.
    const NativeVector2 before = capsules[2]->base_ptr->position;
    update_weed_physics(w.handle);
    EXPECT_EQ(before.x, capsules[2]->base_ptr->position.x);
    EXPECT_EQ(before.y, capsules[2]->base_ptr->position.y);
}

// Every joint's outcome, wherever it sits in the blade (the step takes joints four at a time, the rest
// one by one): an ungrown joint keeps its angle and makes it its history; a push so large that the
// forces overflow sends every joint from it to the root back to rest, the ones beyond it step as usual.
TEST_F(WeedWorldTest, JointOutcomesHoldAtEveryPlaceInTheBlade) {
    // Six joints make one group of four and two left over, so k visits every place in the group
    // and in the remainder.
    constexpr int kJoints = 6;
    for (int k = 0; k < kJoints; ++k) {
        for (const bool overflow : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << "joint " << k << (overflow ? ", overflowing push" : ", ungrown"));
            weed_init();
            const WeedData w = MakeBlade(std::vector<float>(kJoints, 0.1f), 1.0f, 50.0f, 3.0f);
            w.handle->local_scale = {1, 1};
            for (int j = 0; j < kJoints; ++j) {
                // Four different values for rest and history, 0.1, 0.3, 0.25 and 0.2, so each
                // outcome below can be told apart by the numbers it leaves.
                Segment(w, j)->theta = 0.3f;
                Segment(w, j)->theta_prev = 0.25f;
                Segment(w, j)->theta_prev_prev = 0.2f;
            }
            SegmentImpl& target = *Segment(w, k);
            if (overflow) {
                // The push alone still fits in a float, but 3e38 times a length of 2 is 6e38,
                // beyond the maximum of about 3.4e38. The overflow thus arises inside the step and
                // not in the input.
                target.relative_length = 2.0f;
                target.external_force = {3.0e38f, 0.0f};
            } else {
                target.relative_length = 0.0f;
                target.external_force = {10.0f, 0.0f};
            }
            update_weed_physics(w.handle);
            for (int j = 0; j < kJoints; ++j) {
                SCOPED_TRACE(j);
                const SegmentImpl& s = *Segment(w, j);
                // A joint carries the load of everything beyond it, so the broken value spreads
                // from k down to the root. Those joints are set to rest with no stored motion, and
                // nothing non-finite remains to spoil later steps.
                if (overflow && j <= k) {
                    EXPECT_EQ(s.theta, s.theta_rest);
                    EXPECT_EQ(s.theta_prev, s.theta_rest);
                    EXPECT_EQ(s.theta_prev_prev, s.theta_rest);
                } else if (!overflow && j == k) {
                    EXPECT_EQ(s.theta, 0.3f);
                    EXPECT_EQ(s.theta_prev, 0.3f);
                    EXPECT_EQ(s.theta_prev_prev, 0.3f);
                } else {
                    EXPECT_NE(s.theta, 0.3f) << "a bent joint springs back";
                    EXPECT_TRUE(std::isfinite(s.theta));
                    // The usual shift of the history: the old angle 0.3 becomes the previous one,
                    // and the old 0.25 the one before that.
                    EXPECT_EQ(s.theta_prev, 0.3f);
                    EXPECT_EQ(s.theta_prev_prev, 0.25f);
                }
            }
        }
    }
}

// A scripted run with odd values (non-finite pushes and angles' overflow, ungrown and negative lengths,
// negative stiffness, a zero step, blades of every length up to 9) as its bytes.
std::string ScriptedWeedRun() {
    weed_init();
    physics_init();
    // A fixed seed and plain unsigned arithmetic, which wraps by definition, give both runs the
    // same numbers. The choice of step must not influence how many are drawn.
    uint32_t state = 12345u;
    auto next = [&state](float lo, float hi) {
        state = state * 1664525u + 1013904223u;
        // The top 24 bits fit a float exactly, and dividing by 2 to the power of 24 gives a
        // fraction from 0 up to but not including 1.
        return lo + (hi - lo) * static_cast<float>(state >> 8) / 16777216.0f;
    };
    std::vector<WeedImpl*> weeds;
    std::vector<SegmentImpl*> segments;
    for (int w = 0; w < 12; ++w) {
        // Weeds have one to three blades and use only as many of these counts. The first has a
        // single blade with no segments, and weed 7 has two blades of 7 and 9, so full groups and
        // leftovers of different sizes occur.
        const int32_t counts[] = {w % 10, (w * 7) % 10, 5};
        const WeedData d = *allocate_weed(w % 3 + 1, counts);
        d.handle->position = {next(-5, 5), next(-5, 5)};
        d.handle->rotation = next(-180, 180);
        d.handle->local_scale = {next(0.5f, 2), next(0.5f, 2)};
        for (int b = 0; b < d.blades.size; ++b) Blade(d, b)->rho = next(-1, 1);
        for (int i = 0; i < d.segments.size; ++i) {
            SegmentImpl* s = Segment(d, i);
            s->theta = s->theta_prev = s->theta_prev_prev = next(-1, 1);
            s->theta_rest = next(-1, 1);
            // The special lengths overlap on purpose at index 0, where the length is 0 and the
            // relative length negative.
            s->length = i % 7 == 0 ? 0.0f : next(0.1f, 1);
            s->relative_length = i % 11 == 0 ? -0.5f : s->length;
            s->stiffness_value = i % 5 == 0 ? -10.0f : next(0, 3000);
            s->damping_value = next(0, 100);
            if (i % 2) {
                CapsuleColliderImpl* c = physics_create_capsule(9);
                s->collider_position = &c->base_ptr->position;
                s->collider_rotation = &c->rotation;
            }
            segments.push_back(s);
        }
        weeds.push_back(d.handle);
    }
    std::string bytes;
    for (int step = 0; step < 40; ++step) {
        const EnvironmentState env = {{next(-20, 20), next(-20, 20)}, step % 13 == 0 ? 0.0f : 0.02f};
        update_environment(&env);
        // Steps 0, 9, 18, 27 and 36 push every weed with a NaN, and the steps between show whether
        // both variants recover alike.
        for (WeedImpl* w : weeds) w->external_force = {next(-50, 50), step % 9 == 0 ? NAN : next(-50, 50)};
        for (size_t i = 0; i < segments.size(); ++i) {
            // Where both conditions hold, the second line replaces the huge force with an ordinary
            // one.
            if ((i + step) % 17 == 0) segments[i]->external_force = {3.0e38f, 3.0e38f};
            if ((i + step) % 5 == 0) segments[i]->external_force = {next(-100, 100), next(-100, 100)};
        }
        for (WeedImpl* w : weeds) update_weed_physics(w);
        for (const SegmentImpl* s : segments) {
            // Copies the record only up to its first collider pointer, as addresses may differ
            // between runs. What the pointers lead to is added separately. Raw bytes make the
            // comparison stricter than == on floats: 0 and -0 differ, while a NaN matches itself
            // when its bits agree.
            bytes.append(reinterpret_cast<const char*>(s), offsetof(SegmentImpl, collider_position));
            if (s->collider_position) {
                bytes.append(reinterpret_cast<const char*>(s->collider_position), sizeof(NativeVector2));
                bytes.append(reinterpret_cast<const char*>(s->collider_rotation), sizeof(float));
            }
        }
    }
    return bytes;
}

// The step built for wider registers (where the processor has them) gives every bit the baseline gives.
TEST(WeedStepWays, WideGivesExactlyWhatNarrowGives) {
    // Set before the run, which starts its own world, and removed afterwards so that the second
    // run and later tests get the default choice.
    setenv("NATIVEIMPL_WEED_STEP", "narrow", 1);
    const std::string narrow = ScriptedWeedRun();
    unsetenv("NATIVEIMPL_WEED_STEP");
    const std::string fastest = ScriptedWeedRun();
    // Two empty results would be equal as well, so the run must first be shown to have produced
    // something.
    ASSERT_GT(narrow.size(), 10000u);
    // A plain truth check keeps the two long binary strings out of the failure message.
    EXPECT_TRUE(narrow == fastest) << "the wide step differs from the narrow one";
}

}  // namespace

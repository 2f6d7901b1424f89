// The collision world at its C interface: numbering, filtering, earliest contact and the broad phase.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "native_impl.h"

namespace {

// A sweep names one layer and meets colliders of exactly that number, so two different values are
// enough to test the filter.
constexpr int kObjectLayer = 12;
constexpr int kPlantLayer = 9;

// Position and state live in the base record behind base_ptr, the radius in the circle's own. A
// new collider starts with state 0, so the state has to be written here for a sweep to see it. The
// returned pointer is the live record: a later write through it changes the world.
CircleColliderImpl* AddCircle(float x, float y, float radius, int layer, int state = 1) {
    CircleColliderImpl* c = physics_create_circle(layer);
    c->base_ptr->position = {x, y};
    c->base_ptr->state = state;
    c->radius = radius;
    return c;
}

// The position is one end of the axis, not its middle. The other end lies at position + (sin
// rotation, cos rotation) * length, so rotation 0 points up +Y and a quarter turn along +X: (3, 1)
// with length 4 then reaches (7, 1).
CapsuleColliderImpl* AddCapsule(float x, float y, float rotation, float length, float radius, int layer) {
    CapsuleColliderImpl* c = physics_create_capsule(layer);
    c->base_ptr->position = {x, y};
    c->base_ptr->state = 1;
    c->rotation = rotation;
    c->length = length;
    c->radius = radius;
    return c;
}

// Returns a copy, so a caller's result does not depend on what a later sweep does to the storage
// behind the pointer. A miss is told by a negative index, not by a null pointer.
NativeSweepResult Sweep(float x0, float y0, float x1, float y1, float radius, int layer) {
    return *physics_sweep({x0, y0}, {x1, y1}, radius, layer);
}

class CollisionWorldTest : public ::testing::Test {
protected:
    // Each test starts from an empty world, so the first collider it creates has number 0.
    void SetUp() override { ASSERT_NE(physics_init(), nullptr); }
};

TEST_F(CollisionWorldTest, NumberingRestartsAfterInit) {
    AddCircle(100, 0, 1, kObjectLayer);
    AddCircle(200, 0, 1, kObjectLayer);
    physics_update();
    // The second circle spans 199 to 201 and the first ends at 101, so number 1 is the one in
    // reach.
    EXPECT_EQ(Sweep(195, 0, 205, 0, 0.5f, kObjectLayer).index, 1);

    // A second init drops both circles and starts counting from 0 again.
    physics_init();
    AddCircle(0, 0, 1, kObjectLayer);
    physics_update();
    const NativeSweepResult hit = Sweep(-5, 0, 5, 0, 0.5f, kObjectLayer);
    EXPECT_EQ(hit.index, 0);
    // The old colliders are gone with their world.
    EXPECT_LT(Sweep(195, 0, 205, 0, 0.5f, kObjectLayer).index, 0);
}

TEST_F(CollisionWorldTest, NewCollidersStartDisabled) {
    CircleColliderImpl* c = physics_create_circle(kObjectLayer);
    // The state is 0 until someone writes it, while the layer is fixed by the create call. Code
    // that forgets to set the state gets a collider no sweep can hit.
    EXPECT_EQ(c->base_ptr->state, 0);
    EXPECT_EQ(c->base_ptr->layer, kObjectLayer);
    CapsuleColliderImpl* k = physics_create_capsule(kPlantLayer);
    EXPECT_EQ(k->base_ptr->state, 0);
    EXPECT_EQ(k->base_ptr->layer, kPlantLayer);
}

TEST_F(CollisionWorldTest, SweepSeesOnlyEnabledCollidersOfItsLayer) {
    // State is compared with exactly 1, not tested for being non-zero: the last case has state 2
    // and must miss.
    struct Case {
        const char* name;
        int colliderLayer;
        int state;
        int sweepLayer;
        bool hit;
    };
    const Case cases[] = {
        {"enabled, same layer", kObjectLayer, 1, kObjectLayer, true},
        {"disabled, same layer", kObjectLayer, 0, kObjectLayer, false},
        {"enabled, plant layer swept as object", kPlantLayer, 1, kObjectLayer, false},
        {"enabled, object layer swept as plant", kObjectLayer, 1, kPlantLayer, false},
        {"state other than 1", kObjectLayer, 2, kObjectLayer, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh world per case keeps the previous case's collider from being hit in this one.
        physics_init();
        AddCircle(5, 0, 1, c.colliderLayer, c.state);
        physics_update();
        EXPECT_EQ(Sweep(0, 0, 10, 0, 0.5f, c.sweepLayer).index >= 0, c.hit);
    }
}

// The circle is 5 away from the path and the reach is 1 + 0.5, so nothing touches. The other
// fields of a miss must be exactly zero rather than left over from an earlier sweep.
TEST_F(CollisionWorldTest, MissReportsNothing) {
    AddCircle(5, 5, 1, kObjectLayer);
    physics_update();
    const NativeSweepResult r = Sweep(0, 0, 10, 0, 0.5f, kObjectLayer);
    EXPECT_LT(r.index, 0);
    EXPECT_EQ(r.position.x, 0.0f);
    EXPECT_EQ(r.position.y, 0.0f);
    EXPECT_EQ(r.normal.x, 0.0f);
    EXPECT_EQ(r.normal.y, 0.0f);
    EXPECT_EQ(r.penetration, 0.0f);
}

TEST_F(CollisionWorldTest, CircleContactIsTheSweptCentreAtFirstTouch) {
    AddCircle(5, 0, 1, kObjectLayer);
    physics_update();
    const NativeSweepResult r = Sweep(0, 0, 10, 0, 0.5f, kObjectLayer);
    ASSERT_EQ(r.index, 0);
    // Touch happens when the centres are 1 + 0.5 apart: 5 - 1.5 = 3.5. The reported position is
    // the moving circle's centre, not the point on the surface.
    EXPECT_NEAR(r.position.x, 3.5f, 1e-4f);
    EXPECT_NEAR(r.position.y, 0.0f, 1e-4f);
    // The normal points from the collider towards the swept circle, here back along the sweep.
    EXPECT_NEAR(r.normal.x, -1.0f, 1e-4f);
    EXPECT_NEAR(r.normal.y, 0.0f, 1e-4f);
    EXPECT_NEAR(r.penetration, 0.0f, 1e-5f);
}

TEST_F(CollisionWorldTest, CapsuleContactsOnSideAndEnd) {
    struct Case {
        const char* name;
        float x, y, rotation, length;
        float fromX, fromY, toX, toY;
        float contactX, contactY, normalX, normalY;
    };
    // This angle in radians turns the axis from +Y to +X.
    const float halfTurn = 1.5707964f;
    const Case cases[] = {
        // Axis straight up from (5, -2) to (5, 2), met side on.
        {"upright, side", 5, -2, 0, 4, 0, 0, 10, 0, 4, 0, -1, 0},
        // Axis along +X from (3, 1) to (7, 1), met from above.
        {"lying, side", 3, 1, halfTurn, 4, 5, 5, 5, -5, 5, 2, 0, 1},
        // The same capsule met head on at its far end cap.
        {"lying, end cap", 3, 1, halfTurn, 4, 10, 1, 0, 1, 8, 1, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        physics_init();
        AddCapsule(c.x, c.y, c.rotation, c.length, 0.5f, kPlantLayer);
        physics_update();
        // Both radii are 0.5, so the swept centre stops 1 away from the axis: x = 5 - 1 = 4 for
        // the upright one, y = 1 + 1 = 2 from above, and x = 7 + 1 = 8 at the end cap, whose axis
        // ends at (7, 1).
        const NativeSweepResult r = Sweep(c.fromX, c.fromY, c.toX, c.toY, 0.5f, kPlantLayer);
        ASSERT_EQ(r.index, 0);
        EXPECT_NEAR(r.position.x, c.contactX, 1e-4f);
        EXPECT_NEAR(r.position.y, c.contactY, 1e-4f);
        EXPECT_NEAR(r.normal.x, c.normalX, 1e-4f);
        EXPECT_NEAR(r.normal.y, c.normalY, 1e-4f);
    }
}

TEST_F(CollisionWorldTest, UpdateDerivesCapsuleAxis) {
    // The capsule's up, right and top are filled in by physics_update from position, rotation and
    // length; a caller writes the latter three and reads the former afterwards. With s = sin and c
    // = cos of the rotation, up is (s, c), right is (c, -s) and top is position + up * length,
    // here (3 + 4, 1).
    CapsuleColliderImpl* c = AddCapsule(3, 1, 1.5707964f, 4, 0.5f, kPlantLayer);
    physics_update();
    EXPECT_NEAR(c->up.x, 1.0f, 1e-5f);
    EXPECT_NEAR(c->up.y, 0.0f, 1e-5f);
    EXPECT_NEAR(c->right.x, 0.0f, 1e-5f);
    EXPECT_NEAR(c->right.y, -1.0f, 1e-5f);
    EXPECT_NEAR(c->top.x, 7.0f, 1e-4f);
    EXPECT_NEAR(c->top.y, 1.0f, 1e-4f);
}

TEST_F(CollisionWorldTest, EarliestContactWinsOverCreationOrder) {
    AddCircle(8, 0, 1, kObjectLayer);  // 0, farther along the sweep
    AddCircle(4, 0, 1, kObjectLayer);  // 1, met first
    physics_update();
    // From the left, circle 1 is touched at x = 4 - 1.5 = 2.5 and circle 0 not before 6.5. The
    // reversed sweep touches circle 0 first, at 9.5. Running both directions rules out an answer
    // that merely follows creation order.
    EXPECT_EQ(Sweep(0, 0, 10, 0, 0.5f, kObjectLayer).index, 1);
    EXPECT_EQ(Sweep(10, 0, 0, 0, 0.5f, kObjectLayer).index, 0);
}

TEST_F(CollisionWorldTest, OverlapAtStartIsTimeZeroAndTiesGoToLowestNumber) {
    AddCircle(20, 0, 1, kObjectLayer);     // 0, not touched
    AddCircle(0.5f, 0, 1, kObjectLayer);   // 1, overlapping the start
    AddCircle(-0.5f, 0, 1, kObjectLayer);  // 2, overlapping as well
    AddCircle(2, 0, 0.2f, kObjectLayer);   // 3, met later along the sweep
    physics_update();
    // Circles 1 and 2 both overlap the start, so both have time 0 and the lower number wins.
    // Circle 3 would be touched at x = 1.3, which is later and must not replace them.
    const NativeSweepResult r = Sweep(0, 0, 10, 0, 0.5f, kObjectLayer);
    ASSERT_EQ(r.index, 1);
    // An overlap at the start leaves the swept circle where it began, and the depth goes into
    // penetration instead.
    EXPECT_NEAR(r.position.x, 0.0f, 1e-6f);
    EXPECT_NEAR(r.position.y, 0.0f, 1e-6f);
    EXPECT_NEAR(r.penetration, 1.0f, 1e-5f);  // 1.5 reach, 0.5 apart
    EXPECT_NEAR(r.normal.x, -1.0f, 1e-5f);
}

TEST_F(CollisionWorldTest, ZeroLengthSweepIsAnOverlapTest) {
    AddCircle(1, 0, 1, kObjectLayer);
    physics_update();
    // The reach is 1 + 0.1. At x = 0.2 the centres are 0.8 apart, a hit; at x = 3 they are 2
    // apart, a miss. With start and end equal there is no direction to divide by, so this case
    // needs its own handling in a sweep.
    EXPECT_EQ(Sweep(0.2f, 0, 0.2f, 0, 0.1f, kObjectLayer).index, 0);
    EXPECT_LT(Sweep(3, 0, 3, 0, 0.1f, kObjectLayer).index, 0);
}

// Both ways a sweep learns of writes: comparing every record, or the writer announcing them.
class LiveRecordsTest : public ::testing::TestWithParam<bool> {
protected:
    // The parameter picks the mode: true means the writer promises to announce its writes, false
    // means the world has to notice them by itself.
    void SetUp() override {
        ASSERT_NE(physics_init(), nullptr);
        physics_announce_writes(GetParam() ? 1 : 0);
    }
    // Call this after changing a position or a shape. When the parameter is false it does nothing,
    // so the same test body also proves that unannounced writes are found in the other mode.
    void Wrote(const BaseColliderImpl* base) {
        if (GetParam()) physics_collider_written(base);
    }
};

// The generator gives the two runs readable suffixes in place of 0 and 1; googletest accepts only
// letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(Writes, LiveRecordsTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Announced" : "Found";
                         });

TEST_P(LiveRecordsTest, SweepsSeeTheRecordsAsTheyAreAtTheCall) {
    CircleColliderImpl* c = AddCircle(5, 0, 1, kObjectLayer);
    physics_update();
    EXPECT_EQ(Sweep(0, 0, 10, 0, 0.5f, kObjectLayer).index, 0);

    // Switching the state is deliberately not followed by Wrote: even in the announced mode, a
    // sweep has to read the current state by itself.
    c->base_ptr->state = 0;
    EXPECT_LT(Sweep(0, 0, 10, 0, 0.5f, kObjectLayer).index, 0) << "switched off since the update";
    c->base_ptr->state = 1;
    EXPECT_EQ(Sweep(0, 0, 10, 0, 0.5f, kObjectLayer).index, 0) << "switched on again";

    // No physics_update follows, so the broad phase still files the circle near (5, 0). The sweep
    // has to find it at (5, 50) all the same and no longer at the old place.
    c->base_ptr->position = {5, 50};
    Wrote(c->base_ptr);
    EXPECT_LT(Sweep(0, 0, 10, 0, 0.5f, kObjectLayer).index, 0) << "found at its old place";
    EXPECT_EQ(Sweep(0, 50, 10, 50, 0.5f, kObjectLayer).index, 0) << "missed at its new place";

    // The path at y = 43 runs 7 below the centre. With radius 8 the reach is 8.5, a hit; with
    // radius 1 it is 1.5, a miss. A growing collider may leave the space it was filed under, so
    // growth has to be noticed like a move.
    c->radius = 8.0f;
    Wrote(c->base_ptr);
    EXPECT_EQ(Sweep(-20, 43, 30, 43, 0.5f, kObjectLayer).index, 0) << "grown since the update";
    c->radius = 1.0f;
    Wrote(c->base_ptr);
    EXPECT_LT(Sweep(-20, 43, 30, 43, 0.5f, kObjectLayer).index, 0) << "shrunk since the update";

    // This capsule is off during the update, and turning it on later is not announced. The update
    // therefore has to keep disabled colliders findable rather than drop them.
    CapsuleColliderImpl* k = AddCapsule(100, 0, 0, 4, 0.25f, kPlantLayer);
    k->base_ptr->state = 0;
    physics_update();
    k->base_ptr->state = 1;
    EXPECT_EQ(Sweep(95, 3, 105, 3, 0.1f, kPlantLayer).index, 1) << "switched on where it stood";
    // The turn changes the axis without an update in between, so the sweep cannot rely on the up
    // and top of the last update. At y = 3 the path is now 3 away from the axis with a reach of
    // 0.35.
    k->rotation = 1.5707964f;  // now lying along +X, from (100, 0) to (104, 0)
    Wrote(k->base_ptr);
    EXPECT_LT(Sweep(95, 3, 105, 3, 0.1f, kPlantLayer).index, 0) << "turned away";
    EXPECT_EQ(Sweep(103, 5, 103, -5, 0.1f, kPlantLayer).index, 1) << "turned into the path";

    // More colliders moved far than the broad phase keeps aside: all are found at their new places.
    std::vector<CircleColliderImpl*> moved;
    // The circles stand 3 apart with radius 1, and the sweeps below have radius 0.2, so a vertical
    // sweep through one centre reaches no neighbour.
    for (int i = 0; i < 100; ++i)
        moved.push_back(AddCircle(-100.0f - 3.0f * static_cast<float>(i), 0, 1, kObjectLayer));
    // This update files all of them at y = 0; they are moved afterwards so that their filed places
    // are out of date.
    physics_update();
    for (size_t i = 0; i < moved.size(); ++i) {
        moved[i]->base_ptr->position = {-100.0f - 3.0f * static_cast<float>(i), 200};
        Wrote(moved[i]->base_ptr);
    }
    for (size_t i = 0; i < moved.size(); i += 7) {
        const float x = -100.0f - 3.0f * static_cast<float>(i);
        SCOPED_TRACE(i);
        // The first circle and the capsule hold numbers 0 and 1, so the circle at loop index i has
        // number i + 2.
        EXPECT_EQ(Sweep(x, 195, x, 205, 0.2f, kObjectLayer).index, static_cast<int>(i) + 2);
        EXPECT_LT(Sweep(x, -5, x, 5, 0.2f, kObjectLayer).index, 0);
    }
}

TEST_F(CollisionWorldTest, AnnouncementsOfForeignAddressesAreIgnored) {
    physics_announce_writes(1);
    CircleColliderImpl* c = AddCircle(5, 0, 1, kObjectLayer);
    physics_update();
    // This record lies on the stack, not in the world, although its fields look like those of an
    // enabled collider.
    BaseColliderImpl stranger = {{0, 0}, 1, kObjectLayer};
    physics_collider_written(&stranger);
    physics_collider_written(nullptr);
    // An announcement has to match the start of a known record. Rounding this address down to a
    // record, or computing an index from it unchecked, would be wrong.
    physics_collider_written(reinterpret_cast<const BaseColliderImpl*>(
        reinterpret_cast<const char*>(c->base_ptr) + 4));  // inside a record, not at its start
    EXPECT_EQ(Sweep(0, 0, 10, 0, 0.5f, kObjectLayer).index, 0);
}

TEST_F(CollisionWorldTest, BadInputIsAMiss) {
    AddCircle(0, 0, 1, kObjectLayer);
    // The NaN circle is enabled and has number 1. It must neither be hit nor keep the last sweep
    // from finding circle 0.
    CircleColliderImpl* broken = AddCircle(NAN, 0, 1, kObjectLayer);
    (void)broken;
    physics_update();
    EXPECT_LT(Sweep(NAN, 0, 1, 0, 0.5f, kObjectLayer).index, 0);
    // A path with an infinite end has no usable length, so it counts as a miss, although circle 0
    // overlaps its start.
    EXPECT_LT(Sweep(0, 0, INFINITY, 0, 0.5f, kObjectLayer).index, 0);
    EXPECT_EQ(Sweep(-5, 0, 5, 0, 0.5f, kObjectLayer).index, 0);
}

// Reference: the first time along the sweep at which the swept circle touches a shape, by fine sampling
// and bisection of the distance to the shape's axis.
struct RefShape {
    // A circle is an axis whose two ends coincide, which lets one distance function serve both
    // kinds of collider.
    float ax, ay, bx, by, radius;
};

// Projects the point on the axis and clamps to its ends. For the axis (3, 1) to (7, 1) and the
// point (10, 1), t = 28 / 16 = 1.75 is clamped to 1, giving a distance of 3. An axis of zero
// length takes t = 0, which avoids dividing by zero.
float DistanceToAxis(const RefShape& s, float px, float py) {
    const float dx = s.bx - s.ax, dy = s.by - s.ay;
    const float len2 = dx * dx + dy * dy;
    float t = len2 > 0 ? ((px - s.ax) * dx + (py - s.ay) * dy) / len2 : 0.0f;
    t = std::fmax(0.0f, std::fmin(1.0f, t));
    const float cx = s.ax + dx * t - px, cy = s.ay + dy * t - py;
    return std::sqrt(cx * cx + cy * cy);
}

float DistanceToSegment(float px, float py, float ax, float ay, float bx, float by) {
    return DistanceToAxis({ax, ay, bx, by, 0}, px, py);
}

// True when each segment has its ends strictly on opposite sides of the other. Segments that
// merely touch, or overlap on one line, give a product of zero and return false. ReferenceTime
// does not suffer from that, because one of its four end distances is then zero.
bool SegmentsCross(float ax, float ay, float bx, float by, float cx, float cy, float dx, float dy) {
    auto side = [](float ox, float oy, float px, float py, float qx, float qy) {
        return (px - ox) * (qy - oy) - (py - oy) * (qx - ox);
    };
    return side(ax, ay, bx, by, cx, cy) * side(ax, ay, bx, by, dx, dy) < 0 &&
           side(cx, cy, dx, dy, ax, ay) * side(cx, cy, dx, dy, bx, by) < 0;
}

// Returns the time as a fraction of the sweep from 0 to 1, 0 for an overlap at the start, or -1
// for no contact. It shares no code with the collision world, so the two can check each other.
float ReferenceTime(const RefShape& s, float x0, float y0, float x1, float y1, float r) {
    // Shapes the whole sweep stays clear of need no sampling.
    const float clearance = SegmentsCross(x0, y0, x1, y1, s.ax, s.ay, s.bx, s.by)
                                ? 0.0f
                                : std::fmin(std::fmin(DistanceToSegment(x0, y0, s.ax, s.ay, s.bx, s.by),
                                                      DistanceToSegment(x1, y1, s.ax, s.ay, s.bx, s.by)),
                                            std::fmin(DistanceToSegment(s.ax, s.ay, x0, y0, x1, y1),
                                                      DistanceToSegment(s.bx, s.by, x0, y0, x1, y1)));
    // The margin keeps shapes that are barely grazed in the sampling, so rounding in the clearance
    // cannot discard them.
    if (clearance > s.radius + r + 1e-3f) return -1;
    // Positive while the two are apart, zero at touch and negative when they overlap.
    auto gap = [&](float t) {
        return DistanceToAxis(s, x0 + (x1 - x0) * t, y0 + (y1 - y0) * t) - (s.radius + r);
    };
    if (gap(0) <= 0) return 0;
    const int steps = 2000;
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / steps;
        if (gap(t) <= 0) {
            // The previous sample was still apart and this one touches, so the first contact lies
            // between them. Each halving keeps lo apart and hi touching, and 40 of them narrow the
            // gap of 1/2000 to the limits of float.
            float lo = static_cast<float>(i - 1) / steps, hi = t;
            for (int k = 0; k < 40; ++k) {
                const float mid = 0.5f * (lo + hi);
                (gap(mid) <= 0 ? hi : lo) = mid;
            }
            return hi;
        }
    }
    return -1;
}

TEST_F(CollisionWorldTest, BroadPhaseAgreesWithTestingEveryCollider) {
    // The fixed seed makes a failing query repeatable. Adding, removing or reordering a draw
    // changes everything drawn after it.
    std::mt19937 rng(1234);
    std::uniform_real_distribution<float> coord(-200.0f, 200.0f);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    // Both vectors gain one entry per created collider, in creation order, so an index into them
    // equals the collider's number. The comparison of got.index with best depends on that.
    std::vector<RefShape> shapes;
    std::vector<int> layers;
    for (int i = 0; i < 1500; ++i) {
        const int layer = unit(rng) < 0.5f ? kObjectLayer : kPlantLayer;
        const float x = coord(rng), y = coord(rng);
        if (i % 97 == 0) {
            // A few very large ones, which the grid keeps apart.
            AddCircle(x, y, 30.0f, layer);
            shapes.push_back({x, y, x, y, 30.0f});
        } else if (unit(rng) < 0.5f) {
            const float radius = 0.2f + unit(rng);
            AddCircle(x, y, radius, layer);
            shapes.push_back({x, y, x, y, radius});
        } else {
            // The rotation covers a full turn, from -pi to pi, and the length runs from 0.5 to
            // 3.5.
            const float rotation = (unit(rng) - 0.5f) * 6.2831853f, length = 0.5f + 3.0f * unit(rng);
            AddCapsule(x, y, rotation, length, 0.25f, layer);
            shapes.push_back({x, y, x + std::sin(rotation) * length, y + std::cos(rotation) * length, 0.25f});
        }
        layers.push_back(layer);
    }
    physics_update();

    int hits = 0;
    for (int q = 0; q < 400; ++q) {
        const float x0 = coord(rng), y0 = coord(rng);
        // Mostly short sweeps like the player's, some across the whole stage.
        const float reach = q % 10 == 0 ? 300.0f : 8.0f;
        // Each axis moves by at most half of reach: 4 for the short sweeps and 150 for the long
        // ones.
        const float x1 = x0 + (unit(rng) - 0.5f) * reach, y1 = y0 + (unit(rng) - 0.5f) * reach;
        const float r = 0.5f;
        const int layer = q % 2 ? kObjectLayer : kPlantLayer;

        // Contact times end at 1, so 2 is larger than any of them and the first contact found
        // replaces it. The strict comparison below keeps the lower number on a tie, which is the
        // rule the world follows as well.
        float bestT = 2;
        int best = -1;
        for (size_t i = 0; i < shapes.size(); ++i) {
            if (layers[i] != layer) continue;
            const float t = ReferenceTime(shapes[i], x0, y0, x1, y1, r);
            if (t >= 0 && t < bestT) {
                bestT = t;
                best = static_cast<int>(i);
            }
        }
        const NativeSweepResult got = Sweep(x0, y0, x1, y1, r, layer);
        SCOPED_TRACE(q);
        // For a miss best stays -1, so this also requires the world to report exactly -1, not just
        // some negative number.
        ASSERT_EQ(got.index, best);
        if (best >= 0) {
            ++hits;
            // Sampling resolution of the reference, scaled by the sweep length.
            const float tolerance = 1e-3f * reach + 1e-3f;
            EXPECT_NEAR(got.position.x, x0 + (x1 - x0) * bestT, tolerance);
            EXPECT_NEAR(got.position.y, y0 + (y1 - y0) * bestT, tolerance);
            const float distance =
                DistanceToAxis(shapes[static_cast<size_t>(best)], got.position.x, got.position.y);
            // A contact reached along the way has the two shapes just touching: centre to axis
            // equals the sum of the radii, with no penetration. One that already overlapped at
            // time 0 reports how far that sum exceeds the distance.
            if (bestT > 0) {
                EXPECT_NEAR(distance, shapes[static_cast<size_t>(best)].radius + r, 1e-3f);
                EXPECT_NEAR(got.penetration, 0.0f, 1e-6f);
            } else {
                EXPECT_NEAR(got.penetration, shapes[static_cast<size_t>(best)].radius + r - distance, 1e-4f);
            }
        }
    }
    // If the ranges above were changed so that hardly anything touched, the comparison would pass
    // while proving little; this catches it.
    EXPECT_GT(hits, 20) << "the sample should exercise hits, not only misses";
}

// A collider the tests write at random, with the shape the reference sees.
struct Collider {
    // Exactly one of the two pointers is set, and it decides which kind of shape this is. The
    // remaining fields are the test's own copy of what was last written.
    CircleColliderImpl* circle = nullptr;
    CapsuleColliderImpl* capsule = nullptr;
    float x, y, rotation, length, radius;
    int layer, state;
    // Built from the test's own copy, not from the record's up and top, so a wrong derived field
    // cannot mislead the reference as well.
    RefShape Shape() const {
        if (circle) return {x, y, x, y, radius};
        return {x, y, x + std::sin(rotation) * length, y + std::cos(rotation) * length, radius};
    }
    BaseColliderImpl* base() const { return circle ? circle->base_ptr : capsule->base_ptr; }
    // Copies the whole state into the live record but announces nothing; after the first update
    // the caller has to follow it with Wrote. For a circle, rotation and length are skipped, as
    // its record takes neither.
    void Write() const {
        base()->position = {x, y};
        base()->state = state;
        if (circle) {
            circle->radius = radius;
        } else {
            capsule->rotation = rotation;
            capsule->length = length;
            capsule->radius = radius;
        }
    }
};

// A world written at random between sweeps, without updates, against the reference over every collider.
TEST_P(LiveRecordsTest, AgreesWithTestingEveryColliderAsTheWorldChanges) {
    std::mt19937 rng(99);
    std::uniform_real_distribution<float> coord(-60.0f, 60.0f);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    // The world is empty at this point and the loop creates one collider per entry, so the
    // position in this vector is the collider's number.
    std::vector<Collider> colliders(600);
    for (size_t i = 0; i < colliders.size(); ++i) {
        Collider& c = colliders[i];
        c.layer = unit(rng) < 0.5f ? kObjectLayer : kPlantLayer;
        c.x = coord(rng);
        c.y = coord(rng);
        c.state = unit(rng) < 0.8f ? 1 : 0;
        c.rotation = (unit(rng) - 0.5f) * 6.2831853f;
        c.length = 0.5f + 3.0f * unit(rng);
        // Indices 0, 61, 122 and so on get radius 12, which makes ten large ones among small
        // colliders of 0.2 to 1.2.
        c.radius = i % 61 == 0 ? 12.0f : 0.2f + unit(rng);
        if (unit(rng) < 0.5f) {
            c.circle = physics_create_circle(c.layer);
        } else {
            c.capsule = physics_create_capsule(c.layer);
        }
        c.Write();
    }
    physics_update();

    int hits = 0;
    for (int q = 0; q < 300; ++q) {
        // A few writes: small moves, jumps across the world, switches, new shapes.
        const int writes = 1 + static_cast<int>(unit(rng) * 6);
        for (int w = 0; w < writes; ++w) {
            // The product can round up to the vector's size, one past the last index; the modulo
            // brings it back into range.
            Collider& c = colliders[static_cast<size_t>(unit(rng) * static_cast<float>(colliders.size())) %
                                    colliders.size()];
            const float kind = unit(rng);
            // Of the writes, 40% are nudges of at most 0.3 per axis, 20% jumps anywhere, 20%
            // switches and 20% new shapes.
            if (kind < 0.4f) {
                c.x += (unit(rng) - 0.5f) * 0.6f;
                c.y += (unit(rng) - 0.5f) * 0.6f;
            } else if (kind < 0.6f) {
                c.x = coord(rng);
                c.y = coord(rng);
            } else if (kind < 0.8f) {
                c.state = 1 - c.state;
            } else {
                c.radius = 0.2f + 2.0f * unit(rng);
                c.rotation += unit(rng);
                // The length may come close to 0, where the capsule is practically a circle.
                c.length = 4.0f * unit(rng);
            }
            c.Write();
            Wrote(c.base());
        }
        // One update every 50 queries. In between, sweeps have to cope with a growing pile of
        // writes on top of the last filed state.
        if (q % 50 == 49) physics_update();

        const float x0 = coord(rng), y0 = coord(rng);
        const float reach = q % 10 == 0 ? 100.0f : 6.0f;
        const float x1 = x0 + (unit(rng) - 0.5f) * reach, y1 = y0 + (unit(rng) - 0.5f) * reach;
        const float r = 0.5f;
        const int layer = q % 2 ? kObjectLayer : kPlantLayer;
        float bestT = 2;
        int best = -1;
        for (size_t i = 0; i < colliders.size(); ++i) {
            // Disabled colliders are skipped but keep their place in the vector, because they keep
            // their numbers in the world too.
            if (colliders[i].layer != layer || colliders[i].state != 1) continue;
            const float t = ReferenceTime(colliders[i].Shape(), x0, y0, x1, y1, r);
            if (t >= 0 && t < bestT) {
                bestT = t;
                best = static_cast<int>(i);
            }
        }
        const NativeSweepResult got = Sweep(x0, y0, x1, y1, r, layer);
        SCOPED_TRACE(q);
        ASSERT_EQ(got.index, best);
        if (best >= 0) {
            ++hits;
            const float tolerance = 1e-3f * reach + 1e-3f;
            EXPECT_NEAR(got.position.x, x0 + (x1 - x0) * bestT, tolerance);
            EXPECT_NEAR(got.position.y, y0 + (y1 - y0) * bestT, tolerance);
        }
    }
    EXPECT_GT(hits, 30) << "the sample should exercise hits, not only misses";
}

// Callers hold on to the record pointers for as long as the world lives, so growth must not move
// records, as a plain reallocating array would.
TEST_F(CollisionWorldTest, RecordsStayInPlaceAsTheWorldGrows) {
    CircleColliderImpl* first = AddCircle(0, 0, 1, kObjectLayer);
    BaseColliderImpl* firstBase = first->base_ptr;
    for (int i = 0; i < 5000; ++i) AddCircle(1000.0f + static_cast<float>(i) * 3.0f, 0, 1, kObjectLayer);
    EXPECT_EQ(first->base_ptr, firstBase);
    EXPECT_EQ(firstBase->position.x, 0.0f);
    physics_update();
    EXPECT_EQ(Sweep(-5, 0, 5, 0, 0.5f, kObjectLayer).index, 0);
    // The last circle is the 5000th of the loop, at 1000 + 14997 = 15997. Counting the one at the
    // origin as 0, its number is 5000. Its neighbour stands 3 away, outside the reach of 1.5.
    const float last = 1000.0f + 4999 * 3.0f;
    EXPECT_EQ(Sweep(last - 0.2f, 0, last + 0.2f, 0, 0.5f, kObjectLayer).index, 5000);
}

// Steps between few writes, as a game's frames are: every step moves only what was written, and sweeps
// agree with the reference over every collider, while colliders are added and the grid wears and is
// built again. Capsules written before a step have their derived fields after it.
TEST_P(LiveRecordsTest, StepsThatMoveAFewCollidersAgreeWithTestingEveryCollider) {
    std::mt19937 rng(2024);
    std::uniform_real_distribution<float> coord(-80.0f, 80.0f);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    std::vector<Collider> colliders;
    // Appends one collider and keeps the vector index equal to its number, provided i is the
    // current size. Every 53rd gets radius 15. Copying the struct into the vector is fine, as its
    // pointers lead to records owned by the world.
    auto add = [&](size_t i) {
        Collider c;
        c.layer = unit(rng) < 0.5f ? kObjectLayer : kPlantLayer;
        c.x = coord(rng);
        c.y = coord(rng);
        c.state = unit(rng) < 0.9f ? 1 : 0;
        c.rotation = (unit(rng) - 0.5f) * 6.2831853f;
        c.length = 0.5f + 3.0f * unit(rng);
        c.radius = i % 53 == 0 ? 15.0f : 0.2f + unit(rng);
        if (unit(rng) < 0.5f) {
            c.circle = physics_create_circle(c.layer);
        } else {
            c.capsule = physics_create_capsule(c.layer);
        }
        c.Write();
        colliders.push_back(c);
    };
    for (size_t i = 0; i < 800; ++i) add(i);
    physics_update();

    int hits = 0;
    for (int step = 0; step < 600; ++step) {
        // Holds indices rather than references, because add may reallocate the vector before they
        // are used.
        std::vector<size_t> written;
        // Now and then a burst: moved one by one, or so many that the grid is built again.
        const int writes = step % 100 == 99 ? 300 : step % 50 == 24 ? 180 : static_cast<int>(unit(rng) * 5);
        // Steps 99, 199 and so on make 300 writes; steps 24, 74 and so on make 180; the others
        // make 0 to 4, so some steps write nothing at all.
        for (int w = 0; w < writes; ++w) {
            const size_t k =
                static_cast<size_t>(unit(rng) * static_cast<float>(colliders.size())) % colliders.size();
            Collider& c = colliders[k];
            const float kind = unit(rng);
            if (kind < 0.5f) {
                c.x += (unit(rng) - 0.5f) * 2.0f;
                c.y += (unit(rng) - 0.5f) * 2.0f;
            } else if (kind < 0.7f) {
                c.x = coord(rng);
                c.y = coord(rng);
            } else if (kind < 0.8f) {
                c.state = 1 - c.state;
            } else if (kind < 0.9f) {
                // Kinds from 0.80 to 0.82 grow the collider to radius 25, the rest of the band
                // brings it to between 0.2 and 1.2. Colliders thus change between very large and
                // ordinary during the run.
                c.radius = kind < 0.82f ? 25.0f : 0.2f + unit(rng);
            } else {
                c.rotation += unit(rng);
                c.length = 4.0f * unit(rng);
            }
            c.Write();
            Wrote(c.base());
            written.push_back(k);
        }
        // Steps 3, 10, 17 and so on add a collider after the writes and before the update. It is
        // not announced, so the update has to take in new colliders by itself, in both modes.
        if (step % 7 == 3) add(colliders.size());
        physics_update();
        // A collider written twice in one step appears twice here; both checks use its latest
        // values, which is what the update saw.
        for (size_t k : written) {
            const Collider& c = colliders[k];
            if (!c.capsule) continue;
            ASSERT_NEAR(c.capsule->up.x, std::sin(c.rotation), 1e-5f);
            ASSERT_NEAR(c.capsule->up.y, std::cos(c.rotation), 1e-5f);
            ASSERT_NEAR(c.capsule->top.x, c.x + std::sin(c.rotation) * c.length, 1e-4f);
            ASSERT_NEAR(c.capsule->top.y, c.y + std::cos(c.rotation) * c.length, 1e-4f);
        }

        for (int q = 0; q < 2; ++q) {
            const float x0 = coord(rng), y0 = coord(rng);
            // The second query of every fifth step is long, up to 60 per axis; the rest move at
            // most 2.5 per axis.
            const float reach = q == 1 && step % 5 == 0 ? 120.0f : 5.0f;
            const float x1 = x0 + (unit(rng) - 0.5f) * reach, y1 = y0 + (unit(rng) - 0.5f) * reach;
            const float r = 0.4f;
            const int layer = q ? kObjectLayer : kPlantLayer;
            float bestT = 2;
            int best = -1;
            for (size_t i = 0; i < colliders.size(); ++i) {
                if (colliders[i].layer != layer || colliders[i].state != 1) continue;
                const float t = ReferenceTime(colliders[i].Shape(), x0, y0, x1, y1, r);
                if (t >= 0 && t < bestT) {
                    bestT = t;
                    best = static_cast<int>(i);
                }
            }
            const NativeSweepResult got = Sweep(x0, y0, x1, y1, r, layer);
            SCOPED_TRACE(testing::Message() << "step " << step << " query " << q);
            // This runs right after an update, so a mismatch here points to what the update moved
            // or rebuilt, not to writes still waiting.
            ASSERT_EQ(got.index, best);
            hits += best >= 0;
        }
    }
    EXPECT_GT(hits, 100) << "the sample should exercise hits, not only misses";
}

}  // namespace

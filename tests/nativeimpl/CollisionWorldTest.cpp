// The collision world at its C interface: numbering, filtering, earliest contact and the broad phase.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "native_impl.h"

namespace {

constexpr int kObjectLayer = 12;
constexpr int kPlantLayer = 9;

CircleColliderImpl* AddCircle(float x, float y, float radius, int layer, int state = 1) {
    CircleColliderImpl* c = physics_create_circle(layer);
    c->base_ptr->position = {x, y};
    c->base_ptr->state = state;
    c->radius = radius;
    return c;
}

CapsuleColliderImpl* AddCapsule(float x, float y, float rotation, float length, float radius, int layer) {
    CapsuleColliderImpl* c = physics_create_capsule(layer);
    c->base_ptr->position = {x, y};
    c->base_ptr->state = 1;
    c->rotation = rotation;
    c->length = length;
    c->radius = radius;
    return c;
}

NativeSweepResult Sweep(float x0, float y0, float x1, float y1, float radius, int layer) {
    return *physics_sweep({x0, y0}, {x1, y1}, radius, layer);
}

class CollisionWorldTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(physics_init(), nullptr); }
};

TEST_F(CollisionWorldTest, NumberingRestartsAfterInit) {
    AddCircle(100, 0, 1, kObjectLayer);
    AddCircle(200, 0, 1, kObjectLayer);
    physics_update();
    EXPECT_EQ(Sweep(195, 0, 205, 0, 0.5f, kObjectLayer).index, 1);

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
    EXPECT_EQ(c->base_ptr->state, 0);
    EXPECT_EQ(c->base_ptr->layer, kObjectLayer);
    CapsuleColliderImpl* k = physics_create_capsule(kPlantLayer);
    EXPECT_EQ(k->base_ptr->state, 0);
    EXPECT_EQ(k->base_ptr->layer, kPlantLayer);
}

TEST_F(CollisionWorldTest, SweepSeesOnlyEnabledCollidersOfItsLayer) {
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
        physics_init();
        AddCircle(5, 0, 1, c.colliderLayer, c.state);
        physics_update();
        EXPECT_EQ(Sweep(0, 0, 10, 0, 0.5f, c.sweepLayer).index >= 0, c.hit);
    }
}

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
    EXPECT_NEAR(r.position.x, 3.5f, 1e-4f);
    EXPECT_NEAR(r.position.y, 0.0f, 1e-4f);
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
        const NativeSweepResult r = Sweep(c.fromX, c.fromY, c.toX, c.toY, 0.5f, kPlantLayer);
        ASSERT_EQ(r.index, 0);
        EXPECT_NEAR(r.position.x, c.contactX, 1e-4f);
        EXPECT_NEAR(r.position.y, c.contactY, 1e-4f);
        EXPECT_NEAR(r.normal.x, c.normalX, 1e-4f);
        EXPECT_NEAR(r.normal.y, c.normalY, 1e-4f);
    }
}

TEST_F(CollisionWorldTest, UpdateDerivesCapsuleAxis) {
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
    EXPECT_EQ(Sweep(0, 0, 10, 0, 0.5f, kObjectLayer).index, 1);
    EXPECT_EQ(Sweep(10, 0, 0, 0, 0.5f, kObjectLayer).index, 0);
}

TEST_F(CollisionWorldTest, OverlapAtStartIsTimeZeroAndTiesGoToLowestNumber) {
    AddCircle(20, 0, 1, kObjectLayer);     // 0, not touched
    AddCircle(0.5f, 0, 1, kObjectLayer);   // 1, overlapping the start
    AddCircle(-0.5f, 0, 1, kObjectLayer);  // 2, overlapping as well
    AddCircle(2, 0, 0.2f, kObjectLayer);   // 3, met later along the sweep
    physics_update();
    const NativeSweepResult r = Sweep(0, 0, 10, 0, 0.5f, kObjectLayer);
    ASSERT_EQ(r.index, 1);
    EXPECT_NEAR(r.position.x, 0.0f, 1e-6f);
    EXPECT_NEAR(r.position.y, 0.0f, 1e-6f);
    EXPECT_NEAR(r.penetration, 1.0f, 1e-5f);  // 1.5 reach, 0.5 apart
    EXPECT_NEAR(r.normal.x, -1.0f, 1e-5f);
}

TEST_F(CollisionWorldTest, ZeroLengthSweepIsAnOverlapTest) {
    AddCircle(1, 0, 1, kObjectLayer);
    physics_update();
    EXPECT_EQ(Sweep(0.2f, 0, 0.2f, 0, 0.1f, kObjectLayer).index, 0);
    EXPECT_LT(Sweep(3, 0, 3, 0, 0.1f, kObjectLayer).index, 0);
}

TEST_F(CollisionWorldTest, SweepsSeeTheWorldAsOfTheLastUpdate) {
    CircleColliderImpl* c = AddCircle(5, 0, 1, kObjectLayer);
    // Created since the last update: the first sweep takes a fresh look.
    EXPECT_EQ(Sweep(0, 0, 10, 0, 0.5f, kObjectLayer).index, 0);

    c->base_ptr->position = {5, 50};
    EXPECT_EQ(Sweep(0, 0, 10, 0, 0.5f, kObjectLayer).index, 0) << "a move shows only after the update";
    physics_update();
    EXPECT_LT(Sweep(0, 0, 10, 0, 0.5f, kObjectLayer).index, 0);
    EXPECT_EQ(Sweep(0, 50, 10, 50, 0.5f, kObjectLayer).index, 0);

    c->base_ptr->state = 0;
    physics_update();
    EXPECT_LT(Sweep(0, 50, 10, 50, 0.5f, kObjectLayer).index, 0);
}

TEST_F(CollisionWorldTest, BadInputIsAMiss) {
    AddCircle(0, 0, 1, kObjectLayer);
    CircleColliderImpl* broken = AddCircle(NAN, 0, 1, kObjectLayer);
    (void)broken;
    physics_update();
    EXPECT_LT(Sweep(NAN, 0, 1, 0, 0.5f, kObjectLayer).index, 0);
    EXPECT_LT(Sweep(0, 0, INFINITY, 0, 0.5f, kObjectLayer).index, 0);
    EXPECT_EQ(Sweep(-5, 0, 5, 0, 0.5f, kObjectLayer).index, 0);
}

// Reference: the first time along the sweep at which the swept circle touches a shape, by fine sampling
// and bisection of the distance to the shape's axis.
struct RefShape {
    float ax, ay, bx, by, radius;
};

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

bool SegmentsCross(float ax, float ay, float bx, float by, float cx, float cy, float dx, float dy) {
    auto side = [](float ox, float oy, float px, float py, float qx, float qy) {
        return (px - ox) * (qy - oy) - (py - oy) * (qx - ox);
    };
    return side(ax, ay, bx, by, cx, cy) * side(ax, ay, bx, by, dx, dy) < 0 &&
           side(cx, cy, dx, dy, ax, ay) * side(cx, cy, dx, dy, bx, by) < 0;
}

float ReferenceTime(const RefShape& s, float x0, float y0, float x1, float y1, float r) {
    // Shapes the whole sweep stays clear of need no sampling.
    const float clearance = SegmentsCross(x0, y0, x1, y1, s.ax, s.ay, s.bx, s.by)
                                ? 0.0f
                                : std::fmin(std::fmin(DistanceToSegment(x0, y0, s.ax, s.ay, s.bx, s.by),
                                                      DistanceToSegment(x1, y1, s.ax, s.ay, s.bx, s.by)),
                                            std::fmin(DistanceToSegment(s.ax, s.ay, x0, y0, x1, y1),
                                                      DistanceToSegment(s.bx, s.by, x0, y0, x1, y1)));
    if (clearance > s.radius + r + 1e-3f) return -1;
    auto gap = [&](float t) {
        return DistanceToAxis(s, x0 + (x1 - x0) * t, y0 + (y1 - y0) * t) - (s.radius + r);
    };
    if (gap(0) <= 0) return 0;
    const int steps = 2000;
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / steps;
        if (gap(t) <= 0) {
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
    std::mt19937 rng(1234);
    std::uniform_real_distribution<float> coord(-200.0f, 200.0f);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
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
        const float x1 = x0 + (unit(rng) - 0.5f) * reach, y1 = y0 + (unit(rng) - 0.5f) * reach;
        const float r = 0.5f;
        const int layer = q % 2 ? kObjectLayer : kPlantLayer;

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
        ASSERT_EQ(got.index, best);
        if (best >= 0) {
            ++hits;
            // Sampling resolution of the reference, scaled by the sweep length.
            const float tolerance = 1e-3f * reach + 1e-3f;
            EXPECT_NEAR(got.position.x, x0 + (x1 - x0) * bestT, tolerance);
            EXPECT_NEAR(got.position.y, y0 + (y1 - y0) * bestT, tolerance);
            const float distance =
                DistanceToAxis(shapes[static_cast<size_t>(best)], got.position.x, got.position.y);
            if (bestT > 0) {
                EXPECT_NEAR(distance, shapes[static_cast<size_t>(best)].radius + r, 1e-3f);
                EXPECT_NEAR(got.penetration, 0.0f, 1e-6f);
            } else {
                EXPECT_NEAR(got.penetration, shapes[static_cast<size_t>(best)].radius + r - distance, 1e-4f);
            }
        }
    }
    EXPECT_GT(hits, 20) << "the sample should exercise hits, not only misses";
}

TEST_F(CollisionWorldTest, RecordsStayInPlaceAsTheWorldGrows) {
    CircleColliderImpl* first = AddCircle(0, 0, 1, kObjectLayer);
    BaseColliderImpl* firstBase = first->base_ptr;
    for (int i = 0; i < 5000; ++i) AddCircle(1000.0f + static_cast<float>(i) * 3.0f, 0, 1, kObjectLayer);
    EXPECT_EQ(first->base_ptr, firstBase);
    EXPECT_EQ(firstBase->position.x, 0.0f);
    physics_update();
    EXPECT_EQ(Sweep(-5, 0, 5, 0, 0.5f, kObjectLayer).index, 0);
    const float last = 1000.0f + 4999 * 3.0f;
    EXPECT_EQ(Sweep(last - 0.2f, 0, last + 0.2f, 0, 0.5f, kObjectLayer).index, 5000);
}

}  // namespace

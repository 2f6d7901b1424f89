// Overlaps and casts: masks, buffer caps, triggers, ordering, disabling.

#include <gtest/gtest.h>

#include <array>

#include "PhysicsTestSupport.h"
#include "engine/physics/Physics2D.h"
#include "support/TestWorld.h"

using namespace engine;
using physics_test::Ball;
using physics_test::StaticBox;
using physics_test::StaticCircle;

namespace {

constexpr int kEntity = 13;
constexpr int kObject = 12;

class QueryTest : public ::testing::Test {
protected:
    testing_support::TestWorld world{0.02};
};

TEST_F(QueryTest, OverlapsRespectMasksAndBufferCapsAndSeeTriggers) {
    // Five on layer 13 (two of them triggers), three on layer 12, all over the origin.
    for (int i = 0; i < 5; ++i) StaticCircle({0.1f * static_cast<float>(i), 0}, 1.0f, kEntity, i < 2);
    for (int i = 0; i < 3; ++i) StaticCircle({0, 0.1f * static_cast<float>(i)}, 1.0f, kObject);
    StaticCircle({20, 0}, 1.0f, kEntity);  // far away

    std::array<Collider2D*, 16> buffer{};
    struct Case {
        const char* name;
        int mask;
        size_t size;
        int expected;
    };
    const Case cases[] = {
        {"entities", 1 << kEntity, 16, 5},
        {"objects", 1 << kObject, 16, 3},
        {"both", (1 << kEntity) | (1 << kObject), 16, 8},
        {"all layers", Physics2D::AllLayers, 16, 8},
        {"none", 0, 16, 0},
        {"capped", Physics2D::AllLayers, 3, 3},
        {"empty buffer", Physics2D::AllLayers, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::span<Collider2D*> out(buffer.data(), c.size);
        EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 0.5f, out, c.mask), c.expected);
        EXPECT_EQ(Physics2D::OverlapBox({0, 0}, {1, 1}, 45, out, c.mask), c.expected);
        EXPECT_EQ(Physics2D::OverlapPoint({0.05f, 0.05f}, out, c.mask), c.expected);
    }
    // No collider is reported twice, and each is of the asked layer.
    int n = Physics2D::OverlapCircle({0, 0}, 0.5f, buffer, 1 << kEntity);
    for (int i = 0; i < n; ++i) {
        EXPECT_EQ(buffer[static_cast<size_t>(i)]->gameObject().layer(), kEntity);
        for (int j = 0; j < i; ++j) EXPECT_NE(buffer[static_cast<size_t>(i)], buffer[static_cast<size_t>(j)]);
    }
}

TEST_F(QueryTest, OverlapShapesAreExact) {
    SceneObject* box = StaticBox({0, 0}, {2, 2});
    Collider2D* c = box->GetComponent<Collider2D>();
    EXPECT_EQ(Physics2D::OverlapCircle({1.4f, 0}, 0.5f), c);
    EXPECT_EQ(Physics2D::OverlapCircle({1.6f, 0}, 0.5f), nullptr);
    // The box's corner region: inside the bounding box of the circle, outside the circle.
    EXPECT_EQ(Physics2D::OverlapCircle({1.5f, 1.5f}, 0.6f), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({0.99f, 0.99f}), c);
    EXPECT_EQ(Physics2D::OverlapPoint({1.01f, 0}), nullptr);
    // A thin upright box beside the corner misses; turned clockwise by 45 degrees its long
    // side points at the corner and reaches it, turned the other way it lies across and misses.
    EXPECT_EQ(Physics2D::OverlapBox({1.5f, 1.5f}, {0.2f, 3.0f}, 0), nullptr);
    EXPECT_EQ(Physics2D::OverlapBox({1.5f, 1.5f}, {0.2f, 3.0f}, -45), c);
    EXPECT_EQ(Physics2D::OverlapBox({1.5f, 1.5f}, {0.2f, 3.0f}, 45), nullptr);
}

TEST_F(QueryTest, CirclesFoundByBoxesAndCirclesAtTheirEdges) {
    // A circle of radius 1 at the origin; shapes are skinned by Box2D's polygon radius (0.01).
    SceneObject* ball = StaticCircle({0, 0}, 1.0f, kEntity);
    Collider2D* c = ball->GetComponent<Collider2D>();
    struct Case {
        const char* name;
        bool box;
        Vector2 at;
        Vector2 size;  // box size, or (radius, 0) for a circle
        float angle;
        bool found;
    } cases[] = {
        {"circle just touching", false, {1.99f, 0}, {1.0f, 0}, 0, true},
        {"circle just apart", false, {2.02f, 0}, {1.0f, 0}, 0, false},
        {"circle inside", false, {0.2f, 0.1f}, {0.1f, 0}, 0, true},
        {"box side within the skin", true, {1.5f, 0}, {1.0f, 1.0f}, 0, true},
        {"box side apart", true, {1.53f, 0}, {1.0f, 1.0f}, 0, false},
        // The box's corner at (0.9, 0.9) is 1.27 from the centre: only the round part decides.
        {"box corner outside the circle", true, {1.4f, 1.4f}, {1.0f, 1.0f}, 0, false},
        {"box corner inside the circle", true, {1.1f, 1.1f}, {1.0f, 1.0f}, 0, true},
        {"circle inside a box", true, {0, 0}, {5.0f, 5.0f}, 0, true},
        // A long thin box turned 30 degrees passing beside the circle, then through it.
        {"thin box beside", true, {0.0f, 1.2f}, {0.1f, 40.0f}, 90, false},
        {"thin box through", true, {0.0f, 0.9f}, {0.1f, 40.0f}, 90, true},
        {"turned thin box beside", true, {1.3f, 0.0f}, {0.1f, 40.0f}, 30, false},
        {"turned thin box through", true, {0.5f, 0.0f}, {0.1f, 40.0f}, 30, true},
    };
    for (const Case& k : cases) {
        Collider2D* got =
            k.box ? Physics2D::OverlapBox(k.at, k.size, k.angle) : Physics2D::OverlapCircle(k.at, k.size.x);
        EXPECT_EQ(got == c, k.found) << k.name;
    }
}

TEST_F(QueryTest, ACircleCastReportsTheEarliestHitFirst) {
    // Out of order on purpose, one of them a trigger, one on another layer.
    Collider2D* far = StaticCircle({9, 0}, 0.5f)->GetComponent<Collider2D>();
    Collider2D* near = StaticCircle({3, 0}, 0.5f, 0, true)->GetComponent<Collider2D>();
    Collider2D* mid = StaticBox({6, 0}, {1, 1})->GetComponent<Collider2D>();
    StaticCircle({4.5f, 0}, 0.5f, kObject);

    std::array<RaycastHit2D, 8> hits{};
    int n = Physics2D::CircleCast({0, 0}, 0.5f, {1, 0}, hits, 20.0f, 1);
    ASSERT_EQ(n, 3);
    EXPECT_EQ(hits[0].collider, near);
    EXPECT_EQ(hits[1].collider, mid);
    EXPECT_EQ(hits[2].collider, far);
    EXPECT_NEAR(hits[0].distance, 2.0f, 1e-4f);
    EXPECT_NEAR(hits[0].fraction, 0.1f, 1e-5f);
    EXPECT_NEAR(hits[0].centroid.x, 2.0f, 1e-4f);
    EXPECT_NEAR(hits[0].point.x, 2.5f, 1e-4f);
    EXPECT_NEAR(hits[0].normal.x, -1.0f, 1e-5f);
    EXPECT_NEAR(hits[1].distance, 5.0f, 1e-4f);
    EXPECT_NEAR(hits[1].point.x, 5.5f, 1e-4f);
    EXPECT_NEAR(hits[1].normal.x, -1.0f, 1e-5f);
    EXPECT_NEAR(hits[2].distance, 8.0f, 1e-4f);

    // Capped: the nearest ones survive.
    n = Physics2D::CircleCast({0, 0}, 0.5f, {1, 0}, std::span(hits.data(), 2), 20.0f, 1);
    ASSERT_EQ(n, 2);
    EXPECT_EQ(hits[1].collider, mid);
    // The single form, and a distance too short to reach anything.
    RaycastHit2D first = Physics2D::CircleCast({0, 0}, 0.5f, {1, 0}, 20.0f, 1);
    EXPECT_EQ(first.collider, near);
    EXPECT_FALSE(Physics2D::CircleCast({0, 0}, 0.5f, {1, 0}, 1.9f, 1));
    // All layers: the layer-12 circle comes in between.
    n = Physics2D::CircleCast({0, 0}, 0.5f, {1, 0}, hits);
    EXPECT_EQ(n, 4);
    EXPECT_NEAR(hits[1].distance, 3.5f, 1e-4f);
}

TEST_F(QueryTest, CircleCastGrazesCornersAndStartsInsideAtDistanceZero) {
    Collider2D* box = StaticBox({5, 0}, {2, 2})->GetComponent<Collider2D>();
    // Passing just above the box's top edge at height 1 + 0.4 with radius 0.5: hits the corner.
    RaycastHit2D hit = Physics2D::CircleCast({0, 1.4f}, 0.5f, {1, 0}, 10.0f);
    ASSERT_EQ(hit.collider, box);
    EXPECT_NEAR(hit.point.x, 4.0f, 1e-4f);
    EXPECT_NEAR(hit.point.y, 1.0f, 1e-4f);
    EXPECT_NEAR((hit.centroid - hit.point).magnitude(), 0.5f, 1e-4f);
    EXPECT_FALSE(Physics2D::CircleCast({0, 1.6f}, 0.5f, {1, 0}, 10.0f));
    // Already overlapping: distance 0, the normal pushing out of the box.
    hit = Physics2D::CircleCast({5, 1.2f}, 0.5f, {1, 0}, 10.0f);
    ASSERT_EQ(hit.collider, box);
    EXPECT_FLOAT_EQ(hit.distance, 0.0f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-5f);
    // A zero direction only finds what overlaps the start.
    std::array<RaycastHit2D, 4> hits{};
    EXPECT_EQ(Physics2D::CircleCast({5, 1.2f}, 0.5f, {0, 0}, hits, 10.0f), 1);
    EXPECT_EQ(Physics2D::CircleCast({0, 0}, 0.5f, {0, 0}, hits, 10.0f), 0);
}

TEST_F(QueryTest, RaycastsSortAndStartInside) {
    Collider2D* a = StaticBox({3, 0}, {1, 1})->GetComponent<Collider2D>();
    Collider2D* b = StaticCircle({6, 0}, 0.5f)->GetComponent<Collider2D>();
    std::array<RaycastHit2D, 4> hits{};
    int n = Physics2D::Raycast({0, 0}, {2, 0}, hits, 10.0f);
    ASSERT_EQ(n, 2);
    EXPECT_EQ(hits[0].collider, a);
    EXPECT_NEAR(hits[0].distance, 2.5f, 1e-4f);
    EXPECT_NEAR(hits[0].fraction, 0.25f, 1e-5f);
    EXPECT_NEAR(hits[0].normal.x, -1.0f, 1e-5f);
    EXPECT_EQ(hits[1].collider, b);
    EXPECT_NEAR(hits[1].point.x, 5.5f, 1e-4f);
    // From inside the box: hit at the origin, facing back.
    RaycastHit2D inside = Physics2D::Raycast({3, 0}, {1, 0}, 10.0f);
    EXPECT_EQ(inside.collider, a);
    EXPECT_FLOAT_EQ(inside.distance, 0.0f);
    EXPECT_NEAR(inside.normal.x, -1.0f, 1e-5f);
    // Infinite distance reaches far away; a mask filters.
    EXPECT_TRUE(Physics2D::Raycast({-1000, 0}, {1, 0}));
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, Mathf::Infinity, 1 << kEntity));
}

TEST_F(QueryTest, DisablingOrDeactivatingRemovesFromQueriesAtOnce) {
    SceneObject* o = StaticCircle({0, 0}, 1.0f);
    auto* c = o->GetComponent<Collider2D>();
    SceneObject* body = Ball({5, 0});
    auto* bodyCollider = body->GetComponent<Collider2D>();
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), c);
    c->SetEnabled(false);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    EXPECT_FALSE(Physics2D::Raycast({-5, 0}, {1, 0}, 4.5f));
    c->SetEnabled(true);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), c);
    o->SetActive(false);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    o->SetActive(true);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), c);

    // A switched-off body takes its colliders out as well.
    EXPECT_EQ(Physics2D::OverlapPoint({5, 0}), bodyCollider);
    body->GetComponent<Rigidbody2D>()->SetEnabled(false);
    EXPECT_EQ(Physics2D::OverlapPoint({5, 0}), nullptr);
    body->GetComponent<Rigidbody2D>()->SetEnabled(true);
    EXPECT_EQ(Physics2D::OverlapPoint({5, 0}), bodyCollider);
    Object::DestroyImmediate(body);
    EXPECT_EQ(Physics2D::OverlapPoint({5, 0}), nullptr);
}

TEST_F(QueryTest, ACollidersOwnQueriesAndTouching) {
    SceneObject* ground = StaticBox({0, 0}, {10, 1});
    SceneObject* ball = Ball({0, 2});
    auto* g = ground->GetComponent<Collider2D>();
    auto* b = ball->GetComponent<Collider2D>();
    EXPECT_TRUE(g->OverlapPoint({4.9f, 0.4f}));
    EXPECT_FALSE(g->OverlapPoint({5.1f, 0}));
    Bounds bounds = g->bounds();
    EXPECT_NEAR(bounds.min().x, -5.0f, 0.02f);
    EXPECT_NEAR(bounds.max().y, 0.5f, 0.02f);
    EXPECT_FALSE(b->IsTouching(*g));
    world.StepSeconds(1.5);
    EXPECT_TRUE(b->IsTouching(*g));
    EXPECT_TRUE(g->IsTouching(*b));
    EXPECT_TRUE(b->IsTouchingLayers(1));
    EXPECT_FALSE(b->IsTouchingLayers(1 << kEntity));
}

}  // namespace

// Concave outlines: cleaning, convex pieces, and collision where the outline is.

#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsTestSupport.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonDecomposition.h"
#include "support/TestWorld.h"

using namespace engine;
using physics_test::Ball;

namespace {

using Poly = std::vector<Vector2>;

float AreaOf(const std::vector<Poly>& pieces) {
    float a = 0.0f;
    for (const Poly& p : pieces) a += PolygonDecomposition::SignedArea2(p) * 0.5f;
    return a;
}

// A cup: a U open at the top, area 8 (outer 4 x 3 = 12, notch 2 x 2 = 4).
const Poly kCup{{-2, 0}, {2, 0}, {2, 3}, {1, 3}, {1, 1}, {-1, 1}, {-1, 3}, {-2, 3}};

Poly Reversed(Poly p) {
    std::reverse(p.begin(), p.end());
    return p;
}

Poly RegularPolygon(int n, float r) {
    Poly p;
    for (int i = 0; i < n; ++i) {
        float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(n);
        p.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return p;
}

TEST(PolygonDecompositionTest, OutlinesBecomeConvexPiecesOfTheSameArea) {
    struct Case {
        const char* name;
        Poly outline;
        float area;
        size_t minPieces;
        size_t maxPieces;
    };
    // An L, and a comb whose teeth make many reflex corners.
    const Poly l{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    Poly comb{{0, 0}, {9, 0}};
    for (int t = 4; t >= 0; --t) {
        float x = 2.0f * static_cast<float>(t);
        comb.push_back({x + 1, 3});
        comb.push_back({x, 3});
        if (t > 0) {
            comb.push_back({x, 1});
            comb.push_back({x - 1, 1});
        }
    }
    const Case cases[] = {
        {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1.0f, 1, 1},
        {"clockwise square", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 1.0f, 1, 1},
        {"cup", kCup, 8.0f, 3, 4},
        {"clockwise cup", Reversed(kCup), 8.0f, 3, 4},
        {"L", l, 3.0f, 2, 2},
        {"20-gon", RegularPolygon(20, 1.0f), 20 * 0.5f * std::sin(6.2831853f / 20), 3, 6},
        {"comb", comb, 9 * 1 + 5 * 2, 5, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Poly> pieces;
        EXPECT_TRUE(PolygonDecomposition::Decompose(c.outline, 8, 0.005f, pieces));
        EXPECT_GE(pieces.size(), c.minPieces);
        EXPECT_LE(pieces.size(), c.maxPieces);
        EXPECT_NEAR(AreaOf(pieces), c.area, 1e-3f);
        for (const Poly& p : pieces) {
            EXPECT_TRUE(PolygonDecomposition::IsConvex(p));
            EXPECT_LE(p.size(), 8u);
            EXPECT_GT(PolygonDecomposition::SignedArea2(p), 0.0f);  // counter-clockwise
        }
    }
}

TEST(PolygonDecompositionTest, CleaningDropsRepeatsCollinearPointsAndDegenerateOutlines) {
    // A square with a repeated corner, a point on an edge, the first point closing the loop,
    // a spike and a non-number.
    Poly messy{{0, 0}, {0.5f, 0}, {1, 0}, {1, 0}, {1, 1}, {1, 1.5f}, {1, 1}, {0, 1}, {NAN, 0}, {0, 0}};
    Poly clean = PolygonDecomposition::Clean(messy, 0.005f);
    EXPECT_EQ(clean.size(), 4u);
    EXPECT_NEAR(PolygonDecomposition::SignedArea2(clean), 2.0f, 1e-5f);

    std::vector<Poly> pieces;
    // Collinear points only, and too few points: nothing to build, reported as a failure.
    EXPECT_FALSE(PolygonDecomposition::Decompose(Poly{{0, 0}, {1, 1}, {2, 2}, {3, 3}}, 8, 0.005f, pieces));
    EXPECT_FALSE(PolygonDecomposition::Decompose(Poly{{0, 0}, {1, 1}}, 8, 0.005f, pieces));
    EXPECT_TRUE(pieces.empty());
    // An empty path is simply nothing.
    EXPECT_TRUE(PolygonDecomposition::Decompose(Poly{}, 8, 0.005f, pieces));
}

TEST(PolygonDecompositionTest, ASelfCrossingOutlineKeepsWhatItCanWithoutCrashing) {
    // A bow tie.
    Poly bowtie{{0, 0}, {2, 2}, {2, 0}, {0, 2}};
    std::vector<Poly> pieces;
    PolygonDecomposition::Decompose(bowtie, 8, 0.005f, pieces);
    for (const Poly& p : pieces) EXPECT_TRUE(PolygonDecomposition::IsConvex(p));
}

TEST(PolygonCollider2DTest, AConcaveOutlineCollidesWhereItsOutlineIs) {
    testing_support::TestWorld world(0.02);
    SceneObject* cup = SceneObject::Create("Cup");
    auto* poly = cup->AddComponent<PolygonCollider2D>();
    poly->SetPath(0, kCup);
    EXPECT_GE(poly->shapeCount(), 3);
    // The notch is empty, the walls are not.
    EXPECT_EQ(Physics2D::OverlapPoint({0, 2}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({1.5f, 2}), poly);
    EXPECT_EQ(Physics2D::OverlapPoint({-1.5f, 2.9f}), poly);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0.5f}), poly);

    // A ball dropped into the notch lands on its floor (y = 1), not on the hull's top (y = 3).
    SceneObject* ball = Ball({0, 5}, 0.4f);
    world.StepSeconds(2.0);
    EXPECT_NEAR(ball->transform().position().y, 1.4f, 0.03f);
    EXPECT_NEAR(ball->transform().position().x, 0.0f, 0.01f);
    // A cast down the middle meets the floor of the notch.
    RaycastHit2D hit = Physics2D::Raycast({0, 10}, {0, -1}, 20.0f, ~1);
    EXPECT_FALSE(hit);  // the ball is on layer 0 and the cup too: the mask skips both
    hit = Physics2D::CircleCast({0.75f, 10}, 0.2f, {0, -1}, 20.0f);
    ASSERT_EQ(hit.collider, poly);
    EXPECT_NEAR(hit.point.y, 1.0f, 1e-4f);
}

TEST(PolygonCollider2DTest, NegativeScaleMirrorsTheShape) {
    testing_support::TestWorld world(0.02);
    SceneObject* l = SceneObject::Create("L");
    auto* poly = l->AddComponent<PolygonCollider2D>();
    poly->SetPath(0, {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
    EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 1.5f}), poly);
    l->transform().SetLocalScale({-1, 1, 1});
    EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 1.5f}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({-0.5f, 1.5f}), poly);
    EXPECT_EQ(Physics2D::OverlapPoint({-1.5f, 0.5f}), poly);
    EXPECT_EQ(Physics2D::OverlapPoint({-1.5f, 1.5f}), nullptr);
    // And it still holds a falling ball up.
    SceneObject* ball = Ball({-1.5f, 4}, 0.25f);
    world.StepSeconds(2.0);
    EXPECT_NEAR(ball->transform().position().y, 1.25f, 0.03f);
}

TEST(PolygonCollider2DTest, SeveralPathsAndABrokenOneIsReportedNotFatal) {
    testing_support::TestWorld world(0.02);
    SceneObject* o = SceneObject::Create("Islands");
    auto* poly = o->AddComponent<PolygonCollider2D>();
    LogCapture log;
    poly->SetPathCount(0);
    EXPECT_EQ(poly->shapeCount(), 0);
    poly->SetPath(0, {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    poly->SetPath(1, {{5, 0}, {6, 0}, {6, 1}, {5, 1}});
    poly->SetPath(2, {{9, 9}, {10, 10}, {11, 11}});
    EXPECT_EQ(poly->pathCount(), 3);
    EXPECT_EQ(poly->shapeCount(), 2);
    EXPECT_TRUE(log.Contains("path 2", LogLevel::Warning));
    EXPECT_EQ(Physics2D::OverlapPoint({5.5f, 0.5f}), poly);
    EXPECT_EQ(Physics2D::OverlapPoint({3, 0.5f}), nullptr);
    EXPECT_THROW(poly->GetPath(3), IndexOutOfRangeException);
}

}  // namespace

// The angular spring chain of the creature's mandibles: links built from the authored points,
// the Verlet step under gravity and an outside push, the mirror, and the local/world mapping.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "TestWorld.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics2D.h"
#include "player/SpringObject.h"

namespace {

using engine::Vector2;
using Tamsel::SpringObject;
using Tamsel::SpringSegment;

class SpringChain : public ::testing::Test {
protected:
    // A chain at `at`, built from `points` (local space) when it wakes.
    SpringObject* Chain(std::vector<Vector2> points, Vector2 at = {0.0f, 0.0f}) {
        engine::SceneObject* o = engine::SceneObject::Create("Chain");
        o->SetActive(false);
        o->transform().SetPosition({at.x, at.y, 0.0f});
        SpringObject* chain = o->AddComponent<SpringObject>();
        for (Vector2 p : points) chain->springPoints.push_back({p, {}});
        o->SetActive(true);
        return chain;
    }
    static std::vector<float> Angles(const SpringObject& chain) {
        std::vector<float> out;
        for (const auto& link : chain.segments) {
            out.push_back(link->theta);
            out.push_back(link->thetaRest);
            out.push_back(link->thetaPrev);
            out.push_back(link->thetaPrevPrev);
        }
        return out;
    }

    testing_support::TestWorld world;
};

TEST_F(SpringChain, ShortChainsHaveNoLinksAndATwoPointChainStaysFinite) {
    for (const std::vector<Vector2>& points : {std::vector<Vector2>{}, std::vector<Vector2>{{0.0f, 0.0f}}}) {
        SpringObject* chain = Chain(points);
        EXPECT_TRUE(chain->segments.empty()) << points.size() << " points";
        chain->externalForce = {3.0f, 0.0f};
        chain->FixedSimulate();
        chain->Flip();
        EXPECT_EQ(chain->gameObject().transform().childCount(), 0);
    }
    // One link is all root: its share of the chain is 0, never 1 / 0.
    SpringObject* pair = Chain({{0.0f, 0.0f}, {0.0f, -0.5f}});
    ASSERT_EQ(pair->segments.size(), 1u);
    EXPECT_EQ(pair->step, 0.0f);
    for (int i = 0; i < 200; ++i) {
        pair->externalForce = {40.0f, 10.0f};
        pair->FixedSimulate();
    }
    SpringSegment* link = pair->segments[0].get();
    EXPECT_TRUE(std::isfinite(link->theta));
    EXPECT_TRUE(std::isfinite(link->position().x) && std::isfinite(link->position().y));
    EXPECT_NEAR(link->length, 0.5f, 1e-6f);
}

TEST_F(SpringChain, LinksStartAlongThePointsWithAnglesToThePreviousLink) {
    // Down, then turned a quarter clockwise (towards -x) for the second link.
    SpringObject* chain = Chain({{0.0f, 0.0f}, {0.0f, -1.0f}, {-2.0f, -1.0f}}, {3.0f, 1.0f});
    ASSERT_EQ(chain->segments.size(), 2u);
    const SpringSegment& first = *chain->segments[0];
    const SpringSegment& second = *chain->segments[1];
    EXPECT_NEAR(std::fabs(first.theta), engine::Mathf::PI, 1e-3f);  // from the chain's up to down
    EXPECT_NEAR(second.theta, engine::Mathf::PI / 2.0f, 1e-3f);     // down to -x is clockwise
    EXPECT_FLOAT_EQ(first.length, 1.0f);
    EXPECT_FLOAT_EQ(second.length, 2.0f);
    EXPECT_NEAR(second.position().x, 3.0f, 1e-5f);
    EXPECT_NEAR(second.position().y, 0.0f, 1e-5f);
    EXPECT_NEAR(second.up().x, -1.0f, 1e-3f);
    EXPECT_FLOAT_EQ(chain->stiffnessStep, 10.0f);
    EXPECT_FLOAT_EQ(chain->step, 1.0f);
}

TEST_F(SpringChain, AChainHangingAlongGravityStaysAtRest) {
    SpringObject* chain = Chain({{0.0f, 0.0f}, {0.0f, -0.3f}, {0.0f, -0.6f}, {0.0f, -0.9f}});
    chain->rho = 1.0f;
    const std::vector<float> before = Angles(*chain);
    for (int i = 0; i < 300; ++i) chain->FixedSimulate();
    const std::vector<float> after = Angles(*chain);
    ASSERT_EQ(before.size(), after.size());
    for (size_t i = 0; i < before.size(); ++i) EXPECT_NEAR(after[i], before[i], 1e-6f) << i;
    EXPECT_NEAR(chain->segments[2]->position().y, -0.6f, 1e-5f);
}

TEST_F(SpringChain, APushBendsTheChainAgainstItAndItSettlesBack) {
    // Standing up: a push to +x turns the links clockwise (towards +x).
    SpringObject* chain = Chain({{0.0f, 0.0f}, {0.0f, 0.5f}, {0.0f, 1.0f}});
    for (int i = 0; i < 10; ++i) {
        chain->externalForce = {60.0f, 0.0f};
        chain->FixedSimulate();
    }
    const float bent = chain->segments[0]->theta;
    EXPECT_GT(bent, 0.02f);
    EXPECT_GT(chain->segments[1]->position().x, 0.0f) << "the second link starts right of the root";
    // Left alone it swings back and comes to rest on its rest angles (the world's gravity is
    // along the chain).
    for (int i = 0; i < 1500; ++i) chain->FixedSimulate();
    for (const auto& link : chain->segments) EXPECT_NEAR(link->theta, link->thetaRest, 1e-3f);
    EXPECT_TRUE(chain->externalForce.x == 0.0f && chain->externalForce.y == 0.0f) << "a push lasts one step";
}

TEST_F(SpringChain, ASidewaysChainSagsUnderGravityAndTheRootAngleAddsToItsRest) {
    // Pointing along +x: gravity turns it clockwise, down.
    SpringObject* chain = Chain({{0.0f, 0.0f}, {0.5f, 0.0f}, {1.0f, 0.0f}});
    chain->rho = 1.0f;
    for (int i = 0; i < 50; ++i) chain->FixedSimulate();
    EXPECT_GT(chain->segments[0]->theta, chain->segments[0]->thetaRest);
    EXPECT_LT(chain->segments[1]->position().y, 0.0f);

    SpringObject* bent = Chain({{0.0f, 0.0f}, {0.0f, 0.5f}});
    bent->rho = 0.0f;
    bent->additiveTheta = -1.0f;
    for (int i = 0; i < 1500; ++i) bent->FixedSimulate();
    EXPECT_NEAR(bent->segments[0]->theta, bent->segments[0]->thetaRest - 1.0f, 1e-3f);
}

TEST_F(SpringChain, FlippingTwiceRestoresEveryAngle) {
    SpringObject* chain = Chain({{0.0f, 0.0f}, {0.2f, -0.3f}, {0.5f, -0.4f}});
    for (int i = 0; i < 5; ++i) {
        chain->externalForce = {-20.0f, 5.0f};
        chain->FixedSimulate();
    }
    const std::vector<float> before = Angles(*chain);
    chain->Flip();
    const std::vector<float> mirrored = Angles(*chain);
    chain->Flip();
    const std::vector<float> after = Angles(*chain);
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_FLOAT_EQ(mirrored[i], -before[i]) << i;
        EXPECT_FLOAT_EQ(after[i], before[i]) << i;
    }
}

TEST_F(SpringChain, LocalPointsMapToTheWorldAndBackThroughScaleAndTurn) {
    SpringObject* chain = Chain({});
    engine::Transform& t = chain->gameObject().transform();
    t.SetPosition({2.0f, -1.0f, 0.0f});
    t.SetEulerAngles({0.0f, 0.0f, 90.0f});  // a quarter counter-clockwise
    t.SetLocalScale({2.0f, 0.5f, 1.0f});
    const Vector2 w = chain->TransformPosition({1.0f, 2.0f});
    // (1, 2) scaled to (2, 1), turned to (-1, 2), moved to (1, 1).
    EXPECT_NEAR(w.x, 1.0f, 1e-3f);
    EXPECT_NEAR(w.y, 1.0f, 1e-3f);
    const Vector2 back = chain->UntransformPosition(w);
    EXPECT_NEAR(back.x, 1.0f, 1e-3f);
    EXPECT_NEAR(back.y, 2.0f, 1e-3f);
    t.SetLocalScale({0.0f, 1.0f, 1.0f});
    EXPECT_EQ(chain->UntransformPosition(w).x, 0.0f) << "a squashed axis reads as 0, not a division by zero";
}

}  // namespace

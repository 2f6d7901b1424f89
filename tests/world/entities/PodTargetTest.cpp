/*
 * Compares the box and circle attacks of PodTargets with a plain distance calculation over a field
 * of 800 pods. Each test calls Scatter, which fills the field from the fixture's pool and then
 * drops what PodTargets had gathered, so the next attack gathers afresh. That gathering is state
 * shared between attacks: it lasts until Forget or a world step, and a pod moved in between is not
 * seen at its new place. Results are read from isEntityActive, which turns false when a pod
 * bursts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "EntityFixture.h"
#include "engine/core/Random.h"
#include "engine/data/Assets.h"
#include "engine/physics/CircleCollider2D.h"
#include "foundation/Mathf2.h"
#include "game/LevelGameMode.h"
#include "player/PlayerBehaviour.h"
#include "world/PodBehaviour.h"
#include "world/PodTargets.h"

namespace entity_test {
namespace {

using Tamsel::PodBehaviour;
using Tamsel::PodTargets;
using V = engine::Vector2;

class PodTargetTest : public EntityTest {
protected:
    void SetUp() override {
        StartScene<Tamsel::LevelGameMode>();
        player = PosedPlayer();
        pool = Tamsel::EntityBehaviour::CreatePoolFor(
            engine::Assets::Load<engine::Template>("templates/Pod.template.json"));
        ASSERT_TRUE(pool);
    }
    // A field of overlapping pods around the origin, so that many lie across cell edges, with a
    // few strays far out.
    void Scatter() {
        // Seeding on each call restarts the random sequence, so the field does not depend on how
        // many numbers were drawn before.
        engine::Random::InitState(7);
        pods.clear();
        for (int i = 0; i < 800; ++i) {
            // Pods 0, 50, 100 and so on up to 750 are the strays, 16 in all, placed up to 400 from
            // the origin; the others lie within 25.
            const float spread = i % 50 == 0 ? 400.0f : 25.0f;
            const V at = engine::Random::insideUnitCircle() * spread;
            auto* pod = dynamic_cast<PodBehaviour*>(pool->CreateEntityDynamic(at, 0.0f));
            ASSERT_NE(pod, nullptr);
            pod->SetVelocity({0, 0});
            pods.push_back(pod);
        }
        // The shapes of the first test follow each other without a world step, so without this an
        // attack could still work from the previous field's gathering.
        PodTargets::Forget();
    }
    static float Radius(const PodBehaviour* pod) {
        return pod->gameObject().GetComponent<engine::CircleCollider2D>()->radius();
    }

    Tamsel::PlayerBehaviour* player = nullptr;
    std::unique_ptr<Tamsel::EntityBehaviour::EntityPoolBase> pool;
    // Borrowed from the pool. A burst pod stays there as an inactive entity, so its pointer can
    // still be asked about its state.
    std::vector<PodBehaviour*> pods;
};

// Distance from p to the box, worked out on its own terms.
float BoxDistance(V p, V center, V size, float angleDeg) {
    // Turning the offset by minus the angle gives it in the box's own axes; clamping at 0 makes
    // any point inside have distance 0. With centre 0, size {2, 4} and 90 degrees, the point (5,
    // 0) gives u = 0 and v = -5, so ox = 0, oy = 5 - 2 = 3 and the distance is 3.
    const float a = angleDeg * 3.14159265358979f / 180.0f;
    const V d = p - center;
    const float u = d.x * std::cos(a) + d.y * std::sin(a);
    const float v = -d.x * std::sin(a) + d.y * std::cos(a);
    const float ox = std::max(std::fabs(u) - size.x * 0.5f, 0.0f);
    const float oy = std::max(std::fabs(v) - size.y * 0.5f, 0.0f);
    return std::sqrt(ox * ox + oy * oy);
}

TEST_F(PodTargetTest, EveryPodTheShapeCoversBurstsAndNoOther) {
    struct Shape {
        bool box;
        V center, size;  // a circle's radius is size.x
        float angle;
    };
    const Shape shapes[] = {
        {true, {3, 2}, {0.1f, 160}, 30},  // beams, as a laser's
        {true, {-1, 4}, {0.1f, 160}, 71},   {true, {2, -3}, {0.1f, 160}, 163},
        {true, {-40, 10}, {0.1f, 160}, 90},                                  // flat along x
        {true, {5, -60}, {0.1f, 160}, 0},                                    // straight up
        {true, {0, 0}, {0.1f, 900}, 137},                                    // out to the strays
        {true, {10, 10}, {30, 6}, 200},                                      // wider than long
        {true, {0, 0}, {1, 1}, 45},                                          // small
        {true, {500, 500}, {2, 2}, 10},                                      // beyond every pod
        {false, {0, 0}, {0.3f, 0}, 0},                                       // a missile's
        {false, {12, -8}, {9, 0}, 0},       {false, {-380, 0}, {40, 0}, 0},  // among the strays
        {false, {0, 0}, {500, 0}, 0},                                        // everything
    };
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(::testing::Message() << (shape.box ? "box at " : "circle at ") << shape.center.x << ", "
                                          << shape.center.y << " angle " << shape.angle);
        Scatter();
        // Measured before the attack, so that the expectation rests on the positions the attack
        // works from.
        std::vector<float> distance;
        for (PodBehaviour* pod : pods)
            distance.push_back(
                shape.box ? BoxDistance(pod->position(), shape.center, shape.size, shape.angle)
                          : std::max((pod->position() - shape.center).magnitude() - shape.size.x, 0.0f));
        if (shape.box)
            PodTargets::AttackBox(shape.center, shape.size, shape.angle, player);
        else
            PodTargets::AttackCircle(shape.center, shape.size.x, player);
        int burst = 0;
        for (size_t i = 0; i < pods.size(); ++i) {
            const float r = Radius(pods[i]);
            // Right at the edge the game's sine table and this test's sine may disagree.
            if (std::fabs(distance[i] - r) < 1e-3f) continue;
            // A pod is a circle, so the shape touches it exactly when its centre is nearer to the
            // shape than its own radius.
            EXPECT_EQ(!pods[i]->isEntityActive(), distance[i] < r)
                << "pod " << i << " at " << pods[i]->position().x << ", " << pods[i]->position().y;
            burst += !pods[i]->isEntityActive();
        }
        // Scatter clears the list without returning anything, so survivors left active would stand
        // unseen in the next shape's field.
        for (PodBehaviour* pod : pods)
            if (pod->isEntityActive()) pod->DestroyEntity();
        if (shape.center.x == 500.0f) {
            EXPECT_EQ(burst, 0);
        }
        if (shape.size.x == 500.0f) {
            EXPECT_EQ(burst, 800);
        }
    }
}

TEST_F(PodTargetTest, ATouchJustInsideAPodsEdgeFindsItFromAnySide) {
    Scatter();
    int probed = 0;
    for (size_t i = 0; i < 160; ++i) {
        PodBehaviour* pod = pods[i];
        if (!pod->isEntityActive()) continue;  // a neighbour's probe took it
        const V at = pod->position();
        const float r = Radius(pod);
        // Even pods get multiples of 90 degrees and are probed by a circle; odd ones get the
        // diagonals and are crossed by a beam.
        const V dir = Tamsel::Mathf2::AngleVecDeg(static_cast<float>(i) * 45.0f);
        const V side{dir.y, -dir.x};
        PodTargets::Forget();
        // The circle reaches r + 0.04 - 0.05 = r - 0.01, just inside the pod. The beam's centre is
        // slid 30 along its length, within its half length of 40, so the pod is met away from the
        // middle.
        if (i % 2 == 0)
            PodTargets::AttackCircle(at + dir * (r + 0.04f), 0.05f, player);
        else  // a beam passing by, its near side 0.01 inside the pod
            PodTargets::AttackBox(at + dir * (r + 0.04f) + side * 30.0f, {0.1f, 80.0f},
                                  -static_cast<float>(i) * 45.0f - 90.0f, player);
        EXPECT_FALSE(pod->isEntityActive())
            << "pod " << i << (i % 2 == 0 ? " touched" : " crossed") << " at " << at.x << ", " << at.y;
        ++probed;
    }
    // Skipped pods prove nothing, so enough real probes must remain for the test to count.
    EXPECT_GT(probed, 40);
}

TEST_F(PodTargetTest, APodMovedSinceTheGatheringIsLeftForTheNextStep) {
    Scatter();
    PodBehaviour* moved = pods[1];
    // The first attack of the step gathers the pods where they are.
    PodTargets::AttackCircle({1000, 1000}, 1.0f, player);
    moved->SetPosition({0, 0});
    PodTargets::AttackCircle({0, 0}, 0.1f, player);
    EXPECT_TRUE(moved->isEntityActive()) << "burst where the gathering never saw it";
    // The step ends the old gathering. The pod has no velocity, so it is still at the origin when
    // the next attack gathers again.
    world.Step();
    PodTargets::AttackCircle({0, 0}, 0.1f, player);
    EXPECT_FALSE(moved->isEntityActive());
}

}  // namespace
}  // namespace entity_test

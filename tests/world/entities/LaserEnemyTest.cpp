#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "EntityFixture.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/Assets.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/MeshRenderer.h"
#include "foundation/Mathf2.h"
#include "game/LevelGameMode.h"
#include "player/PlayerBehaviour.h"
#include "world/LaserEnemyBehaviour.h"
#include "world/PodBehaviour.h"

namespace entity_test {
namespace {

using Tamsel::LaserEnemyBehaviour;
using Tamsel::PlayerBehaviour;
using V = engine::Vector2;

class LaserEnemies : public EntityTest {
protected:
    void SetUp() override {
        StartScene<Tamsel::LevelGameMode>();
        player = PosedPlayer();
        Hold(player);
        player->SetPosition({0, 300});
        pool = Tamsel::EntityBehaviour::CreatePoolFor(
            engine::Assets::Load<engine::Template>("templates/LaserEnemy.template.json"));
        ASSERT_TRUE(pool);
        laser = dynamic_cast<LaserEnemyBehaviour*>(pool->CreateEntityDynamic({0, 0}, 0.0f));
        ASSERT_NE(laser, nullptr);
    }
    int BeamsOn() const {
        int n = 0;
        for (const auto& r : laser->laserRenderers) n += r && r->enabled();
        return n;
    }
    // Fires at once, stopped, with the beams at their start angles (no turn yet).
    void FireNow() {
        laser->laserRotationSpeed = 0.0f;
        laser->isFiring = true;
        laser->fireTimer = laser->fireDuration;
        laser->SetVelocity({0, 0});
    }
    // A new player each time: a hit's immunity would swallow the next one.
    void FreshPlayer() {
        engine::Object::DestroyImmediate(&player->gameObject());
        player = PosedPlayer();
        Hold(player);
    }
    // No gravity on the posed player: a push is all that moves it.
    static void Hold(PlayerBehaviour* p) {
        if (engine::Rigidbody2D* body = p->rigidbody()) body->SetGravityScale(0.0f);
    }
    V BeamDirection(int i) const {
        return Tamsel::Mathf2::AngleVecDeg(
            -laser->laserRenderers[static_cast<size_t>(i)]->gameObject().transform().eulerAngles().z);
    }

    PlayerBehaviour* player = nullptr;
    std::unique_ptr<Tamsel::EntityBehaviour::EntityPoolBase> pool;
    LaserEnemyBehaviour* laser = nullptr;
};

TEST_F(LaserEnemies, BeamsAreBuiltAroundTheOriginAndStayOffUntilItFires) {
    ASSERT_EQ(laser->laserRenderers.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        const engine::SceneObject& beam = laser->laserRenderers[static_cast<size_t>(i)]->gameObject();
        EXPECT_EQ(beam.name(), "Laser " + std::to_string(i));
        EXPECT_EQ(beam.layer(), 30);
        // Beam 0 points along 30 degrees (clockwise from up), the rest 60 degrees apart.
        const V expected = Tamsel::Mathf2::AngleVecDeg(30.0f + 60.0f * static_cast<float>(i));
        EXPECT_NEAR(V::Dot(BeamDirection(i), expected), 1.0f, 1e-3f) << i;
        // The quad covers 2.5 to 162.5 units out.
        EXPECT_NEAR(beam.transform().localScale().y, 160.0f, 1e-3f);
        const engine::Vector3 p = beam.transform().position();
        EXPECT_NEAR(V::Dot(V{p.x, p.y}, expected), 82.5f, 1e-2f);
    }
    ASSERT_TRUE(laser->reflectionLaserRenderer);
    EXPECT_EQ(BeamsOn(), 0);
    EXPECT_FALSE(laser->reflectionLaserRenderer->enabled());

    // On the ring from the start: no firing before the cooldown is spent.
    player->SetPosition({laser->followRange, 0});
    double firstFiring = -1.0;
    for (double t = 0.0; t < laser->fireCooldown + 10.0 && firstFiring < 0.0; t += 1.0 / 60.0) {
        world.Step();
        if (laser->isFiring) firstFiring = t;
    }
    EXPECT_GE(firstFiring, laser->fireCooldown - 0.05);
}

TEST_F(LaserEnemies, NoBeamBeforeItHasStopped) {
    FireNow();
    laser->SetVelocity({5, 0});
    world.StepSeconds(0.2);
    EXPECT_EQ(BeamsOn(), 0);
    EXPECT_NEAR(laser->fireTimer, laser->fireDuration, 1e-4f) << "the firing time waits for the stop";
    world.StepSeconds(0.5);
    EXPECT_EQ(BeamsOn(), 6);
    world.StepSeconds(laser->fireDuration);
    EXPECT_FALSE(laser->isFiring);
    EXPECT_EQ(BeamsOn(), 0);
    EXPECT_NEAR(laser->fireTimer, laser->fireCooldown, 0.5f);
}

TEST_F(LaserEnemies, ABeamStrikesInFrontOfItAtAnyDistanceAcrossItsBand) {
    // One beam along 30 degrees.
    auto single = TemplateFromText(R"({ "id": 1, "name": "One Beam", "components": [
        { "type": "Rigidbody2D", "fields": { "bodyType": "Kinematic", "gravityScale": 0 } },
        { "type": "LaserEnemyBehaviour", "fields": { "laserCount": 1, "laserOrigin": {"object": 2} } } ],
        "children": [ { "id": 2, "name": "Origin" } ] })");
    auto singlePool = Tamsel::EntityBehaviour::CreatePoolFor(single);
    laser->DestroyEntity();
    laser = dynamic_cast<LaserEnemyBehaviour*>(singlePool->CreateEntityDynamic({0, 0}, 0.0f));
    ASSERT_NE(laser, nullptr);
    ASSERT_EQ(laser->laserRenderers.size(), 1u);
    FireNow();
    const V d0 = Tamsel::Mathf2::AngleVecDeg(30.0f);
    const V side{d0.y, -d0.x};
    const float r = player->colliderRadius();
    struct Case {
        const char* name;
        V at;
        bool struck;
    } cases[] = {
        {"near, on the beam", d0 * 6.0f, true},
        {"beyond the drawn length", d0 * 500.0f, true},
        {"at the band's edge", d0 * 6.0f + side * (2.0f * r - 0.01f), true},
        {"beside the band", d0 * 6.0f + side * (2.0f * r + 0.05f), false},
        {"behind it", d0 * -6.0f, false},
    };
    for (const Case& c : cases) {
        FreshPlayer();
        player->SetPosition(c.at);
        player->SetVelocity({0, 0});
        world.Step(2);
        // Pushed along the beam at 10, not away from the enemy.
        const V expected = c.struck ? d0 * 10.0f : V{0, 0};
        EXPECT_NEAR(player->velocity().x, expected.x, 1e-3f) << c.name;
        EXPECT_NEAR(player->velocity().y, expected.y, 1e-3f) << c.name;
    }
    // Touching the body pushes away from it at 15 instead.
    FreshPlayer();
    player->SetPosition(laser->position() + V{0, 2});
    laser->OnPlayerHit(player, true, true);
    EXPECT_NEAR(player->velocity().y, 15.0f, 1e-3f);
}

TEST_F(LaserEnemies, OnlyTheFirstCoveringBeamActs) {
    FireNow();
    // Close to the enemy between beams 0 (30 degrees) and 1 (90 degrees) both bands cover it.
    FreshPlayer();
    player->SetPosition(Tamsel::Mathf2::AngleVecDeg(60.0f) * 1.2f);
    world.Step(2);
    const V d0 = Tamsel::Mathf2::AngleVecDeg(30.0f);
    EXPECT_NEAR(player->velocity().x, d0.x * 10.0f, 1e-3f);
    EXPECT_NEAR(player->velocity().y, d0.y * 10.0f, 1e-3f);
}

TEST_F(LaserEnemies, AnInvinciblePlayerCutsTheBeamAndTheReflectionBurstsPods) {
    const V d0 = Tamsel::Mathf2::AngleVecDeg(30.0f);
    FireNow();
    player->SetPosition(d0 * 20.0f);
    player->playerInvincible = true;
    ASSERT_FALSE(player->enemyPodAttack);
    // A pod on the reflected beam's way back past the enemy.
    auto podPool = Tamsel::EntityBehaviour::CreatePoolFor(
        engine::Assets::Load<engine::Template>("templates/Pod.template.json"));
    auto* pod = dynamic_cast<Tamsel::PodBehaviour*>(podPool->CreateEntityDynamic(d0 * -10.0f, 0.0f));
    ASSERT_NE(pod, nullptr);
    pod->SetVelocity({0, 0});
    world.Step(2);
    EXPECT_NEAR(player->velocity().magnitude(), 0.0f, 1e-4f) << "not pushed";
    ASSERT_TRUE(laser->reflectionLaserRenderer->enabled());
    const float r = player->colliderRadius();
    // Beam 0 ends at the player's near edge.
    const engine::SceneObject& beam0 = laser->laserRenderers[0]->gameObject();
    EXPECT_NEAR(beam0.transform().localScale().y, 20.0f - 2.0f * r - 2.5f, 1e-2f);
    EXPECT_FALSE(pod->isEntityActive()) << "the reflection bursts pods without the ability";

    // Cut closer than where beams begin, nothing is drawn rather than a beam turned inside out.
    laser->SetLaserLength(const_cast<engine::SceneObject&>(beam0), 1.0f);
    EXPECT_GE(beam0.transform().localScale().y, 0.0f);
}

}  // namespace
}  // namespace entity_test

#include <gtest/gtest.h>

#include <memory>

#include "EntityFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/data/Assets.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/LevelGameMode.h"
#include "player/PlayerBehaviour.h"
#include "world/SplitEnemyBehaviour.h"
#include "world/SplitEnemyFragment.h"

namespace entity_test {
namespace {

using spine_test::ScriptedPollen;
using Tamsel::PlayerBehaviour;
using Tamsel::PlayerState;
using Tamsel::SplitEnemyBehaviour;
using Tamsel::SplitEnemyFragment;
using V = engine::Vector2;

class SplitEnemies : public EntityTest {
protected:
    void SetUp() override {
        StartScene<Tamsel::LevelGameMode>();
        player = PosedPlayer();
        if (engine::Rigidbody2D* b = player->rigidbody()) b->SetGravityScale(0.0f);  // posed: it stays put
        player->SetPosition({0, 200});  // far off the ring: the body only brakes and circles
        pool = Tamsel::EntityBehaviour::CreatePoolFor(
            engine::Assets::Load<engine::Template>("templates/SplitEnemy.template.json"));
        ASSERT_TRUE(pool);
        body = dynamic_cast<SplitEnemyBehaviour*>(pool->CreateEntityDynamic({0, 0}, 0.0f));
        ASSERT_NE(body, nullptr);
        ScriptedPollen::Get().spawns.clear();
    }
    size_t PollenSpawned() {
        size_t n = 0;
        for (const auto& s : ScriptedPollen::Get().spawns) n += s.grains.size();
        ScriptedPollen::Get().spawns.clear();
        return n;
    }
    void Split() {
        player->DEBUG_SetState(PlayerState::Bombing);
        body->OnPlayerHit(player, true, true);
        player->DEBUG_SetState(PlayerState::Flying);
    }
    SplitEnemyFragment* Fragment(int i) const { return body->fragments[static_cast<size_t>(i)].get(); }
    static bool TriggerOn(const SplitEnemyFragment* f) { return f->trigger && f->trigger->enabled(); }
    // Steps until the body is whole again (fragments fly off for about 6 s, then drift back).
    bool StepUntilWhole(double maxSeconds = 60.0) {
        for (double t = 0.0; t < maxSeconds && body->isFragmented; t += 0.1) world.StepSeconds(0.1);
        return !body->isFragmented;
    }

    PlayerBehaviour* player = nullptr;
    std::unique_ptr<Tamsel::EntityBehaviour::EntityPoolBase> pool;
    SplitEnemyBehaviour* body = nullptr;
};

TEST_F(SplitEnemies, AnAttackSplitsWithoutPollenAndLooseFragmentsWaitASecond) {
    for (int i = 0; i < SplitEnemyBehaviour::FragmentCount; ++i) {
        ASSERT_NE(Fragment(i), nullptr);
        EXPECT_EQ(Fragment(i)->owner.get(), body);
        EXPECT_FALSE(TriggerOn(Fragment(i))) << "attached fragments are never touchable";
    }
    Split();
    EXPECT_TRUE(body->isFragmented);
    EXPECT_FALSE(body->trigger->enabled());
    EXPECT_EQ(PollenSpawned(), 0u);
    EXPECT_TRUE(body->isEntityActive());
    world.StepSeconds(0.9);
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(Fragment(i)->isDetached);
        EXPECT_FALSE(TriggerOn(Fragment(i))) << i;
    }
    world.StepSeconds(0.2);
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(TriggerOn(Fragment(i))) << i;
    // Any touch defeats a loose fragment: 20 pollen, and it stays with its body.
    Fragment(0)->OnPlayerHit(player, true, true);
    EXPECT_EQ(PollenSpawned(), 20u);
    EXPECT_TRUE(Fragment(0)->isDeactivated);
    EXPECT_TRUE(Fragment(0)->isEntityActive());
    EXPECT_EQ(body->fragmentCount, 5);
}

TEST_F(SplitEnemies, DefeatedFragmentsComeBackAsOutlinesAndTheSixthEndsTheBody) {
    Split();
    world.StepSeconds(1.1);
    for (int i = 0; i < 3; ++i) Fragment(i)->OnPlayerHit(player, true, true);
    ASSERT_TRUE(StepUntilWhole());
    EXPECT_EQ(body->fragmentCount, 3);
    EXPECT_TRUE(body->mainSprite->enabled());
    for (int i = 0; i < 6; ++i) {
        const bool defeated = i < 3;
        EXPECT_EQ(Fragment(i)->filledSprite->enabled(), !defeated) << i;
        EXPECT_TRUE(Fragment(i)->outlineSprite->enabled()) << i;
        EXPECT_FALSE(Fragment(i)->mainSprite->enabled()) << i;
    }

    // Split again: all six go, only the three live ones become touchable; the defeated ones
    // ride on the body, unseen.
    Split();
    world.StepSeconds(1.5);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(TriggerOn(Fragment(i)), i >= 3) << i;
    EXPECT_NEAR((Fragment(0)->position() - body->position()).magnitude(), 0.0f, 0.5f);
    EXPECT_FALSE(Fragment(0)->outlineSprite->enabled());
    Fragment(3)->OnPlayerHit(player, true, true);
    Fragment(4)->OnPlayerHit(player, true, true);
    EXPECT_TRUE(body->isEntityActive());
    Fragment(5)->OnPlayerHit(player, true, true);
    EXPECT_FALSE(body->isEntityActive());

    // Taken again from its pool, it starts whole.
    auto* again = dynamic_cast<SplitEnemyBehaviour*>(pool->CreateEntityDynamic({0, 0}, 0.0f));
    ASSERT_EQ(again, body);
    EXPECT_FALSE(again->isFragmented);
    EXPECT_EQ(again->fragmentCount, 6);
    EXPECT_TRUE(again->mainSprite->enabled());
    for (int i = 0; i < 6; ++i) {
        ASSERT_NE(Fragment(i), nullptr);
        EXPECT_FALSE(Fragment(i)->isDeactivated) << i;
        EXPECT_TRUE(Fragment(i)->filledSprite->enabled()) << i;
    }
}

TEST_F(SplitEnemies, ContactWithAPlayerThatCannotAttack) {
    player->SetPosition({3, 4});
    body->SetVelocity({2, 0});
    player->playerInvincible = true;
    body->OnPlayerHit(player, true, true);
    EXPECT_NEAR(body->velocity().magnitude(), 0.0f, 1e-5f) << "an invincible player stops it dead";
    EXPECT_EQ(player->state(), PlayerState::Flying);
    player->playerInvincible = false;

    body->OnPlayerHit(player, true, true);  // knock-back, away from the body
    EXPECT_NEAR(player->velocity().x, 9.0f, 1e-3f);
    EXPECT_NEAR(player->velocity().y, 12.0f, 1e-3f);
}

TEST_F(SplitEnemies, AChargeHitsAlongItsFlightAndEndsByDistance) {
    // On the ring with the cooldown spent: brake and wait 2 s, then charge.
    body->chargeTimer = 0.0f;
    player->SetPosition({body->followRange, 0});
    world.StepSeconds(0.1);
    ASSERT_TRUE(body->isCharging);
    // The first frame of the charge: the body is at most one physics step past where it began.
    for (int i = 0; i < 240 && body->velocity().magnitude() < body->chargeSpeed - 1e-3f; ++i) world.Step();
    EXPECT_NEAR(body->velocity().magnitude(), body->chargeSpeed, 1e-3f);
    const V start = body->position();
    // Hold it back for 0.5 s as a rock would: it keeps driving until it has covered followRange.
    for (int i = 0; i < 30; ++i) {
        body->SetPosition(start);
        world.Step();
    }
    EXPECT_TRUE(body->isCharging);
    const V heading = body->velocity().normalized();
    player->SetPosition(start + V{10, 0});
    body->OnPlayerHit(player, true, true);  // a charging body hits along its own flight
    EXPECT_NEAR(player->velocity().x, heading.x * body->hitForce, 1e-3f);
    EXPECT_NEAR(player->velocity().y, heading.y * body->hitForce, 1e-3f);
    int frames = 0;
    while (body->isCharging && frames < 120) {
        world.Step();

        ++frames;
    }
    EXPECT_FALSE(body->isCharging);
    // From where the charge began, at most a step behind `start`.
    EXPECT_NEAR((body->position() - start).magnitude(), body->followRange, 1.5f);
}

TEST_F(SplitEnemies, AChargePinnedToAWallStopsAtTheCap) {
    body->chargeTimer = 0.0f;
    player->SetPosition({body->followRange, 0});
    world.StepSeconds(2.2);
    ASSERT_TRUE(body->isCharging);
    player->SetPosition({0, 200});
    double pinned = 0.0;
    while (body->isCharging && pinned < 10.0) {
        body->SetPosition({0.0f, 0.0f});
        world.Step();
        pinned += engine::Time::deltaTime();
    }
    EXPECT_FALSE(body->isCharging);
    EXPECT_NEAR(pinned, SplitEnemyBehaviour::MaxChargeSeconds, 0.2);
}

}  // namespace
}  // namespace entity_test

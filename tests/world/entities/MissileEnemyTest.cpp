/*
 * Tests an enemy that carries a rack of twelve homing missiles, from loading and firing to what a
 * missile does in flight and on contact. The setup gives a stage without boundaries, a weightless
 * player parked far away and a full carrier at the origin. Tests of the firing cycle step the
 * world and measure times, while tests of a single missile take it out of the rack and launch it
 * by hand. Contacts are made by calling the hit methods directly, so their results can be read
 * without a step.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "EntityFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/data/Assets.h"
#include "engine/physics/Rigidbody2D.h"
#include "foundation/Mathf2.h"
#include "game/GameMode.h"
#include "game/LevelGameMode.h"
#include "player/PlayerBehaviour.h"
#include "world/MissileEnemyBehaviour.h"
#include "world/MissileEnemyMissile.h"

namespace entity_test {
namespace {

using Tamsel::MissileEnemyBehaviour;
using Tamsel::MissileEnemyMissile;
using Tamsel::PlayerBehaviour;
using Tamsel::PlayerState;
using V = engine::Vector2;

class MissileEnemies : public EntityTest {
protected:
    void SetUp() override {
        // No boundary by default, so the carrier's height does not hold back its firing; the floor
        // test switches the mode itself.
        StartScene<Tamsel::LevelGameMode>(
            [](Tamsel::LevelGameMode& m) { m.boundaryMode = Tamsel::GameMode::BoundaryMode::None; });
        player = PosedPlayer();
        if (engine::Rigidbody2D* b = player->rigidbody()) b->SetGravityScale(0.0f);
        player->SetPosition({0, 300});
        pool = Tamsel::EntityBehaviour::CreatePoolFor(
            engine::Assets::Load<engine::Template>("templates/MissileEnemy.template.json"));
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use pool and
        // carrier without checking them.
        ASSERT_TRUE(pool);
        carrier = dynamic_cast<MissileEnemyBehaviour*>(pool->CreateEntityDynamic({0, 0}, 0.0f));
        ASSERT_NE(carrier, nullptr);
    }
    // Counts missiles still in the rack: an emptied slot and a missile already launched both count
    // as 0.
    int Loaded() const {
        int n = 0;
        for (const auto& m : carrier->missiles) n += m && !m->launched;
        return n;
    }
    // A missile in flight at `at` with velocity `v`.
    MissileEnemyMissile* Launched(V at, V v) {
        // An earlier call leaves slot 0 empty, so the rack is refilled before the slot is read.
        carrier->Reload();
        MissileEnemyMissile* m = carrier->missiles[0].get();
        // Takes the missile out of the rack, so the carrier's slot no longer refers to it while it
        // flies.
        carrier->missiles[0].reset();
        m->SetPosition(at);
        m->Launch(v);
        // Set again after the launch, so the flight starts at `at` whatever Launch does to the
        // position.
        m->SetPosition(at);
        return m;
    }
    // Steps until the carrier's firing flag changes to `firing`; the seconds it took.
    double StepUntilFiring(bool firing, double limit) {
        // Gives 0 if the flag already has the wanted value, and about `limit` if it never changes.
        double t = 0.0;
        while (carrier->isFiring != firing && t < limit) {
            world.Step();
            t += engine::Time::deltaTime();
        }
        return t;
    }

    PlayerBehaviour* player = nullptr;
    std::unique_ptr<Tamsel::EntityBehaviour::EntityPoolBase> pool;
    MissileEnemyBehaviour* carrier = nullptr;
};

TEST_F(MissileEnemies, TheRackHoldsTwelveMissilesPointingOutward) {
    // The first six are 30 + 60 * s, the last six 180 + 60 * (s - 6), not wrapped at 360: slot 11
    // gives 480, which points along 120 degrees. Together they cover twelve directions 30 degrees
    // apart.
    const float expected[] = {30, 90, 150, 210, 270, 330, 180, 240, 300, 360, 420, 480};
    for (int s = 0; s < 12; ++s) EXPECT_FLOAT_EQ(MissileEnemyBehaviour::SlotAngle(s), expected[s]) << s;
    EXPECT_EQ(Loaded(), 12);
    for (int s = 0; s < 12; ++s) {
        const MissileEnemyMissile* m = carrier->missiles[static_cast<size_t>(s)].get();
        const V out = Tamsel::Mathf2::AngleVecDeg(MissileEnemyBehaviour::SlotAngle(s));
        // Each missile sits one unit from the carrier along its slot's angle.
        EXPECT_NEAR((m->position() - carrier->position() - out).magnitude(), 0.0f, 1e-3f) << s;
        EXPECT_FALSE(m->autoDestroy);
    }
}

TEST_F(MissileEnemies, FiringReloadAndTheNextFiringKeepTheirCooldowns) {
    carrier->fireCooldown = 4.0f;
    // The running timer is set along with the cooldown, so the first wait has a known length of 4
    // s.
    carrier->fireTimer = 4.0f;
    player->SetPosition({carrier->followRange, 0});
    const double first = StepUntilFiring(true, 20.0);
    EXPECT_GE(first, 4.0 - 0.05);
    // Leaves 2 s for getting into position, and also fails if the wait ran into its 20 s limit.
    EXPECT_LE(first, 6.0);
    // Braking, then the two volleys of the routine (3.9 s).
    const double firing = StepUntilFiring(false, 20.0);
    EXPECT_GE(firing, 3.9 - 0.05);
    EXPECT_EQ(Loaded(), 0);
    // Empty for half the cooldown of not-firing time, then refilled at once.
    world.StepSeconds(1.9);
    EXPECT_EQ(Loaded(), 0);
    world.StepSeconds(0.2);
    EXPECT_EQ(Loaded(), 12);
    // The next firing no earlier than the cooldown after the last one ended.
    const double next = StepUntilFiring(true, 20.0);
    // Adds the 2.1 s already stepped since the firing ended. The 0.05 s allows for whole frames.
    EXPECT_GE(next + 2.1, 4.0 - 0.05);
}

TEST_F(MissileEnemies, OverAFloorItFiresOnlyFromHighEnough) {
    Tamsel::GameMode::main->boundaryMode = Tamsel::GameMode::BoundaryMode::Floor;
    // With the cooldown spent, height is what remains to stop the firing.
    carrier->fireTimer = 0.0f;
    player->SetPosition({carrier->followRange, 0});
    // Held below y 5 while it orbits on the ring.
    for (int i = 0; i < 120; ++i) {
        // Put back before every step, as the carrier's own steering would otherwise lift it or
        // carry it off.
        carrier->SetPosition({0, 0});
        world.Step();
    }
    EXPECT_FALSE(carrier->isFiring);
    carrier->SetPosition({0, 20});
    // The player moves up with the carrier, so the distance between them is still the follow range
    // and the height is what differs.
    player->SetPosition({carrier->followRange, 20});
    world.StepSeconds(1.0);
    EXPECT_TRUE(carrier->isFiring);
}

TEST_F(MissileEnemies, AMissileHomesOnlyWhileThePlayerIsAhead) {
    // From the origin, flying up, the player at (10, 10) is ahead. From (0, 20) the offset is (10,
    // -10), which points against the flight, so the second missile must not turn.
    player->SetPosition({10, 10});
    MissileEnemyMissile* ahead = Launched({0, 0}, {0, 25});
    world.Step(3);
    EXPECT_GT(ahead->velocity().x, 0.0f) << "turned toward the player";
    // Homing turns the velocity without changing the speed.
    EXPECT_NEAR(ahead->velocity().magnitude(), 25.0f, 1e-2f);

    MissileEnemyMissile* past = Launched({0, 20}, {0, 25});
    world.Step(3);
    EXPECT_NEAR(past->velocity().x, 0.0f, 1e-4f) << "the player is behind: straight on";
}

TEST_F(MissileEnemies, ContactWithThePlayer) {
    player->SetPosition({0, 5});
    // Invincible: turned away on the first contact only.
    player->playerInvincible = true;
    MissileEnemyMissile* m = Launched({0, 4}, {0, 25});
    m->OnPlayerHit(player, true, true);
    const V turned = m->velocity();
    EXPECT_NEAR(turned.magnitude(), 25.0f, 1e-2f);
    // The speed is unchanged, so a smaller y means the direction has turned.
    EXPECT_LT(turned.y, 25.0f - 1e-3f);
    // The last argument is false for a contact that goes on, which must not turn the missile a
    // second time.
    m->OnPlayerHit(player, true, false);
    EXPECT_NEAR((m->velocity() - turned).magnitude(), 0.0f, 1e-5f);
    EXPECT_TRUE(m->isEntityActive());
    player->playerInvincible = false;

    // A hit along its flight, and it is spent.
    MissileEnemyMissile* hit = Launched({0, 4}, {0, 25});
    hit->OnPlayerHit(player, true, true);
    EXPECT_NEAR(player->velocity().y, hit->hitForce, 1e-3f);
    EXPECT_FALSE(hit->isEntityActive());
    // During the hit's immunity the next one is spent without effect.
    player->SetVelocity({0, 0});
    MissileEnemyMissile* second = Launched({0, 4}, {25, 0});
    second->OnPlayerHit(player, true, true);
    EXPECT_NEAR(player->velocity().magnitude(), 0.0f, 1e-4f);
    EXPECT_FALSE(second->isEntityActive());
}

TEST_F(MissileEnemies, AStoppedMissileIsSpentRatherThanFlyingOnAsNaN) {
    player->SetPosition({0, 50});
    MissileEnemyMissile* m = Launched({0, 0}, {0, 25});
    // A zero velocity has no direction to steer along.
    m->SetVelocity({0, 0});
    world.Step(2);
    EXPECT_FALSE(m->isEntityActive());
    EXPECT_FALSE(std::isnan(m->position().x));
}

TEST_F(MissileEnemies, TheCarrierKnocksBackEvenAnInvinciblePlayer) {
    player->SetPosition({0, 2});
    player->playerInvincible = true;
    // The carrier is 2 units straight below, so the push of 15 is all in y; the carrier itself
    // survives the contact.
    carrier->OnPlayerHit(player, true, true);
    EXPECT_NEAR(player->velocity().y, 15.0f, 1e-3f);
    EXPECT_TRUE(carrier->isEntityActive());
}

}  // namespace
}  // namespace entity_test

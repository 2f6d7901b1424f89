/*
 * Checks enemy steering, aggro, patrol and contact by calling the enemy's methods directly. The
 * fixture builds an enemy from an inline template through its pool and adds a bare target object.
 * The steering tests do not step the world between calls, so positions change only where a test
 * sets them, and each CircleBehaviour call changes the velocity by one fixed step's worth. Without
 * a patrol area the enemy goes for any target it is given; with one, aggro decides between chasing
 * and wandering.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "EntityFixture.h"
#include "data/ProgressKey.h"
#include "data/SaveState.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/Registry.h"
#include "foundation/Behaviour2D.h"
#include "game/LevelGameMode.h"
#include "player/PlayerBehaviour.h"
#include "world/EnemyBehaviour.h"
#include "world/EnemyPatrolSpawn.h"

namespace entity_test {

// An enemy kind that only steers when the test says so.
class SteeredEnemy : public Tamsel::EnemyBehaviour {
public:
    // The pool has to create this class and not its base, because SetUp casts the pooled entity to
    // SteeredEnemy.
    std::unique_ptr<EntityPoolBase> CreatePool(const TemplateList& templates) override {
        return Tamsel::MakeEntityPool<SteeredEnemy>(templates);
    }
};
// Registration lets the template text below refer to the component by its type name.
ENGINE_REGISTER(SteeredEnemy, Tamsel::EnemyBehaviour) {}

namespace {

using Tamsel::EnemyPatrolSpawn;
using NavNode = EnemyPatrolSpawn::NavNode;

// Kinematic and without gravity, so the velocity on the body is what the steering code or the test
// put there.
const char* kSteered = R"({ "id": 1, "name": "Steered", "components": [
    { "type": "Rigidbody2D", "fields": { "bodyType": "Kinematic", "gravityScale": 0 } },
    { "type": "SteeredEnemy" } ] })";

class Enemies : public EntityTest {
protected:
    // The scene is started first, then the pool is made and the enemy taken from it. The fixture
    // keeps the pool, since the enemy belongs to it.
    void SetUp() override {
        StartScene();
        pool = Tamsel::EntityBehaviour::CreatePoolFor(TemplateFromText(kSteered));
        enemy = dynamic_cast<SteeredEnemy*>(pool->CreateEntityDynamic({0, 0}, 0.0f));
        ASSERT_NE(enemy, nullptr);
        // Steering needs nothing from its target but a position, so a bare Behaviour2D will do.
        target = engine::SceneObject::Create("Target")->AddComponent<Tamsel::Behaviour2D>();
        dt = engine::Time::fixedDeltaTime();
    }
    EnemyPatrolSpawn* AddArea(float aggro, float deaggro) {
        auto* area = engine::SceneObject::Create("Area")->AddComponent<EnemyPatrolSpawn>();
        area->aggroRange = aggro;
        area->deaggroRange = deaggro;
        return area;
    }
    std::unique_ptr<Tamsel::EntityBehaviour::EntityPoolBase> pool;
    SteeredEnemy* enemy = nullptr;
    Tamsel::Behaviour2D* target = nullptr;
    float dt = 0.02f;
};

// The wanted velocity has a radial part, 4 inward beyond range 5 or 2 outward within it, and a
// sideways part of 3. The result is true when the distance is strictly less than 3 away from the
// range. From rest, wanting (4, -3) with a limit of 15 * 0.02 = 0.3 gives (0.24, -0.18).
TEST_F(Enemies, CircleBehaviourChasesOrbitsBacksOffAndBrakes) {
    // followRange 5, followSpeed 4, fleeSpeed 2, circleSpeed 3; the target on +x of the enemy.
    struct Case {
        const char* name;
        float distance;  // < 0: no target
        engine::Vector2 velocity;
        engine::Vector2 expected;
        bool onRing;
    } cases[] = {
        // Far: in at full follow speed, the side term a quarter turn clockwise (-y).
        {"far", 50.0f, {4.0f, -3.0f}, {4.0f, -3.0f}, false},
        // The velocity moves toward what it wants by at most 15 x dt per step.
        {"far, from rest", 50.0f, {0.0f, 0.0f}, {0.8f * 0.3f, -0.6f * 0.3f}, false},
        {"on the ring", 6.0f, {4.0f, -3.0f}, {4.0f, -3.0f}, true},
        {"inside: backs off", 1.0f, {-2.0f, -3.0f}, {-2.0f, -3.0f}, false},
        {"ring edge +3 is off", 8.0f, {4.0f, -3.0f}, {4.0f, -3.0f}, false},
        {"ring edge -3 is off", 2.0f, {-2.0f, -3.0f}, {-2.0f, -3.0f}, false},
        {"just inside +3", 7.99f, {4.0f, -3.0f}, {4.0f, -3.0f}, true},
        {"on the target: unchanged", 0.0f, {1.0f, 1.0f}, {1.0f, 1.0f}, false},
        {"no target: brakes", -1.0f, {3.0f, 0.0f}, {3.0f - 10.0f * 0.02f, 0.0f}, false},
        {"no target: brakes to rest", -1.0f, {0.1f, 0.0f}, {0.0f, 0.0f}, false},
    };
    // Most cases start at the velocity they should want, so the limit per step does not hide a
    // wrong goal. Braking takes off 10 * 0.02 = 0.2 per step and stops at zero: 3 becomes 2.8, and
    // 0.1 becomes 0, not -0.1.
    for (const Case& c : cases) {
        enemy->SetPosition({0.0f, 0.0f});
        target->SetPosition({c.distance, 0.0f});
        enemy->SetVelocity(c.velocity);
        const bool ring =
            enemy->CircleBehaviour(c.distance < 0.0f ? nullptr : target, 5.0f, 4.0f, 2.0f, 3.0f);
        EXPECT_EQ(ring, c.onRing) << c.name;
        EXPECT_NEAR(enemy->velocity().x, c.expected.x, 1e-4f) << c.name;
        EXPECT_NEAR(enemy->velocity().y, c.expected.y, 1e-4f) << c.name;
    }
}

TEST_F(Enemies, AggroHasHysteresisFromWhereItWasTaken) {
    EnemyPatrolSpawn* area = AddArea(10.0f, 40.0f);
    NavNode node({-1, -1}, {1, -1}, {0, 1});
    enemy->patrol = area;
    // Without aggro the enemy wanders from its current triangle, so it needs one even in a test
    // about aggro. This one has no neighbours.
    enemy->currentNode = enemy->lastNode = &node;
    enemy->targetPos = {0.0f, 0.0f};
    struct Step {
        engine::Vector2 enemyAt;
        engine::Vector2 targetAt;
        bool aggro;
    } steps[] = {
        {{0, 0}, {10, 0}, false},      // exactly the aggro range: not taken
        {{0, 0}, {9.9f, 0}, true},     // closer: taken here, at (0, 0)
        {{60, 0}, {39, 0}, true},      // the enemy moved away; the target is within 40 of (0, 0)
        {{60, 0}, {0, 40.5f}, false},  // farther than 40 from where aggro was taken
        {{0, 0}, {50, 0}, false},
    };
    // The steps build on each other, so their order matters. In the third the target is 21 from
    // the enemy, too far to take aggro anew, but 39 from where it was taken, so it is kept.
    for (const Step& s : steps) {
        enemy->SetPosition(s.enemyAt);
        target->SetPosition(s.targetAt);
        enemy->CircleBehaviour(target, 5.0f, 4.0f, 2.0f, 3.0f);
        EXPECT_EQ(enemy->hasAggro(), s.aggro) << s.targetAt.x << ", " << s.targetAt.y;
    }
    EXPECT_NEAR(enemy->aggroPos().x, 0.0f, 1e-5f);

    // With aggro, a destroyed target is none: aggro is lost.
    enemy->SetPosition({0, 0});
    target->SetPosition({1, 0});
    enemy->CircleBehaviour(target, 5.0f, 4.0f, 2.0f, 3.0f);
    ASSERT_TRUE(enemy->hasAggro());
    enemy->CircleBehaviour(nullptr, 5.0f, 4.0f, 2.0f, 3.0f);
    EXPECT_FALSE(enemy->hasAggro());
}

TEST_F(Enemies, WandersToNeighboursAndTurnsBackAtADeadEnd) {
    EnemyPatrolSpawn* area = AddArea(1.0f, 2.0f);
    // Two triangles sharing an edge: each one's only neighbour is the other.
    auto a = std::make_unique<NavNode>(engine::Vector2{0, 0}, engine::Vector2{10, 0}, engine::Vector2{0, 10});
    auto b =
        std::make_unique<NavNode>(engine::Vector2{10, 0}, engine::Vector2{10, 10}, engine::Vector2{0, 10});
    a->neighbours = {b.get()};
    b->neighbours = {a.get()};
    enemy->patrol = area;
    enemy->currentNode = a.get();
    enemy->lastNode = a.get();
    enemy->SetPosition({3, 3});
    enemy->targetPos = {3, 3};  // reached: choose the next triangle
    enemy->SetVelocity({0, 0});
    target->SetPosition({100, 100});  // far beyond the aggro range
    // A negative circle speed is used on purpose: wandering takes its size only, as the speed
    // checks below show.
    enemy->CircleBehaviour(target, 5.0f, 4.0f, 2.0f, -3.0f);
    EXPECT_EQ(enemy->currentNode, b.get());
    EXPECT_EQ(enemy->lastNode, a.get());
    // Heading for a point of b at |circleSpeed|, moved toward by 15 x dt.
    const engine::Vector2 to = (enemy->targetPos - engine::Vector2{3, 3}).normalized();
    // Starting from rest, a single call can reach only the limit of one step, 0.3 for a step of
    // 0.02, and not yet the full speed of 3.
    EXPECT_NEAR(enemy->velocity().magnitude(), 15.0f * dt, 1e-4f);
    EXPECT_NEAR(engine::Vector2::Dot(enemy->velocity().normalized(), to), 1.0f, 1e-4f);

    // From b the only neighbour is where it came from: it turns back.
    enemy->SetPosition(enemy->targetPos);
    enemy->CircleBehaviour(target, 5.0f, 4.0f, 2.0f, -3.0f);
    EXPECT_EQ(enemy->currentNode, a.get());
    EXPECT_EQ(enemy->lastNode, b.get());

    // Far from its goal it keeps heading there, approaching |circleSpeed|.
    enemy->targetPos = enemy->position() + engine::Vector2{20, 0};
    // Thirty calls allow a change of up to 30 * 0.3 = 9, more than enough to turn and reach 3. The
    // enemy does not move meanwhile, so the goal stays 20 away.
    for (int i = 0; i < 30; ++i) enemy->CircleBehaviour(target, 5.0f, 4.0f, 2.0f, -3.0f);
    EXPECT_NEAR(enemy->velocity().x, 3.0f, 1e-3f);
}

TEST_F(Enemies, RandomPointsLieInTheTriangle) {
    const NavNode n({0, 0}, {4, 0}, {0, 2});
    // The centre is the mean of the corners: (0 + 4 + 0) / 3 for x.
    EXPECT_NEAR(n.center.x, 4.0f / 3.0f, 1e-5f);
    for (int i = 0; i < 200; ++i) {
        const engine::Vector2 p = n.RandomPoint();
        EXPECT_GE(p.x, -1e-5f);
        EXPECT_GE(p.y, -1e-5f);
        // The slanted edge from (4, 0) to (0, 2) is the line x / 4 + y / 2 = 1; with x and y not
        // negative, this bounds the triangle.
        EXPECT_LE(p.x / 4.0f + p.y / 2.0f, 1.0f + 1e-5f);
    }
}

TEST_F(Enemies, ReuseClearsThePatrolButKeepsTheAggro) {
    enemy->patrol = AddArea(10.0f, 40.0f);
    enemy->SetHasAggro(true);
    enemy->DestroyEntity();
    // Getting the same object back is what makes the two checks below a statement about reuse.
    ASSERT_EQ(pool->CreateEntityDynamic({}, 0.0f), enemy);
    EXPECT_FALSE(enemy->patrol);
    EXPECT_TRUE(enemy->hasAggro());
}

TEST_F(Enemies, FirstContactOnlyWithDetection) {
    Tamsel::ProgressState& progress = Tamsel::SaveState::main()->progress;
    progress.SetAchieved(Tamsel::ProgressKey::FIRST_ENEMY_CONTACT, false);
    // Detection is off by default, so becoming visible must leave the flag alone until it is
    // switched on.
    enemy->OnBecameVisible();
    EXPECT_FALSE(progress.IsAchieved(Tamsel::ProgressKey::FIRST_ENEMY_CONTACT));
    enemy->enableContactDetection = true;
    enemy->OnBecameVisible();
    EXPECT_TRUE(progress.IsAchieved(Tamsel::ProgressKey::FIRST_ENEMY_CONTACT));
}

TEST_F(Enemies, ContactPieces) {
    auto* player = PosedPlayer();
    // A posed player starts out Flying. Setting Swinging first makes the later change to Flying
    // visible.
    player->DEBUG_SetState(Tamsel::PlayerState::Swinging);
    player->SetPosition({3, 4});
    enemy->SetPosition({0, 0});
    // The push points from the enemy to the player: (3, 4) has length 5, giving the direction
    // (0.6, 0.8).
    enemy->KnockBack(player);
    EXPECT_NEAR(player->velocity().x, 9.0f, 1e-4f);  // 15 along (0.6, 0.8)
    EXPECT_NEAR(player->velocity().y, 12.0f, 1e-4f);
    EXPECT_EQ(player->state(), Tamsel::PlayerState::Flying);

    player->DEBUG_SetState(Tamsel::PlayerState::Swinging);
    // With silkInvincible set, SnapSilk must leave the swing alone; the same call cuts it once the
    // flag is cleared.
    player->silkInvincible = true;
    Tamsel::EnemyBehaviour::SnapSilk(player);
    EXPECT_EQ(player->state(), Tamsel::PlayerState::Swinging);
    player->silkInvincible = false;
    Tamsel::EnemyBehaviour::SnapSilk(player);
    EXPECT_EQ(player->state(), Tamsel::PlayerState::Flying);

    // The recorder is shared, so earlier spawns are cleared before counting. Defeat must then add
    // exactly one, with as many grains as its argument.
    spine_test::ScriptedPollen::Get().spawns.clear();
    enemy->Defeat(50);
    EXPECT_FALSE(enemy->isEntityActive());
    ASSERT_EQ(spine_test::ScriptedPollen::Get().spawns.size(), 1u);
    EXPECT_EQ(spine_test::ScriptedPollen::Get().spawns[0].grains.size(), 50u);
}

}  // namespace
}  // namespace entity_test

/*
 * Tests the patrol area, which turns an outline into a graph of triangles, keeps a number of enemy
 * slots filled and reports the enemies that go. An area is configured while inactive and then
 * activated. Geometry tests call the graph building themselves, and the spawning tests step the
 * world so that the area fills its slots. A probe enemy defined here stands in the slots, so
 * positions and counts depend on the area and not on steering. The last test compares the area's
 * own conversion between local and world points with the engine's transforms.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "EntityFixture.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/reflect/Registry.h"
#include "world/EnemyBehaviour.h"
#include "world/EnemyPatrolSpawn.h"
#include "world/StageTriggers.h"

namespace entity_test {

// An enemy that stands still: patrol tests watch the slots, not the steering.
class PatrolProbeEnemy : public Tamsel::EnemyBehaviour {
public:
    // Makes a pool of this very class, so the entities a patrol area draws from it are probes.
    std::unique_ptr<EntityPoolBase> CreatePool(const TemplateList& templates) override {
        return Tamsel::MakeEntityPool<PatrolProbeEnemy>(templates);
    }
};
// Registers the class under its name, which is how the "type" entries in the templates below find
// it.
ENGINE_REGISTER(PatrolProbeEnemy, Tamsel::EnemyBehaviour) {}

namespace {

using Tamsel::EnemyPatrolSpawn;
using V = engine::Vector2;

// The name matters as well: AddEnemies is later called with "Probe" to match it.
const char* kProbe = R"({ "id": 1, "name": "Probe", "components": [
    { "type": "Rigidbody2D", "fields": { "bodyType": "Kinematic", "gravityScale": 0 } },
    { "type": "PatrolProbeEnemy" } ] })";
// Like kProbe, but removed when too far from the camera.
const char* kFarProbe = R"({ "id": 1, "name": "Probe", "components": [
    { "type": "Rigidbody2D", "fields": { "bodyType": "Kinematic", "gravityScale": 0 } },
    { "type": "PatrolProbeEnemy", "fields": { "autoDestroy": true } } ] })";
// An entity that is no enemy: taken from a pool, nothing would ever give it back.
const char* kNotAnEnemy = R"({ "id": 1, "name": "Crystal", "components": [
    { "type": "Rigidbody2D", "fields": { "bodyType": "Kinematic", "gravityScale": 0 } },
    { "type": "CircleCollider2D", "fields": { "isTrigger": true, "radius": 0.4 } },
    { "type": "SmallCrystalBehaviour" } ] })";

class Patrols : public EntityTest {
protected:
    void SetUp() override { StartScene(); }

    // An area set up as a scene file would: fields first, then its creation.
    EnemyPatrolSpawn* MakeArea(const std::vector<V>& outline, const char* enemy = kProbe,
                               const std::function<void(EnemyPatrolSpawn&)>& configure = {}) {
        engine::SceneObject* o = engine::SceneObject::Create("Area");
        // While the object is inactive the new component's creation is held back. It runs within
        // SetActive(true) below, when the outline and template are in place.
        o->SetActive(false);
        auto* area = o->AddComponent<EnemyPatrolSpawn>();
        area->areaPoints = outline;
        // A null `enemy` leaves the area without a template, for tests of geometry alone.
        if (enemy) area->enemy = TemplateFromText(enemy);
        // Runs last before activation, so it can override the fields set above.
        if (configure) configure(*area);
        o->SetActive(true);
        return area;
    }
    // Skips empty slots and inactive enemies. The result closes the gaps, so after a removal its
    // indices no longer match the slot numbers.
    std::vector<Tamsel::EnemyBehaviour*> Live(const EnemyPatrolSpawn& area) const {
        std::vector<Tamsel::EnemyBehaviour*> out;
        for (const auto& e : area.slotEnemies)
            if (e && e->isEntityActive()) out.push_back(e.get());
        return out;
    }
};

TEST_F(Patrols, OutlineDropsNearlyStraightCorners) {
    // A corner at (10, 0) whose turn has the given cosine.
    const auto bent = [](float c) { return V{10.0f + 10.0f * c, 10.0f * std::sqrt(1.0f - c * c)}; };
    // bent() goes 10 units on from (10, 0), and the side before it runs along x, so the cosine of
    // the turn is c itself. For c = 0.951 the next point is about (19.51, 3.09).
    struct Case {
        const char* name;
        std::vector<V> outline;
        // Points left after the nearly straight ones are dropped.
        size_t kept;
    } cases[] = {
        {"mid-side point", {{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}}, 4},
        {"square", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 4},
        // The closing corner is tested too: the straight point sits at the wrap-around.
        {"straight closing corner", {{5, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, 4},
        // About 18 degrees is the limit: a corner just under it goes, one just over it stays.
        {"turn just under the limit", {{0, 0}, {10, 0}, bent(0.951f), {0, 20}}, 3},
        {"turn just over the limit", {{0, 0}, {10, 0}, bent(0.949f), {0, 20}}, 4},
        // A repeated point normalizes to zero and stays.
        {"repeated point", {{0, 0}, {10, 0}, {10, 0}, {10, 10}, {0, 10}}, 5},
    };
    for (const Case& c : cases) {
        EnemyPatrolSpawn* area = MakeArea(c.outline, nullptr);
        // Called directly, so the outline can be checked without stepping a frame.
        area->BuildGraph();
        EXPECT_EQ(area->worldPoints.size(), c.kept) << c.name;
    }
}

TEST_F(Patrols, GraphOfTwoTrianglesAndTheNearestNode) {
    EnemyPatrolSpawn* area = MakeArea({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, nullptr);
    area->spawnPos = {9, 1};
    area->BuildGraph();
    // A square gives two triangles that share the diagonal, so each is the other's one neighbour.
    ASSERT_EQ(area->nodes.size(), 2u);
    EnemyPatrolSpawn::NavNode* a = area->nodes[0].get();
    EnemyPatrolSpawn::NavNode* b = area->nodes[1].get();
    EXPECT_EQ(a->neighbours, std::vector<EnemyPatrolSpawn::NavNode*>{b});
    EXPECT_EQ(b->neighbours, std::vector<EnemyPatrolSpawn::NavNode*>{a});
    // The node whose centre is nearest the spawn point; a tie keeps the earlier node.
    const float da = (a->center - V{9, 1}).sqrMagnitude(), db = (b->center - V{9, 1}).sqrMagnitude();
    // This holds whichever diagonal is used. One gives centres (6.67, 3.33) and (3.33, 6.67), of
    // which the first is nearer to (9, 1); the other gives (3.33, 3.33) and (6.67, 6.67), which
    // are equally far, hence the <=.
    EXPECT_EQ(area->nearestNode, da <= db ? a : b);

    EnemyPatrolSpawn* tie = MakeArea({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, nullptr);
    tie->spawnPos = {5, 5};  // both centres are equally far from the middle of the square
    tie->BuildGraph();
    ASSERT_EQ(tie->nodes.size(), 2u);
    EXPECT_EQ(tie->nearestNode, tie->nodes[0].get());
    // The key ignores the order of the two indices: the smaller goes into the upper 32 bits and
    // the larger into the lower, so an index pair has one key from either side.
    EXPECT_EQ(EnemyPatrolSpawn::MakeKey(3, 7), EnemyPatrolSpawn::MakeKey(7, 3));
    EXPECT_EQ(EnemyPatrolSpawn::MakeKey(3, 7), (uint64_t{3} << 32) | 7u);
}

// Three points on one line enclose nothing. The area warns and still fills its slot, but with an
// enemy tied to no patrol.
TEST_F(Patrols, DegenerateOutlineSpawnsFreeEnemiesAtTheSpawnPoint) {
    engine::LogCapture log;
    // The long respawn time of 30 s makes the replacement one frame after the removal below stand
    // out: it cannot come from the timer running down.
    EnemyPatrolSpawn* area = MakeArea({{0, 0}, {5, 0}, {10, 0}}, kProbe, [](EnemyPatrolSpawn& a) {
        a.spawnPos = {2, 3};
        a.respawnTimer = 30.0f;
    });
    world.Step();
    EXPECT_TRUE(area->nodes.empty());
    EXPECT_EQ(area->nearestNode, nullptr);
    EXPECT_TRUE(log.Contains("covers no triangle", engine::LogLevel::Warning));
    const auto live = Live(*area);
    ASSERT_EQ(live.size(), 1u);
    EXPECT_FALSE(live[0]->patrol);  // a free enemy
    EXPECT_NEAR(live[0]->position().x, 2.0f, 1e-4f);
    // Its cooldown was never reset: it is replaced on the next frame after it goes.
    live[0]->DestroyEntity();
    world.Step();
    EXPECT_EQ(Live(*area).size(), 1u);
}

TEST_F(Patrols, SlotsSpawnReportKillsAndRespawn) {
    auto* kills = engine::SceneObject::Create("Kills")->AddComponent<Tamsel::TriggerSpawnEnemyKill>();
    // Far more than the test defeats, so the trigger keeps counting and does not reach its goal.
    kills->requiredKillCount = 100;
    EnemyPatrolSpawn* area = MakeArea({{0, 0}, {20, 0}, {20, 20}, {0, 20}}, kProbe, [&](EnemyPatrolSpawn& a) {
        a.spawnNumber = 3;
        a.spawnPos = {4, 4};
        a.respawnTimer = 1.0f;
        a.triggerSpawnEnemyKill = kills;
    });
    // The first step builds the graph and fills all three slots at once.
    world.Step();
    auto live = Live(*area);
    ASSERT_EQ(live.size(), 3u);
    // Slot 0 at the spawn point, the others inside the triangle nearest it.
    EXPECT_NEAR((area->slotEnemies[0]->position() - V{4, 4}).magnitude(), 0.0f, 1e-4f);
    const auto& tri = area->nearestNode->triangle;
    for (size_t s = 1; s < 3; ++s) {
        const V p = area->slotEnemies[s]->position();
        // The sign tells on which side of the line from a to b the point c lies. A point inside
        // has the same side for all three edges, and both signs are accepted because the triangle
        // may run either way round. The 1e-3 lets points on an edge pass.
        const auto cross = [](V a, V b, V c) {
            return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        };
        const float d0 = cross(tri[0], tri[1], p), d1 = cross(tri[1], tri[2], p),
                    d2 = cross(tri[2], tri[0], p);
        EXPECT_TRUE((d0 >= -1e-3f && d1 >= -1e-3f && d2 >= -1e-3f) ||
                    (d0 <= 1e-3f && d1 <= 1e-3f && d2 <= 1e-3f))
            << "slot " << s;
    }
    // Every spawned enemy gets its way back to the area and starts with the nearest node as both
    // its current and its last one.
    for (Tamsel::EnemyBehaviour* e : live) {
        EXPECT_EQ(e->patrol.get(), area);
        EXPECT_EQ(e->currentNode, area->nearestNode);
        EXPECT_EQ(e->lastNode, area->nearestNode);
    }

    // A defeat is reported once, and the slot is refilled `respawnTimer` later.
    area->slotEnemies[1]->DestroyEntity();
    // The area notices the loss in its own update, so the kill shows after a step.
    world.Step();
    EXPECT_EQ(kills->killCount, 1);
    EXPECT_EQ(Live(*area).size(), 2u);
    // With a respawn time of 1 s, the slot is still empty after 0.9 s and filled after 1.1 s.
    world.StepSeconds(0.9);
    EXPECT_EQ(Live(*area).size(), 2u);
    world.StepSeconds(0.2);
    EXPECT_EQ(Live(*area).size(), 3u);
    EXPECT_EQ(kills->killCount, 1);

    // Extra slots only for the template's own name.
    area->AddEnemies("Someone Else", 2);
    EXPECT_EQ(area->slotEnemies.size(), 3u);
    // Two slots join the three existing ones, and the next step fills them without waiting for the
    // respawn time.
    area->AddEnemies("Probe", 2);
    world.Step();
    EXPECT_EQ(Live(*area).size(), 5u);
}

TEST_F(Patrols, InstantSpawnOffWaitsTheRespawnTimer) {
    EnemyPatrolSpawn* area = MakeArea({{0, 0}, {20, 0}, {20, 20}, {0, 20}}, kProbe, [](EnemyPatrolSpawn& a) {
        a.instantSpawn = false;
        a.respawnTimer = 2.0f;
    });
    // The checks at 1.9 s and 2.1 s lie on either side of the 2 s timer.
    world.StepSeconds(1.9);
    EXPECT_TRUE(Live(*area).empty());
    world.StepSeconds(0.2);
    EXPECT_EQ(Live(*area).size(), 1u);
}

TEST_F(Patrols, DistanceRemovalCountsAsAKill) {
    auto* kills = engine::SceneObject::Create("Kills")->AddComponent<Tamsel::TriggerSpawnEnemyKill>();
    kills->requiredKillCount = 100;
    // Far beyond the entity destroy radius from the camera at the origin.
    EnemyPatrolSpawn* area =
        MakeArea({{0, 0}, {20, 0}, {20, 20}, {0, 20}}, kFarProbe, [&](EnemyPatrolSpawn& a) {
            a.respawnTimer = 1.0f;
            a.triggerSpawnEnemyKill = kills;
        });
    // Moved before the first step, so the enemies already spawn out there and are removed for
    // their distance.
    area->gameObject().transform().SetPosition({5000.0f, 0.0f, 0.0f});
    // Three frames are enough to spawn the enemy, remove it and report it.
    world.Step(3);
    EXPECT_EQ(kills->killCount, 1);
    EXPECT_TRUE(Live(*area).empty());
    world.StepSeconds(1.1);
    EXPECT_GE(kills->killCount, 2);  // replaced, and removed again
}

TEST_F(Patrols, ATemplateWithoutAnEnemySpawnsNothingAndLeaksNothing) {
    engine::LogCapture log;
    EnemyPatrolSpawn* area = MakeArea({{0, 0}, {20, 0}, {20, 20}, {0, 20}}, kNotAnEnemy);
    EXPECT_TRUE(log.Contains("carries no enemy", engine::LogLevel::Error));
    // Counted after the area's creation, so whatever the creation itself makes is part of the
    // baseline. The argument true includes inactive objects, so pooled ones that are hidden count
    // too.
    const size_t before = engine::FindObjectsOfType<engine::CircleCollider2D>(true).size();
    // Many frames, so that an entity taken again and again without being returned would push the
    // count up.
    world.Step(600);
    EXPECT_EQ(engine::FindObjectsOfType<engine::CircleCollider2D>(true).size(), before);
    EXPECT_TRUE(Live(*area).empty());
}

// Tilts parent and area and scales the area unevenly, so a wrong order of scaling, turning and
// moving gives a different point. Local (1, 0) is scaled to (2, 0), turned by 35 degrees and moved
// to about (5.64, 2.15), then turned by the parent's 20 degrees and moved to about (7.56, 1.95).
TEST_F(Patrols, TransformPositionMatchesWhereTheEngineWouldPutAChild) {
    engine::SceneObject* parent = engine::SceneObject::Create("Parent");
    parent->transform().SetPosition({3.0f, -2.0f, 0.0f});
    parent->transform().SetEulerAngles({0.0f, 0.0f, 20.0f});
    EnemyPatrolSpawn* area = MakeArea({}, nullptr);
    engine::Transform& t = area->gameObject().transform();
    // With false the local values are kept as they are, not adjusted to hold the world position.
    t.SetParent(&parent->transform(), false);
    t.SetLocalPosition({4.0f, 1.0f, 0.0f});
    t.SetLocalEulerAngles({0.0f, 0.0f, 35.0f});
    t.SetLocalScale({2.0f, 0.5f, 1.0f});
    engine::SceneObject* child = engine::SceneObject::Create("Child");
    child->transform().SetParent(&t, false);
    for (const V local : {V{1, 0}, V{0, 1}, V{-3, 2.5f}}) {
        // The child's world position is the engine's own answer for the same local point.
        child->transform().SetLocalPosition({local.x, local.y, 0.0f});
        const engine::Vector3 w = child->transform().position();
        const V mine = area->TransformPosition(local);
        EXPECT_NEAR(mine.x, w.x, 1e-3f);
        EXPECT_NEAR(mine.y, w.y, 1e-3f);
        // The way back has to undo the uneven scale and both turns to return to the local point.
        const V back = area->UntransformPosition(mine);
        EXPECT_NEAR(back.x, local.x, 1e-3f);
        EXPECT_NEAR(back.y, local.y, 1e-3f);
    }
}

}  // namespace
}  // namespace entity_test

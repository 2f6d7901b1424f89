/*
 * Turns an authored outline into world-space triangles linked across shared edges, and keeps a set
 * of slots filled with pooled enemies that wander them. Awake makes the pool, Start builds the
 * graph and the slots, and Update polls the slots, refilling each through FillSlot when its
 * cooldown has run out. slotEnemies and respawnCooldownList are parallel and must grow together.
 * Enemies get raw node pointers, which stay valid while the area lives because each node is
 * allocated on its own.
 */
#include "world/EnemyPatrolSpawn.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/Template.h"
#include "engine/reflect/Registry.h"
#include "foundation/Mathf2.h"
#include "world/EnemyBehaviour.h"
#include "world/StageTriggers.h"

namespace Tamsel {

ENGINE_REGISTER(EnemyPatrolSpawn, Behaviour2D) {
    type.Field("enemy", &EnemyPatrolSpawn::enemy);
    type.Field("respawnTimer", &EnemyPatrolSpawn::respawnTimer);
    type.Field("instantSpawn", &EnemyPatrolSpawn::instantSpawn);
    type.Field("spawnNumber", &EnemyPatrolSpawn::spawnNumber);
    type.Field("spiceFragmentDrop", &EnemyPatrolSpawn::spiceFragmentDrop);
    type.Field("aggroRange", &EnemyPatrolSpawn::aggroRange);
    type.Field("deaggroRange", &EnemyPatrolSpawn::deaggroRange);
    type.Field("spawnPos", &EnemyPatrolSpawn::spawnPos);
    type.Field("areaPoints", &EnemyPatrolSpawn::areaPoints);
    type.Field("triggerSpawnEnemyKill", &EnemyPatrolSpawn::triggerSpawnEnemyKill);
    type.Method("AddEnemies", &EnemyPatrolSpawn::AddEnemies);
}

EnemyPatrolSpawn::NavNode::NavNode(engine::Vector2 a, engine::Vector2 b, engine::Vector2 c)
    : triangle{a, b, c}, center((a + b + c) * 0.33333334f) {}

// Two random numbers span a parallelogram on the first corner, and a pair beyond its diagonal is
// mirrored back into the triangle: 0.9 and 0.6 become 0.1 and 0.4. Clamping instead would crowd
// the points along an edge.
engine::Vector2 EnemyPatrolSpawn::NavNode::RandomPoint() const {
    float r1 = engine::Random::value();
    float r2 = engine::Random::value();
    if (r1 + r2 > 1.0f) {
        r1 = 1.0f - r1;
        r2 = 1.0f - r2;
    }
    return triangle[0] + (triangle[1] - triangle[0]) * r1 + (triangle[2] - triangle[0]) * r2;
}

namespace {

// True when the template's root carries an enemy: anything else taken from its pool would
// never come back (the slot only learns of a return through the enemy's state).
bool RootCarriesEnemy(const engine::Template& t) {
    const engine::TypeInfo* enemyType = engine::Registry::Of<EnemyBehaviour>();
    const nlohmann::json& root = t.content();
    const auto components = root.find("components");
    // A missing component list counts as no enemy, which leaves the area without a pool.
    if (!enemyType || components == root.end() || !components->is_array()) return false;
    for (const auto& c : *components) {
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) continue;
        const engine::TypeInfo* type = engine::Registry::Find(c["type"].get<std::string>());
        if (type && type->IsSubclassOf(*enemyType)) return true;
    }
    return false;
}

}  // namespace

// Scales before turning, so (1, 2) under a scale of (2, 3) is turned as (2, 6).
// UntransformPosition undoes the steps in reverse, so a change of order here has to be mirrored
// there.
engine::Vector2 EnemyPatrolSpawn::TransformPosition(engine::Vector2 point) const {
    const engine::Vector3 scale = transform().localScale();
    const engine::Vector2 scaled{point.x * scale.x, point.y * scale.y};
    return Mathf2::Rotate(scaled, -rotation() * engine::Mathf::Deg2Rad) + position();
}

// Divides by the scale, so neither the x nor the y scale may be zero.
engine::Vector2 EnemyPatrolSpawn::UntransformPosition(engine::Vector2 point) const {
    const engine::Vector3 scale = transform().localScale();
    const engine::Vector2 turned = Mathf2::Rotate(point - position(), rotation() * engine::Mathf::Deg2Rad);
    return {turned.x / scale.x, turned.y / scale.y};
}

// The smaller index fills the upper 32 bits, so the edges (7, 2) and (2, 7) both give
// 0x0000000200000007. The step through uint32_t keeps a sign bit in the lower half from spreading
// over the upper one.
uint64_t EnemyPatrolSpawn::MakeKey(int32_t i0, int32_t i1) {
    const uint32_t hi = static_cast<uint32_t>(std::min(i0, i1));
    const uint32_t lo = static_cast<uint32_t>(std::max(i0, i1));
    return (static_cast<uint64_t>(hi) << 32) | lo;
}

// A key enters edgeOrder only on its first registration. BuildGraph walks that list because the
// hash map has no dependable order, and the order of the neighbours affects which one a random
// index picks.
void EnemyPatrolSpawn::RegisterNode(int32_t i0, int32_t i1, NavNode* node) {
    const uint64_t key = MakeKey(i0, i1);
    auto [it, added] = edges.try_emplace(key);
    if (added) edgeOrder.push_back(key);
    it->second.push_back(node);
}

// Slots are appended, so they add to those from spawnNumber whether this runs before or after
// BuildGraph.
void EnemyPatrolSpawn::AddEnemies(const std::string& name, int count) {
    if (!enemy || count <= 0) return;
    const nlohmann::json& root = enemy->content();
    const auto n = root.find("name");
    if (n == root.end() || !n->is_string() || n->get<std::string>() != name) return;
    for (int i = 0; i < count; ++i) {
        slotEnemies.emplace_back();
        respawnCooldownList.push_back(instantSpawn ? 0.0f : respawnTimer);
    }
}

void EnemyPatrolSpawn::Awake() {
    Behaviour2D::Awake();
    if (enemy) {
        if (RootCarriesEnemy(*enemy))
            entityPool = EntityBehaviour::CreatePoolFor(enemy);
        else
            engine::Log::Error("Patrol area '{}': template '{}' carries no enemy; the area spawns nothing",
                               gameObject().name(), EntityBehaviour::EntityPoolBase::Describe({enemy}));
    }
    // A counter set in the fields wins over one on the same object. Having neither is fine, as
    // Update checks before calling it.
    if (!triggerSpawnEnemyKill) triggerSpawnEnemyKill = GetComponent<TriggerSpawnEnemyKill>();
}

void EnemyPatrolSpawn::Start() {
    BuildGraph();
}

void EnemyPatrolSpawn::BuildGraph() {
    if (built) return;
    // Set before the work, so a repeated call adds no second set of slots, even after an outline
    // that gave no triangles.
    built = true;

    std::vector<engine::Vector2> p;
    p.reserve(areaPoints.size());
    for (const engine::Vector2& point : areaPoints) p.push_back(TransformPosition(point));

    // Nearly straight corners (a turn of about 18 degrees or less) go, closing corners too.
    size_t i = 0;
    // The dot product of the two edge directions is the cosine of the turn at j. For (0,0), (5,0),
    // (10,0), (10,10) the first value is 1, so (5,0) goes, and i stays put to test the new corner
    // at (10,0), whose value is 0. The size is read anew each round because the list shrinks.
    while (i < p.size()) {
        const size_t n = p.size();
        const size_t j = (i + 1) % n;
        const size_t k = (i + 2) % n;
        const engine::Vector2 a = (p[j] - p[i]).normalized();
        const engine::Vector2 b = (p[k] - p[j]).normalized();
        if (engine::Vector2::Dot(a, b) >= 0.95f)
            p.erase(p.begin() + static_cast<std::ptrdiff_t>(j));
        else
            ++i;
    }

    worldSpawnPos = TransformPosition(spawnPos);
    worldPoints = std::move(p);

    // The slots are made before the triangulation, so an area without triangles still spawns, with
    // every enemy placed at worldSpawnPos.
    for (int s = 0; s < spawnNumber; ++s) {
        slotEnemies.emplace_back();
        respawnCooldownList.push_back(instantSpawn ? 0.0f : respawnTimer);
    }

    triangles = TamselNative::Triangulate::FromPoints(worldPoints, true);
    if (triangles.empty()) {
        engine::Log::Warning(
            "Patrol area '{}': its outline of {} points covers no triangle; its enemies roam free",
            gameObject().name(), worldPoints.size());
        return;
    }

    const auto count = static_cast<int32_t>(worldPoints.size());
    nodes.reserve(triangles.size());
    for (const TamselNative::Triangle& t : triangles) {
        // An index outside the outline would read past worldPoints, so only that triangle is
        // dropped.
        if (t.p0 < 0 || t.p1 < 0 || t.p2 < 0 || t.p0 >= count || t.p1 >= count || t.p2 >= count) continue;
        auto node = std::make_unique<NavNode>(worldPoints[static_cast<size_t>(t.p0)],
                                              worldPoints[static_cast<size_t>(t.p1)],
                                              worldPoints[static_cast<size_t>(t.p2)]);
        // Listing a node under its three edges is what later reveals neighbours: two nodes under
        // one key share that edge. The raw pointers survive the move into nodes, which transfers
        // ownership without moving the node itself.
        RegisterNode(t.p0, t.p1, node.get());
        RegisterNode(t.p1, t.p2, node.get());
        RegisterNode(t.p2, t.p0, node.get());
        nodes.push_back(std::move(node));
    }
    if (nodes.empty()) return;

    // The earlier node wins a tie.
    nearestNode = nodes[0].get();
    // The start node is the one with the closest centre, which need not be the triangle that
    // contains the spawn point.
    float best = (nearestNode->center - worldSpawnPos).sqrMagnitude();
    for (size_t n = 1; n < nodes.size(); ++n) {
        const float d = (nodes[n]->center - worldSpawnPos).sqrMagnitude();
        if (d < best) {
            best = d;
            nearestNode = nodes[n].get();
        }
    }

    for (uint64_t key : edgeOrder) {
        const std::vector<NavNode*>& list = edges[key];
        for (NavNode* node : list) {
            // The longer list is put together in the shared buffer and then copied back. An edge
            // with nodes A and B gives each the other as a neighbour, while an outline edge lists
            // one node and adds nothing.
            buffer.clear();
            buffer.insert(buffer.end(), node->neighbours.begin(), node->neighbours.end());
            for (NavNode* other : list)
                if (other != node) buffer.push_back(other);
            node->neighbours = buffer;
        }
    }
}

void EnemyPatrolSpawn::Update() {
    if (!entityPool) return;
    const float dt = engine::Time::deltaTime();
    for (size_t slot = 0; slot < slotEnemies.size(); ++slot) {
        engine::Ref<EnemyBehaviour>& held = slotEnemies[slot];
        // The counter and the event run before the reset, while the slot still points at the
        // enemy. Only the active state is tested, so an enemy removed by distance is reported just
        // like a defeated one.
        if (held && !held->isEntityActive()) {
            if (triggerSpawnEnemyKill) triggerSpawnEnemyKill->OnEnemyKill(held.get());
            onEnemyKill.Invoke(this, held.get());
            held.reset();
        }
        if (held) continue;
        // Counts only while the slot is empty, so the delay starts when the enemy leaves, not when
        // it spawned. A cooldown of 0 is due on the first Update.
        respawnCooldownList[slot] -= dt;
        if (respawnCooldownList[slot] > 0.0f) continue;
        FillSlot(slot);
    }
}

void EnemyPatrolSpawn::FillSlot(size_t slot) {
    // Slot 0 uses the authored point, and further slots scatter over the start triangle so that
    // they do not all appear in one place.
    const engine::Vector2 at = slot == 0 || !nearestNode ? worldSpawnPos : nearestNode->RandomPoint();
    auto* spawned = dynamic_cast<EnemyBehaviour*>(entityPool->CreateEntityDynamic(at, 0.0f));
    slotEnemies[slot] = spawned;
    // When the pool gives no enemy, the cooldown stays at or below zero and the slot is tried
    // again on the next frame.
    if (!spawned || !nearestNode) return;
    spawned->targetPos = nearestNode->RandomPoint();
    spawned->currentNode = nearestNode;
    // The same as currentNode, so the first wander step excludes no neighbour.
    spawned->lastNode = nearestNode;
    spawned->patrol = this;
    spawned->spiceFragmentDrop = spiceFragmentDrop;
    respawnCooldownList[slot] = respawnTimer;
}

}  // namespace Tamsel

#pragma once
// A patrol area: keeps enemies of one kind alive inside an authored polygon, which it turns into
// a graph of triangles (one node per triangle, neighbours across shared edges) on its first
// frame. Every frame it refills empty slots after the respawn delay and reports each enemy that
// left play to its kill counter; the enemies wander the graph until the player comes within
// aggro range.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "foundation/Behaviour2D.h"
#include "foundation/native/Triangulate.h"
#include "world/EntityBehaviour.h"
#include "world/SpiceFragmentDrop.h"

namespace engine {
class Template;
}

namespace Tamsel {

class EnemyBehaviour;
class TriggerSpawnEnemyKill;

class EnemyPatrolSpawn : public Behaviour2D {
public:
    // One triangle of the area; neighbours share an edge with it.
    class NavNode {
    public:
        std::vector<NavNode*> neighbours;
        std::array<engine::Vector2, 3> triangle{};
        engine::Vector2 center;

        NavNode() = default;
        NavNode(engine::Vector2 a, engine::Vector2 b, engine::Vector2 c);
        // A uniformly distributed point of the triangle.
        engine::Vector2 RandomPoint() const;
    };

    // The kind to keep alive; without it nothing is spawned.
    std::shared_ptr<engine::Template> enemy;
    float respawnTimer = 30.0f;
    // Slots start ready instead of waiting `respawnTimer`.
    bool instantSpawn = true;
    int spawnNumber = 1;
    // Handed to every enemy the area spawns.
    SpiceFragmentDrop spiceFragmentDrop;
    // An enemy of this area takes aggro when the player is closer than this...
    float aggroRange = 10.0f;
    // ...and drops it when the player is farther than this from where it took aggro.
    float deaggroRange = 40.0f;
    // Area-local.
    engine::Vector2 spawnPos;
    std::vector<engine::Vector2> areaPoints;

    engine::Vector2 worldSpawnPos;
    std::vector<engine::Vector2> worldPoints;
    std::vector<TamselNative::Triangle> triangles;
    // Owned here; nodes point at each other.
    std::vector<std::unique_ptr<NavNode>> nodes;
    NavNode* nearestNode = nullptr;
    std::vector<engine::Ref<EnemyBehaviour>> slotEnemies;
    std::vector<float> respawnCooldownList;
    std::unique_ptr<EntityBehaviour::EntityPoolBase> entityPool;
    engine::Ref<TriggerSpawnEnemyKill> triggerSpawnEnemyKill;

    // For monitors: an enemy of an area left play.
    static inline engine::Event<EnemyPatrolSpawn*, EnemyBehaviour*> onEnemyKill;

    // Area-local to world (scale, counter-clockwise turn, position) and back.
    engine::Vector2 TransformPosition(engine::Vector2 point) const;
    engine::Vector2 UntransformPosition(engine::Vector2 point) const;

    // Adds `count` slots when `name` is the template's object name.
    void AddEnemies(const std::string& name, int count);

    // Both orders of an edge's point indices give one key.
    static uint64_t MakeKey(int32_t i0, int32_t i1);

    bool graphBuilt() const { return built; }
    // The graph and the slots, as on the first frame; once.
    void BuildGraph();

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void RegisterNode(int32_t i0, int32_t i1, NavNode* node);
    void FillSlot(size_t slot);

    // Edge lists in the order their keys were first registered.
    std::unordered_map<uint64_t, std::vector<NavNode*>> edges;
    std::vector<uint64_t> edgeOrder;
    static inline std::vector<NavNode*> buffer;
    bool built = false;
};

}  // namespace Tamsel

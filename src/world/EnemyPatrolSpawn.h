#pragma once
// A patrol area: keeps enemies of one kind alive inside an authored polygon, which it turns into
// a graph of triangles the enemies wander until the player comes within aggro range.
// Stand-in: the ranges and the triangle graph the enemy steering reads (a test or a tool fills
// `nodes`); the polygon, its triangulation and the respawning come with the patrol areas.

#include <array>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "foundation/Behaviour2D.h"
#include "world/SpiceFragmentDrop.h"

namespace Tamsel {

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

    // An enemy of this area takes aggro when the player is closer than this...
    float aggroRange = 10.0f;
    // ...and drops it when the player is farther than this from where it took aggro.
    float deaggroRange = 40.0f;
    // Handed to every enemy the area spawns.
    SpiceFragmentDrop spiceFragmentDrop;

    // Owned here; nodes point at each other.
    std::vector<std::unique_ptr<NavNode>> nodes;
    NavNode* nearestNode = nullptr;
};

}  // namespace Tamsel

#include "world/EnemyPatrolSpawn.h"

#include "engine/core/Random.h"
#include "engine/reflect/Registry.h"

namespace Tamsel {

ENGINE_REGISTER(EnemyPatrolSpawn, Behaviour2D) {
    type.Field("aggroRange", &EnemyPatrolSpawn::aggroRange);
    type.Field("deaggroRange", &EnemyPatrolSpawn::deaggroRange);
    type.Field("spiceFragmentDrop", &EnemyPatrolSpawn::spiceFragmentDrop);
}

EnemyPatrolSpawn::NavNode::NavNode(engine::Vector2 a, engine::Vector2 b, engine::Vector2 c)
    : triangle{a, b, c}, center((a + b + c) * (1.0f / 3.0f)) {}

engine::Vector2 EnemyPatrolSpawn::NavNode::RandomPoint() const {
    float r1 = engine::Random::value();
    float r2 = engine::Random::value();
    if (r1 + r2 > 1.0f) {
        r1 = 1.0f - r1;
        r2 = 1.0f - r2;
    }
    return triangle[0] + (triangle[1] - triangle[0]) * r1 + (triangle[2] - triangle[0]) * r2;
}

}  // namespace Tamsel

#pragma once
// Base of the hostile creatures of a stage (and of the pods): a pooled dynamic entity with the
// steering all moving kinds share, the first-sighting progress flag, and the contact pieces the
// kinds build their reactions from (knock-back, defeat, silk snap).

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "world/EnemyPatrolSpawn.h"
#include "world/EntityBehaviour.h"
#include "world/SpiceFragmentDrop.h"

namespace Tamsel {

class Behaviour2D;

class EnemyBehaviour : public DynamicEntityBehaviour {
public:
    using NavNode = EnemyPatrolSpawn::NavNode;

    static constexpr float KnockBackSpeed = 15.0f;

    // The area that owns the enemy; none for a free one.
    engine::Ref<EnemyPatrolSpawn> patrol;
    engine::Vector2 targetPos;
    NavNode* currentNode = nullptr;
    NavNode* lastNode = nullptr;
    // Applied on defeat; a patrol area hands over its own.
    SpiceFragmentDrop spiceFragmentDrop;
    // Coming into view achieves the first-enemy-contact flag.
    bool enableContactDetection = false;

    bool hasAggro() const { return hasAggroValue; }
    void SetHasAggro(bool value) { hasAggroValue = value; }
    engine::Vector2 aggroPos() const { return aggroPosValue; }
    void SetAggroPos(engine::Vector2 value) { aggroPosValue = value; }

    // One steering step toward a ring of `followRange` around `target` (none: brake, or wander
    // the patrol graph). Writes the velocity; true while on the ring.
    bool CircleBehaviour(const Behaviour2D* target, float followRange, float followSpeed, float fleeSpeed,
                         float circleSpeed);

    // After the spawner created it, with the heading it chose; empty here.
    virtual void OnSpawn(engine::Vector2 direction);

    void InitEntity() override;

    // Visibility of the enemy's renderer.
    virtual void OnEnterView();
    virtual void OnLeaveView();
    void OnBecameVisible() override;
    void OnBecameInvisible() override;

    // Contact pieces of the kinds.
    // The player is pushed away from the enemy.
    void KnockBack(PlayerBehaviour* player) const;
    // Pollen (when `spawnPollen` is at least 1), the combo-0 explosion, the fragment drop, and
    // back to the pool.
    void Defeat(int spawnPollen);
    // The defeat without the return to the pool.
    void DefeatEffects(int spawnPollen);
    // The silk lets go unless the player's silk is invincible.
    static void SnapSilk(PlayerBehaviour* player);
    // Bursts every pod overlapping the shape as the player would (the pod-attack ability).
    static void AttackPodsInCircle(engine::Vector2 center, float radius, PlayerBehaviour* player);
    // `angle` in degrees, counter-clockwise.
    static void AttackPodsInBox(engine::Vector2 center, engine::Vector2 size, float angle,
                                PlayerBehaviour* player);

private:
    static inline std::vector<NavNode*> nodesBuffer;
    bool hasAggroValue = false;
    engine::Vector2 aggroPosValue;
};

}  // namespace Tamsel

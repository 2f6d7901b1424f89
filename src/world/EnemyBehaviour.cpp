/*
 * Steers enemies by easing their velocity toward a goal once per call, and holds the contact
 * reactions that derived kinds call. CircleBehaviour reads the ranges of the patrol area and walks
 * its triangle graph through targetPos, currentNode and lastNode, which the area fills in after
 * taking the enemy from its pool. Defeat runs the effects first and gives the enemy back last.
 */
#include "world/EnemyBehaviour.h"

#include <cmath>

#include "data/ProgressKey.h"
#include "data/SaveState.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/reflect/Registry.h"
#include "foundation/Behaviour2D.h"
#include "game/GameMode.h"
#include "game/PlayableGameMode.h"
#include "player/PlayerBehaviour.h"
#include "presentation/PoolAnimatorManager.h"
#include "world/PodTargets.h"

namespace Tamsel {

ENGINE_REGISTER(EnemyBehaviour, DynamicEntityBehaviour) {
    type.Field("spiceFragmentDrop", &EnemyBehaviour::spiceFragmentDrop);
    type.Field("enableContactDetection", &EnemyBehaviour::enableContactDetection);
}

void EnemyBehaviour::OnSpawn(engine::Vector2) {}

// Runs while the pool puts the enemy into play, before the area assigns itself in FillSlot, so a
// link from the last life is dropped and the new one survives.
void EnemyBehaviour::InitEntity() {
    // Aggro is kept on purpose: a reused enemy starts with the state of its last life.
    patrol.reset();
}

bool EnemyBehaviour::CircleBehaviour(const Behaviour2D* target, float followRange, float followSpeed,
                                     float fleeSpeed, float circleSpeed) {
    const float dt = engine::Time::fixedDeltaTime();
    const engine::Vector2 pos = position();
    const EnemyPatrolSpawn* area = patrol.get();
    // A destroyed target counts as none.
    bool chase = target && target->alive();
    engine::Vector2 targetPosition;
    if (chase) targetPosition = target->position();

    // Aggro starts by distance from the enemy but ends by distance from the place where it was
    // taken, so a chase cannot drag its own limit along. With ranges 10 and 40, a player 9 away
    // triggers it, and it holds until the player is more than 40 from aggroPosValue. Without an
    // area this gate is skipped and a living target is always chased.
    if (area) {
        if (!chase) {
            hasAggroValue = false;
        } else if (hasAggroValue) {
            const float range = area->deaggroRange;
            if ((aggroPosValue - targetPosition).sqrMagnitude() > range * range) hasAggroValue = false;
        } else {
            const float range = area->aggroRange;
            if ((pos - targetPosition).sqrMagnitude() < range * range) {
                hasAggroValue = true;
                aggroPosValue = pos;
            }
        }
        chase = chase && hasAggroValue;
    }

    const engine::Vector2 velocityNow = velocity();
    if (chase) {
        const engine::Vector2 to = targetPosition - pos;
        const float d = to.magnitude();
        // At zero distance there is no direction to compute, so the velocity stays as it was.
        if (d > 0.0f) {
            const engine::Vector2 dir = to * (1.0f / d);
            const engine::Vector2 side{dir.y, -dir.x};  // a quarter turn clockwise
            // The radial speed is five times the gap to the ring, within the two caps. With
            // followRange 8, a distance of 10 asks for 10 toward the target and a distance of 7
            // for 5 away from it.
            const float along = engine::Mathf::Clamp((d - followRange) * 5.0f, -fleeSpeed, followSpeed);
            const engine::Vector2 desired = dir * along + side * circleSpeed;
            // Multiplying by dt makes 15 an acceleration limit: in a step of 0.02 seconds the
            // velocity changes by at most 0.3.
            SetVelocity(engine::Vector2::MoveTowards(velocityNow, desired, 15.0f * dt));
        }
        // The ring is a band 3 wide on either side, ends excluded: for followRange 8 the result is
        // true between 5 and 11.
        const float off = d - followRange;
        return off > -3.0f && off < 3.0f;
    }

    if (!area) {
        SetVelocity(engine::Vector2::MoveTowards(velocityNow, engine::Vector2::zero(), 10.0f * dt));
        return false;
    }

    // Wander: on reaching the goal, on to a neighbour that is not where it came from.
    if ((pos - targetPos).sqrMagnitude() <= 9.0f && currentNode) {
        nodesBuffer.clear();
        for (NavNode* n : currentNode->neighbours)
            if (n && n != lastNode) nodesBuffer.push_back(n);
        // In a dead end the enemy turns back by swapping the two nodes. On a lone triangle both
        // are the same node, so the swap changes nothing and only a new random point is drawn.
        if (nodesBuffer.empty()) {
            std::swap(currentNode, lastNode);
        } else {
            lastNode = currentNode;
            currentNode = nodesBuffer[static_cast<size_t>(
                engine::Random::Range(0, static_cast<int>(nodesBuffer.size())))];
        }
        if (currentNode) targetPos = currentNode->RandomPoint();
    }
    // The sign of circleSpeed picks the side for circling. Here only its size may count, or a
    // negative value would drive the enemy away from its goal.
    const engine::Vector2 desired = (targetPos - pos).normalized() * std::fabs(circleSpeed);
    SetVelocity(engine::Vector2::MoveTowards(velocityNow, desired, 15.0f * dt));
    return false;
}

void EnemyBehaviour::OnEnterView() {
    if (!enableContactDetection) return;
    SaveState* save = SaveState::main();
    // Checked first, so later sightings do not achieve the flag again.
    if (save && !save->progress.IsAchieved(ProgressKey::FIRST_ENEMY_CONTACT))
        save->progress.Achieve(ProgressKey::FIRST_ENEMY_CONTACT);
}

void EnemyBehaviour::OnLeaveView() {}

void EnemyBehaviour::OnBecameVisible() {
    OnEnterView();
}

void EnemyBehaviour::OnBecameInvisible() {
    OnLeaveView();
}

void EnemyBehaviour::KnockBack(PlayerBehaviour* player) const {
    if (!player) return;
    // The push has the same strength at any distance: an offset of (3, 4) from enemy to player
    // gives (9, 12), of length 15.
    player->Hit((player->position() - position()).normalized() * KnockBackSpeed);
}

void EnemyBehaviour::Defeat(int spawnPollen) {
    DefeatEffects(spawnPollen);
    DestroyEntity();
}

void EnemyBehaviour::DefeatEffects(int spawnPollen) {
    const engine::Vector2 at = position();
    if (spawnPollen >= 1)
        if (GameMode* mode = GameMode::main.get()) mode->SpawnPollenRandom(at, spawnPollen, false);
    // Without a playable mode (no stage) there is no explosion to show; the rest still happens.
    if (PlayableGameMode* playable = PlayableGameMode::main.get())
        if (PoolAnimatorManager* effect = playable->GetPodExplosionPoolWithCombo(0)) effect->Play(at);
    spiceFragmentDrop.Spawn(at);
}

void EnemyBehaviour::AttackPodsInCircle(engine::Vector2 center, float radius, PlayerBehaviour* player) {
    PodTargets::AttackCircle(center, radius, player);
}

void EnemyBehaviour::AttackPodsInBox(engine::Vector2 center, engine::Vector2 size, float angle,
                                     PlayerBehaviour* player) {
    PodTargets::AttackBox(center, size, angle, player);
}

void EnemyBehaviour::SnapSilk(PlayerBehaviour* player) {
    if (player && !player->silkInvincible) player->ForceSnapSilk(player->silkMaxVelocitySnap);
}

}  // namespace Tamsel

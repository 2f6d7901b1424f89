/*
 * Runs the inherited CircleBehaviour against the current player on each physics step and answers
 * the player's contacts. The registered fields feed that steering call and the pollen amount
 * handed to Defeat.
 */
#include "debug/SandboxChaser.h"

#include "engine/reflect/Registry.h"
#include "player/PlayerBehaviour.h"

namespace Tamsel {

ENGINE_REGISTER(SandboxChaser, EnemyBehaviour) {
    type.Field("followRange", &SandboxChaser::followRange);
    type.Field("followSpeed", &SandboxChaser::followSpeed);
    type.Field("fleeSpeed", &SandboxChaser::fleeSpeed);
    type.Field("circleSpeed", &SandboxChaser::circleSpeed);
    type.Field("spawnPollen", &SandboxChaser::spawnPollen);
}

std::unique_ptr<EntityBehaviour::EntityPoolBase> SandboxChaser::CreatePool(const TemplateList& templates) {
    return MakeEntityPool<SandboxChaser>(templates);
}

void SandboxChaser::FixedSimulate() {
    CircleBehaviour(PlayerBehaviour::main.get(), followRange, followSpeed, fleeSpeed, circleSpeed);
}

// Attacking is tested before invincibility, so a player who is both defeats the enemy, while one
// who is only invincible causes neither outcome.
void SandboxChaser::OnPlayerHit(PlayerBehaviour* player, bool, bool) {
    if (!player || !isEntityActive()) return;
    if (player->canAttackEnemies())
        Defeat(spawnPollen);
    else if (!player->isInvincible())
        KnockBack(player);
}

void SandboxChaser::OnPlayerSilkHit(PlayerBehaviour* player) {
    SnapSilk(player);
}

}  // namespace Tamsel

/*
 * Runs an enemy whose body and shield pieces take hits separately. InitEntity hides everything and
 * starts a delayed routine that switches the pieces back on and marks the body ready. From then on
 * FixedSimulate shows or hides the shield root as the view callbacks flip isVisible, and turns it
 * while in view. Readiness has no flag of its own: it is the sprite renderer's enabled state,
 * which SetIsReady sets together with the body's collider.
 */
#include "world/ShieldEnemyBehaviour.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/reflect/Registry.h"
#include "engine/render/SpriteRenderer.h"
#include "player/PlayerBehaviour.h"
#include "presentation/SoundEffects.h"

namespace Tamsel {

ENGINE_REGISTER(ShieldEnemyShield, DynamicEntityBehaviour) {
    type.Field("boxCollider", &ShieldEnemyShield::boxCollider);
}

ENGINE_REGISTER(ShieldEnemyBehaviour, EnemyBehaviour) {
    type.Field("spawnPollen", &ShieldEnemyBehaviour::spawnPollen);
    type.Field("shieldRoot", &ShieldEnemyBehaviour::shieldRoot);
    type.Field("shields", &ShieldEnemyBehaviour::shields);
    type.Field("spriteRenderer", &ShieldEnemyBehaviour::spriteRenderer);
    type.Field("circleCollider", &ShieldEnemyBehaviour::circleCollider);
    type.Field("rotationSpeed", &ShieldEnemyBehaviour::rotationSpeed);
}

void ShieldEnemyShield::Awake() {
    DynamicEntityBehaviour::Awake();
    // The local z angle is captured here so that SetShieldActive can restore it whenever the piece
    // comes back.
    initialRotation = gameObject().transform().localEulerAngles().z;
}

void ShieldEnemyShield::SetShieldActive(bool active) {
    gameObject().SetActive(active);
    shieldActive = active;
    if (active) gameObject().transform().SetLocalEulerAngles({0.0f, 0.0f, initialRotation});
}

void ShieldEnemyShield::OnPlayerHit(PlayerBehaviour* player, bool, bool) {
    if (!player || !shieldActive) return;
    // Runs before the attack check, so a knocked-out piece and a bounce both reset it.
    player->ResetBombingLimitCenter();
    if (player->canAttackEnemies()) {
        SetShieldActive(false);
    } else {
        SoundEffects::PlaySound(SoundEffect::PlayerBoundRock);
        onBounce.Invoke(this);
    }
}

std::unique_ptr<EntityBehaviour::EntityPoolBase> ShieldEnemyBehaviour::CreatePool(
    const TemplateList& templates) {
    return MakeEntityPool<ShieldEnemyBehaviour>(templates);
}

bool ShieldEnemyBehaviour::isReady() const {
    return spriteRenderer && spriteRenderer->enabled();
}

void ShieldEnemyBehaviour::SetIsReady(bool ready) {
    if (spriteRenderer) spriteRenderer->SetEnabled(ready);
    if (circleCollider) circleCollider->SetEnabled(ready);
}

void ShieldEnemyBehaviour::SetRootActive(bool active) {
    if (shieldRoot) shieldRoot->gameObject().SetActive(active);
}

void ShieldEnemyBehaviour::InitEntity() {
    EnemyBehaviour::InitEntity();
    SetRootActive(false);
    SetIsReady(false);
    StartRoutine(ActivateShieldsDelayed(1.0f));
}

engine::Routine ShieldEnemyBehaviour::ActivateShieldsDelayed(float delay) {
    co_await engine::WaitForSeconds{delay};
    // Pieces knocked out in an earlier life come back here, while the inactive root still hides
    // them until FixedSimulate finds the enemy in view.
    for (auto& shield : shields)
        if (shield) shield->SetShieldActive(true);
    SetIsReady(true);
}

void ShieldEnemyBehaviour::CleanupEntity() {
    SetRootActive(false);
    SetIsReady(false);
    isVisible = wasVisible = false;
}

void ShieldEnemyBehaviour::FixedSimulate() {
    // Returning early leaves wasVisible false, so an enemy already in view still gets its enter
    // call and its shields on the first ready step.
    if (!isReady()) return;
    if (isVisible != wasVisible) {
        if (isVisible)
            OnEnterView();
        else
            OnLeaveView();
        SetRootActive(isVisible);
    }
    // With rotationSpeed 45, a level time of 2 gives an angle of 90, whatever the enemy's own age.
    if (isVisible) {
        // An absolute angle: every shield enemy turns in step.
        if (shieldRoot) shieldRoot->SetRotation(engine::Time::levelFixedTime() * rotationSpeed);
        wasVisible = true;
    } else {
        wasVisible = false;
    }
}

void ShieldEnemyBehaviour::OnPlayerHit(PlayerBehaviour* player, bool, bool) {
    if (!player || !isEntityActive()) return;
    if (player->canAttackEnemies())
        Defeat(spawnPollen);
    else
        KnockBack(player);
}

void ShieldEnemyBehaviour::OnPlayerSilkHit(PlayerBehaviour* player) {
    SnapSilk(player);
}

}  // namespace Tamsel

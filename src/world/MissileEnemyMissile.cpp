/*
 * Carries a missile from rack to impact, with the launched flag separating the two states.
 * InitEntity leaves it inert, without collider or trail, and Launch detaches it and switches both
 * on. From then on FixedSimulate turns the velocity toward the player without changing its speed,
 * and the hit handlers either deflect the missile or destroy it.
 */
#include "world/MissileEnemyMissile.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/reflect/Registry.h"
#include "engine/render/TrailRenderer.h"
#include "foundation/Mathf2.h"
#include "foundation/Random2.h"
#include "player/PlayerBehaviour.h"
#include "presentation/SoundEffects.h"
#include "world/EnemyBehaviour.h"

namespace Tamsel {

namespace {

// `current` turned toward `target` by at most `maxDelta` degrees along the shorter arc.
float TurnToward(float current, float target, float maxDelta) {
    // DeltaAngle takes the short way across 0: from 350 to 10 the difference is 20, not -340. With
    // maxDelta 0.6 the result is 350.6, and it is not wrapped to a fixed range.
    const float delta = engine::Mathf::DeltaAngle(current, target);
    return current + engine::Mathf::Clamp(delta, -maxDelta, maxDelta);
}

}  // namespace

ENGINE_REGISTER(MissileEnemyMissile, DynamicEntityBehaviour) {
    type.Field("colliderRadius", &MissileEnemyMissile::colliderRadius);
    type.Field("angleSteer", &MissileEnemyMissile::angleSteer);
    type.Field("speed", &MissileEnemyMissile::speed);
    type.Field("hitForce", &MissileEnemyMissile::hitForce);
    type.Field("trail", &MissileEnemyMissile::trail);
}

std::unique_ptr<EntityBehaviour::EntityPoolBase> MissileEnemyMissile::CreatePool(
    const TemplateList& templates) {
    return MakeEntityPool<MissileEnemyMissile>(templates);
}

void MissileEnemyMissile::Awake() {
    auto* c = gameObject().AddComponent<engine::CircleCollider2D>();
    c->SetRadius(colliderRadius);
    circleCollider = c;
    DynamicEntityBehaviour::Awake();
}

void MissileEnemyMissile::InitEntity() {
    if (circleCollider) circleCollider->SetEnabled(false);
    if (trail) trail->SetEnabled(false);
    launched = false;
}

void MissileEnemyMissile::Launch(engine::Vector2 v) {
    // Keeping the world pose makes the missile leave from where the rack had carried it.
    gameObject().transform().SetParent(nullptr, true);
    SetVelocity(v);
    if (circleCollider) circleCollider->SetEnabled(true);
    if (engine::TrailRenderer* t = trail.get()) {
        // Old trail points are dropped before the trail shows, or it could draw a streak from the
        // missile's earlier place.
        t->Clear();
        t->SetEnabled(true);
    }
    launched = true;
    SoundEffects::PlaySound(SoundEffect::MissileEnemyFire);
    autoDestroy = true;
}

void MissileEnemyMissile::FixedSimulate() {
    PlayerBehaviour* player = PlayerBehaviour::main.get();
    if (!launched || !player) return;
    const engine::Vector2 v = velocity();
    const float s = v.magnitude();
    // Stopped against something (or turned back onto itself): nothing left to steer.
    if (!(s > MinSpeed)) {
        DestroyEntity();
        return;
    }
    const engine::Vector2 dir = v * (1.0f / s);
    const engine::Vector2 toward = (player->position() - position()).normalized();
    // Steering works only while the player is within 90 degrees of the heading; once past the
    // player, the missile flies straight on.
    if (engine::Vector2::Dot(dir, toward) >= 0.0f) {
        const float heading = Mathf2::DirectionAngleDeg(dir);
        const float goal = Mathf2::DirectionAngleDeg(toward);
        // At an angleSteer of 30 and a step of 0.02 seconds, the turn is at most 0.6 degrees.
        const float turned = TurnToward(heading, goal, angleSteer * engine::Time::fixedDeltaTime());
        SetVelocity(Mathf2::AngleVecDeg(turned) * s);
        // Headings are clockwise and body rotation is counterclockwise, so the sign flips.
        SetRotation(-turned);
    }
    if (player->enemyPodAttack) EnemyBehaviour::AttackPodsInCircle(position(), colliderRadius, player);
}

void MissileEnemyMissile::OnPlayerHit(PlayerBehaviour* player, bool, bool on_enter) {
    if (!player || !isEntityActive() || !launched) return;
    const engine::Vector2 v = velocity();
    const float s = v.magnitude();
    const engine::Vector2 dir = s > MinSpeed ? v * (1.0f / s) : engine::Vector2::zero();
    if (player->isInvincible()) {
        // Deflects once per contact; doing it on later calls would pick a new random direction
        // each time.
        if (!on_enter) return;
        // Adding a random unit vector to the reversed heading halves its angle: one 60 degrees off
        // straight back gives a bounce 30 degrees off. The missile thus leaves within 90 degrees
        // of the way it came, at its old speed.
        const engine::Vector2 turn = (dir * -1.0f + Random2::randomUnitVector()).normalized();
        SetVelocity(turn * s);
        SetRotation(-Mathf2::VectorAngleDeg(turn));
        return;
    }
    // Read before Hit, which may change the player's state, so the event reflects the player as
    // the missile arrived.
    const bool immune = player->attachImmunity();
    player->Hit(dir * hitForce);
    if (!immune) onPlayerStrike.Invoke(this);
    DestroyEntity();
}

void MissileEnemyMissile::OnPlayerSilkHit(PlayerBehaviour* player) {
    if (!isEntityActive() || !launched) return;
    DestroyEntity();
    EnemyBehaviour::SnapSilk(player);
}

}  // namespace Tamsel

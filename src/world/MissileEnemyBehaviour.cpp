/*
 * Drives an enemy through a cycle of circling, braking, firing and reloading. FixedSimulate is the
 * state machine: isFiring picks the branch, fireTimer spaces the volleys and reloadTimer delays
 * the refill. Once the enemy has stopped it starts FireMissilesBehaviour, which launches the rack
 * slot by slot over several seconds and clears isFiring at the end. Reload then fills empty slots
 * from a missile pool that each enemy creates in Awake.
 */
#include "world/MissileEnemyBehaviour.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/Template.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/reflect/Registry.h"
#include "foundation/Mathf2.h"
#include "game/GameMode.h"
#include "player/PlayerBehaviour.h"
#include "world/MissileEnemyMissile.h"

namespace Tamsel {

ENGINE_REGISTER(MissileEnemyBehaviour, EnemyBehaviour) {
    type.Field("spawnPollen", &MissileEnemyBehaviour::spawnPollen);
    type.Field("missileTemplate", &MissileEnemyBehaviour::missileTemplate);
    type.Field("missileRack", &MissileEnemyBehaviour::missileRack);
    type.Field("followRange", &MissileEnemyBehaviour::followRange);
    type.Field("followSpeed", &MissileEnemyBehaviour::followSpeed);
    type.Field("fleeSpeed", &MissileEnemyBehaviour::fleeSpeed);
    type.Field("circleSpeed", &MissileEnemyBehaviour::circleSpeed);
    type.Field("fireCooldown", &MissileEnemyBehaviour::fireCooldown);
    type.Method("FireAllMissiles", &MissileEnemyBehaviour::FireAllMissiles);
}

// Slots 0 to 5 sit at 30, 90, up to 330 degrees; slots 6 to 11 start at 180 and run to 480, which
// is 120 after a full turn. The second six fall midway between the first, so the full rack has a
// missile every 30 degrees.
float MissileEnemyBehaviour::SlotAngle(int slot) {
    return slot < 6 ? 30.0f + 60.0f * static_cast<float>(slot)
                    : 180.0f + 60.0f * static_cast<float>(slot - 6);
}

std::unique_ptr<EntityBehaviour::EntityPoolBase> MissileEnemyBehaviour::CreatePool(
    const TemplateList& templates) {
    return MakeEntityPool<MissileEnemyBehaviour>(templates);
}

void MissileEnemyBehaviour::Awake() {
    EnemyBehaviour::Awake();
    missilePool = MakeEntityPool<MissileEnemyMissile>(TemplateList{missileTemplate});
}

void MissileEnemyBehaviour::Reload() {
    if (!missilePool) return;
    engine::Transform* rack = missileRack ? &missileRack->transform() : &gameObject().transform();
    for (int s = 0; s < SlotCount; ++s) {
        engine::Ref<MissileEnemyMissile>& slot = missiles[static_cast<size_t>(s)];
        // A slot is kept only while its missile is active and still on the rack, so calling Reload
        // on a full rack changes nothing.
        if (slot && slot->isEntityActive() && !slot->launched) continue;
        auto* missile =
            dynamic_cast<MissileEnemyMissile*>(missilePool->CreateEntityDynamic(position(), 0.0f));
        slot = missile;
        if (!missile) continue;
        if (engine::Rigidbody2D* body = missile->rigidbody()) body->Sleep();
        // Held missiles must not remove themselves; Launch turns this back on.
        missile->autoDestroy = false;
        engine::Transform& t = missile->gameObject().transform();
        // The world pose is not kept, because the local pose set below replaces it.
        t.SetParent(rack, false);
        const engine::Vector2 at = Mathf2::AngleVecDeg(SlotAngle(s));
        t.SetLocalPosition({at.x, at.y, 0.0f});
        t.SetLocalScale(engine::Vector3::one());
        // Slot angles run clockwise while a positive z rotation runs counterclockwise, hence the
        // minus sign: slot 1 at 90 degrees gets -90 and points outward.
        t.SetLocalEulerAngles({0.0f, 0.0f, -SlotAngle(s)});
    }
}

void MissileEnemyBehaviour::InitEntity() {
    Reload();
    reloadTimer = 0.0f;
    // A fresh enemy waits out a full cooldown before its first volley.
    fireTimer = fireCooldown;
    isFiring = false;
    rotationSpeed = 0.0f;
    moveDir = engine::Random::Range(0, 2) == 0 ? 1 : -1;
}

void MissileEnemyBehaviour::FixedSimulate() {
    const float dt = engine::Time::fixedDeltaTime();
    // The refill countdown stands still during a volley. With a fireCooldown of 20 it is set to 10
    // as the volley starts, so the rack refills about 10 seconds after the volley ends.
    if (!isFiring && reloadTimer > 0.0f) {
        reloadTimer -= dt;
        if (reloadTimer <= 0.0f) {
            reloadTimer = 0.0f;
            Reload();
        }
    }
    // The spin changes by at most 1000 degrees per second each second, so going from 30 to 1000
    // takes just under a second.
    rotationSpeed = engine::Mathf::MoveTowards(rotationSpeed, isFiring ? 1000.0f : 30.0f, 1000.0f * dt);
    if (missileRack) {
        engine::Transform& rack = missileRack->transform();
        engine::Vector3 euler = rack.localEulerAngles();
        euler.z += rotationSpeed * dt;
        rack.SetLocalEulerAngles(euler);
    }
    if (isFiring) {
        SetVelocity(engine::Vector2::MoveTowards(velocity(), engine::Vector2::zero(), 10.0f * dt));
        // The routine starts once the speed is down to 0.01. Setting reloadTimer right after is
        // what stops a second routine from starting on the next step, since the timer does not run
        // down while isFiring holds.
        if (reloadTimer <= 0.0f && velocity().sqrMagnitude() <= 0.0001f) {
            StartRoutine(FireMissilesBehaviour());
            reloadTimer = fireCooldown * 0.5f;
            moveDir = engine::Random::Range(0, 2) == 0 ? 1 : -1;
        }
        return;
    }
    // Reached only outside a volley, so the time spent braking and firing does not count toward
    // the cooldown.
    if (fireTimer > 0.0f) fireTimer -= dt;
    // CircleBehaviour stands first in the condition because it also does the moving; behind the
    // timer tests it would be skipped during the cooldown.
    if (CircleBehaviour(PlayerBehaviour::main.get(), followRange, followSpeed, fleeSpeed,
                        circleSpeed * static_cast<float>(moveDir)) &&
        reloadTimer <= 0.0f && fireTimer <= 0.0f) {
        // Over a floor it fires only from high enough up.
        const GameMode* mode = GameMode::main.get();
        // fireTimer stays spent here, so the attempt repeats each step until the enemy is high
        // enough.
        if (mode && mode->boundaryMode == GameMode::BoundaryMode::Floor && position().y < 5.0f) return;
        isFiring = true;
        fireTimer = fireCooldown;
    }
}

void MissileEnemyBehaviour::LaunchSlot(int slot) {
    engine::Ref<MissileEnemyMissile>& held = missiles[static_cast<size_t>(slot)];
    MissileEnemyMissile* missile = held.get();
    // The slot is emptied even when its missile turns out to be gone, which leaves it free for the
    // next Reload.
    held.reset();
    if (!missile || !missile->isEntityActive() || missile->launched) return;
    // The missile flies straight out from the enemy's centre through its place on the turning
    // rack, so the spin fans the volley out.
    missile->Launch((missile->position() - position()).normalized() * missile->speed);
}

engine::Routine MissileEnemyBehaviour::FireMissilesBehaviour() {
    onVolley.Invoke(this);
    co_await engine::WaitForSeconds{0.5f};
    for (int i = 0; i < SlotCount; ++i) {
        LaunchSlot(i);
        co_await engine::WaitForSeconds{0.2f};
        // This adds to the usual 0.2 seconds, putting 1.2 seconds between the sixth and seventh
        // launches. The whole routine lasts 0.5 + 12 * 0.2 + 1 = 3.9 seconds.
        if (i == 5) co_await engine::WaitForSeconds{1.0f};
    }
    isFiring = false;
}

void MissileEnemyBehaviour::FireAllMissiles() {
    // Timers and isFiring are left alone. A volley already running keeps its timing and finds the
    // remaining slots empty.
    for (int i = 0; i < SlotCount; ++i) LaunchSlot(i);
}

void MissileEnemyBehaviour::OnPlayerHit(PlayerBehaviour* player, bool, bool) {
    if (!player || !isEntityActive()) return;
    if (player->canAttackEnemies())
        Defeat(spawnPollen);
    else
        KnockBack(player);
}

void MissileEnemyBehaviour::OnPlayerSilkHit(PlayerBehaviour* player) {
    SnapSilk(player);
}

}  // namespace Tamsel

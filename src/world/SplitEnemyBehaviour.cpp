/*
 * Runs an enemy through three states held in isCharging and isFragmented: circling, charging and
 * split. FixedSimulate circles and counts chargeTimer down, then hands over to ChargeWaitDelay,
 * which brakes and starts Charge; Charge gives control back by clearing isCharging. A hit from an
 * attacking player detaches the fragments, and FixedSimulate then waits until they have returned
 * before it restores the body. Defeated fragments report through OnFragmentDestroyed, and the last
 * report removes the body. Awake has to build fragmentPool before InitEntity can fill the ring.
 */
#include "world/SplitEnemyBehaviour.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/Template.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/reflect/Registry.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/Utility.h"
#include "player/PlayerBehaviour.h"
#include "presentation/SoundEffects.h"
#include "world/SplitEnemyFragment.h"

namespace Tamsel {

// The timer, the charge and split flags and the fragment count are run state, set by InitEntity
// and left out here. A registered moveDir does not last either, as InitEntity draws a new one.
ENGINE_REGISTER(SplitEnemyBehaviour, EnemyBehaviour) {
    type.Field("followRange", &SplitEnemyBehaviour::followRange);
    type.Field("followSpeed", &SplitEnemyBehaviour::followSpeed);
    type.Field("fleeSpeed", &SplitEnemyBehaviour::fleeSpeed);
    type.Field("circleSpeed", &SplitEnemyBehaviour::circleSpeed);
    type.Field("chargeSpeed", &SplitEnemyBehaviour::chargeSpeed);
    type.Field("fragmentedSpeed", &SplitEnemyBehaviour::fragmentedSpeed);
    type.Field("chargeCooldown", &SplitEnemyBehaviour::chargeCooldown);
    type.Field("hitForce", &SplitEnemyBehaviour::hitForce);
    type.Field("moveDir", &SplitEnemyBehaviour::moveDir);
    type.Field("mainSprite", &SplitEnemyBehaviour::mainSprite);
    type.Field("trigger", &SplitEnemyBehaviour::trigger);
    type.Field("fragmentTemplate", &SplitEnemyBehaviour::fragmentTemplate);
    type.Field("fragmentRoot", &SplitEnemyBehaviour::fragmentRoot);
    type.Field("defaultRotationSpeed", &SplitEnemyBehaviour::defaultRotationSpeed);
}

// The fifth power keeps the value low until late. With chargeCooldown 20, a timer at 10 gives
// 0.5^5, about 0.03, and a timer at 4 gives 0.8^5, about 0.33. A cooldown of zero or less skips
// the division and yields 1.
float SplitEnemyBehaviour::attackIndicatorScalar() const {
    if (isCharging) return 1.0f;
    const float t =
        1.0f - engine::Mathf::Clamp01(chargeCooldown > 0.0f ? chargeTimer / chargeCooldown : 0.0f);
    return t * t * t * t * t;
}

std::unique_ptr<EntityBehaviour::EntityPoolBase> SplitEnemyBehaviour::CreatePool(
    const TemplateList& templates) {
    return MakeEntityPool<SplitEnemyBehaviour>(templates);
}

void SplitEnemyBehaviour::Awake() {
    EnemyBehaviour::Awake();
    fragmentPool = MakeEntityPool<SplitEnemyFragment>(TemplateList{fragmentTemplate});
}

// Puts a reused body back to its starting state: whole, not charging and with a full cooldown to
// wait before the first charge.
void SplitEnemyBehaviour::InitEntity() {
    moveDir = engine::Random::Range(0, 2) == 0 ? 1 : -1;
    engine::Transform* ring = fragmentRoot ? &fragmentRoot->transform() : nullptr;
    for (int i = 0; i < FragmentCount; ++i) {
        auto* fragment =
            fragmentPool
                ? dynamic_cast<SplitEnemyFragment*>(fragmentPool->CreateEntityDynamic(position(), 0.0f))
                : nullptr;
        // A slot stays null when there is no pool or the entity is of another type, so each later
        // loop over fragments tests its entry.
        fragments[static_cast<size_t>(i)] = fragment;
        if (!fragment) continue;
        engine::Transform& t = fragment->gameObject().transform();
        t.SetParent(ring, true);
        Utility::SetIdentity(&t);
        // Set after SetIdentity so that this angle is the one that stays: 0, 60, 120 and so on to
        // 300 degrees, one wedge per slot.
        t.SetLocalEulerAngles({0.0f, 0.0f, 60.0f * static_cast<float>(i)});
        if (engine::Rigidbody2D* body = fragment->rigidbody()) body->Sleep();
        fragment->owner = this;
        fragment->fragmentIndex = i;
    }
    fragmentCount = FragmentCount;
    if (mainSprite) mainSprite->SetEnabled(true);
    if (trigger) trigger->SetEnabled(true);
    chargeTimer = chargeCooldown;
    isCharging = false;
    isFragmented = false;
}

void SplitEnemyBehaviour::ReturnFragments() {
    for (auto& fragment : fragments)
        if (fragment) fragment->DestroyEntity();
}

void SplitEnemyBehaviour::CleanupEntity() {
    ReturnFragments();
}

void SplitEnemyBehaviour::FixedSimulate() {
    const float dt = engine::Time::fixedDeltaTime();
    PlayerBehaviour* player = PlayerBehaviour::main.get();

    if (isFragmented) {
        // While split, the body still circles, at the slower fragmentedSpeed, but the return below
        // keeps it from counting down chargeTimer, turning the ring or attacking pods.
        CircleBehaviour(player, followRange, fragmentedSpeed, fragmentedSpeed, fragmentedSpeed * moveDir);
        const engine::Vector2 here = position();
        // Reattaching is all or nothing: each fragment must be past its outward phase and within
        // 0.5 units, compared as squares. At 0.4 away 0.16 passes; at 0.6 away 0.36 holds back the
        // whole set. Defeated fragments pass because they are kept on the body's position.
        const bool ready = std::all_of(fragments.begin(), fragments.end(), [&](const auto& f) {
            return !f || (f->isReadyForReattach() && (f->position() - here).sqrMagnitude() <= 0.25f);
        });
        if (!ready) return;
        engine::Transform* ring = fragmentRoot ? &fragmentRoot->transform() : nullptr;
        for (auto& fragment : fragments) {
            if (!fragment) continue;
            fragment->OnReattach();
            engine::Transform& t = fragment->gameObject().transform();
            t.SetParent(ring, true);
            t.SetLocalPosition(engine::Vector3::zero());
            t.SetLocalScale(engine::Vector3::one());
            if (engine::Rigidbody2D* body = fragment->rigidbody()) body->Sleep();
        }
        if (mainSprite) mainSprite->SetEnabled(true);
        if (trigger) trigger->SetEnabled(true);
        isFragmented = false;
        return;
    }

    if (!isCharging) {
        // Counts only outside a charge, so although the timer is refilled as a charge begins, the
        // full cooldown still runs after it ends.
        chargeTimer -= dt;
        // CircleBehaviour stands first in the condition because it has to run on each step; behind
        // the timer test it would be skipped until the cooldown was spent.
        if (CircleBehaviour(player, followRange, followSpeed, fleeSpeed, circleSpeed * moveDir) &&
            chargeTimer <= 0.0f) {
            chargeTimer = chargeCooldown;
            isCharging = true;
            StartRoutine(ChargeWaitDelay());
        }
    }
    if (isVisible) {
        if (fragmentRoot) {
            engine::Transform& ring = fragmentRoot->transform();
            engine::Vector3 euler = ring.localEulerAngles();
            euler.z += defaultRotationSpeed * dt;
            ring.SetLocalEulerAngles(euler);
        }
        if (player && player->enemyPodAttack && trigger && trigger->enabled())
            AttackPodsInCircle(position(), trigger->radius() * transform().lossyScale().x, player);
    }
}

// Scales the starting velocity by lerp clamped to 0..1, so the body brakes evenly for one second
// and stands still for the next. At lerp 0.4 it keeps 40 percent of its speed; below zero it keeps
// none.
engine::Routine SplitEnemyBehaviour::ChargeWaitDelay() {
    const engine::Vector2 start = velocity();
    float lerp = 1.0f;
    float timer = 2.0f;
    do {
        co_await engine::WaitForFixedUpdate{};
        const float dt = engine::Time::fixedDeltaTime();
        timer -= dt;
        lerp -= dt;
        SetVelocity(start * (1.0f - engine::Mathf::Clamp01(1.0f - lerp)));
    } while (timer > 0.0f);
    StartRoutine(Charge());
}

engine::Routine SplitEnemyBehaviour::Charge() {
    const PlayerBehaviour* player = PlayerBehaviour::main.get();
    if (!player) {
        // Without this the body would stay in the charging state and never circle again.
        isCharging = false;
        co_return;
    }
    // Fixed once, so the charge does not follow a player who moves aside. With the default values
    // it covers 25 units at 50 per second, about half a second.
    const engine::Vector2 direction = (player->position() - position()).normalized();
    const engine::Vector2 start = position();
    onCharge.Invoke(this);
    float elapsed = 0.0f;
    // Ends by distance; the time cap only catches a body pinned against a rock.
    while (isCharging && (position() - start).sqrMagnitude() < followRange * followRange &&
           elapsed < MaxChargeSeconds) {
        SetVelocity(direction * chargeSpeed);
        co_await engine::WaitForFixedUpdate{};
        elapsed += engine::Time::fixedDeltaTime();
    }
    isCharging = false;
    SetVelocity(engine::Vector2::zero());
}

void SplitEnemyBehaviour::OnPlayerHit(PlayerBehaviour* player, bool, bool) {
    if (!player || !isEntityActive()) return;
    // The order of the cases matters: an attacking player splits the body even in mid-charge, and
    // invincibility is tested before the charge can hurt.
    if (player->canAttackEnemies()) {
        if (mainSprite) mainSprite->SetEnabled(false);
        if (trigger) trigger->SetEnabled(false);
        isFragmented = true;
        SoundEffects::PlaySound(SoundEffect::SplitEnemySplit);
        for (auto& fragment : fragments)
            if (fragment) fragment->OnDetach();
        onSplit.Invoke(this);
    } else if (player->isInvincible()) {
        SetVelocity(engine::Vector2::zero());
    } else if (isCharging) {
        // Read before Hit so that it shows the state the blow met; onChargeHit is then raised only
        // for a player who was not immune.
        const bool immune = player->attachImmunity();
        player->Hit(velocity().normalized() * hitForce);
        if (!immune) onChargeHit.Invoke(this);
    } else {
        KnockBack(player);
    }
}

void SplitEnemyBehaviour::OnPlayerSilkHit(PlayerBehaviour* player) {
    SnapSilk(player);
}

void SplitEnemyBehaviour::OnFragmentDestroyed(int) {
    --fragmentCount;
    if (fragmentCount > 0) return;
    // Defeated fragments were kept out of their pool until now, so they are given back before the
    // body goes.
    ReturnFragments();
    DestroyEntity();
}

void SplitEnemyBehaviour::OnEnterView() {
    EnemyBehaviour::OnEnterView();
    isVisible = true;
    if (fragmentRoot) fragmentRoot->SetActive(true);
}

void SplitEnemyBehaviour::OnLeaveView() {
    EnemyBehaviour::OnLeaveView();
    isVisible = false;
    // Hides only what hangs on the ring; loose fragments have been unparented and are not
    // affected.
    if (fragmentRoot) fragmentRoot->SetActive(false);
}

}  // namespace Tamsel

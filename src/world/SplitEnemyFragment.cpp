/*
 * Moves one wedge between riding on its owner's ring and drifting loose, and reports its defeat to
 * the owner. The owner calls OnDetach and OnReattach; between the two, FixedSimulate slows the
 * wedge, spins it and draws it home. parentAttract serves as both clock and pull strength, and the
 * owner reads it through isReadyForReattach. isDeactivated marks a defeated wedge, which stays
 * with its owner and takes part in later splits unseen.
 */
#include "world/SplitEnemyFragment.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/reflect/Registry.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/Mathf2.h"
#include "player/PlayerBehaviour.h"
#include "presentation/SoundEffects.h"
#include "world/SplitEnemyBehaviour.h"

namespace Tamsel {

ENGINE_REGISTER(SplitEnemyFragment, EnemyBehaviour) {
    type.Field("spawnPollen", &SplitEnemyFragment::spawnPollen);
    type.Field("mainSprite", &SplitEnemyFragment::mainSprite);
    type.Field("outlineSprite", &SplitEnemyFragment::outlineSprite);
    type.Field("filledSprite", &SplitEnemyFragment::filledSprite);
    type.Field("disperseSpeed", &SplitEnemyFragment::disperseSpeed);
    type.Field("detachedRotationSpeed", &SplitEnemyFragment::detachedRotationSpeed);
    type.Field("trigger", &SplitEnemyFragment::trigger);
}

std::unique_ptr<EntityBehaviour::EntityPoolBase> SplitEnemyFragment::CreatePool(
    const TemplateList& templates) {
    return MakeEntityPool<SplitEnemyFragment>(templates);
}

// All shows the three sprites, NoMain drops the main one, OutlineOnly keeps just the outline and
// None hides everything.
void SplitEnemyFragment::SetSpriteState(SpriteState state) {
    const bool filled = state == SpriteState::All || state == SpriteState::NoMain;
    const bool outline = state != SpriteState::None;
    const bool main = state == SpriteState::All;
    if (filledSprite) filledSprite->SetEnabled(filled);
    if (outlineSprite) outlineSprite->SetEnabled(outline);
    if (mainSprite) mainSprite->SetEnabled(main);
}

void SplitEnemyFragment::InitEntity() {
    // Keeps the distance check from taking the fragment while its body lives; FixedSimulate turns
    // this on once the owner is gone.
    autoDestroy = false;
    SetSpriteState(SpriteState::NoMain);
    // Has to be cleared before OnReattach, which would otherwise show a reused fragment as a bare
    // outline.
    isDeactivated = false;
    OnReattach();
}

void SplitEnemyFragment::OnReattach() {
    isDetached = false;
    if (trigger) trigger->SetEnabled(false);
    SetSpriteState(isDeactivated ? SpriteState::OutlineOnly : SpriteState::NoMain);
}

void SplitEnemyFragment::OnDetach() {
    engine::Transform& t = gameObject().transform();
    t.SetParent(nullptr, true);
    // The one-second delay ends before the three seconds set in parentAttract below, so the
    // trigger comes on while the fragment is still loose. A defeated fragment never gets it back.
    if (!isDeactivated) StartRoutine(EnableTriggerDelayed(1.0f));
    isDetached = true;
    SetSpriteState(isDeactivated ? SpriteState::None : SpriteState::All);
    const engine::Vector2 v = Mathf2::AngleVecDeg(-rotation()) * disperseSpeed;
    SetVelocity(v);
    // Moves one step ahead at once, so the wedges do not start from the same spot: at 30 units per
    // second and a 0.02 s step, 0.6 units.
    SetPosition(position() + v * engine::Time::fixedDeltaTime());
    parentAttract = -3.0f;
}

engine::Routine SplitEnemyFragment::EnableTriggerDelayed(float delay) {
    co_await engine::WaitForSeconds{delay};
    if (trigger) trigger->SetEnabled(true);
}

void SplitEnemyFragment::FixedSimulate() {
    const float dt = engine::Time::fixedDeltaTime();
    SplitEnemyBehaviour* body = owner.get();
    // Its body is gone: the distance check takes it back.
    if (!body) autoDestroy = true;
    if (!isDetached) return;

    // Loses 5 units per second each second, so the default 30 would take six seconds to die out.
    SetVelocity(engine::Vector2::MoveTowards(velocity(), engine::Vector2::zero(), 5.0f * dt));
    SetRotation(rotation() + detachedRotationSpeed * dt);
    if (body) {
        if (isDeactivated) {
            parentAttract = 0.0f;
            // Holds a defeated fragment on the body, where it meets the owner's distance test and
            // cannot delay reattaching.
            SetPosition(body->position());
        } else {
            parentAttract += dt;
            // The pull in units per second equals parentAttract, held between 0 and 10. It is nil
            // for the first three seconds, 4 when parentAttract is 4, and reaches its limit of 10
            // thirteen seconds after the split.
            const float pull = engine::Mathf::Clamp01(parentAttract * 0.1f) * 10.0f * dt;
            SetPosition(engine::Vector2::MoveTowards(position(), body->position(), pull));
        }
    }
    PlayerBehaviour* player = PlayerBehaviour::main.get();
    if (player && player->enemyPodAttack && !isDeactivated && trigger && trigger->enabled())
        AttackPodsInCircle(position(), trigger->radius() * transform().lossyScale().x, player);
}

void SplitEnemyFragment::OnPlayerHit(PlayerBehaviour*, bool, bool) {
    // Lets a fragment count only once; a second report would lower the owner's fragmentCount
    // again.
    if (isDeactivated || !isEntityActive()) return;
    // The fragment stays with its body instead of going back to its pool.
    DefeatEffects(spawnPollen);
    isDeactivated = true;
    if (trigger) trigger->SetEnabled(false);
    SetSpriteState(SpriteState::None);
    SoundEffects::PlaySound(SoundEffect::EnemyDead);
    // Kept last because the report of the final fragment makes the owner call DestroyEntity on its
    // fragments, this one included.
    if (SplitEnemyBehaviour* body = owner.get()) body->OnFragmentDestroyed(fragmentIndex);
}

void SplitEnemyFragment::OnPlayerSilkHit(PlayerBehaviour* player) {
    if (player && !player->silkInvincible) OnPlayerHit(player, true, false);
}

}  // namespace Tamsel

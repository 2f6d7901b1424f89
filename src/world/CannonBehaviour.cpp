/*
 * Catches a flying player in a native circle, hands it to ApplyStasis with a launch velocity and
 * then keeps the circle off for a while. Visibility, growth and the cool-down routine each change
 * on their own path, and those paths call UpdateCircle, which works the circle's state out afresh
 * from all three. The handle of the running routine is itself the cool-down flag.
 */
#include "world/CannonBehaviour.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Registry.h"
#include "foundation/Layers.h"
#include "foundation/Mathf2.h"
#include "player/PlayerBehaviour.h"
#include "presentation/SoundEffects.h"

namespace Tamsel {

void CannonBehaviour::InitializeComponents() {
    DistanceFieldBehaviour::InitializeComponents();
    gameObject().SetLayer(Layers::Object);
    colliderHandle = TamselNative::NativePhysics::CreateCircleCollider(
        this, TransformPosition(offset), triggerRadius * absoluteScale(), Layers::Object);
    colliderHandle.SetEnabled(startFullGrown);
}

void CannonBehaviour::FixedSimulate() {
    DistanceFieldBehaviour::FixedSimulate();
    // The native circle does not follow the transform by itself, so its place is written on every
    // fixed step.
    colliderHandle.SetPosition(TransformPosition(offset));
    // Receding switches the circle off as it switches the outline off.
    if (!isObjectFullGrown) UpdateCircle();
}

void CannonBehaviour::OnPlayerHit(PlayerBehaviour* player) {
    if (!player || !player->isFlying()) return;
    // Only a live circle catches: a sweep that still found it during the cool-down is ignored.
    if (coolingDown() || !isObjectFullGrown) return;
    const engine::Vector2 scale = localScale();
    // The mouth is scaled but not rotated here and goes with the Relative flag: offset (0, 2) at
    // scale 1.5 gives (0, 3).
    const engine::Vector2 mouth{offset.x * scale.x, offset.y * scale.y};
    player->ApplyStasis(this, Blocking | Relative, HoldDuration, mouth,
                        Mathf2::AngleVecDeg(launchAngle) * launchForce);
    // The cool-down counts from the catch, so its 3 s include the 1 s hold.
    StartEnableTriggerDelayed(CoolDown);
    SoundEffects::PlaySound(SoundEffect::CannonEnter, 1.0f);
    SoundEffects::PlaySoundDelayed(SoundEffect::CannonFire, HoldDuration, 1.0f);
}

void CannonBehaviour::OnObjectFullyGrown() {
    DistanceFieldBehaviour::OnObjectFullyGrown();
    // Re-evaluates instead of switching on: a hidden or cooling cannon keeps its circle off.
    UpdateCircle();
}

void CannonBehaviour::OnObjectVisible(bool visible) {
    DistanceFieldBehaviour::OnObjectVisible(visible);
    UpdateCircle();
}

void CannonBehaviour::StartEnableTriggerDelayed(float delay) {
    // The old routine must be stopped first, or its end would clear the new handle and cut the new
    // cool-down short. A delay of 0 or less just ends the cool-down.
    if (enableTriggerRoutine.running()) StopRoutine(enableTriggerRoutine);
    enableTriggerRoutine = {};
    if (delay > 0.0f) enableTriggerRoutine = StartRoutine(EnableTriggerDelayed(delay));
    UpdateCircle();
}

engine::Routine CannonBehaviour::EnableTriggerDelayed(float delay) {
    colliderHandle.SetEnabled(false);
    co_await engine::WaitForSeconds{delay};
    // The routine is still running at this point, so without clearing the handle coolingDown()
    // would hold and UpdateCircle would leave the circle off.
    enableTriggerRoutine = {};
    UpdateCircle();
}

void CannonBehaviour::UpdateCircle() {
    colliderHandle.SetEnabled(isVisible() && isObjectFullGrown && !coolingDown());
}

ENGINE_REGISTER(CannonBehaviour, DistanceFieldBehaviour) {
    type.Field("offset", &CannonBehaviour::offset);
    type.Field("triggerRadius", &CannonBehaviour::triggerRadius);
    type.Field("launchAngle", &CannonBehaviour::launchAngle);
    type.Field("launchForce", &CannonBehaviour::launchForce);
}

}  // namespace Tamsel

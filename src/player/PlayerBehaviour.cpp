#include "player/PlayerBehaviour.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Registry.h"
#include "foundation/Mathf2.h"
#include "foundation/Utility.h"

namespace Tamsel {

void PlayerBehaviour::Awake() {
    PhysicsBehaviour2D::Awake();
    main = Utility::EnsureInstance(main, this);
    if (main.get() == this) AbilityModifier::player = engine::Ref<engine::Component>(this);
}

void PlayerBehaviour::AddUpdatedModifier(AbilityModifier modifier) {
    switch (modifier.timing) {
        case AbilityModifierApplyTiming::ApplyOnPlayerStart:
            modifier.DispatchModifier();
            break;
        case AbilityModifierApplyTiming::ApplyOnUpdate:
            frameModifiers.push_back(std::move(modifier));
            break;
        case AbilityModifierApplyTiming::ApplyOnFixedUpdate:
            stepModifiers.push_back(std::move(modifier));
            break;
        default:
            break;
    }
}

void PlayerBehaviour::Update() {
    for (const AbilityModifier& m : frameModifiers) m.DispatchModifier();
}

void PlayerBehaviour::FixedUpdate() {
    for (const AbilityModifier& m : stepModifiers) m.DispatchModifier();
}

engine::Vector2 PlayerBehaviour::viewPosition() const {
    switch (state) {
        case PlayerState::Swinging:
            return anchorPosition();
        case PlayerState::Stasis:
            return stasisPosition;
        default:
            return position();
    }
}

int PlayerBehaviour::GetCombo(ComboType type) const {
    int c = combos[static_cast<size_t>(type)];
    return c < 1 ? 1 : c;
}

int PlayerBehaviour::GetComboIncremental(ComboType type) {
    if (state == PlayerState::Grounded) return 1;
    return ++combos[static_cast<size_t>(type)];
}

void PlayerBehaviour::ApplyStasis(engine::Vector2 at, int32_t flags, float duration, engine::Vector2 offset,
                                  engine::Vector2 launchForce) {
    stasis = {at + offset, flags, duration, launchForce};
    stasisPosition = at + offset;
}

void PlayerBehaviour::ApplyStasis(Behaviour2D* object, int32_t flags, float duration, engine::Vector2 offset,
                                  engine::Vector2 launchForce) {
    stasisObject = object;
    if (!object) {
        ApplyStasis(position(), flags, duration, offset, launchForce);
        return;
    }
    const float turn = -object->rotation() * 0.017453292f;
    const engine::Vector2 force = (flags & Relative) ? Mathf2::Rotate(launchForce, turn) : launchForce;
    ApplyStasis(object->position(), flags, duration, Mathf2::Rotate(offset, turn), force);
}

void PlayerBehaviour::Exit() {
    // The leaving animation comes with the creature; until then it leaves at once.
    exiting = true;
    engine::Object::Destroy(&gameObject());
}

void PlayerBehaviour::UpdateGravitySwitch(float, float, float) {}
void PlayerBehaviour::GravityLeanWithDevice(float) {}
void PlayerBehaviour::UpdateHitPodsOnShake() {}
void PlayerBehaviour::TeleportToGameOverPosition() {}

ENGINE_REGISTER_ENUM(
    PlayerState,
    {{"Grounded", 0}, {"Flying", 1}, {"Swinging", 2}, {"Bombing", 3}, {"Stasis", 4}, {"Hover", 5}});

ENGINE_REGISTER(PlayerBehaviour, PhysicsBehaviour2D) {
    type.Field("state", &PlayerBehaviour::state);
    type.Field("pollenAttractRadius", &PlayerBehaviour::pollenAttractRadius);
    type.Field("pollenAttractSpeed", &PlayerBehaviour::pollenAttractSpeed);
    type.Field("seedTriggerRadius", &PlayerBehaviour::seedTriggerRadius);
    type.Field("pollenSpawnModifier", &PlayerBehaviour::pollenSpawnModifier);
    type.Field("pollenIncreaseSpread", &PlayerBehaviour::pollenIncreaseSpread);
    type.Field("silkSweepRadius", &PlayerBehaviour::silkSweepRadius);
    type.Field("silkMaxVelocitySnap", &PlayerBehaviour::silkMaxVelocitySnap);
    type.Field("stasisLaunchForce", &PlayerBehaviour::stasisLaunchForce);
    type.Field("pollenActivateOnSpawn", &PlayerBehaviour::pollenActivateOnSpawn);
    type.Field("podComboDetonate", &PlayerBehaviour::podComboDetonate);
    type.Field("podDetonateComboRequired", &PlayerBehaviour::podDetonateComboRequired);
    type.Field("extendTimeOnPodHit", &PlayerBehaviour::extendTimeOnPodHit);
    type.Field("silkInvincible", &PlayerBehaviour::silkInvincible);
    type.Field("podFlyToPlayer", &PlayerBehaviour::podFlyToPlayer);
    type.Field("podSpeedChange", &PlayerBehaviour::podSpeedChange);
    type.Field("swingAttack", &PlayerBehaviour::swingAttack);
    type.Field("enemyPodAttack", &PlayerBehaviour::enemyPodAttack);
    type.Field("playerInvincible", &PlayerBehaviour::playerInvincible);
    type.Field("swingTimeStopEnabled", &PlayerBehaviour::swingTimeStopEnabled);
    type.Field("crystalAttractRange", &PlayerBehaviour::crystalAttractRange);
    type.Field("crystalAttractSpeed", &PlayerBehaviour::crystalAttractSpeed);
    type.Field("crystalAttractEnabled", &PlayerBehaviour::crystalAttractEnabled);
    type.Method("UpdateGravitySwitch", &PlayerBehaviour::UpdateGravitySwitch);
    type.Method("GravityLeanWithDevice", &PlayerBehaviour::GravityLeanWithDevice);
    type.Method("UpdateHitPodsOnShake", &PlayerBehaviour::UpdateHitPodsOnShake);
    type.Method("TeleportToGameOverPosition", &PlayerBehaviour::TeleportToGameOverPosition);
}

}  // namespace Tamsel

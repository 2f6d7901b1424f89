/*
 * Grows a ring linearly up to a cap and multiplies that growth by the remaining-time share, kept
 * as a separate factor so that changing it leaves the growth intact.
 */
#include "presentation/ChargeRingComponent.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Registry.h"

namespace Tamsel {

void ChargeRingComponent::Awake() {
    transform().SetLocalScale(engine::Vector3::zero());
    scaleByRemainingTime = 1.0f;
}

void ChargeRingComponent::Update() {
    const float dt = engine::Time::deltaTime();
    // At speed 5 a frame of 0.02 s adds 0.1, so ten frames reach full size.
    scale = std::min(scale + scaleSpeed * dt, 1.0f);
    transform().RotateZ(rotationSpeed * dt);
    const float s = scale * scaleByRemainingTime;
    transform().SetLocalScale({s, s, s});
}

void ChargeRingComponent::Describe(engine::TypeBuilder<ChargeRingComponent>& type) {
    type.Field("rotationSpeed", &ChargeRingComponent::rotationSpeed);
    type.Field("scaleSpeed", &ChargeRingComponent::scaleSpeed);
}

ENGINE_REGISTER(ChargeRingComponent, engine::Behaviour) {
    ChargeRingComponent::Describe(type);
}

}  // namespace Tamsel

/*
 * Turns the Euler angles into a quaternion once in Awake and writes that to the transform in every
 * LateUpdate, so changing setEuler afterwards has no effect on its own.
 */
#include "presentation/OverrideRotationComponent.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Registry.h"

namespace Tamsel {

void OverrideRotationComponent::Awake() {
    setQuat = engine::Quaternion::Euler(setEuler);
}

void OverrideRotationComponent::LateUpdate() {
    transform().SetRotation(setQuat);
}

void OverrideRotationComponent::Describe(engine::TypeBuilder<OverrideRotationComponent>& type) {
    type.Field("setEuler", &OverrideRotationComponent::setEuler);
}

ENGINE_REGISTER(OverrideRotationComponent, engine::Behaviour) {
    OverrideRotationComponent::Describe(type);
}

}  // namespace Tamsel

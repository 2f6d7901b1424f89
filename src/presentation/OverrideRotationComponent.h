#pragma once
// Holds its object at one world rotation after every frame update, whatever its parent does.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Tamsel {

class OverrideRotationComponent : public engine::Behaviour {
public:
    // After the parents have moved in their own late steps.
    static constexpr int executionOrder = 1000;

    engine::Vector3 setEuler;  // degrees
    engine::Quaternion setQuat = engine::Quaternion::identity();

    void Awake() override;
    void LateUpdate() override;

    static void Describe(engine::TypeBuilder<OverrideRotationComponent>& type);
};

}  // namespace Tamsel

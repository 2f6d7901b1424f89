#pragma once
// A stage object whose pose is that of a 2D rigid body it adds itself: kinematic and never
// sleeping while the stage runs, static once the stage finds that the object never moves.
// A moving one is driven toward each new pose by velocity within the physics step, so what it
// touches is pushed with a contact velocity instead of being overlapped by a jump.

#include "engine/core/Object.h"
#include "world/ObjectBehaviour.h"

namespace engine {
class Rigidbody2D;
}

namespace Tamsel {

class PhysicsObject : public ObjectBehaviour {
public:
    engine::Ref<engine::Rigidbody2D> rigidbodyComponent;
    engine::Rigidbody2D* rigidbody() const { return rigidbodyComponent.get(); }

    // The rigid body's pose once there is one; the transform's before.
    engine::Vector2 position() const override;
    void SetPosition(engine::Vector2 position) override;
    float rotation() const override;
    void SetRotation(float degrees) override;

    void Awake() override;
    void InitializeComponents() override;
    void PreSimulate() override;
    void OnObjectEnabled(bool enabled) override;

protected:
    PhysicsObject() = default;

private:
    // Moves by velocity: a kinematic body of a moving object during play.
    bool movesByVelocity() const;
};

}  // namespace Tamsel

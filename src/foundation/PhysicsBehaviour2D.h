#pragma once
// A Behaviour2D whose pose and velocity are those of its 2D rigid body, found or added at
// creation; base of the player and of pooled entities. Subclasses run PhysicsBehaviour2D's
// Awake first in their own.

#include "engine/core/Object.h"
#include "engine/physics/Rigidbody2D.h"
#include "foundation/Behaviour2D.h"

namespace Tamsel {

class PhysicsBehaviour2D : public Behaviour2D {
public:
    engine::Rigidbody2D* rigidbody() const;

    engine::Vector2 position() const override;
    void SetPosition(engine::Vector2 position) override;
    float rotation() const override;
    void SetRotation(float degrees) override;
    engine::Vector2 velocity() const;
    void SetVelocity(engine::Vector2 velocity);

    void Awake() override;

protected:
    PhysicsBehaviour2D() = default;

private:
    engine::Ref<engine::Rigidbody2D> rigidbodyComponent;
};

}  // namespace Tamsel

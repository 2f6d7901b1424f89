#pragma once
// A grip collider on the plant layer that the player can hold on to.
// Stand-in: its on/off switch; the collider itself comes with the plants work.

#include "engine/core/Component.h"

namespace Tamsel {

class PlantCollider : public engine::Behaviour {
public:
    bool colliderEnabled() const { return colliderEnabledValue; }
    void SetColliderEnabled(bool enabled) { colliderEnabledValue = enabled; }

private:
    bool colliderEnabledValue = false;
};

}  // namespace Tamsel

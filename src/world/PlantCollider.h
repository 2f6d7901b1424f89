#pragma once
// Marks an ordinary 2D collider as part of a plant: at creation it takes the collider on its
// scene object and moves the object to the plant layer, where the player grips. Checkpoints and
// spectras switch such colliders on late.

#include "engine/core/Object.h"
#include "foundation/Behaviour2D.h"

namespace engine {
class Collider2D;
}

namespace Tamsel {

class PlantCollider : public Behaviour2D {
public:
    engine::Ref<engine::Collider2D> collider;

    void Awake() override;
    // The collider's switch; without a collider the wish is kept and reported back.
    bool colliderEnabled() const;
    void SetColliderEnabled(bool enabled);

private:
    bool colliderEnabledValue = false;
};

}  // namespace Tamsel

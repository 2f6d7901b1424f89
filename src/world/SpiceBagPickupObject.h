#pragma once
// The tappable spice bag of the older garden menu: a tap released over its collider opens
// it, which removes the bag. Only the garden menu's mode lets it open, and no scene makes
// that mode, so in play the bag stays shut.

#include "engine/core/Object.h"
#include "foundation/Behaviour2D.h"

namespace engine {
class SceneObject;
}

namespace Tamsel {

class SpiceBagPickupObject : public Behaviour2D {
public:
    // The gate the bag stands by (authored; nothing reads it).
    engine::Ref<engine::SceneObject> stageGate;

    void OnPointerUp(bool overCollider) override;
    // Whether a tap released now would open the bag.
    static bool CanOpen();
};

}  // namespace Tamsel

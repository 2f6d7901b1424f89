#pragma once
// The attachable, pushable moving piece of a plant (a weed segment or a leaf segment). Child
// stage objects use it as their moving parent; the player anchors to it and pushes it.

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "foundation/IDynamicTransformable.h"
#include "world/IPlayerAttach.h"

namespace Tamsel {

class ObjectBehaviour;

class PlantSegment : public IDynamicTransformable, public IPlayerAttach {
public:
    bool isFullGrown = true;
    engine::Ref<ObjectBehaviour> owner;

    // A segment always moves with its plant.
    bool isDynamic() const override { return true; }
    engine::Vector2 up() const override;
    engine::Vector2 right() const override;
    void SetUp(engine::Vector2 v);
    void SetRight(engine::Vector2 v);

    // Forwarded to the owning plant object.
    void OnPlayerAttached(PlayerBehaviour* player) override;
    void OnPlayerDetached(PlayerBehaviour* player) override;

    virtual void SetPosition(engine::Vector2 position) = 0;
    virtual void SetRotation(float degrees) = 0;
    virtual void AddForce(engine::Vector2 force) = 0;
};

}  // namespace Tamsel

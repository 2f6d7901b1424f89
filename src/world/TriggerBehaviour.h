#pragma once
// Base of the triggers that the player touches. Its object sits on the trigger layer: the
// player's contact handling calls OnPlayerEnter when it touches a collider there and
// OnPlayerExit when it leaves it. Subclasses that override Awake call this one first.

#include "foundation/Behaviour2D.h"

namespace Tamsel {

class PlayerBehaviour;

class TriggerBehaviour : public Behaviour2D {
public:
    // Moves the object to the trigger layer.
    void Awake() override;

    virtual void OnPlayerEnter(PlayerBehaviour*) {}
    virtual void OnPlayerExit(PlayerBehaviour*) {}

    // The larger of the absolute x and y of the object's world scale.
    float absoluteScale() const;
};

}  // namespace Tamsel

#pragma once
// Base of the triggers that the player touches.
// Stand-in: the two player hooks; the layer set-up and the contact wiring come with the
// trigger work.

#include "foundation/Behaviour2D.h"

namespace Tamsel {

class PlayerBehaviour;

class TriggerBehaviour : public Behaviour2D {
public:
    virtual void OnPlayerEnter(PlayerBehaviour*) {}
    virtual void OnPlayerExit(PlayerBehaviour*) {}
};

}  // namespace Tamsel

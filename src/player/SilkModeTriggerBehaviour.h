#pragma once
// A trigger that the player activates by circling it on the silk.
// Stand-in: the activation flag a player reset reads; the loop detection comes with the
// silk-mode trigger work.

#include "world/TriggerBehaviour.h"

namespace Tamsel {

class SilkModeTriggerBehaviour : public TriggerBehaviour {
public:
    bool wasActivated = false;
};

}  // namespace Tamsel

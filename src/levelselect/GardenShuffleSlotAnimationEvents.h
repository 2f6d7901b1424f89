#pragma once
// Sits on the shuffle's reel animator and answers its animation events.

#include "engine/core/Component.h"

namespace Tamsel {

class GardenShuffleSlotAnimationEvents : public engine::Behaviour {
public:
    void OnAnimationEventPowerOn();
};

}  // namespace Tamsel

#pragma once
// A stage event that runs a spice-fragment drop at its object's position.

#include "world/EventBehaviour.h"
#include "world/SpiceFragmentDrop.h"

namespace Tamsel {

class EventSpiceFragmentDrop : public EventBehaviour {
public:
    SpiceFragmentDrop spiceFragmentDrop;

protected:
    void Execute() override;
};

}  // namespace Tamsel

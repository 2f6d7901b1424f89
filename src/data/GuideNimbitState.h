#pragma once
// What the saved record keeps of one guide-creature spawner: which spawner, which character
// it showed and whether the player collected it.

#include <cstdint>

#include "foundation/IntHash.h"

namespace Tamsel {

struct GuideNimbitState {
    IntHash spawnerId;
    int32_t characterId = -1;  // index into the tuning asset's characters; -1 for none
    bool isCollected = false;
};

}  // namespace Tamsel

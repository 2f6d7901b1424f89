#pragma once
// A crystal placed in the stage that gives the player zero gravity for a while when picked up.

#include "world/CrystalBehaviour.h"

namespace Tamsel {

class GravityCrystalBehaviour : public CrystalBehaviour {
public:
    float zeroGravityDuration = 5.0f;

    std::unique_ptr<EntityPoolBase> CreatePool(const TemplateList& templates) override;

protected:
    void OnPickup(PlayerBehaviour* player) override;
};

}  // namespace Tamsel

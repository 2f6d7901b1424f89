#pragma once
// The small crystal: the game mode's small-crystal pool, combo bursts and patterns use it.

#include "world/CrystalBehaviour.h"

namespace Tamsel {

class SmallCrystalBehaviour : public CrystalBehaviour {
public:
    std::unique_ptr<EntityPoolBase> CreatePool(const TemplateList& templates) override;

protected:
    void OnPickup(PlayerBehaviour* player) override;
};

}  // namespace Tamsel

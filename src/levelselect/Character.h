#pragma once
// A playable character: its look and the ability modifiers it carries. The tuning asset
// lists them; the index is the player level that unlocks it and the stored selection.

#include <vector>

#include "engine/core/Asset.h"
#include "game/AbilityModifier.h"

namespace Tamsel {

class Character : public engine::Asset {
public:
    // Handed to the player when it is created, as an ability's modifiers are.
    std::vector<AbilityModifier> modifiers;

    bool OnAfterLoad() override;
};

}  // namespace Tamsel

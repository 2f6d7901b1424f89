#pragma once
// A playable character: its look and the ability modifiers it carries. The tuning asset
// lists them; the index is the player level that unlocks it.

#include "engine/core/Asset.h"

namespace Tamsel {

class Character : public engine::Asset {
public:
};

}  // namespace Tamsel

#pragma once
// What the saved record keeps of one guide-creature spawner: which spawner, which character
// it showed and whether the player collected it.

#include <cstdint>
#include <memory>

#include "foundation/IntHash.h"

namespace Tamsel {

class Character;

struct GuideNimbitState {
    IntHash spawnerId;
    int32_t characterId = -1;  // index into the tuning asset's characters; -1 for none
    bool isCollected = false;

    // The tuning's character at characterId; none for -1, without a tuning asset, or (with a
    // warning) for an index outside its list.
    std::shared_ptr<Character> character() const;
    // Stores the character's index in the tuning's list (-1 when it is not there).
    void SetCharacter(const Character* value);
    bool hasCharacter() const { return character() != nullptr; }
};

}  // namespace Tamsel

#pragma once
// Infinite play's part of the saved record (SaveState::InfiniteModeState): the gardens
// unlocked for it and the best record of each.

#include <cstdint>
#include <optional>
#include <vector>

#include "foundation/IntHash.h"

namespace Tamsel {

class InfiniteModeState {
public:
    struct Record {
        IntHash levelId;
        bool isPlayed = false;
        int32_t bestSeedCount = 0;
        float bestSeedCompleteTime = 0.0f;  // seconds; 0: none
        bool hasBestSeedCompleteTime() const { return bestSeedCompleteTime > 0.0f; }
    };

    std::optional<std::vector<IntHash>> unlockedLevels;
    std::optional<std::vector<std::optional<Record>>> records;  // may hold holes

    // true: unique append; false: removes the first occurrence.
    void SetUnlockLevel(IntHash levelId, bool unlocked);
    bool IsUnlockedLevel(IntHash levelId) const;
    // The first record of that level, appended when there is none, for the caller to fill in.
    // The reference holds until the next record is appended.
    Record& GetRecord(IntHash levelId);
};

}  // namespace Tamsel

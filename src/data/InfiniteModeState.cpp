/*
 * Edits the unlocked-level list and the per-level records of infinite play. Both arrays are
 * optional: checking or removing a level leaves an absent list absent, while unlocking a level or
 * asking for a record brings the array into being.
 */
#include "data/InfiniteModeState.h"

#include <algorithm>

#include "data/RecordArrays.h"
#include "engine/reflect/Registry.h"

namespace Tamsel {

void InfiniteModeState::SetUnlockLevel(IntHash levelId, bool unlocked) {
    if (unlocked) {
        RecordArrays::AppendUnique(unlockedLevels, levelId);
        return;
    }
    if (!unlockedLevels) return;
    auto it = std::find(unlockedLevels->begin(), unlockedLevels->end(), levelId);
    if (it == unlockedLevels->end()) return;
    // The ids before and after the match are copied into a new list, so the order holds: removing
    // b from a, b, c gives a, c. Removing the last id leaves an empty list, not an absent one.
    std::vector<IntHash> shorter(unlockedLevels->begin(), it);
    shorter.insert(shorter.end(), it + 1, unlockedLevels->end());
    unlockedLevels = std::move(shorter);
}

bool InfiniteModeState::IsUnlockedLevel(IntHash levelId) const {
    return RecordArrays::Contains(unlockedLevels, levelId);
}

InfiniteModeState::Record& InfiniteModeState::GetRecord(IntHash levelId) {
    if (!records) records.emplace();
    // Holes are skipped, not reused; a new record goes at the end.
    for (std::optional<Record>& r : *records)
        if (r && r->levelId == levelId) return *r;
    Record fresh;
    fresh.levelId = levelId;
    records->push_back(fresh);
    return *records->back();
}

}  // namespace Tamsel

using Tamsel::InfiniteModeState;
// Registered under its own name; stored as "Record".
using InfiniteModeRecord = Tamsel::InfiniteModeState::Record;

ENGINE_REGISTER(InfiniteModeRecord, void) {
    type.Attribute("XmlName=Record");
    type.Field("levelId", &InfiniteModeRecord::levelId);
    type.Field("isPlayed", &InfiniteModeRecord::isPlayed);
    type.Field("bestSeedCount", &InfiniteModeRecord::bestSeedCount);
    type.Field("bestSeedCompleteTime", &InfiniteModeRecord::bestSeedCompleteTime);
}

ENGINE_REGISTER(InfiniteModeState, void) {
    type.Field("unlockedLevels", &InfiniteModeState::unlockedLevels);
    type.Field("records", &InfiniteModeState::records);
}

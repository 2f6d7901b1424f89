/*
 * Describes a spawn schedule to the reflection system and finds the key that governs a given time.
 */
#include "data/CrystalPatternSpawnerSchedule.h"

#include <algorithm>

#include "engine/core/Math.h"
#include "engine/data/Template.h"
#include "engine/reflect/Registry.h"

namespace Tamsel {

ENGINE_REGISTER(CrystalPatternSpawnerSchedule::ScheduleKey, void) {
    type.Field("time", &CrystalPatternSpawnerSchedule::ScheduleKey::time);
    type.Field("value", &CrystalPatternSpawnerSchedule::ScheduleKey::value);
    type.Field("candidateSpawners", &CrystalPatternSpawnerSchedule::ScheduleKey::candidateSpawners);
}

ENGINE_REGISTER(CrystalPatternSpawnerSchedule, engine::Asset) {
    type.Field("timeScheduleCurve", &CrystalPatternSpawnerSchedule::timeScheduleCurve);
    type.Field("scheduleKeys", &CrystalPatternSpawnerSchedule::scheduleKeys);
}

CrystalPatternSpawnerSchedule::ScheduleKey::ScheduleKey(const engine::Keyframe& key)
    : time(engine::Mathf::Clamp01(key.time)), value(engine::Mathf::Clamp01(key.value)) {}

// With keys at 0, 0.5 and 0.8, time 0.6 gives index 1 and time 0.9 gives 2. The comparison is
// strict, so exactly 0.5 already belongs to key 1. Passing the last result as `start` skips keys
// already behind, which suits time that moves forward.
int CrystalPatternSpawnerSchedule::GetKeyIndexWithTime(float time, int start) const {
    const int count = static_cast<int>(scheduleKeys.size());
    if (count == 0) return -1;
    // A negative start counts as 0. A start at or past the last key skips the loop and yields the
    // last index.
    for (int i = std::max(start, 0); i < count - 1; ++i)
        if (scheduleKeys[static_cast<size_t>(i + 1)].time > time) return i;
    return count - 1;
}

}  // namespace Tamsel

#pragma once
// When a growing weed blade drops a crystal pattern: keys along the blade's grown fraction
// (0..1), each with a chance and the pattern spawner templates to draw from. The weeds play
// it with a CrystalPatternSpawnerPlayer.

#include <memory>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Asset.h"

namespace engine {
class Template;
}

namespace Tamsel {

class CrystalPatternSpawnerSchedule : public engine::Asset {
public:
    struct ScheduleKey {
        float time = 0.0f;   // 0..1
        float value = 0.0f;  // chance to drop, 0..1
        std::vector<std::shared_ptr<engine::Template>> candidateSpawners;

        ScheduleKey() = default;
        // From a curve keyframe: its time and value, each clamped to 0..1.
        explicit ScheduleKey(const engine::Keyframe& key);
    };

    // Authoring aid the keys can be made from.
    engine::AnimationCurve timeScheduleCurve;
    // In ascending time.
    std::vector<ScheduleKey> scheduleKeys;

    // From `start` on, the first index whose next key lies after `time`; the last index when
    // none does; -1 for a schedule without keys.
    int GetKeyIndexWithTime(float time, int start) const;
};

}  // namespace Tamsel

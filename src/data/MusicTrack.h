#pragma once
// A music track: one clip holding an intro followed by a loop section that repeats.

#include <memory>

#include "engine/core/Asset.h"

namespace engine {
class AudioClip;
}

namespace Tamsel {

class MusicTrack : public engine::Asset {
public:
    static constexpr float MinTrackLength = 10.0f;
    static constexpr float MinTrackHalf = 5.0f;

    std::shared_ptr<engine::AudioClip> track;
    float introEnd = 1.0f;  // 0 or less: no intro
    float loopEnd = 2.0f;

    // Where the loop section starts (an intro end below 0 counts as none).
    float loopStart() const { return introEnd > 0.0f ? introEnd : 0.0f; }
    double loopDuration() const { return static_cast<double>(loopEnd) - loopStart(); }

    // Playable: a clip longer than MinTrackLength, a loop longer than MinTrackHalf plus one
    // frame (each segment is queued MinTrackHalf ahead; a shorter loop would restart a source
    // still playing), and a loop end within the clip.
    static bool IsUsable(const std::shared_ptr<MusicTrack>& track);
    // Why the track cannot play, or empty when it can.
    const char* Fault() const;
    // Reports an unusable track once, at load; it still loads (and does not play).
    bool OnAfterLoad() override;
};

}  // namespace Tamsel

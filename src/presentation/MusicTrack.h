#pragma once
// A music track: one clip holding an intro followed by a loop section.
// Stand-in: the clip arrives with the audio work; a present track counts as usable.

#include <memory>

#include "engine/core/Asset.h"

namespace Tamsel {

class MusicTrack : public engine::Asset {
public:
    static constexpr float MinTrackLength = 10.0f;
    static constexpr float MinTrackHalf = 5.0f;

    float introEnd = 1.0f;
    float loopEnd = 2.0f;

    // A missing track is not usable.
    static bool IsUsable(const std::shared_ptr<MusicTrack>& track) { return track != nullptr; }
};

}  // namespace Tamsel

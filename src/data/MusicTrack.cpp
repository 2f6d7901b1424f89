/*
 * Decides whether a music track can be played, through one chain of tests whose reason text serves
 * both the yes/no query and the warning at load.
 */
#include "data/MusicTrack.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"
#include "engine/reflect/Registry.h"
#include "foundation/CLog.h"

namespace Tamsel {

const char* MusicTrack::Fault() const {
    if (!track) return "it has no clip";
    // The comparisons are written negated so that a NaN length or loop end fails too.
    if (!(track->length() > MinTrackLength)) return "its clip is not longer than 10 s";
    // The default ends, 1 and 2, give a 1 s loop and stop here.
    if (!(loopDuration() > MinTrackHalf + engine::Time::maximumDeltaTime()))
        return "its loop section is not longer than 5 s and one frame";
    if (!(loopEnd <= track->length())) return "its loop ends after the clip";
    return "";
}

bool MusicTrack::IsUsable(const std::shared_ptr<MusicTrack>& track) {
    return track && !*track->Fault();
}

bool MusicTrack::OnAfterLoad() {
    if (const char* fault = Fault(); *fault)
        CLog::LogWarning(fmt::format("Music track {} will not play: {}", assetPath(), fault));
    return true;
}

ENGINE_REGISTER(MusicTrack, engine::Asset) {
    type.Field("track", &MusicTrack::track);
    type.Field("introEnd", &MusicTrack::introEnd);
    type.Field("loopEnd", &MusicTrack::loopEnd);
}

}  // namespace Tamsel

#include "presentation/BackgroundMusic.h"

#include <algorithm>

#include "engine/reflect/Registry.h"
#include "foundation/Utility.h"
#include "presentation/MusicTrack.h"

namespace Tamsel {

void BackgroundMusic::Awake() {
    main = Utility::EnsureInstance(main, this);
}

void BackgroundMusic::SetTrack(std::shared_ptr<MusicTrack> musicTrack) {
    Stop();
    track = std::move(musicTrack);
}

void BackgroundMusic::Play() {
    if (!MusicTrack::IsUsable(track) || isPlayingValue) return;
    isPlayingValue = true;
    isPausedValue = false;
}

void BackgroundMusic::Stop() {
    isPlayingValue = false;
    isPausedValue = false;
}

void BackgroundMusic::Pause(float) {
    if (!isPlayingValue || isPausedValue) return;
    isPausedValue = true;
}

void BackgroundMusic::Resume(float) {
    if (!isPlayingValue || !isPausedValue) return;
    isPausedValue = false;
}

void BackgroundMusic::StartFade(float target, float) {
    if (!isPlayingValue) return;
    if (target <= 0.0f) isPausedValue = true;
}

void BackgroundMusic::SetVolume(float volume) {
    volumeValue = std::clamp(volume, 0.0f, 1.0f);
}

ENGINE_REGISTER(BackgroundMusic, engine::Behaviour) {}

}  // namespace Tamsel

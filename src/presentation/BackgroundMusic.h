#pragma once
// The process's one music player. It survives scene loads inside a stage; entering a new
// stage destroys it and the next scene's game mode makes a fresh one.
//
// Every segment is scheduled on the audio clock: the intro once on one source, then the loop
// section on the two sources in turn, each queued MinTrackHalf seconds before it starts.

#include <array>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class AudioSource;
}

namespace Tamsel {

class CurveAsset;
class MusicTrack;

class BackgroundMusic : public engine::Behaviour {
public:
    static inline engine::Ref<BackgroundMusic> main;

    std::shared_ptr<CurveAsset> volumeCurve;  // music volume 0..1 -> source volume

    bool isPlaying() const { return isPlayingValue; }
    bool isPaused() const { return isPausedValue; }
    const std::shared_ptr<MusicTrack>& musicTrack() const { return track; }

    void SetTrack(std::shared_ptr<MusicTrack> musicTrack);
    void Play();
    void Stop();
    void Pause(float fadeDuration);
    void Resume(float fadeDuration);
    void StartFade(float target, float duration);

    float volume() const { return volumeValue; }
    void SetVolume(float volume);

    // The two sources (0 plays the intro) and the fade level last applied; for inspection.
    engine::AudioSource* audioSource(int index) const {
        return audioSources[static_cast<size_t>(index)].get();
    }
    float fadeLevel() const { return level; }
    // Clock time at which the clip's position 0 played (or would have).
    double playStartTime() const { return playStart; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void PauseImpl();
    void ResumeImpl();
    void ApplyLevel(float f);
    void CancelFade();
    void StopSources();
    // Plays source `index` from clip position `position` at clock time `start`, ending at
    // `end` when it is above 0.
    void StartSource(int index, double position, double start, double end);
    engine::Routine Fade(float target, float duration);

    std::shared_ptr<MusicTrack> track;
    std::array<engine::Ref<engine::AudioSource>, 2> audioSources;
    int srcIndex = 0;
    bool isPlayingValue = false;
    bool isPausedValue = false;
    float volumeValue = 1.0f;
    float fadeVolumeValue = 1.0f;  // a constant factor of the applied volume
    float level = 1.0f;
    double playStart = 0.0;
    double playOffset = 0.0;
    double pauseOffset = 0.0;
    double loopDuration = 0.0;
    engine::RoutineHandle fade;
};

}  // namespace Tamsel

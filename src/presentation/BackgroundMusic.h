#pragma once
// The process's one music player. It survives scene loads inside a stage; entering a new
// stage destroys it and the next scene's game mode makes a fresh one.
// Stand-in: keeps the play, pause and volume state; sound output comes with the audio work.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Tamsel {

class MusicTrack;

class BackgroundMusic : public engine::Behaviour {
public:
    static inline engine::Ref<BackgroundMusic> main;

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

    void Awake() override;

private:
    std::shared_ptr<MusicTrack> track;
    bool isPlayingValue = false;
    bool isPausedValue = false;
    float volumeValue = 1.0f;
};

}  // namespace Tamsel

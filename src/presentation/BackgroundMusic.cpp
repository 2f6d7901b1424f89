/*
 * Plays a track's intro and its repeating section by scheduling two audio sources against the
 * audio clock. Play queues the intro and the first loop pass, and Update queues each later pass on
 * the source that is not playing the current one. playOffset is the clock time at which the newest
 * loop pass starts, and playStart ties the clock to the musical position, which is what lets a
 * resume work out where to go on. Pausing stops the sources outright, and resuming schedules them
 * again. A usable track has to be set before Play does anything.
 */
#include "presentation/BackgroundMusic.h"

#include <algorithm>
#include <cmath>

#include "data/AssetList.h"
#include "data/MusicTrack.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/Registry.h"
#include "foundation/CLog.h"
#include "foundation/CurveAsset.h"
#include "foundation/Utility.h"

namespace Tamsel {

namespace {
constexpr double kStartLead = 1.0;   // Play starts this far ahead on the clock
constexpr double kResumeLead = 0.1;  // and a resume this far
constexpr float kInstant = 0.01f;    // fades shorter than this act at once

std::shared_ptr<engine::AudioMixerGroup> FindGroup(const char* name) {
    if (!AssetList::main) return nullptr;
    const auto& mixer = AssetList::main->defaultMixer;
    return mixer ? mixer->FindGroup(name) : nullptr;
}
}  // namespace

void BackgroundMusic::Awake() {
    main = Utility::EnsureInstance(main, this);
    // An instance that did not become main adds no sources; its slots stay null, which the loops
    // over audioSources allow for.
    if (main.get() != this) return;
    auto group = FindGroup("BGM");
    for (auto& slot : audioSources) {
        auto* source = gameObject().AddComponent<engine::AudioSource>();
        source->playOnAwake = false;
        source->SetOutputAudioMixerGroup(group);
        slot = source;
    }
}

void BackgroundMusic::OnDestroy() {
    // A duplicate that is destroyed must not clear the reference to the live player.
    if (main.get() == this) main = nullptr;
}

void BackgroundMusic::SetTrack(std::shared_ptr<MusicTrack> musicTrack) {
    Stop();
    track = std::move(musicTrack);
    // An unusable track is still stored, but Play refuses it with the same test.
    if (!MusicTrack::IsUsable(track)) return;
    for (auto& s : audioSources)
        if (s) s->SetClip(track->track);
    loopDuration = track->loopDuration();
}

void BackgroundMusic::StartSource(int index, double position, double start, double end) {
    engine::AudioSource* s = audioSources[static_cast<size_t>(index)].get();
    if (!s) return;
    s->Stop();
    s->SetTime(static_cast<float>(position));
    s->PlayScheduled(start);
    // An end of 0 leaves the source without a scheduled stop.
    if (end > 0.0) s->SetScheduledEndTime(end);
}

void BackgroundMusic::StopSources() {
    for (auto& s : audioSources)
        if (s) s->Stop();
}

void BackgroundMusic::Play() {
    if (!MusicTrack::IsUsable(track) || isPlayingValue) return;
    srcIndex = 0;
    isPlayingValue = true;
    isPausedValue = false;
    CLog::Log(fmt::format("Music: {} starts", track->track->name()));
    const double intro = track->loopStart();
    playStart = playOffset = engine::Audio::dspTime() + kStartLead;
    if (intro > 0.0) {
        StartSource(0, 0.0, playOffset, playOffset + intro);
        playOffset += intro;
    }
    // The loop starts on source 1 even when there is no intro, so source 0 is free for the second
    // pass.
    srcIndex = (srcIndex + 1) % 2;
    StartSource(srcIndex, intro, playOffset, playOffset + loopDuration);
    ApplyLevel(1.0f);
    CancelFade();
}

void BackgroundMusic::Update() {
    // While paused nothing is queued: the resume schedules everything afresh, and a source
    // started now could be heard once the volume is raised again.
    if (!isPlayingValue || isPausedValue) return;
    // With a 60 s loop pass begun at clock 100, the next one starts at 160 and is queued once the
    // clock is past 160 - MinTrackHalf. By then the other source's earlier segment is over, so
    // stopping it in StartSource cuts nothing.
    if (engine::Audio::dspTime() - playOffset > loopDuration - MusicTrack::MinTrackHalf) {
        playOffset += loopDuration;
        srcIndex = (srcIndex + 1) % 2;
        StartSource(srcIndex, track->loopStart(), playOffset, 0.0);
    }
}

void BackgroundMusic::Stop() {
    if (!isPlayingValue) return;
    StopSources();
    isPlayingValue = isPausedValue = false;
    ApplyLevel(1.0f);
    CancelFade();
}

void BackgroundMusic::PauseImpl() {
    if (!isPlayingValue || isPausedValue) return;
    // Sources are scheduled at absolute clock times, so they are stopped and the clock is noted,
    // from which ResumeImpl derives the position.
    pauseOffset = engine::Audio::dspTime();
    StopSources();
    isPausedValue = true;
}

void BackgroundMusic::ResumeImpl() {
    if (!isPlayingValue || !isPausedValue) return;
    // Both sources stop first, so nothing queued before the pause plays on beside the
    // rescheduled music.
    StopSources();
    srcIndex = 0;
    const double intro = track->loopStart();
    double e = pauseOffset - playStart;  // musical position at the pause
    playOffset = engine::Audio::dspTime() + kResumeLead;
    if (e < 0.0) {  // paused inside the start lead: keep the rest of the lead
        // Paused 0.4 s before the first note, e is -0.4 and the start moves 0.4 s later.
        playOffset -= e;
        e = 0.0;
    }
    if (e < intro) {
        playStart = playOffset - e;
        StartSource(0, e, playOffset, playOffset + (intro - e));
        playOffset += intro - e;
        srcIndex = 1;
        StartSource(1, intro, playOffset, playOffset + loopDuration);
    } else {
        // With an intro of 10 s and a loop of 60 s, a pause at e = 100 gives c = 30: the clip goes
        // on from 40 for the remaining 30 s.
        const double c = std::fmod(e - intro, loopDuration);
        playStart = playOffset - (c + intro);
        StartSource(0, static_cast<float>(c + intro), playOffset, playOffset + (loopDuration - c));
        // Moves playOffset back to where this pass would have begun, so the test in Update finds
        // its end at the right time.
        playOffset -= c;
    }
    isPausedValue = false;
}

void BackgroundMusic::Pause(float fadeDuration) {
    if (!isPlayingValue || isPausedValue) return;
    CancelFade();
    if (fadeDuration < kInstant) {
        PauseImpl();
        // The level is set to 0 here too, so a later fade-in starts from silence.
        ApplyLevel(0.0f);
    } else {
        fade = StartRoutine(Fade(0.0f, fadeDuration));
    }
}

void BackgroundMusic::Resume(float fadeDuration) {
    if (!isPlayingValue || !isPausedValue) return;
    CancelFade();
    if (fadeDuration < kInstant) {
        ResumeImpl();
        ApplyLevel(1.0f);
    } else {
        fade = StartRoutine(Fade(1.0f, fadeDuration));
    }
}

// A target of 0 ends in a pause, and a target above 0 first resumes paused music.
void BackgroundMusic::StartFade(float target, float duration) {
    if (!isPlayingValue) return;
    CancelFade();
    fade = StartRoutine(Fade(target, duration));
}

void BackgroundMusic::CancelFade() {
    if (fade) StopRoutine(fade);
    fade = engine::RoutineHandle();
}

engine::Routine BackgroundMusic::Fade(float target, float duration) {
    if (target > 0.0f) ResumeImpl();
    // A fade starts from the level last applied, so a fade-in after a pause rises from
    // silence instead of jumping to full volume.
    float current = level;
    if (current != target) {
        // The speed is for a full swing from 0 to 1: with a duration of 2 s, going from 0.25 to 1
        // takes 1.5 s. Unscaled time lets the fade run while game time stands still.
        const float speed = duration > 0.0f ? 1.0f / duration : INFINITY;
        do {
            const float step = engine::Time::unscaledDeltaTime() * speed;
            current = current < target ? std::min(target, current + step) : std::max(target, current - step);
            ApplyLevel(current);
            co_await engine::WaitForEndOfFrame{};
        } while (current != target);
    }
    fade = engine::RoutineHandle();
    if (target <= 0.0f) PauseImpl();
}

void BackgroundMusic::SetVolume(float volume) {
    volume = std::clamp(volume, 0.0f, 1.0f);
    if (volume == volumeValue) return;
    volumeValue = volume;
    ApplyLevel(fadeVolumeValue);
}

void BackgroundMusic::ApplyLevel(float f) {
    level = f;
    // Without a curve the volume acts linearly: volume 0.5 at level 0.5 gives 0.25.
    const float curve = volumeCurve ? volumeCurve->curve.Evaluate(volumeValue) : volumeValue;
    const float v = curve * f * fadeVolumeValue;
    for (auto& s : audioSources)
        if (s) s->SetVolume(v);
}

ENGINE_REGISTER(BackgroundMusic, engine::Behaviour) {
    type.Field("volumeCurve", &BackgroundMusic::volumeCurve);
}

}  // namespace Tamsel

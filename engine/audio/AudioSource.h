#pragma once
// Plays clips into the mixer: plain plays, one-shots that overlap, loops, and starts and
// ends scheduled on the audio clock (Audio::dspTime) to the sample. Plain stereo: no
// positioning. All calls are main-thread; they reach the audio side as queued commands,
// and the queries answer at once for what was asked even before the audio side got it.

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"

namespace engine {

class AudioClip;
class AudioMixerGroup;

class AudioSource : public Behaviour {
public:
    ~AudioSource() override;

    bool playOnAwake = true;  // plays its clip whenever it becomes enabled

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    void SetClip(std::shared_ptr<AudioClip> clip);  // stops it
    float volume() const { return volume_; }
    void SetVolume(float volume);  // clamped to 0..1
    float pitch() const { return pitch_; }
    void SetPitch(float pitch);  // clamped to 0..3
    bool mute() const { return mute_; }
    void SetMute(bool mute);
    bool loop() const { return loop_; }
    void SetLoop(bool loop);
    const std::shared_ptr<AudioMixerGroup>& outputAudioMixerGroup() const { return group_; }
    void SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group);

    // Starts the clip at the next mixed sample, or at clock time `dspTime` (at once when
    // that has passed), from the position last set with SetTime (else the clip's start).
    void Play();
    void PlayScheduled(double dspTime);
    // Ends playback at clock time `dspTime` (the sample before it is the last one heard).
    void SetScheduledEndTime(double dspTime);
    void Stop();  // also stops its one-shots
    // An overlapping play of `clip` at volume x `volumeScale`; Stop ends it.
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);

    bool isPlaying() const;  // also true while a scheduled start is still ahead
    // Playback position in the clip, seconds and frames.
    float time() const;
    int64_t timeSamples() const;
    void SetTime(float seconds);
    void SetTimeSamples(int64_t frames);

    void OnEnable() override;
    void OnDisable() override;

private:
    bool EnsureSlot();
    void SendPlay(int64_t startFrame);

    std::shared_ptr<AudioClip> clip_;
    std::shared_ptr<AudioMixerGroup> group_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool mute_ = false;
    bool loop_ = false;

    int slot_ = -1;
    uint32_t generation_ = 0;
    uint64_t stateSeq_ = 0;  // last command that changed playing/stopped
    bool expectPlaying_ = false;
    uint64_t positionSeq_ = 0;  // last command that set the position
    int64_t expectPosition_ = 0;
    int64_t nextStart_ = 0;  // clip frame the next Play starts from
};

}  // namespace engine

/*
 * Keeps one source's playback settings on the main thread and forwards changes to the mixer as
 * queued commands. A mixer slot is taken on first need by EnsureSlot, which replays the stored
 * settings into it, so the setters store a value first and send it second. Because the audio side
 * catches up later, plays, stops and seeks record their command's sequence number and the outcome
 * they expect. The queries return that expectation until the slot's acknowledged number reaches
 * the recorded one, then switch to the published state.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/Mixer.h"
#include "engine/reflect/Registry.h"

namespace engine {

namespace {
Mixer::Command Cmd(Mixer::Op op, int slot) {
    Mixer::Command c;
    c.op = op;
    c.slot = slot;
    return c;
}
}  // namespace

// The generation check matters here: a slot number from an earlier mixer may belong to another
// source in the current one, and freeing it would silence that source.
AudioSource::~AudioSource() {
    if (slot_ >= 0 && generation_ == Audio::generation())
        if (Mixer* m = Audio::mixer()) m->FreeSource(slot_);
}

bool AudioSource::EnsureSlot() {
    Mixer* m = Audio::mixer();
    if (!m) return false;
    // A slot counts only together with the generation it was taken in. After a mixer change the
    // code below takes a new slot and forgets the old sequence numbers, which mean nothing to the
    // new mixer.
    if (slot_ >= 0 && generation_ == Audio::generation()) return true;
    slot_ = m->AllocateSource();
    generation_ = Audio::generation();
    stateSeq_ = positionSeq_ = 0;
    if (slot_ < 0) return false;
    // A new slot starts from the mixer's defaults, so every stored setting is sent again. A
    // setting added to this class has to be added here too.
    Mixer::Command c = Cmd(Mixer::Op::SetClip, slot_);
    m->Send(c, clip_ ? clip_->data() : nullptr);
    c = Cmd(Mixer::Op::SetVolume, slot_);
    c.f = volume_;
    m->Send(c);
    c = Cmd(Mixer::Op::SetPitch, slot_);
    c.f = pitch_;
    m->Send(c);
    c = Cmd(Mixer::Op::SetMute, slot_);
    c.flag = mute_;
    m->Send(c);
    c = Cmd(Mixer::Op::SetLoop, slot_);
    c.flag = loop_;
    m->Send(c);
    c = Cmd(Mixer::Op::SetGroup, slot_);
    c.group = group_ ? group_->Resolve() : 0;
    m->Send(c);
    return true;
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    clip_ = std::move(clip);
    nextStart_ = 0;
    expectPlaying_ = false;
    expectPosition_ = 0;
    if (!EnsureSlot()) return;
    // Sent even if EnsureSlot has just sent the same clip, because this command's number is what
    // makes isPlaying and timeSamples answer "stopped, at 0" until it is applied.
    stateSeq_ = positionSeq_ =
        Audio::mixer()->Send(Cmd(Mixer::Op::SetClip, slot_), clip_ ? clip_->data() : nullptr);
}

void AudioSource::SetVolume(float volume) {
    volume = std::clamp(volume, 0.0f, 1.0f);
    // An unchanged value returns before EnsureSlot, so it neither takes a slot nor fills the
    // queue.
    if (volume == volume_) return;
    volume_ = volume;
    if (!EnsureSlot()) return;
    Mixer::Command c = Cmd(Mixer::Op::SetVolume, slot_);
    c.f = volume_;
    Audio::mixer()->Send(c);
}

void AudioSource::SetPitch(float pitch) {
    pitch = std::clamp(pitch, 0.0f, 3.0f);
    if (pitch == pitch_) return;
    pitch_ = pitch;
    if (!EnsureSlot()) return;
    Mixer::Command c = Cmd(Mixer::Op::SetPitch, slot_);
    c.f = pitch_;
    Audio::mixer()->Send(c);
}

void AudioSource::SetMute(bool mute) {
    if (mute == mute_) return;
    mute_ = mute;
    if (!EnsureSlot()) return;
    Mixer::Command c = Cmd(Mixer::Op::SetMute, slot_);
    c.flag = mute_;
    Audio::mixer()->Send(c);
}

void AudioSource::SetLoop(bool loop) {
    if (loop == loop_) return;
    loop_ = loop;
    if (!EnsureSlot()) return;
    Mixer::Command c = Cmd(Mixer::Op::SetLoop, slot_);
    c.flag = loop_;
    Audio::mixer()->Send(c);
}

void AudioSource::SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group) {
    group_ = std::move(group);
    if (!EnsureSlot()) return;
    Mixer::Command c = Cmd(Mixer::Op::SetGroup, slot_);
    c.group = group_ ? group_->Resolve() : 0;
    Audio::mixer()->Send(c);
}

// Uses up nextStart_, so a second Play without a new SetTime starts at frame 0. A startFrame of -1
// lies before the mixer clock, which the mixer raises to its current frame.
void AudioSource::SendPlay(int64_t startFrame) {
    const int64_t from = nextStart_;
    nextStart_ = 0;
    if (!EnsureSlot()) return;
    if (group_) group_->Resolve();  // a changed group volume goes out first
    Mixer::Command c = Cmd(Mixer::Op::Play, slot_);
    c.a = startFrame;
    c.b = from;
    stateSeq_ = positionSeq_ = Audio::mixer()->Send(c);
    const int64_t frames = clip_ ? clip_->samples() : 0;
    // Predicts what Op::Play will do in the mixer. With 1000 frames and a start at 1000, a looping
    // source wraps to 0 and plays, while a plain one stays stopped at 1000. Both sides must change
    // together.
    expectPlaying_ = frames > 0 && (from < frames || loop_);
    expectPosition_ = frames > 0 ? (loop_ ? from % frames : std::min(from, frames)) : 0;
}

void AudioSource::Play() {
    SendPlay(-1);
}

void AudioSource::PlayScheduled(double dspTime) {
    SendPlay(Audio::ToFrames(dspTime));
}

void AudioSource::SetScheduledEndTime(double dspTime) {
    // Op::Play clears the end frame, so this has to be called after Play or PlayScheduled to have
    // an effect on that play.
    if (!EnsureSlot()) return;
    Mixer::Command c = Cmd(Mixer::Op::SetEnd, slot_);
    c.a = Audio::ToFrames(dspTime);
    Audio::mixer()->Send(c);
}

void AudioSource::Stop() {
    nextStart_ = 0;
    expectPlaying_ = false;
    if (slot_ < 0 || generation_ != Audio::generation()) return;
    stateSeq_ = Audio::mixer()->Send(Cmd(Mixer::Op::Stop, slot_));
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    if (!clip || clip->samples() <= 0 || !EnsureSlot()) return;
    // Leaves stateSeq_ alone, so a one-shot by itself does not make isPlaying true.
    Mixer::Command c = Cmd(Mixer::Op::OneShot, slot_);
    c.f = std::max(0.0f, volumeScale);
    if (group_) group_->Resolve();
    Audio::mixer()->Send(c, clip->data());
}

bool AudioSource::isPlaying() const {
    const Mixer* m = Audio::mixer();
    if (!m || slot_ < 0 || generation_ != Audio::generation()) return false;
    // Sequence numbers grow across the whole mixer, so an acknowledgement at or past stateSeq_
    // means the command was handled and the published flag reflects it.
    if (m->ackSeq(slot_) < stateSeq_) return expectPlaying_;
    return m->voicePlaying(slot_);
}

int64_t AudioSource::timeSamples() const {
    const Mixer* m = Audio::mixer();
    if (!m || slot_ < 0 || generation_ != Audio::generation()) return nextStart_;
    if (m->ackSeq(slot_) < positionSeq_) return expectPosition_;
    if (!m->voicePlaying(slot_)) return nextStart_;
    return m->voicePosition(slot_);
}

float AudioSource::time() const {
    const int rate = clip_ ? clip_->frequency() : 0;
    // Divides in double because a float counts whole frames exactly only up to 16777216, about 350
    // seconds at 48000 Hz.
    return rate > 0 ? static_cast<float>(static_cast<double>(timeSamples()) / rate) : 0.0f;
}

void AudioSource::SetTimeSamples(int64_t frames) {
    const int64_t length = clip_ ? clip_->samples() : 0;
    // Without a clip the length is 0, so the position becomes 0. The end itself is allowed, one
    // past the last frame.
    frames = std::clamp<int64_t>(frames, 0, std::max<int64_t>(0, length));
    nextStart_ = frames;
    if (!EnsureSlot()) return;
    Mixer::Command c = Cmd(Mixer::Op::SetPosition, slot_);
    c.b = frames;
    positionSeq_ = Audio::mixer()->Send(c);
    expectPosition_ = frames;
}

void AudioSource::SetTime(float seconds) {
    const int rate = clip_ ? clip_->frequency() : 0;
    SetTimeSamples(rate > 0 ? std::llround(static_cast<double>(seconds) * rate) : 0);
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip_) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

// Properties go through the setters, so values set by reflection are clamped and reach the mixer.
// playOnAwake is a plain field because only OnEnable reads it.
ENGINE_REGISTER(AudioSource, Behaviour) {
    type.Property("clip", &AudioSource::clip, &AudioSource::SetClip);
    type.Property("volume", &AudioSource::volume, &AudioSource::SetVolume);
    type.Property("pitch", &AudioSource::pitch, &AudioSource::SetPitch);
    type.Property("mute", &AudioSource::mute, &AudioSource::SetMute);
    type.Property("loop", &AudioSource::loop, &AudioSource::SetLoop);
    type.Field("playOnAwake", &AudioSource::playOnAwake);
    type.Method("Play", &AudioSource::Play);
    type.Method("Stop", &AudioSource::Stop);
}

}  // namespace engine

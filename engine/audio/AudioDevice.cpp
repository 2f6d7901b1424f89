/*
 * Feeds the mixer's output to SDL or to nothing. Start hands a device the mixer and installs the
 * hook that empties a full command queue; Close lets go of the mixer. SDL pulls sound through a
 * callback, so commands are drained under the device lock. The null device renders in blocks on
 * the calling thread and can keep the result for reading back by mixer frame.
 */
#include "engine/audio/AudioDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"

namespace engine {

NullAudioDevice::NullAudioDevice(int sampleRate, std::function<double()> now)
    : sampleRate_(sampleRate > 0 ? sampleRate : 48000), now_(std::move(now)) {}

void NullAudioDevice::Start(Mixer& mixer) {
    mixer_ = &mixer;
    // Mixing happens on this thread, so a full queue is simply drained in place.
    mixer.drainFull = [](void* m) { static_cast<Mixer*>(m)->ProcessCommands(); };
    mixer.drainUser = &mixer;
    origin_ = now_ ? now_() : 0.0;
    rendered_ = 0;
}

void NullAudioDevice::Update() {
    if (!mixer_ || !now_) return;
    // Worked out from the start time rather than added up per frame, so rounding does not build
    // up. At 48000 Hz, 0.5 s after the start 24000 frames are due; with 23000 rendered, 1000 more
    // are mixed. Frames from direct Render calls count too.
    const auto due = static_cast<int64_t>(std::floor((now_() - origin_) * sampleRate_));
    if (due > rendered_) Render(due - rendered_);
}

void NullAudioDevice::Render(int64_t frames) {
    if (!mixer_ || frames <= 0) return;
    scratch_.resize(2 * static_cast<size_t>(Mixer::kBlockFrames));
    while (frames > 0) {
        const int n = static_cast<int>(std::min<int64_t>(frames, Mixer::kBlockFrames));
        mixer_->Render(scratch_.data(), n);
        if (capturing_) capture_.insert(capture_.end(), scratch_.begin(), scratch_.begin() + 2 * n);
        frames -= n;
        rendered_ += n;
    }
}

void NullAudioDevice::StartCapture() {
    capture_.clear();
    capturing_ = true;
    captureStart_ = mixer_ ? mixer_->mixedFrames() : 0;
}

float NullAudioDevice::left(int64_t frame) const {
    int64_t i = frame - captureStart_;
    // Samples are interleaved: with a capture starting at 1000, frame 1003 has its left value at
    // index 6 and its right at 7.
    return i >= 0 && 2 * i < static_cast<int64_t>(capture_.size()) ? capture_[2 * i] : 0.0f;
}

float NullAudioDevice::right(int64_t frame) const {
    int64_t i = frame - captureStart_;
    return i >= 0 && 2 * i + 1 < static_cast<int64_t>(capture_.size()) ? capture_[2 * i + 1] : 0.0f;
}

bool SdlAudioDevice::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info("Audio: no audio driver ({})", SDL_GetError());
        return false;
    }
    // Set before the checks below, so that Close undoes the subsystem start when they fail.
    initialised_ = true;
    const char* driver = SDL_GetCurrentAudioDriver();
    if (driver && std::strcmp(driver, "dummy") == 0) {
        Log::Info("Audio: the dummy driver is selected");
        Close();
        return false;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudioDevice::Callback;
    want.userdata = this;
    // Only the rate may differ from the request; SDL converts the rest, so the callback can count
    // on stereo floats.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
        Log::Info("Audio: no output device ({})", SDL_GetError());
        Close();
        return false;
    }
    rate_ = have.freq;
    Log::Info("Audio: {} Hz on {}", rate_, driver ? driver : "?");
    return true;
}

void SdlAudioDevice::Start(Mixer& mixer) {
    // The lock keeps the callback out while the pointer changes.
    SDL_LockAudioDevice(device_);
    mixer_ = &mixer;
    SDL_UnlockAudioDevice(device_);
    mixer.drainFull = &SdlAudioDevice::DrainLocked;
    mixer.drainUser = this;
    // The device opens paused and is released last, once the mixer and its hook are set.
    SDL_PauseAudioDevice(device_, 0);
}

void SdlAudioDevice::DrainLocked(void* user) {
    auto* self = static_cast<SdlAudioDevice*>(user);
    SDL_LockAudioDevice(self->device_);
    if (self->mixer_) self->mixer_->ProcessCommands();
    SDL_UnlockAudioDevice(self->device_);
}

// Can be called again, or on a half-opened device, since each step is guarded and clears its own
// mark; Open and the destructor rely on that.
void SdlAudioDevice::Close() {
    if (device_) {
        SDL_CloseAudioDevice(device_);  // waits for a running callback to return
        device_ = 0;
    }
    mixer_ = nullptr;
    if (initialised_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        initialised_ = false;
    }
}

void SdlAudioDevice::Callback(void* user, uint8_t* stream, int len) {
    auto* self = static_cast<SdlAudioDevice*>(user);
    auto* out = reinterpret_cast<float*>(stream);
    // 8192 bytes are 1024 frames of two 4-byte floats.
    const int frames = len / static_cast<int>(2 * sizeof(float));
    if (!self->mixer_) {
        std::memset(stream, 0, static_cast<size_t>(len));
        return;
    }
    self->mixer_->Render(out, frames);
    for (int i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace engine

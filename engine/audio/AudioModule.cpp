#include "engine/audio/AudioModule.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

AudioModule::AudioModule(std::unique_ptr<AudioDevice> device, bool headless)
    : device_(std::move(device)), headless_(headless) {}

AudioModule::~AudioModule() = default;

void AudioModule::Startup() {
    if (started_) return;
    started_ = true;
    if (device_) {
        if (Audio::Start(std::move(device_))) return;
        Log::Warning("Audio: the given device did not open; running silent");
    } else if (!headless_ && Audio::Start(std::make_unique<SdlAudioDevice>())) {
        return;
    }
    // The engine's clock: real time in a normal run, the virtual clock of a fixed-frame-time
    // run, so a headless run hears (silently) what a player would, and repeatably.
    Audio::Start(std::make_unique<NullAudioDevice>(48000, [] { return Time::clock().Now(); }));
}

void AudioModule::BeginFrame() {
    Audio::Update();
}

void AudioModule::Shutdown() {
    if (started_) Audio::Shutdown();
    started_ = false;
}

}  // namespace engine

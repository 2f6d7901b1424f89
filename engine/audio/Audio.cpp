/*
 * Holds the process's one mixer and device pair and is the way to it for the rest of the audio
 * code. Start replaces a running pair, Update drives it, Shutdown takes it apart, and the clock
 * functions work from the mixer's frame count and rate.
 */
#include "engine/audio/Audio.h"

#include <cmath>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
struct Output {
    std::unique_ptr<AudioDevice> device;
    std::unique_ptr<Mixer> mixer;
    uint32_t generation = 0;
};
Output& out() {
    static Output o;
    return o;
}
}  // namespace

bool Audio::Start(std::unique_ptr<AudioDevice> device) {
    Shutdown();
    if (!device || !device->Open()) return false;
    Output& o = out();
    // Open comes first, as the mixer needs the device's final rate.
    o.mixer = std::make_unique<Mixer>(device->sampleRate());
    o.device = std::move(device);
    // Shutdown has already stepped it once, so the first mixer runs at 2 or more and a holder's
    // initial 0 does not match it.
    ++o.generation;
    o.device->Start(*o.mixer);
    Log::Info("Audio: mixing at {} Hz on the {} device", o.mixer->sampleRate(), o.device->name());
    return true;
}

void Audio::Shutdown() {
    Output& o = out();
    if (o.mixer)
        Log::Info("Audio: {:.1f} s mixed; {} plays and {} one-shots started", dspTime(),
                  o.mixer->startedPlays(), o.mixer->startedOneShots());
    // The device renders from the mixer until it is closed, so the mixer goes last.
    if (o.device) o.device->Close();
    o.device.reset();
    o.mixer.reset();
    ++o.generation;
}

void Audio::Update() {
    Output& o = out();
    if (o.device) o.device->Update();
    if (o.mixer) o.mixer->CollectClips();
}

Mixer* Audio::mixer() {
    return out().mixer.get();
}
AudioDevice* Audio::device() {
    return out().device.get();
}
uint32_t Audio::generation() {
    return out().generation;
}

double Audio::dspTime() {
    const Mixer* m = mixer();
    return m ? static_cast<double>(m->mixedFrames()) / m->sampleRate() : 0.0;
}

int Audio::outputSampleRate() {
    const Mixer* m = mixer();
    return m ? m->sampleRate() : 0;
}

int64_t Audio::ToFrames(double t) {
    const Mixer* m = mixer();
    return m ? std::llround(t * m->sampleRate()) : 0;
}

}  // namespace engine

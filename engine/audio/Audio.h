#pragma once
// The process's sound output: one mixer feeding one device. Sources and groups reach it
// through here; without a started output they are silent and the clock stands at 0.

#include <cstdint>
#include <memory>

namespace engine {

class AudioDevice;
class Mixer;

class Audio {
public:
    // Opens `device` and starts mixing; false (and nothing started) when it does not open.
    static bool Start(std::unique_ptr<AudioDevice> device);
    static void Shutdown();
    // Once per frame: lets the null device catch up and frees clips nothing plays any more.
    static void Update();

    static Mixer* mixer();
    static AudioDevice* device();
    // Changes whenever a new mixer starts, so sources and groups know their slots are stale.
    static uint32_t generation();
    // The audio clock: seconds of sound mixed so far.
    static double dspTime();
    static int outputSampleRate();
    // A clock time in whole mixer frames, rounded to the nearest frame.
    static int64_t ToFrames(double dspTime);
};

}  // namespace engine

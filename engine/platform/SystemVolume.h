#pragma once
// The volume of the machine's default sound output, read from the sound server (PulseAudio,
// or PipeWire's PulseAudio service). A query never starts a server.

#include <stdexcept>
#include <string>

namespace engine {

class SystemVolumeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SystemVolume {
public:
    static constexpr int TimeoutMs = 2000;
    // The default output's volume as a fraction of its normal maximum (the average of its
    // channels). Throws SystemVolumeError with the reason when no server answers.
    static float DefaultOutput();
};

}  // namespace engine

#pragma once
// A sound: decoded once into interleaved float samples (mono or stereo). Loaded from WAV
// (PCM 8/16/24/32-bit or 32-bit float) or OGG Vorbis files under assets/. An OGG clip longer
// than kStreamAboveSeconds (music) stays encoded and is decoded by the mixer as it plays, so
// loading it costs no decoding.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Asset.h"

namespace engine {

struct ClipData;

class AudioClip : public Asset {
public:
    // Longest clip accepted, so a corrupt header cannot ask for gigabytes.
    static constexpr double kMaxSeconds = 600.0;
    static constexpr double kStreamAboveSeconds = 5.0;

    float length() const;     // seconds
    int64_t samples() const;  // frames per channel
    int channels() const;
    int frequency() const;
    const std::shared_ptr<const ClipData>& data() const { return data_; }

    // From samples made at run time (tests, generated sounds). Null for an invalid shape.
    static std::shared_ptr<AudioClip> Create(std::string name, std::vector<float> interleaved, int channels,
                                             int frequency);
    // Null, with a log line naming `what`, when the bytes are not a supported file.
    static std::shared_ptr<AudioClip> FromWav(std::string_view bytes, const std::string& what);
    // `stream`: long clips stay encoded (false decodes every clip whole).
    static std::shared_ptr<AudioClip> FromOgg(std::string_view bytes, const std::string& what,
                                              bool stream = true);
    // Kept encoded, decoded while it plays.
    bool streamed() const;

private:
    std::shared_ptr<const ClipData> data_;
};

}  // namespace engine

/*
 * Turns WAV and OGG Vorbis bytes, or samples made in memory, into clips that share one constant
 * ClipData. Both decoders end in Create, which checks the shape and builds the clip; a long OGG
 * skips that path and keeps its encoded bytes instead. The loaders registered at the bottom
 * connect the two decoders to asset paths by file extension.
 */
#include "engine/audio/AudioClip.h"

#include <cstring>
#include <filesystem>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"
#include "engine/data/Assets.h"
#include "engine/reflect/Registry.h"

namespace engine {

float AudioClip::length() const {
    // Divided as doubles and narrowed last: 66150 frames at 44100 Hz give 1.5 s.
    return data_ && data_->frequency > 0
               ? static_cast<float>(static_cast<double>(data_->frames) / data_->frequency)
               : 0.0f;
}
int64_t AudioClip::samples() const {
    return data_ ? data_->frames : 0;
}
int AudioClip::channels() const {
    return data_ ? data_->channels : 0;
}
int AudioClip::frequency() const {
    return data_ ? data_->frequency : 0;
}
bool AudioClip::streamed() const {
    return data_ && data_->streamed();
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<float> interleaved, int channels,
                                             int frequency) {
    // The channel test stands first, so the remainder is never taken by 0. An empty vector passes
    // and makes a clip of 0 frames.
    if ((channels != 1 && channels != 2) || frequency < 1000 || frequency > 384000 ||
        interleaved.size() % static_cast<size_t>(channels) != 0)
        return nullptr;
    auto data = std::make_shared<ClipData>();
    // Counted before the next line moves the samples away.
    data->frames = static_cast<int64_t>(interleaved.size() / static_cast<size_t>(channels));
    data->samples = std::move(interleaved);
    data->channels = channels;
    data->frequency = frequency;
    auto clip = std::make_shared<AudioClip>();
    clip->SetName(std::move(name));
    clip->data_ = std::move(data);
    return clip;
}

namespace {

uint32_t U32(const char* p) {
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    // The top byte is widened to unsigned first, since shifting it as an int would run into the
    // sign bit.
    return b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<uint32_t>(b[3]) << 24);
}
uint16_t U16(const char* p) {
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    return static_cast<uint16_t>(b[0] | (b[1] << 8));
}

std::string ClipName(const std::string& what) {
    return std::filesystem::path(what).stem().string();
}

}  // namespace

// Walks the chunks after the 12-byte header until it meets the data chunk, then checks the format
// and converts each sample to float. The format chunk has to come before the data, because the
// walk stops there.
std::shared_ptr<AudioClip> AudioClip::FromWav(std::string_view bytes, const std::string& what) {
    auto fail = [&](const char* why) -> std::shared_ptr<AudioClip> {
        Log::Error("{}: not a usable WAV file ({})", what, why);
        return nullptr;
    };
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return fail("no RIFF/WAVE header");
    int format = 0, channels = 0, rate = 0, bits = 0;
    const char* dataPtr = nullptr;
    size_t dataSize = 0;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const char* chunk = bytes.data() + at;
        size_t size = U32(chunk + 4);
        size_t body = at + 8;
        // Cannot wrap: the loop condition leaves room for the 8-byte chunk header. The stated size
        // is untrusted input and is compared with this before it is used to move on.
        size_t avail = bytes.size() - body;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16 || avail < 16) return fail("short format chunk");
            format = U16(chunk + 8);
            channels = U16(chunk + 10);
            rate = static_cast<int>(U32(chunk + 12));
            bits = U16(chunk + 22);
            // The extensible form keeps the real format code in the first two bytes of its
            // sub-format field, 24 bytes into the chunk body.
            if (format == 0xFFFE && size >= 40 && avail >= 40) format = U16(chunk + 32);  // extensible
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            dataPtr = chunk + 8;
            dataSize = std::min(size, avail);  // a truncated file keeps what it has
            break;
        }
        if (size > avail) break;
        // Chunks are padded to an even length: a body of 5 bytes is followed by one pad byte, so
        // the next header starts 6 bytes after this body.
        at = body + size + (size & 1);
    }
    if (!format) return fail("no format chunk");
    if (!dataPtr) return fail("no data chunk");
    if (channels != 1 && channels != 2) return fail("only mono and stereo are supported");
    if (rate < 1000 || rate > 384000) return fail("sample rate out of range");
    const bool pcm = format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    const bool flt = format == 3 && bits == 32;
    if (!pcm && !flt) return fail("unsupported sample format");
    const size_t bytesPerSample = static_cast<size_t>(bits / 8);
    // Rounds down to whole frames: 1003 bytes of 16-bit stereo, at 4 bytes a frame, make 250
    // frames and the last 3 bytes are dropped. This also keeps the reads below inside the data.
    const size_t frames = dataSize / (bytesPerSample * static_cast<size_t>(channels));
    // Checked before the output is allocated.
    if (static_cast<double>(frames) > kMaxSeconds * rate) return fail("longer than the longest clip allowed");
    std::vector<float> out(frames * static_cast<size_t>(channels));
    const char* p = dataPtr;
    for (float& v : out) {
        if (flt) {
            std::memcpy(&v, p, 4);
            // Written as a negated range test because every comparison with NaN is false, so NaN
            // lands here too.
            if (!(v >= -4.0f && v <= 4.0f)) v = 0.0f;  // NaN and wild values are silence
        } else if (bits == 8) {
            // 8-bit samples are unsigned with silence at 128: 0 becomes -1.0 and 255 about 0.992.
            v = (static_cast<unsigned char>(p[0]) - 128) / 128.0f;
        } else if (bits == 16) {
            v = static_cast<int16_t>(U16(p)) / 32768.0f;
        } else if (bits == 24) {
            const auto* b = reinterpret_cast<const unsigned char*>(p);
            uint32_t u = static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) |
                         (static_cast<uint32_t>(b[2]) << 16);
            // For example 0xFFFFFF moves up to 0xFFFFFF00, which is -256, and shifts back down to
            // -1.
            int32_t x = static_cast<int32_t>(u << 8) >> 8;  // sign-extend 24 bits
            v = x / 8388608.0f;
        } else {
            v = static_cast<float>(static_cast<int32_t>(U32(p)) / 2147483648.0);
        }
        p += bytesPerSample;
    }
    return Create(ClipName(what), std::move(out), channels, rate);
}

namespace {

// Whether the mixer's decoder can play `bytes` in its own memory: opened there and its first
// frames decoded, as the audio side will.
bool StreamsInMixerMemory(std::string_view bytes, int channels) {
    std::vector<char> memory(Mixer::kStreamDecoderBytes);
    // Given this buffer, the decoder takes its memory from it alone and fails when it is too
    // small, which is what is being tested.
    stb_vorbis_alloc alloc{memory.data(), Mixer::kStreamDecoderBytes};
    int error = 0;
    stb_vorbis* v = stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                           static_cast<int>(bytes.size()), &error, &alloc);
    if (!v) return false;
    std::vector<float> first(1024 * static_cast<size_t>(channels));
    const int got =
        stb_vorbis_get_samples_float_interleaved(v, channels, first.data(), static_cast<int>(first.size()));
    stb_vorbis_close(v);
    return got > 0;
}

}  // namespace

// Opens the bytes once to learn channels, rate and length, then either keeps them encoded or
// decodes everything in chunks. Each return after a successful open closes the decoder first.
std::shared_ptr<AudioClip> AudioClip::FromOgg(std::string_view bytes, const std::string& what, bool stream) {
    // The decoder takes the length as an int.
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX)) {
        Log::Error("{}: not a usable OGG Vorbis file (empty or too large)", what);
        return nullptr;
    }
    int error = 0;
    stb_vorbis* v = stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                           static_cast<int>(bytes.size()), &error, nullptr);
    if (!v) {
        Log::Error("{}: not a usable OGG Vorbis file (decoder error {})", what, error);
        return nullptr;
    }
    stb_vorbis_info info = stb_vorbis_get_info(v);
    const int channels = info.channels >= 2 ? 2 : 1;  // beyond stereo: the first two channels
    const int rate = static_cast<int>(info.sample_rate);
    if (info.channels < 1 || rate < 1000 || rate > 384000) {
        stb_vorbis_close(v);
        Log::Error("{}: not a usable OGG Vorbis file (channels {}, rate {})", what, info.channels, rate);
        return nullptr;
    }
    std::vector<float> out;
    unsigned int expected = stb_vorbis_stream_length_in_samples(v);
    const double maxFrames = kMaxSeconds * rate;
    // The cheap tests run first and the trial decode last. At 44100 Hz a clip must exceed 220500
    // frames to stream. One of unknown length (0), over the limit, or that the mixer's memory
    // cannot hold goes on to the full decode below.
    if (stream && expected > kStreamAboveSeconds * rate && expected <= maxFrames &&
        StreamsInMixerMemory(bytes, channels)) {
        stb_vorbis_close(v);
        auto data = std::make_shared<ClipData>();
        // A copy, so the clip does not depend on the caller's buffer.
        data->encoded.assign(bytes.data(), bytes.size());
        data->channels = channels;
        data->frequency = rate;
        data->frames = expected;
        auto clip = std::make_shared<AudioClip>();
        clip->SetName(ClipName(what));
        clip->data_ = std::move(data);
        return clip;
    }
    // The stated length only sizes the reservation; the loop goes by what is really decoded.
    if (expected > 0 && expected <= maxFrames) out.reserve(static_cast<size_t>(expected) * channels);
    std::vector<float> chunk(4096 * static_cast<size_t>(channels));
    for (;;) {
        // Takes the buffer size in floats but returns frames per channel: 8192 floats of stereo
        // hold at most 4096 frames, hence the multiplication by channels when appending.
        int got = stb_vorbis_get_samples_float_interleaved(v, channels, chunk.data(),
                                                           static_cast<int>(chunk.size()));
        if (got <= 0) break;
        out.insert(out.end(), chunk.begin(), chunk.begin() + static_cast<ptrdiff_t>(got) * channels);
        // Tested after each chunk, so a file with a wrong stated length can exceed the limit by no
        // more than one chunk before it is refused.
        if (out.size() / static_cast<size_t>(channels) > maxFrames) {
            stb_vorbis_close(v);
            Log::Error("{}: longer than the longest clip allowed", what);
            return nullptr;
        }
    }
    stb_vorbis_close(v);
    if (out.empty()) {
        Log::Error("{}: the OGG Vorbis file holds no samples", what);
        return nullptr;
    }
    return Create(ClipName(what), std::move(out), channels, rate);
}

namespace {

// The initialiser exists for its side effect: it registers both loaders during static
// initialisation. The inner lambda copies the flag, as it outlives the call that made it.
const bool audioLoadersRegistered = [] {
    auto load = [](bool ogg) {
        return [ogg](const std::string& path) -> std::shared_ptr<Asset> {
            auto bytes = Assets::ReadText(path);
            if (!bytes) {
                Log::Error("{}: cannot read the sound", path);
                return nullptr;
            }
            return ogg ? AudioClip::FromOgg(*bytes, path) : AudioClip::FromWav(*bytes, path);
        };
    };
    Assets::RegisterLoader(".wav", load(false));
    Assets::RegisterLoader(".ogg", load(true));
    return true;
}();

}  // namespace

ENGINE_REGISTER(AudioClip, Asset) {}

}  // namespace engine

/*
 * Builds WAV files in memory and checks what the clip loader makes of them, then does the same for
 * OGG with a real asset and with garbage. The helpers write the header fields byte by byte, so a
 * case can describe a valid or an unsupported format just by changing arguments. Accepted clips
 * are checked by frame count, rate or sample values, and rejected ones by an empty result.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/data/Assets.h"

using engine::AudioClip;

namespace {

// WAV numbers are little-endian, so the lowest byte goes first whatever the host's byte order.
void Put32(std::string& s, uint32_t v) {
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 255));
}
void Put16(std::string& s, uint16_t v) {
    s.push_back(static_cast<char>(v & 255));
    s.push_back(static_cast<char>(v >> 8));
}

// The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8 for
// the data chunk's header make 36, plus the samples.
std::string Wav(int format, int channels, int rate, int bits, const std::string& data) {
    std::string s = "RIFF";
    Put32(s, static_cast<uint32_t>(36 + data.size()));
    s += "WAVEfmt ";
    Put32(s, 16);
    Put16(s, static_cast<uint16_t>(format));
    Put16(s, static_cast<uint16_t>(channels));
    Put32(s, static_cast<uint32_t>(rate));
    Put32(s, static_cast<uint32_t>(rate * channels * bits / 8));
    Put16(s, static_cast<uint16_t>(channels * bits / 8));
    Put16(s, static_cast<uint16_t>(bits));
    s += "data";
    Put32(s, static_cast<uint32_t>(data.size()));
    return s + data;
}

}  // namespace

TEST(AudioClipTest, WavSampleFormatsDecodeToTheSameValues) {
    struct Case {
        const char* name;
        int format, bits;
        std::string data;  // two frames: -0.5 then +0.25 (mono)
    };
    // Each encoding scales the same two values by its full range: -0.5 * 32768 = -16384 and 0.25 *
    // 32768 = 8192 for 16 bits. The 8-bit form is unsigned around 128, so 64 gives -0.5 and 160
    // gives 0.25.
    std::string i16, i24, i32, f32, u8;
    Put16(i16, static_cast<uint16_t>(-16384));
    Put16(i16, 8192);
    // The explicit lengths are needed because the bytes contain zeros, which would end a plain C
    // string.
    i24 = std::string("\x00\x00\xC0", 3) + std::string("\x00\x00\x20", 3);
    Put32(i32, static_cast<uint32_t>(-1073741824));
    Put32(i32, 536870912);
    float a = -0.5f, b = 0.25f;
    f32.append(reinterpret_cast<const char*>(&a), 4).append(reinterpret_cast<const char*>(&b), 4);
    u8 = std::string("\x40\xA0", 2);
    const Case cases[] = {{"pcm16", 1, 16, i16},
                          {"pcm24", 1, 24, i24},
                          {"pcm32", 1, 32, i32},
                          {"float", 3, 32, f32},
                          {"pcm8", 1, 8, u8}};
    for (const Case& c : cases) {
        auto clip = AudioClip::FromWav(Wav(c.format, 1, 22050, c.bits, c.data), c.name);
        ASSERT_TRUE(clip) << c.name;
        EXPECT_EQ(clip->samples(), 2) << c.name;
        EXPECT_EQ(clip->frequency(), 22050) << c.name;
        EXPECT_FLOAT_EQ(clip->data()->samples[0], -0.5f) << c.name;
        EXPECT_FLOAT_EQ(clip->data()->samples[1], 0.25f) << c.name;
    }
}

TEST(AudioClipTest, MalformedWavIsRejected) {
    std::string frames(8, '\0');
    // The first 36 bytes end exactly where the "data" tag would start, so the format chunk is
    // complete and no samples follow.
    std::string noData = Wav(1, 1, 44100, 16, frames).substr(0, 36);
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"not riff", "RIFX" + Wav(1, 1, 44100, 16, frames).substr(4)},
        {"no data chunk", noData},
        {"three channels", Wav(1, 3, 44100, 16, frames)},
        {"zero rate", Wav(1, 1, 0, 16, frames)},
        {"12-bit", Wav(1, 1, 44100, 12, frames)},
        {"compressed", Wav(2, 1, 44100, 4, frames)},
    };
    for (const auto& [name, bytes] : cases) EXPECT_FALSE(AudioClip::FromWav(bytes, name)) << name;
    // A data chunk claiming more than the file holds keeps what is there.
    std::string truncated = Wav(1, 2, 44100, 16, std::string(16, '\0'));
    // Four stereo 16-bit frames take 16 bytes. Cutting 6 leaves 10, which is two whole frames and
    // a partial one that is not counted.
    truncated.resize(truncated.size() - 6);
    auto clip = AudioClip::FromWav(truncated, "truncated");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->samples(), 2);
}

TEST(AudioClipTest, OggDecodesAndGarbageIsRejected) {
    auto clip = engine::Assets::Load<AudioClip>("sounds/music/Garden.ogg");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), 48000);
    EXPECT_GT(clip->length(), 10.0f);
    std::string garbage = "OggS" + std::string(200, '\x11');
    EXPECT_FALSE(AudioClip::FromOgg(garbage, "garbage"));
    EXPECT_FALSE(AudioClip::FromOgg("", "empty"));
}

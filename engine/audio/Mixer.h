#pragma once
// The mixing core. The main thread sends commands; the audio thread (or the null device,
// on the main thread) drains them at the start of every block and mixes. Everything the
// audio side touches is allocated up front: the callback never allocates, never waits on a
// lock, never frees a clip.

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct stb_vorbis;

namespace engine {

// Decoded samples of a clip: interleaved floats, one or two channels. Shared by the clip
// asset and every voice playing it; the mixer keeps it alive while the audio side may read it.
// A long clip is kept encoded instead (its OGG Vorbis bytes, `samples` empty) and decoded by
// the mixer while it plays.
struct ClipData {
    std::vector<float> samples;
    std::string encoded;
    int channels = 1;
    int frequency = 48000;
    int64_t frames = 0;

    bool streamed() const { return !encoded.empty(); }

    mutable std::atomic<int> voiceRefs{0};  // audio side: voices holding it
    mutable uint64_t lastCommand = 0;       // main side: last command that carried it
    mutable bool retained = false;          // main side: in the mixer's keep-alive list
};

class Mixer {
public:
    static constexpr int kMaxSources = 512;
    static constexpr int kMaxOneShots = 48;
    static constexpr int kMaxGroups = 16;
    static constexpr int kBlockFrames = 1024;
    static constexpr int kQueueSize = 8192;
    static constexpr int64_t kNever = INT64_MAX;
    // Streamed clips playing at once (voices and one-shots together); a play beyond them is
    // silent until one ends.
    static constexpr int kMaxStreams = 8;
    // Memory one Vorbis decoder may use; a clip that needs more is decoded whole at load.
    static constexpr int kStreamDecoderBytes = 512 * 1024;
    static constexpr int kStreamWindowFrames = 16384;

    enum class Op : uint8_t {
        SetClip,      // clip
        Play,         // a: start frame on the mixer clock (or -1: the next block), b: clip frame
        SetEnd,       // a: end frame on the mixer clock (kNever: none)
        SetPosition,  // b: clip frame
        Stop,
        SetVolume,    // f
        SetPitch,     // f
        SetMute,      // flag
        SetLoop,      // flag
        SetGroup,     // group
        OneShot,      // clip, f: volume scale
        Release,      // the source is gone
        GroupVolume,  // group, f
    };
    struct Command {
        Op op = Op::Stop;
        bool flag = false;
        int16_t group = 0;
        int32_t slot = 0;
        float f = 0.0f;
        int64_t a = 0;
        int64_t b = 0;
        const ClipData* clip = nullptr;
        uint64_t seq = 0;
    };

    explicit Mixer(int sampleRate);
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    int sampleRate() const { return sampleRate_; }

    // ---- main thread ----
    int AllocateSource();  // -1 when every slot is taken
    void FreeSource(int slot);
    int AllocateGroup();  // 1..kMaxGroups-1; 0 (no group) when none is left
    // Queues a command carrying `clip` (may be null), which is kept alive until the audio
    // side let go of it. Returns its sequence number. A full queue is first emptied through
    // `drainFull` (set by the device).
    uint64_t Send(Command c, const std::shared_ptr<const ClipData>& clip = nullptr);
    // Frees the clips that nobody holds any more.
    void CollectClips();
    size_t retainedClipCount() const { return retained_.size(); }

    // Published by the audio side.
    int64_t mixedFrames() const { return mixedFrames_.load(std::memory_order_acquire); }
    uint64_t processedSeq() const { return processedSeq_.load(std::memory_order_acquire); }
    uint64_t ackSeq(int slot) const { return status_[slot].ack.load(std::memory_order_acquire); }
    bool voicePlaying(int slot) const { return status_[slot].playing.load(std::memory_order_acquire); }
    int64_t voicePosition(int slot) const { return status_[slot].position.load(std::memory_order_acquire); }
    // How many plays and one-shots reached their first sample so far.
    uint64_t startedPlays() const { return startedPlays_.load(std::memory_order_relaxed); }
    uint64_t startedOneShots() const { return startedOneShots_.load(std::memory_order_relaxed); }
    // Blocks a streamed clip could not be decoded for (no free stream, a damaged file).
    uint64_t streamFailures() const { return streamFailures_.load(std::memory_order_relaxed); }

    // How a full queue is emptied: the null device drains it in place; the SDL device
    // drains it under the device lock.
    void (*drainFull)(void* user) = nullptr;
    void* drainUser = nullptr;

    // ---- audio side ----
    // Mixes `frames` stereo frames into `out` (overwritten), in blocks.
    void Render(float* out, int frames);
    // Applies the queued commands. Audio side, or the main thread while the audio side is held.
    void ProcessCommands();

private:
    struct Voice {
        const ClipData* clip = nullptr;
        enum class State : uint8_t { Stopped, Scheduled, Playing } state = State::Stopped;
        int64_t start = 0;  // mixer frame at which a scheduled voice begins
        int64_t end = kNever;
        int64_t pos = 0;  // clip frame
        double frac = 0.0;
        float volume = 1.0f;
        float pitch = 1.0f;
        float gain = 0.0f;  // last applied, for ramps
        bool mute = false;
        bool loop = false;
        bool fresh = true;  // no ramp on its first block
        int16_t group = 0;
        int stream = -1;  // the decoder of a streamed clip
    };
    struct OneShot {
        const ClipData* clip = nullptr;
        int32_t owner = -1;
        int64_t pos = 0;
        double frac = 0.0;
        float scale = 1.0f;
        float gain = 0.0f;
        bool fresh = true;
        uint64_t serial = 0;
        int stream = -1;
    };
    // A decoder of a streamed clip and a window of its decoded frames.
    struct Stream {
        const ClipData* clip = nullptr;
        stb_vorbis* decoder = nullptr;
        std::unique_ptr<char[]> memory;
        std::unique_ptr<float[]> window;
        int64_t first = 0;  // the window holds clip frames [first, first + count)
        int64_t count = 0;
    };
    struct Status {
        std::atomic<uint64_t> ack{0};
        std::atomic<bool> playing{false};
        std::atomic<int64_t> position{0};
    };

    bool Pop(Command& c);
    void Apply(const Command& c);
    void Hold(Voice& v, const ClipData* clip);
    void RenderBlock(float* out, int frames);
    // Mixes one voice into out[0, frames); returns false when it stopped.
    bool MixVoice(Voice& v, float* out, int frames);
    bool MixOneShot(OneShot& s, float* out, int frames);
    // MixClip for either kind of clip: a streamed one is decoded into a scratch run first.
    bool MixFrom(const ClipData& clip, int& stream, int64_t& pos, double& frac, double step, bool loop,
                 float g0, float g1, float* out, int begin, int end);
    int AcquireStream(const ClipData& clip);
    void ReleaseStream(int& stream);
    // `count` frames from `from` (within the clip), or null when they cannot be decoded.
    const float* StreamFrames(Stream& st, int64_t from, int64_t count);

    const int sampleRate_;

    // queue: single producer (main), single consumer (audio)
    std::unique_ptr<Command[]> queue_;
    std::atomic<uint32_t> head_{0};  // consumer
    std::atomic<uint32_t> tail_{0};  // producer
    uint64_t nextSeq_ = 1;

    // audio side
    std::unique_ptr<Voice[]> voices_;
    std::array<OneShot, kMaxOneShots> oneShots_{};
    std::array<float, kMaxGroups> groupVolume_{};
    uint64_t oneShotSerial_ = 0;
    int64_t clock_ = 0;

    // published
    std::unique_ptr<Status[]> status_;
    std::atomic<int64_t> mixedFrames_{0};
    std::atomic<uint64_t> processedSeq_{0};
    std::atomic<uint64_t> startedPlays_{0};
    std::atomic<uint64_t> startedOneShots_{0};
    std::atomic<uint64_t> streamFailures_{0};
    std::array<Stream, kMaxStreams> streams_{};
    std::unique_ptr<float[]> scratch_;

    // main side
    std::vector<int> freeSlots_;
    int nextGroup_ = 1;
    std::vector<std::shared_ptr<const ClipData>> retained_;
};

}  // namespace engine

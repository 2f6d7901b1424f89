#pragma once
// Where mixed sound goes. The SDL device mixes on SDL's audio thread; the null device mixes
// on the main thread, either when told (tests step it to the sample) or following a clock.

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

class Mixer;

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // Opens the output; false when there is none. The rate is known once open.
    virtual bool Open() = 0;
    virtual int sampleRate() const = 0;
    // Starts feeding `mixer`, which outlives the device's use of it (Close comes first).
    virtual void Start(Mixer& mixer) = 0;
    virtual void Close() = 0;
    // Once per frame on the main thread.
    virtual void Update() {}
    virtual const char* name() const = 0;
};

class NullAudioDevice : public AudioDevice {
public:
    // `now` (seconds, never decreasing): each Update mixes up to it. Without it the device
    // mixes only when Render is called.
    explicit NullAudioDevice(int sampleRate = 48000, std::function<double()> now = {});
    bool Open() override { return true; }
    int sampleRate() const override { return sampleRate_; }
    void Start(Mixer& mixer) override;
    void Close() override { mixer_ = nullptr; }
    void Update() override;
    const char* name() const override { return "null"; }

    // Mixes `frames` frames at once.
    void Render(int64_t frames);
    // While capturing, every mixed stereo frame is kept, starting at mixer frame captureStart().
    void StartCapture();
    void StopCapture() { capturing_ = false; }
    const std::vector<float>& captured() const { return capture_; }
    int64_t captureStart() const { return captureStart_; }
    // Left and right of mixer frame `frame` from the capture (0 outside it).
    float left(int64_t frame) const;
    float right(int64_t frame) const;

private:
    const int sampleRate_;
    std::function<double()> now_;
    Mixer* mixer_ = nullptr;
    double origin_ = 0.0;
    int64_t rendered_ = 0;
    bool capturing_ = false;
    int64_t captureStart_ = 0;
    std::vector<float> capture_;
    std::vector<float> scratch_;
};

class SdlAudioDevice : public AudioDevice {
public:
    SdlAudioDevice() = default;
    ~SdlAudioDevice() override { Close(); }
    // False (with a log line) without an audio driver, with SDL's dummy driver, or when no
    // device opens.
    bool Open() override;
    int sampleRate() const override { return rate_; }
    void Start(Mixer& mixer) override;
    void Close() override;
    const char* name() const override { return "SDL"; }

private:
    static void Callback(void* user, uint8_t* stream, int len);
    static void DrainLocked(void* user);
    uint32_t device_ = 0;
    int rate_ = 48000;
    bool initialised_ = false;
    Mixer* mixer_ = nullptr;
};

}  // namespace engine

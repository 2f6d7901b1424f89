#pragma once
// Plugs sound into the frame. Without a given device it opens SDL's output; headless, with
// SDL's dummy driver or with no device present it runs silently on the null device, whose
// clock follows the engine's (real time, or the virtual clock of a fixed-frame-time run).

#include <memory>

#include "engine/core/EngineModule.h"

namespace engine {

class AudioDevice;

class AudioModule : public EngineModule {
public:
    explicit AudioModule(std::unique_ptr<AudioDevice> device = nullptr, bool headless = false);
    ~AudioModule() override;
    void Startup() override;
    void BeginFrame() override;
    void Shutdown() override;

private:
    std::unique_ptr<AudioDevice> device_;
    bool headless_;
    bool started_ = false;
};

}  // namespace engine

#pragma once
// The frame-rate display: frames and physics steps per second, each coloured against its
// target, in the text on its own object. It shows only while DebugSettings::fpsVisible is set.

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class TextBase;
}  // namespace engine

namespace Tamsel {

// Elapsed time on the engine's clock, so a run on the virtual clock measures fixed rates.
class Stopwatch {
public:
    void Restart();
    void Stop() { running_ = false; }
    int64_t elapsedMilliseconds() const;

private:
    double start_ = 0.0;
    bool running_ = false;
};

class FPSScript : public engine::Behaviour {
public:
    engine::Ref<engine::TextBase> text;
    int updateFrames = 0;
    int updateFps = 60;
    int64_t updateRemaining = 0;
    Stopwatch updateStopWatch;
    int fixedFrames = 0;
    int fixedFps = 50;
    int64_t fixedRemaining = 0;
    Stopwatch fixedStopWatch;
    int textCache[2] = {0, 0};

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    // Red below a third of the target, yellow below two thirds (integer thirds), else green.
    static engine::Color FPSColor(int rate, int target);
    static std::string Format(int updateFps, int updateTarget, int fixedFps, int fixedTarget);

private:
    // Counts one and, once a second is full, takes the rate; true when it did.
    static bool Count(Stopwatch& watch, int& frames, int64_t& remaining, int& fps);
};

}  // namespace Tamsel

#include "engine/core/Time.h"

#include <chrono>

namespace engine {
namespace {
std::shared_ptr<Clock>& ClockSlot() {
    static std::shared_ptr<Clock> clock = std::make_shared<RealClock>();
    return clock;
}
}  // namespace

double RealClock::Now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void Time::SetClock(std::shared_ptr<Clock> clock) {
    ClockSlot() = std::move(clock);
    Reset();
}

Clock& Time::clock() {
    return *ClockSlot();
}

void Time::Reset() {
    deltaTime_ = unscaledDeltaTime_ = 0.0f;
    time_ = fixedTime_ = unscaledTime_ = levelTime_ = levelFixedTime_ = 0.0;
    timeScale_ = 1.0f;
    frameCount_ = 0;
    inFixedTimeStep_ = false;
    startClock_ = lastClock_ = ClockSlot()->Now();
    started_ = true;
}

double Time::realtimeSinceStartupAsDouble() {
    if (!started_) Reset();
    return ClockSlot()->Now() - startClock_;
}

void Time::BeginFrame() {
    if (!started_) Reset();
    Clock& c = *ClockSlot();
    c.BeginFrame();
    double now = c.Now();
    double raw = now - lastClock_;
    lastClock_ = now;
    if (raw < 0.0) raw = 0.0;
    // A long stall (a breakpoint, a slow load) must not turn into a burst of physics steps.
    float clamped = static_cast<float>(raw < maximumDeltaTime_ ? raw : maximumDeltaTime_);
    unscaledDeltaTime_ = static_cast<float>(raw);
    unscaledTime_ += raw;
    deltaTime_ = clamped * timeScale_;
    time_ += deltaTime_;
    levelTime_ += deltaTime_;
    ++frameCount_;
}

bool Time::NextFixedStep() {
    // Steps run while the physics clock lags the frame clock; none at time scale 0. The level
    // clock decides, so a restarted level steps on the same frames as a fresh start.
    if (levelFixedTime_ + fixedDeltaTime_ > levelTime_ + 1e-7) return false;
    fixedTime_ += fixedDeltaTime_;
    levelFixedTime_ += fixedDeltaTime_;
    inFixedTimeStep_ = true;
    return true;
}

void Time::RestartLevelClock() {
    levelTime_ = levelFixedTime_ = 0.0;
    fixedTime_ = time_;
}

void Time::EndFixedStep() {
    inFixedTimeStep_ = false;
}

}  // namespace engine

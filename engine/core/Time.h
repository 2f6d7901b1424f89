#pragma once
// Frame time. Everything comes from one injectable clock, so tests and headless runs can
// step a virtual clock by a fixed amount per frame and be repeatable.

#include <memory>

namespace engine {

class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since an arbitrary origin, never decreasing.
    virtual double Now() = 0;
    // Called once per frame before the frame reads the time.
    virtual void BeginFrame() {}
};

class RealClock : public Clock {
public:
    double Now() override;
};

// Advances by a fixed step at every frame; tests may also move it by hand.
class VirtualClock : public Clock {
public:
    explicit VirtualClock(double step = 1.0 / 60.0) : step_(step) {}
    double Now() override { return now_; }
    void BeginFrame() override { now_ += step_; }
    void Advance(double seconds) { now_ += seconds; }
    void SetStep(double step) { step_ = step; }
    double step() const { return step_; }

private:
    double now_ = 0.0;
    double step_;
};

class Time {
public:
    static float deltaTime() { return inFixedTimeStep_ ? fixedDeltaTime_ : deltaTime_; }
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    static float fixedDeltaTime() { return fixedDeltaTime_; }
    static void SetFixedDeltaTime(float v) { fixedDeltaTime_ = v > 0.0001f ? v : 0.0001f; }
    static float fixedUnscaledDeltaTime() { return fixedDeltaTime_; }
    static float time() { return static_cast<float>(inFixedTimeStep_ ? fixedTime_ : time_); }
    static double timeAsDouble() { return inFixedTimeStep_ ? fixedTime_ : time_; }
    static float fixedTime() { return static_cast<float>(fixedTime_); }
    // Game time since the level clock last restarted (or since the start): what a level's
    // objects move on, so a level plays the same however long the game ran before it.
    static float levelTime() { return static_cast<float>(inFixedTimeStep_ ? levelFixedTime_ : levelTime_); }
    static double levelTimeAsDouble() { return inFixedTimeStep_ ? levelFixedTime_ : levelTime_; }
    static float levelFixedTime() { return static_cast<float>(levelFixedTime_); }
    static float unscaledTime() { return static_cast<float>(unscaledTime_); }
    static double unscaledTimeAsDouble() { return unscaledTime_; }
    static float realtimeSinceStartup() { return static_cast<float>(realtimeSinceStartupAsDouble()); }
    static double realtimeSinceStartupAsDouble();
    static float timeScale() { return timeScale_; }
    static void SetTimeScale(float v) { timeScale_ = v < 0.0f ? 0.0f : v; }
    static int frameCount() { return frameCount_; }
    static int targetFrameRate() { return targetFrameRate_; }
    static void SetTargetFrameRate(int v) { targetFrameRate_ = v; }
    static float maximumDeltaTime() { return maximumDeltaTime_; }
    static void SetMaximumDeltaTime(float v) { maximumDeltaTime_ = v; }
    static bool inFixedTimeStep() { return inFixedTimeStep_; }

    // Engine side.
    static void SetClock(std::shared_ptr<Clock> clock);
    static Clock& clock();
    static void Reset();
    static void BeginFrame();     // reads the clock, computes the frame's times
    static bool NextFixedStep();  // true while another physics step is due
    static void EndFixedStep();
    // Forgets physics time that could not be stepped this frame (the game slows down instead).
    static void DropFixedBacklog() {
        if (levelFixedTime_ >= levelTime_ - fixedDeltaTime_) return;
        fixedTime_ = time_;
        levelFixedTime_ = levelTime_;
    }
    // The level clock starts again from 0, and the physics steps fall on the frames as in a
    // fresh start: the part of a step not yet due is dropped.
    static void RestartLevelClock();

private:
    static inline float deltaTime_ = 0.0f;
    static inline float unscaledDeltaTime_ = 0.0f;
    static inline float fixedDeltaTime_ = 0.02f;
    static inline double time_ = 0.0;
    static inline double fixedTime_ = 0.0;
    static inline double unscaledTime_ = 0.0;
    static inline double levelTime_ = 0.0;
    static inline double levelFixedTime_ = 0.0;
    static inline float timeScale_ = 1.0f;
    static inline int frameCount_ = 0;
    static inline int targetFrameRate_ = -1;
    static inline float maximumDeltaTime_ = 1.0f / 3.0f;
    static inline bool inFixedTimeStep_ = false;
    static inline double lastClock_ = 0.0;
    static inline double startClock_ = 0.0;
    static inline bool started_ = false;
};

}  // namespace engine

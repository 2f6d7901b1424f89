#pragma once
// Tells when the device is being shaken: counts sign changes of the acceleration's x and y
// peaks around a running average, and ends a shake after a quiet spell. It keeps real
// time, so a paused game neither freezes a shake in progress nor stops measuring.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Tamsel {

class MeasureShaking : public engine::Behaviour {
public:
    // Measures before the input object reads it in the same frame.
    static constexpr int executionOrder = -1001;

    float avrgTime = 0.5f;
    float peakLevel = 1.0f;
    float endCountTime = 0.6f;
    int shakeCount_x = 0;
    int shakeCount_y = 0;

    bool IsShaking() const { return x_.counting || y_.counting; }
    bool counting_x() const { return x_.counting; }
    bool counting_y() const { return y_.counting; }
    engine::Vector3 average() const { return average_; }
    static engine::Vector3 GetDeviceAcceleration();

    void Update() override;

private:
    struct Axis {
        int positivePeaks = 0;
        int negativePeaks = 0;
        int lastSign = 0;
        bool counting = false;
        float quietTime = 0.0f;
    };
    // Feeds one axis's deviation; returns true when a shake just ended (count in `shakeCount`).
    bool Step(Axis& axis, float deviation, float dt, int& shakeCount) const;

    engine::Vector3 average_;
    Axis x_, y_;
};

}  // namespace Tamsel

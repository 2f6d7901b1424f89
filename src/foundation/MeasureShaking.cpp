/*
 * Blends the device acceleration into a running average on each update and feeds the x and y
 * deviations to a separate state per axis. A deviation beyond peakLevel starts or extends a shake,
 * and a long enough quiet spell closes it and publishes its count. The public counts therefore
 * hold the last finished shake, not the one in progress.
 */
#include "foundation/MeasureShaking.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/reflect/Registry.h"

namespace Tamsel {

ENGINE_REGISTER(MeasureShaking, engine::Behaviour) {
    type.Field("avrgTime", &MeasureShaking::avrgTime);
    type.Field("peakLevel", &MeasureShaking::peakLevel);
    type.Field("endCountTime", &MeasureShaking::endCountTime);
    type.Field("shakeCount_x", &MeasureShaking::shakeCount_x);
    type.Field("shakeCount_y", &MeasureShaking::shakeCount_y);
}

engine::Vector3 MeasureShaking::GetDeviceAcceleration() {
    return engine::Input::acceleration();
}

void MeasureShaking::Update() {
    // Unscaled on purpose: with scaled time a pause would hold the quiet timer still and
    // report one endless shake.
    const float dt = engine::Time::unscaledDeltaTime();
    const engine::Vector3 a = GetDeviceAcceleration();
    // avrgTime acts as a rate: 0.5 with dt 0.02 moves the average 1% of the way. The cap at 1
    // stops a long frame from overshooting the sample.
    average_ = average_ + (a - average_) * std::min(1.0f, avrgTime * dt);
    const engine::Vector3 d = a - average_;
    Step(x_, d.x, dt, shakeCount_x);
    Step(y_, d.y, dt, shakeCount_y);
}

bool MeasureShaking::Step(Axis& axis, float deviation, float dt, int& shakeCount) const {
    const int sign = deviation > peakLevel ? 1 : (deviation < -peakLevel ? -1 : 0);
    // A held peak counts once.
    if (sign == axis.lastSign && sign != 0) return false;
    // Storing 0 too lets a second peak on the same side count after a dip below the level.
    axis.lastSign = sign;
    if (sign != 0) {
        axis.quietTime = 0.0f;
        if (sign > 0)
            ++axis.positivePeaks;
        else
            ++axis.negativePeaks;
        axis.counting = true;
        return false;
    }
    if (!axis.counting) return false;
    axis.quietTime += dt;
    if (axis.quietTime <= endCountTime) return false;
    axis.counting = false;
    // A back-and-forth swing peaks once on both sides, so the larger tally is the count: 3
    // positive and 2 negative give 3.
    shakeCount = std::max(axis.positivePeaks, axis.negativePeaks);
    axis.positivePeaks = axis.negativePeaks = 0;
    return true;
}

}  // namespace Tamsel

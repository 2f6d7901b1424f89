// The wind a weed feels: its own angle, kept within a turn and near the game mode's, and a push
// bounded by the force and periodic with the angle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "world/WeedWind.h"

using Tamsel::WeedWind;

namespace {

WeedWind::Input Mode(float angle, float amplitude = 0.5f, float force = 0.1f) {
    WeedWind::Input in;
    in.valid = true;
    in.angle = angle;
    in.amplitude = amplitude;
    in.force = force;
    return in;
}

}  // namespace

TEST(WeedWindTest, SwayIsBoundedPeriodicAndStaysWithinOneTurn) {
    // The mode's angle turns at the amplitude; the weed follows it.
    const float dt = 0.02f, amplitude = 0.5f;
    const float period = 2.0f * 3.14159265f / amplitude;  // seconds per turn
    const int steps = static_cast<int>(std::round(period / dt));
    float modeAngle = 0.0f, weedAngle = 0.0f;
    std::vector<float> pushes;
    for (int i = 0; i < 3 * steps; ++i) {
        modeAngle = std::fmod(modeAngle + amplitude * dt * 57.29578f, 360.0f);
        const WeedWind::Push p = WeedWind::Step(weedAngle, Mode(modeAngle, amplitude), 2.0f, dt);
        ASSERT_TRUE(p.pushed);
        EXPECT_GE(weedAngle, 0.0f);
        EXPECT_LT(weedAngle, 360.0f) << "wrapped to one turn";
        EXPECT_LE(std::fabs(p.force), 2.0f * 0.1f + 1e-6f) << "bounded by scale x force";
        pushes.push_back(p.force);
    }
    const auto [lo, hi] = std::minmax_element(pushes.begin(), pushes.end());
    EXPECT_NEAR(*hi, 0.2f, 1e-3f);
    EXPECT_NEAR(*lo, -0.2f, 1e-3f);
    // One turn later the push repeats.
    for (int i = steps; i < 2 * steps; i += 37)
        EXPECT_NEAR(pushes[static_cast<size_t>(i)], pushes[static_cast<size_t>(i + steps)], 0.01f)
            << "step " << i;
}

TEST(WeedWindTest, AnAngleOffTheModesIsPulledBackAndTinyScalesPushNothing) {
    float angle = 350.0f;  // 10 degrees behind a mode at 0, across the wrap
    WeedWind::Step(angle, Mode(0.0f, 0.0f), 1.0f, 0.1f);
    EXPECT_NEAR(angle, 352.5f, 1e-3f) << "pulled forward at 25 degrees per second";
    float near = 0.5f;
    WeedWind::Step(near, Mode(0.0f, 0.0f), 1.0f, 0.1f);
    EXPECT_NEAR(near, 0.5f, 1e-6f) << "within a degree it is left alone";

    float still = 90.0f;
    const WeedWind::Push none = WeedWind::Step(still, Mode(90.0f, 0.5f), 0.0001f, 0.02f);
    EXPECT_FALSE(none.pushed);
    EXPECT_GT(still, 90.0f) << "the angle still turns";

    WeedWind::Input forced = Mode(0.0f);
    forced.overrideSettings = true;
    forced.direction = -0.5f;
    float untouched = 12.0f;
    const WeedWind::Push p = WeedWind::Step(untouched, forced, 3.0f, 0.02f);
    EXPECT_NEAR(p.force, 3.0f * -0.5f * 0.1f, 1e-6f);
    EXPECT_EQ(untouched, 12.0f);

    float nan = std::nanf("");
    WeedWind::Step(nan, Mode(0.0f), 1.0f, 0.02f);
    EXPECT_TRUE(std::isfinite(nan));
    EXPECT_FALSE(WeedWind::Step(nan, WeedWind::Input{}, 1.0f, 0.02f).pushed) << "no mode, no wind";
}

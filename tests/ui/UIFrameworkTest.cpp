/*
 * Checks three static helpers with fixed inputs and no scene, so a failure points at the
 * arithmetic or the text parsing alone. The helpers step a counter towards its target, fit the
 * canvas camera to an aspect and print a time gain.
 */
#include <gtest/gtest.h>

#include <string>

#include "ui/LevelTimerBar.h"
#include "ui/UIBehaviour.h"

namespace {

using Tamsel::LevelTimerBar;
using Tamsel::UIBehaviour;

TEST(UIFramework, MoveTowardsIntegralClosesFifteenPercentAndAtLeastOneUnit) {
    EXPECT_EQ(UIBehaviour::MoveTowardsIntegral(0, 100), 15);
    EXPECT_EQ(UIBehaviour::MoveTowardsIntegral(0, 5), 1);
    // Going down, 15% of the gap of 7 is 1.05, so one unit comes off and 10 becomes 9.
    EXPECT_EQ(UIBehaviour::MoveTowardsIntegral(10, 3), 9);
    EXPECT_EQ(UIBehaviour::MoveTowardsIntegral(7, 7), 7);
    // A jump of 100 rolls 15, 27, 37, ... and lands on 100 exactly.
    int n = 0, frames = 0;
    std::vector<int> shown;
    // The frame cap ends the loop if the counter ever stops short of its target.
    while (n != 100 && frames < 1000) {
        n = UIBehaviour::MoveTowardsIntegral(n, 100);
        shown.push_back(n);
        ASSERT_LE(n, 100);
        ++frames;
    }
    EXPECT_EQ(n, 100);
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown[0], 15);
    EXPECT_EQ(shown[1], 27);
    // The step drops its fraction: 15% of 85 is 12.75 and adds 12, then 15% of 73 is 10.95 and
    // adds 10.
    EXPECT_EQ(shown[2], 37);
}

TEST(UIFramework, CanvasCameraParamFollowsTheAspect) {
    EXPECT_EQ(UIBehaviour::CanvasCameraParam(800, 800), engine::Vector4(1, 0, 1, 0));
    const engine::Vector4 portrait = UIBehaviour::CanvasCameraParam(1080, 1920);
    EXPECT_FLOAT_EQ(portrait.x, 0.5625f);
    // The offset centres the shorter side: (0.5625 - 1) / 2 = -0.21875.
    EXPECT_FLOAT_EQ(portrait.y, -0.21875f);
    EXPECT_FLOAT_EQ(portrait.z, 1.0f);
    EXPECT_FLOAT_EQ(portrait.w, 0.0f);
    const engine::Vector4 landscape = UIBehaviour::CanvasCameraParam(1920, 1080);
    EXPECT_FLOAT_EQ(landscape.x, 1.0f);
    EXPECT_FLOAT_EQ(landscape.z, 0.5625f);
    EXPECT_FLOAT_EQ(landscape.w, -0.21875f);
}

TEST(UIFramework, TimeGainsShowRoundedUpToATenthInTheirShortestForm) {
    struct Case {
        float gain;
        const char* shown;
    };
    const Case cases[] = {
        {2.0f, "+2s"}, {2.51f, "+2.6s"}, {0.01f, "+0.1s"}, {10.0f, "+10s"}, {3.25f, "+3.3s"}};
    for (const Case& c : cases) {
        std::string out;
        ASSERT_TRUE(LevelTimerBar::FormatNumber("+{0}s", LevelTimerBar::RoundGain(c.gain), &out));
        EXPECT_EQ(out, c.shown) << c.gain;
    }
    std::string out;
    // Doubled braces print as single ones, so only the inner {0} takes the number.
    EXPECT_TRUE(LevelTimerBar::FormatNumber("{{{0}}}", 1.5f, &out));
    EXPECT_EQ(out, "{1.5}");
    for (const char* bad : {"+{1}s", "{0:0.0}", "{0", "}", "{x}"})
        EXPECT_FALSE(LevelTimerBar::FormatNumber(bad, 1.0f, &out)) << bad;
}

}  // namespace

/*
 * Feeds accelerometer readings to the input object frame by frame and checks when its shake
 * detector sees a shake, how it counts the peaks and when it calls the shake finished. Readings go
 * into the static engine Input before each step; the one-frame flag is then read from the input
 * component and the longer-lived state and counts from the detector. Counts per axis are published
 * when a shake ends, so tests let a quiet spell pass before reading them.
 */
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "foundation/GameInputWithDevice.h"
#include "foundation/MeasureShaking.h"

using engine::Input;
using engine::Vector3;
using Tamsel::GameInputWithDevice;
using Tamsel::MeasureShaking;

namespace {

class Shake : public ::testing::Test {
protected:
    void SetUp() override {
        input = engine::SceneObject::Create("Input")->AddComponent<GameInputWithDevice>();
        // The input component adds the detector itself; the tests only borrow the pointer.
        detector = input->shakeDetector();
        ASSERT_NE(detector, nullptr);
    }
    // Holds `x` on the accelerometer for `frames` frames; returns whether the input's
    // shake flag was seen.
    bool Hold(float x, int frames, float y = 0.0f) {
        // The flag can be gone again on the next frame, so it is gathered on each one; looking
        // only after the last frame could miss it.
        bool flagged = false;
        for (int i = 0; i < frames; ++i) {
            Input::SetAcceleration({x, y, -1.0f});
            world.Step();
            flagged = flagged || input->isShaking;
        }
        return flagged;
    }

    testing_support::TestWorld world;
    GameInputWithDevice* input = nullptr;
    MeasureShaking* detector = nullptr;
};

}  // namespace

TEST_F(Shake, AlternatingPeaksAreAShakeThatEndsAfterAQuietSpell) {
    // + - + - + : each held peak counts once.
    bool flagged = false;
    // Hold stands left of the || on purpose: the other way round, a flag already seen would skip
    // the remaining peaks.
    for (float x : {2.0f, -2.0f, 2.0f, -2.0f, 2.0f}) flagged = Hold(x, 4) || flagged;
    EXPECT_TRUE(flagged);
    EXPECT_TRUE(detector->IsShaking());
    EXPECT_TRUE(detector->counting_x());
    EXPECT_FALSE(detector->counting_y());
    EXPECT_EQ(detector->shakeCount_x, 0) << "not finished yet";

    Hold(0.0f, 30);  // 0.5 s: still within the 0.6 s quiet time
    EXPECT_TRUE(detector->IsShaking());
    // 38 quiet frames are about 0.63 s, just past the 0.6 s limit.
    Hold(0.0f, 8);
    EXPECT_FALSE(detector->IsShaking());
    EXPECT_EQ(detector->shakeCount_x, 3) << "the larger of 3 positive and 2 negative peaks";
    EXPECT_EQ(detector->shakeCount_y, 0);
    EXPECT_FALSE(Hold(0.0f, 10));
}

TEST_F(Shake, TheFlagIsNeverSetTwoFramesRunning) {
    bool last = false;
    int flaggedFrames = 0;
    for (int i = 0; i < 40; ++i) {
        // The sign changes every two frames, so there are peaks all the time. A flag that needs a
        // clear frame in between can show on at most 20 of the 40 frames; at least 15 are asked
        // for.
        Input::SetAcceleration({i % 4 < 2 ? 2.0f : -2.0f, 0.0f, -1.0f});
        world.Step();
        EXPECT_FALSE(last && input->isShaking) << "frame " << i;
        last = input->isShaking;
        flaggedFrames += last ? 1 : 0;
    }
    EXPECT_GE(flaggedFrames, 15);
}

TEST_F(Shake, ARestIsNot) {
    // Lying flat, held upright, and small hand tremor.
    EXPECT_FALSE(Hold(0.0f, 120));
    EXPECT_FALSE(Hold(0.0f, 120, -1.0f));
    // Swings of 0.4 that turn round each frame must not count as peaks, unlike the 2.0 used for
    // real shakes.
    for (int i = 0; i < 60; ++i) EXPECT_FALSE(Hold(i % 2 ? 0.4f : -0.4f, 1, -1.0f));
    EXPECT_FALSE(detector->IsShaking());
    EXPECT_EQ(detector->shakeCount_x, 0);
}

TEST_F(Shake, APauseDoesNotFreezeIt) {
    for (float x : {2.0f, -2.0f, 2.0f}) Hold(x, 3);
    ASSERT_TRUE(detector->IsShaking());
    engine::Time::SetTimeScale(0.0f);
    // 60 frames are one second of real time, well over the quiet time. The peaks before it were
    // two positive and one negative, so the count is 2.
    Hold(0.0f, 60);
    EXPECT_FALSE(detector->IsShaking()) << "the quiet time runs on real time";
    EXPECT_EQ(detector->shakeCount_x, 2);
    // And a shake during the pause is still seen.
    bool flagged = false;
    for (float x : {2.0f, -2.0f, 2.0f, -2.0f}) flagged = Hold(x, 3) || flagged;
    EXPECT_TRUE(flagged);
}

TEST_F(Shake, ReadsTheDeviceAcceleration) {
    Input::SetAcceleration({0.25f, -0.5f, -1.0f});
    world.Step();
    EXPECT_EQ(input->GetDeviceAcceleration(), Vector3(0.25f, -0.5f, -1.0f));
    EXPECT_EQ(MeasureShaking::GetDeviceAcceleration(), Vector3(0.25f, -0.5f, -1.0f));
    // The running average creeps toward the reading.
    EXPECT_GT(detector->average().x, 0.0f);
    // After a single frame the average has to lie between 0 and the reading; jumping straight to
    // 0.25 would mean there is no smoothing.
    EXPECT_LT(detector->average().x, 0.25f);
}

TEST_F(Shake, TheDesktopStandInShakes) {
    Input::StartShakeStandIn(1.0f);
    bool flagged = false;
    for (int i = 0; i < 60; ++i) {
        world.Step();
        flagged = flagged || input->isShaking;
    }
    EXPECT_TRUE(flagged);
    world.Step(60);
    EXPECT_FALSE(detector->IsShaking());
    EXPECT_GE(detector->shakeCount_x, 4);
}

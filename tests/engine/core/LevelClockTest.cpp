// The level clock: a level whose clock restarts after the game ran a while (paused or not, at
// any step phase) sees the same times and the same physics steps on the same frames as a
// level opened at the very start; the process clock goes on untouched.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Time.h"

using engine::Time;

namespace {

constexpr double kFrame = 0.05;
constexpr float kStep = 0.02f;

// What a level sees on each frame: the level times inside its physics steps and in its update.
struct Frame {
    std::vector<float> stepTimes;
    std::vector<float> stepFrameTimes;
    float updateTime = 0.0f;
    float fixedTime = 0.0f;
    bool operator==(const Frame&) const = default;
};

class LevelClock : public ::testing::Test {
protected:
    void SetUp() override {
        savedStep_ = Time::fixedDeltaTime();
        Time::SetClock(std::make_shared<engine::VirtualClock>(kFrame));
        Time::SetFixedDeltaTime(kStep);
    }
    void TearDown() override {
        Time::SetFixedDeltaTime(savedStep_);
        Time::SetClock(std::make_shared<engine::VirtualClock>(1.0 / 60.0));
    }

    static Frame Run() {
        Frame f;
        Time::BeginFrame();
        while (Time::NextFixedStep()) {
            f.stepTimes.push_back(Time::levelTime());
            f.stepFrameTimes.push_back(Time::levelFixedTime());
            Time::EndFixedStep();
        }
        f.updateTime = Time::levelTime();
        f.fixedTime = Time::levelFixedTime();
        return f;
    }
    static std::vector<Frame> Level(int frames) {
        std::vector<Frame> out;
        for (int i = 0; i < frames; ++i) out.push_back(Run());
        return out;
    }
    // The game before the level: `frames` frames, the last `paused` of them at time scale 0.
    static void Before(int frames, int paused) {
        for (int i = 0; i < frames; ++i) {
            Time::SetTimeScale(i >= frames - paused ? 0.0f : 1.0f);
            Run();
        }
    }

private:
    float savedStep_ = 0.02f;
};

TEST_F(LevelClock, ALevelRestartedLateSeesTheTimesAndStepsOfOneOpenedFirst) {
    const std::vector<Frame> first = Level(2000);
    ASSERT_EQ(2u, first[0].stepTimes.size());  // 2, 3, 2, 3... steps a frame from the start
    ASSERT_EQ(3u, first[1].stepTimes.size());

    struct Case {
        const char* name;
        int before;
        int paused;  // frames at time scale 0 before the restart, and as many after it
    } cases[] = {
        {"odd frames before: the step phase is off by half a frame", 1437, 0},
        {"even frames before", 1600, 0},
        {"an intro card's pause around the restart", 1439, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Time::SetClock(std::make_shared<engine::VirtualClock>(kFrame));
        Before(c.before, c.paused);
        const float processTime = Time::time();
        Time::RestartLevelClock();
        Time::SetTimeScale(0.0f);
        for (int i = 0; i < c.paused; ++i) EXPECT_TRUE(Run().stepTimes.empty());
        EXPECT_EQ(0.0f, Time::levelTime());
        Time::SetTimeScale(1.0f);
        EXPECT_TRUE(Level(2000) == first);
        // The process clock was not set back.
        EXPECT_GT(Time::time(), processTime + 99.0f);
    }
}

TEST_F(LevelClock, WithoutTheRestartALateLevelStepsOtherwise) {
    // The fault the restart mends: half a frame of physics owed at the level's start.
    const std::vector<Frame> first = Level(50);
    Time::SetClock(std::make_shared<engine::VirtualClock>(kFrame));
    Before(1437, 0);
    std::vector<size_t> late, fresh;
    for (int i = 0; i < 50; ++i) late.push_back(Run().stepTimes.size());
    for (const Frame& f : first) fresh.push_back(f.stepTimes.size());
    EXPECT_NE(fresh, late);
}

TEST_F(LevelClock, ABacklogDroppedAfterTheRestartIsDroppedOnBothClocks) {
    auto clock = std::make_shared<engine::VirtualClock>(kFrame);
    Time::SetClock(clock);
    Before(101, 0);
    Time::RestartLevelClock();
    // A long frame owes 15 steps; the loop takes 2 and drops the rest, as the frame does.
    clock->Advance(0.25);
    Time::BeginFrame();
    for (int steps = 0; Time::NextFixedStep();) {
        Time::EndFixedStep();
        if (++steps >= 2) {
            Time::DropFixedBacklog();
            break;
        }
    }
    EXPECT_FLOAT_EQ(0.3f, Time::levelTime());
    EXPECT_EQ(Time::levelTime(), Time::levelFixedTime());
    EXPECT_EQ(Time::time(), Time::fixedTime());
    // The next frame steps as usual, with no burst left over.
    EXPECT_EQ(2u, Run().stepTimes.size());
}

}  // namespace

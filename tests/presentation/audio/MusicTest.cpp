// The music player on the test world's null device: every segment is checked in the mixed
// samples. The clip's frame k holds (k + 1) / 2^21, so each output frame names the clip
// frame it came from, and two copies playing at once show as a sum.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "TestWorld.h"
#include "data/MusicTrack.h"
#include "data/StageProfile.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Assets.h"
#include "foundation/CurveAsset.h"
#include "presentation/BackgroundMusic.h"

using Tamsel::BackgroundMusic;
using Tamsel::MusicTrack;

namespace {

constexpr int kRate = 48000;

float ValueAt(int64_t clipFrame) {
    return static_cast<float>(clipFrame + 1) / 2097152.0f;
}

std::shared_ptr<MusicTrack> Track(float introEnd, float loopEnd, float clipSeconds) {
    const auto frames = static_cast<size_t>(std::llround(clipSeconds * kRate));
    std::vector<float> s(frames);
    for (size_t k = 0; k < frames; ++k) s[k] = ValueAt(static_cast<int64_t>(k));
    auto track = std::make_shared<MusicTrack>();
    track->track = engine::AudioClip::Create("ramp", std::move(s), 1, kRate);
    track->introEnd = introEnd;
    track->loopEnd = loopEnd;
    return track;
}

class Music : public ::testing::Test {
protected:
    void SetUp() override {
        world.clock().SetStep(0.05);
        device = static_cast<engine::NullAudioDevice*>(engine::Audio::device());
        ASSERT_NE(device, nullptr);
        device->StartCapture();
        music = engine::SceneObject::Create("Music")->AddComponent<BackgroundMusic>();
    }
    // Runs frames until the audio clock has passed `t`.
    void RunUntil(double t) {
        while (engine::Audio::dspTime() <= t) world.Step();
    }
    static int64_t Frame(double t) { return std::llround(t * kRate); }
    float Out(int64_t frame) const { return device->left(frame); }
    // The output from clock time `t` on equals the clip from `clipSeconds` on, times `gain`,
    // for `seconds`.
    void ExpectClip(double t, double clipSeconds, double seconds, float gain = 1.0f) const {
        const int64_t f0 = Frame(t), c0 = Frame(clipSeconds), n = Frame(seconds);
        for (int64_t i = 0; i < n; ++i)
            ASSERT_FLOAT_EQ(Out(f0 + i), gain * ValueAt(c0 + i)) << "at clock " << (f0 + i) / double(kRate);
    }

    testing_support::TestWorld world;
    engine::NullAudioDevice* device = nullptr;
    BackgroundMusic* music = nullptr;
};

TEST_F(Music, IntroThenLoopSegmentsJoinWithoutGapOrOverlap) {
    music->SetTrack(Track(8.0f, 40.0f, 40.0f));
    world.Step();
    const double t0 = engine::Audio::dspTime() + 1.0;  // Play starts one second ahead
    music->Play();
    EXPECT_TRUE(music->isPlaying());
    EXPECT_DOUBLE_EQ(music->playStartTime(), t0);

    // The next segment goes on source 0 once 27 s of the first loop segment have passed.
    RunUntil(t0 + 8.0 + 26.9);
    EXPECT_FALSE(music->audioSource(0)->isPlaying()) << "the intro is over and nothing is queued yet";
    RunUntil(t0 + 8.0 + 27.1);
    EXPECT_TRUE(music->audioSource(0)->isPlaying()) << "queued five seconds ahead";

    RunUntil(t0 + 80.0);
    EXPECT_EQ(Out(Frame(t0) - 1), 0.0f);
    ExpectClip(t0, 0.0, 0.5);          // the intro from its first sample
    ExpectClip(t0 + 7.5, 7.5, 1.0);    // intro into the loop section
    ExpectClip(t0 + 39.5, 39.5, 0.5);  // the end of the first loop segment
    ExpectClip(t0 + 40.0, 8.0, 0.5);   // the loop section again, sample-exact
    ExpectClip(t0 + 71.5, 39.5, 0.5);
    ExpectClip(t0 + 72.0, 8.0, 0.5);
}

TEST_F(Music, WithoutIntroTheLoopStartsOnTheSecondSource) {
    music->SetTrack(Track(0.0f, 12.0f, 12.0f));
    music->Play();
    const double t0 = music->playStartTime();
    RunUntil(t0 + 0.5);
    EXPECT_FALSE(music->audioSource(0)->isPlaying());
    EXPECT_TRUE(music->audioSource(1)->isPlaying());
    ExpectClip(t0, 0.0, 0.4);
}

TEST_F(Music, PauseInTheIntroResumesWhereItStopped) {
    music->SetTrack(Track(8.0f, 40.0f, 40.0f));
    music->Play();
    const double t0 = music->playStartTime();
    RunUntil(t0 + 3.0);
    const double paused = engine::Audio::dspTime();
    music->Pause(0.0f);
    EXPECT_TRUE(music->isPaused());
    RunUntil(paused + 2.0);
    const double resumed = engine::Audio::dspTime() + 0.1;
    music->Resume(0.0f);
    EXPECT_FALSE(music->isPaused());
    RunUntil(resumed + 6.0);
    ExpectClip(paused + 0.1, 0.0, 1.9, 0.0f);  // silence while paused
    const double e = paused - t0;              // musical position at the pause
    EXPECT_NEAR(e, 3.0, 0.06);
    ExpectClip(resumed, e, 8.0 - e);            // the rest of the intro
    ExpectClip(resumed + (8.0 - e), 8.0, 0.5);  // and then the loop section
}

TEST_F(Music, ResumeAfterALongMutedPausePlaysOneCopyInStep) {
    music->SetTrack(Track(8.0f, 40.0f, 40.0f));
    music->Play();
    const double t0 = music->playStartTime();
    RunUntil(t0 + 100.0);
    // The player mutes the music (the game mode pauses at once at volume 0) ...
    music->SetVolume(0.0f);
    music->Pause(0.0f);
    const double paused = engine::Audio::dspTime();
    const double position = 8.0 + std::fmod(paused - t0 - 8.0, 32.0);
    EXPECT_NEAR(position, 36.0, 0.1) << "100 s in: 28 s into the loop section";
    RunUntil(paused + 40.0);  // long enough for a segment to be queued and begin
    // ... and raises it again: the volume first, then an immediate resume.
    music->SetVolume(0.5f);
    const double resumed = engine::Audio::dspTime() + 0.1;
    music->Resume(0.0f);
    RunUntil(resumed + 10.0);
    ExpectClip(paused + 0.1, 0.0, resumed - paused - 0.1, 0.0f);  // silent up to the resume
    const double left = 40.0 - position;
    ExpectClip(resumed, position, left, 0.5f);
    ExpectClip(resumed + left, 8.0, 5.0, 0.5f);
}

TEST_F(Music, PauseInsideTheStartLeadKeepsTheRestOfTheLead) {
    music->SetTrack(Track(2.0f, 12.0f, 12.0f));
    music->Play();
    world.Step(6);  // 0.3 s of the 1 s lead
    const double lead = music->playStartTime() - engine::Audio::dspTime();
    music->Pause(0.0f);
    RunUntil(engine::Audio::dspTime() + 2.0);
    const double start = engine::Audio::dspTime() + 0.1 + lead;
    music->Resume(0.0f);
    RunUntil(start + 3.0);
    EXPECT_EQ(Out(Frame(start) - 1), 0.0f);
    ExpectClip(start, 0.0, 3.0);
}

TEST_F(Music, FadesMoveTheLevelInRealTimeAndAFadeToZeroPauses) {
    music->SetTrack(Track(2.0f, 12.0f, 12.0f));
    music->Play();
    RunUntil(music->playStartTime() + 1.0);
    engine::Time::SetTimeScale(0.0f);  // fades run while the game is paused
    music->StartFade(0.0f, 1.0f);
    std::vector<float> levels;
    for (int i = 0; i < 24; ++i) {
        levels.push_back(music->fadeLevel());
        EXPECT_FLOAT_EQ(music->audioSource(0)->volume(), music->fadeLevel());
        world.Step();
    }
    EXPECT_NEAR(levels[10], 0.5f, 0.06f) << "half-way after half the duration";
    for (size_t i = 1; i < levels.size(); ++i) EXPECT_LE(levels[i], levels[i - 1]);
    EXPECT_EQ(music->fadeLevel(), 0.0f);
    EXPECT_TRUE(music->isPaused());
    EXPECT_FALSE(music->audioSource(0)->isPlaying() || music->audioSource(1)->isPlaying());

    music->Resume(1.0f);  // rises from silence rather than jumping to full volume
    EXPECT_FALSE(music->isPaused());
    world.Step(10);
    EXPECT_NEAR(music->fadeLevel(), 0.55f, 0.06f);
    world.Step(12);
    EXPECT_EQ(music->fadeLevel(), 1.0f);
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(Music, VolumeGoesThroughTheCurve) {
    music->volumeCurve = engine::Assets::Load<Tamsel::CurveAsset>("sounds/VolumeCurve.asset.json");
    ASSERT_TRUE(music->volumeCurve);
    music->SetTrack(Track(2.0f, 12.0f, 12.0f));
    music->Play();
    music->SetVolume(0.5f);
    EXPECT_FLOAT_EQ(music->audioSource(1)->volume(), 0.25f);
    music->SetVolume(2.0f);
    EXPECT_FLOAT_EQ(music->volume(), 1.0f);
    EXPECT_FLOAT_EQ(music->audioSource(1)->volume(), 1.0f);
}

TEST_F(Music, UnusableTracksAreReportedAndNeverPlay) {
    struct Case {
        const char* what;
        std::shared_ptr<MusicTrack> track;
        bool usable;
    };
    auto noClip = std::make_shared<MusicTrack>();
    const Case cases[] = {
        {"missing", nullptr, false},
        {"no clip", noClip, false},
        {"clip of exactly 10 s", Track(1.0f, 10.0f, 10.0f), false},
        {"loop of 5.2 s", Track(6.0f, 11.2f, 12.0f), false},
        {"loop ends after the clip", Track(1.0f, 14.0f, 12.0f), false},
        {"intro end below 0", Track(-3.0f, 11.0f, 12.0f), true},
        {"usable", Track(1.0f, 11.0f, 12.0f), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MusicTrack::IsUsable(c.track), c.usable) << c.what;
        music->SetTrack(c.track);
        music->Play();
        EXPECT_EQ(music->isPlaying(), c.usable) << c.what;
        music->Stop();
    }
    engine::LogCapture log;
    EXPECT_TRUE(noClip->OnAfterLoad());
    EXPECT_TRUE(log.Contains("will not play: it has no clip", engine::LogLevel::Warning));

    // A negative intro end counts as no intro: the loop starts at the clip's start.
    music->SetTrack(Track(-3.0f, 11.0f, 12.0f));
    music->Play();
    const double t0 = music->playStartTime();
    RunUntil(t0 + 0.5);
    ExpectClip(t0, 0.0, 0.4);
}

TEST_F(Music, ShippedTracksAreUsableAndStagesNameThem) {
    for (const char* path : {"sounds/music/Garden.asset.json", "sounds/music/Menu.asset.json"}) {
        auto track = engine::Assets::Load<MusicTrack>(path);
        EXPECT_TRUE(MusicTrack::IsUsable(track)) << path;
    }
    auto stage = engine::Assets::Load<Tamsel::StageProfile>("stages/Garden01.asset.json");
    ASSERT_TRUE(stage);
    EXPECT_EQ(stage->musicTrack, engine::Assets::Load<MusicTrack>("sounds/music/Garden.asset.json"));
}

}  // namespace

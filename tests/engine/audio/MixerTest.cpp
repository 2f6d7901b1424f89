/*
 * Checks the mixer to the exact output frame by rendering on a null device and reading back what
 * it captured. The ramp clip gives each of its frames a distinct value, so an output sample tells
 * which clip frame was played and at what level. Captured positions count from the start of the
 * test, across all Render calls, and the audio clock advances only through those calls.
 */
#include <gtest/gtest.h>

#include "AudioFixture.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/Mixer.h"

using engine::Audio;

TEST_F(AudioFixture, ScheduledStartAndEndLandOnTheirSamples) {
    auto* src = MakeSource(Ramp(4000));
    null->Render(100);  // the clock is off a block boundary
    // Clip frame 10 is heard at output frame 5000. The end time is exclusive, so the last frame
    // heard is 5999, which holds clip frame 10 + 999 = 1009.
    src->SetTimeSamples(10);
    src->PlayScheduled(At(5000));
    src->SetScheduledEndTime(At(6000));
    EXPECT_TRUE(src->isPlaying()) << "a scheduled start counts as playing";
    null->Render(8000);
    EXPECT_EQ(null->left(4999), 0.0f);
    EXPECT_EQ(null->left(5000), RampAt(10));
    EXPECT_EQ(null->right(5000), -RampAt(10));
    EXPECT_EQ(null->left(5999), RampAt(1009));
    EXPECT_EQ(null->left(6000), 0.0f);
    EXPECT_FALSE(src->isPlaying());
    EXPECT_DOUBLE_EQ(Audio::dspTime(), 8100.0 / kRate);
}

TEST_F(AudioFixture, StartInThePastPlaysAtTheNextSample) {
    auto* src = MakeSource(Ramp(100));
    null->Render(500);
    // Frame 10 has already gone by at frame 500. The clip still begins at its first frame, so the
    // late start delays it and skips nothing.
    src->PlayScheduled(At(10));
    null->Render(10);
    EXPECT_EQ(null->left(500), RampAt(0));
}

TEST_F(AudioFixture, HandOverBetweenTwoSourcesHasNoGapOrOverlap) {
    auto clip = Ramp(20000);
    auto* a = MakeSource(clip);
    auto* b = MakeSource(clip);
    const int64_t t0 = 777, seam = 777 + 3000;
    a->PlayScheduled(At(t0));
    a->SetScheduledEndTime(At(seam));
    // The second source starts at the clip frame the first one has reached at the seam, so
    // together they must give one unbroken ramp.
    b->SetTimeSamples(3000);
    b->PlayScheduled(At(seam));
    null->Render(10000);
    for (int64_t f = t0; f < t0 + 8000; ++f) ASSERT_EQ(null->left(f), RampAt(f - t0)) << "frame " << f;
}

TEST_F(AudioFixture, LoopWrapsToTheFirstFrame) {
    auto* src = MakeSource(Ramp(300));
    src->SetLoop(true);
    src->Play();
    // 1000 frames are three cycles of 300 and 100 more, so output frame 1000 holds clip frame 100
    // and the running cycle ends after frame 1199.
    null->Render(1000);
    for (int64_t f = 0; f < 1000; ++f) ASSERT_EQ(null->left(f), RampAt(f % 300)) << "frame " << f;
    EXPECT_TRUE(src->isPlaying());
    src->SetLoop(false);  // the running cycle ends, then it stops by itself
    null->Render(300);
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(null->left(1000), RampAt(100));
    EXPECT_EQ(null->left(1199), RampAt(299));
    EXPECT_EQ(null->left(1200), 0.0f);
}

TEST_F(AudioFixture, LevelsMultiplySourceGroupAndOneShotScale) {
    engine::AudioMixer mixer;
    mixer.groups = {"Master", "SFX", "BGM"};
    auto sfx = mixer.FindGroup("SFX");
    ASSERT_TRUE(sfx);
    EXPECT_EQ(mixer.FindGroup("BGM")->name(), "BGM");
    EXPECT_FALSE(mixer.FindGroup("Voice"));
    auto clip = Ramp(5000);
    auto* src = MakeSource(clip);
    src->SetOutputAudioMixerGroup(sfx);
    src->SetVolume(0.5f);
    sfx->SetVolume(0.5f);
    src->Play();
    null->Render(1024);
    EXPECT_FLOAT_EQ(null->left(3), RampAt(3) * 0.25f);

    src->Stop();
    src->PlayOneShot(clip, 0.5f);
    src->PlayOneShot(clip, 1.0f);  // overlaps the first
    null->Render(1024);
    // The one-shots add up, 0.5 + 1.0 = 1.5, on top of the source and group levels, 0.5 * 0.5 =
    // 0.25.
    EXPECT_FLOAT_EQ(null->left(1024 + 7), RampAt(7) * 0.25f * 1.5f);

    src->SetMute(true);  // ramps down over one block, then silent
    null->Render(2048);
    // The clip's own values rise with time, so a lower value late in the block can only come from
    // the fade.
    EXPECT_LT(null->left(2048 + 1023), null->left(2048 + 7));
    EXPECT_EQ(null->left(3072 + 7), 0.0f);
    src->Stop();
    // With mute off again and the one-shots' 5000 frames not yet over, silence here can only come
    // from Stop.
    src->SetMute(false);
    null->Render(1024);
    EXPECT_EQ(null->left(4096 + 7), 0.0f) << "Stop ends the one-shots too";
}

TEST_F(AudioFixture, ClipAtHalfTheRateLastsTwiceAsLong) {
    // 1000 clip frames at half the output rate fill 2000 output frames, so the source still plays
    // at 1990 and is done by 2010.
    auto* src = MakeSource(Ramp(1000, kRate / 2));
    src->Play();
    null->Render(1990);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_FLOAT_EQ(null->left(1), (RampAt(0) + RampAt(1)) * 0.5f) << "halfway between two frames";
    null->Render(20);
    EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioFixture, PositionIsReadBackWhilePlaying) {
    auto* src = MakeSource(Ramp(kRate * 2));
    src->SetTime(0.5f);
    EXPECT_FLOAT_EQ(src->time(), 0.5f);
    src->Play();
    null->Render(kRate / 4);
    EXPECT_FLOAT_EQ(src->time(), 0.75f);
}

TEST_F(AudioFixture, ClipOutlivesItsOwnersWhileTheAudioSideHoldsIt) {
    auto clip = Ramp(3000);
    std::weak_ptr<const engine::ClipData> data = clip->data();
    // The source gets no clip of its own, so once the local pointer is reset only the one-shot
    // keeps the data alive.
    auto* src = MakeSource(nullptr);
    src->PlayOneShot(clip);
    clip.reset();
    null->Render(1024);
    engine::Audio::mixer()->CollectClips();
    EXPECT_FALSE(data.expired()) << "the one-shot still reads it";
    null->Render(3000);
    engine::Audio::mixer()->CollectClips();
    EXPECT_TRUE(data.expired());
}

TEST_F(AudioFixture, SourcesLeaveTheirSlotWhenDestroyed) {
    auto clip = Ramp(100000);
    auto* src = MakeSource(clip);
    src->SetLoop(true);
    src->Play();
    null->Render(100);
    engine::Object::Destroy(&src->gameObject());
    // Destroy takes effect at the end of a frame, so the world has to step before the mixer can be
    // told to drop the looping source.
    world.Step(1);
    null->Render(1024);
    EXPECT_EQ(null->left(100 + 1023), 0.0f);
}

// Long OGG clips (the music) stay encoded and are decoded by the mixer while they play: what is
// heard must be what the clip decoded whole gives, wherever a play starts, loops or ends.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "AudioFixture.h"
#include "engine/audio/Mixer.h"
#include "engine/data/Assets.h"

namespace {

// Loads the same OGG bytes twice, once left encoded and once decoded whole, so that the second
// clip serves as the reference for the first.
class StreamedClip : public AudioFixture {
protected:
    void SetUp() override {
        // The base set-up must come first, since it starts the mixer and sets the null device that
        // the helpers here use.
        AudioFixture::SetUp();
        auto bytes = engine::Assets::ReadText("sounds/music/Garden.ogg");
        ASSERT_TRUE(bytes);
        streamed = engine::AudioClip::FromOgg(*bytes, "Garden");
        whole = engine::AudioClip::FromOgg(*bytes, "Garden", false);
        ASSERT_TRUE(streamed && whole);
    }

    struct Play {
        double from = 0.0;  // clip seconds
        bool loop = false;
        float pitch = 1.0f;
    };
    // The mixer's output while `clip` plays from its position, for `frames` frames.
    std::vector<float> Hear(const std::shared_ptr<engine::AudioClip>& clip, const Play& play, int frames) {
        engine::AudioSource* s = MakeSource(clip);
        s->SetLoop(play.loop);
        s->SetPitch(play.pitch);
        s->SetTime(static_cast<float>(play.from));
        // Capturing restarts just before the play, so index 0 of the result is the first sample of
        // this play and two calls can be compared directly.
        null->StartCapture();
        s->Play();
        null->Render(frames);
        // Copied before the extra block below, which would otherwise add its frames to the result.
        std::vector<float> out = null->captured();
        s->Stop();
        // One more block lets the mixer act on the Stop before the next play begins.
        null->Render(engine::Mixer::kBlockFrames);
        return out;
    }

    std::shared_ptr<engine::AudioClip> streamed, whole;
};

TEST_F(StreamedClip, ALongClipStaysEncodedAndKeepsItsShape) {
    EXPECT_TRUE(streamed->streamed());
    EXPECT_FALSE(whole->streamed());
    EXPECT_EQ(streamed->samples(), whole->samples());
    EXPECT_EQ(streamed->channels(), whole->channels());
    EXPECT_EQ(streamed->frequency(), whole->frequency());
    // Short clips are decoded whole, whatever their format.
    EXPECT_FALSE(Ramp(kRate)->streamed());
}

TEST_F(StreamedClip, SoundsAsTheWholeDecodeWhereverItPlays) {
    // The seam cases are placed relative to the clip's end. Starting 0.5 s before it and listening
    // for 1.5 s crosses the loop point after 0.5 s and leaves a second of the new cycle to
    // compare.
    const double length = whole->length();
    struct Case {
        const char* what;
        Play play;
        double seconds;
    };
    const Case cases[] = {
        {"from the start", {0.0, false, 1.0f}, 3.0},
        {"from the middle", {7.31, false, 1.0f}, 2.0},
        {"over the loop seam", {length - 0.5, true, 1.0f}, 1.5},
        {"past its end", {length - 0.3, false, 1.0f}, 1.0},
        {"pitched, over the seam", {length - 0.7, true, 1.37f}, 1.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int frames = static_cast<int>(c.seconds * kRate);
        // Both clips go through the same source settings and mixer path, so a difference can only
        // come from how the samples were decoded.
        const std::vector<float> expected = Hear(whole, c.play, frames);
        const std::vector<float> heard = Hear(streamed, c.play, frames);
        ASSERT_EQ(heard.size(), expected.size());
        float loudest = 0.0f;
        size_t differing = 0, first = heard.size();
        for (size_t i = 0; i < heard.size(); ++i) {
            loudest = std::max(loudest, std::fabs(expected[i]));
            // Counts every sample that is off but remembers only the first position, which shows
            // whether the trouble begins at the start, at the seam or at the end.
            if (std::fabs(heard[i] - expected[i]) > 1e-6f && ++differing == 1) first = i;
        }
        EXPECT_EQ(differing, 0u) << "first at sample " << first;
        // Two silent outputs would also match, so the reference has to be audible.
        EXPECT_GT(loudest, 0.01f) << "the case hears music at all";
    }
    EXPECT_EQ(engine::Audio::mixer()->streamFailures(), 0u);
}

TEST_F(StreamedClip, TwoSourcesOfOneClipDecodeApartAndFreeTheirStreams) {
    // The music's intro and loop sources play one clip at different places.
    engine::AudioSource* a = MakeSource(streamed);
    engine::AudioSource* b = MakeSource(streamed);
    // The reference pair repeats the same positions and volumes with the decoded clip. Comparing
    // the mixed sums shows that neither stream disturbs the other's position.
    engine::AudioSource* refA = MakeSource(whole);
    engine::AudioSource* refB = MakeSource(whole);
    a->SetTime(1.0f);
    refA->SetTime(1.0f);
    b->SetTime(9.5f);
    refB->SetTime(9.5f);
    b->SetVolume(0.5f);
    refB->SetVolume(0.5f);
    null->StartCapture();
    a->Play();
    b->Play();
    null->Render(kRate);
    const std::vector<float> both = null->captured();
    a->Stop();
    b->Stop();
    // The streamed pair must be silent before the reference capture starts, or its tail would be
    // mixed into the expected samples.
    null->Render(engine::Mixer::kBlockFrames);

    null->StartCapture();
    refA->Play();
    refB->Play();
    null->Render(kRate);
    const std::vector<float> expected = null->captured();
    ASSERT_EQ(both.size(), expected.size());
    for (size_t i = 0; i < both.size(); ++i) ASSERT_NEAR(both[i], expected[i], 1e-6f) << "sample " << i;

    // Stopped sources give their streams back: more plays than streams in turn all sound.
    refA->Stop();
    refB->Stop();
    // Only one play is active at a time, but there are twice as many plays as streams. If Stop
    // kept a stream occupied, the later plays would run out and the failure count would rise.
    for (int i = 0; i < 2 * engine::Mixer::kMaxStreams; ++i) {
        a->SetTime(static_cast<float>(i));
        a->Play();
        null->Render(engine::Mixer::kBlockFrames);
        a->Stop();
        // Stop is followed by a rendered block so that the mixer can release the stream before the
        // next play asks for one.
        null->Render(engine::Mixer::kBlockFrames);
    }
    EXPECT_EQ(engine::Audio::mixer()->streamFailures(), 0u);
}

}  // namespace

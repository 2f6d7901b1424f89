// The sound-effect player on the test world's null device, with a list of test clips: each
// effect's clip is a constant level, so the mixed output tells how many copies play.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "TestWorld.h"
#include "data/AssetList.h"
#include "data/SoundEffectsList.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/data/Assets.h"
#include "foundation/CurveAsset.h"
#include "presentation/SoundEffects.h"

using Tamsel::SoundEffect;
using Tamsel::SoundEffects;

namespace {

// Plays effects through the static SoundEffects calls and reads the mixed output back from the
// null audio device. SetUp registers a list whose entries share one constant tone, and MakePlayer
// then creates the component that serves the calls. After a few steps, Now returns the level of
// the newest mixed frame; divided by kLevel it gives the number of copies sounding at full volume.
// That count holds only while the half-second tone is still running, so the order and length of
// the steps matter.
constexpr int kRate = 48000;
// A power of two, so sums of a few copies are exact in a float: three copies give 0.375.
constexpr float kLevel = 0.125f;

class Effects : public ::testing::Test {
protected:
    void SetUp() override {
        list = std::make_shared<Tamsel::SoundEffectsList>();
        // Half a second of tone: 24000 frames at 48000 per second. The loop and delay tests choose
        // their waits around this length.
        auto tone = engine::AudioClip::Create("tone", std::vector<float>(kRate / 2, kLevel), 1, kRate);
        list->audioClips.assign(Tamsel::kSoundEffectCount, tone);
        // One entry is left empty on purpose, to test an effect that is in the list but has no
        // clip.
        list->audioClips[static_cast<size_t>(SoundEffect::PlayerHitSeed)] = nullptr;
        registry = std::make_shared<Tamsel::AssetList>();
        registry->soundEffectListTemplate = list;
        Tamsel::AssetList::main = registry;
        device = static_cast<engine::NullAudioDevice*>(engine::Audio::device());
        device->StartCapture();
    }
    // Clears the static pointer so this list does not reach a later test; the fixture's own
    // members keep the objects alive until it is destroyed.
    void TearDown() override { Tamsel::AssetList::main.reset(); }

    SoundEffects* MakePlayer(std::shared_ptr<Tamsel::CurveAsset> curve = nullptr) {
        auto* o = engine::SceneObject::Create("Sound Effects");
        // The object stays inactive until the curve is set, so the component starts up with its
        // curve in place. One test relies on this to find the default volume already mapped.
        o->SetActive(false);
        auto* p = o->AddComponent<SoundEffects>();
        p->volumeCurve = std::move(curve);
        o->SetActive(true);
        return p;
    }
    // The output level over the last mixed frames.
    float Now() const { return device->left(static_cast<int64_t>(engine::Audio::dspTime() * kRate) - 1); }

    testing_support::TestWorld world;
    std::shared_ptr<Tamsel::SoundEffectsList> list;
    std::shared_ptr<Tamsel::AssetList> registry;
    engine::NullAudioDevice* device = nullptr;
};

TEST_F(Effects, EachEffectSoundsAtMostOncePerFrame) {
    MakePlayer();
    for (int i = 0; i < 10; ++i) SoundEffects::PlaySound(SoundEffect::PlayerHitPollen, 1.0f);
    SoundEffects::PlaySound(SoundEffect::PlayerHitPod, 1.0f);  // another effect is not blocked
    world.Step(2);
    EXPECT_FLOAT_EQ(Now(), 2 * kLevel);
    SoundEffects::PlaySound(SoundEffect::PlayerHitPollen, 1.0f);  // the next frame plays again
    world.Step(2);
    // The first two sounds are still within their half second, so the new copy adds to them.
    EXPECT_FLOAT_EQ(Now(), 3 * kLevel);
}

TEST_F(Effects, EmptyEntriesAndNumbersOutsideTheListAreSilent) {
    MakePlayer();
    // Capture starts after the player exists, so messages from its creation are not counted.
    engine::LogCapture log;
    SoundEffects::PlaySound(SoundEffect::PlayerHitSeed, 1.0f);
    SoundEffects::PlaySound(static_cast<SoundEffect>(90), 1.0f);
    SoundEffects::PlaySound(static_cast<SoundEffect>(90), 1.0f);
    SoundEffects::EnableSoundLoop(static_cast<SoundEffect>(-4), true);
    world.Step(2);
    EXPECT_EQ(Now(), 0.0f);
    // Effect 90 is asked for twice but reported once, and -4 adds the second warning. The empty
    // entry is silent without any warning.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2) << "one warning per unknown number";
    EXPECT_TRUE(log.Contains("Sound effect 90 is not in the effect list"));
}

TEST_F(Effects, VolumeGoesThroughTheCurveAlsoAtItsDefault) {
    auto curve = std::make_shared<Tamsel::CurveAsset>();
    // The curve ends at 0.5, so a volume of 1 that skipped the mapping would show as 1.
    curve->curve = engine::AnimationCurve({engine::Keyframe(0, 0, 0, 0), engine::Keyframe(1, 0.5f, 0, 0)});
    SoundEffects* player = MakePlayer(curve);
    EXPECT_FLOAT_EQ(player->oneShotSource()->volume(), 0.5f) << "volume 1 is mapped at creation";
    SoundEffects::EnableSoundLoop(SoundEffect::GateVacuum, true);
    EXPECT_FLOAT_EQ(player->loopSource(SoundEffect::GateVacuum)->volume(), 0.5f);

    player->volumeCurve = engine::Assets::Load<Tamsel::CurveAsset>("sounds/VolumeCurve.asset.json");
    // Setting the volume again must update the loop source that already exists as well as the
    // one-shot source.
    player->SetVolume(0.5f);
    EXPECT_FLOAT_EQ(player->oneShotSource()->volume(), 0.25f);
    EXPECT_FLOAT_EQ(player->loopSource(SoundEffect::GateVacuum)->volume(), 0.25f);
    SoundEffects::PlaySound(SoundEffect::PlayerHitPod, 1.0f);
    world.Step(2);
    // The loop and the one-shot each sound at 0.25 * 0.125, which makes 0.0625 together.
    EXPECT_FLOAT_EQ(Now(), 2 * 0.25f * kLevel);
}

TEST_F(Effects, MutingSkipsOneShotsAndSilencesRunningLoops) {
    SoundEffects* player = MakePlayer();
    SoundEffects::EnableSoundLoop(SoundEffect::GateVacuum, true);
    player->SetMuted(true);
    SoundEffects::PlaySound(SoundEffect::PlayerHitPod, 1.0f);
    SoundEffects::PlaySoundDelayed(SoundEffect::PlayerHitPod, 0.1f, 1.0f);
    SoundEffects::EnableSoundLoop(SoundEffect::SeedCharge, true);
    world.Step(12);
    EXPECT_EQ(Now(), 0.0f);
    EXPECT_TRUE(player->loopSource(SoundEffect::GateVacuum)->isPlaying()) << "it runs on, silent";
    EXPECT_TRUE(player->loopSource(SoundEffect::SeedCharge)->mute())
        << "a loop enabled while muted starts muted";
    player->SetMuted(false);
    world.Step(2);
    // A delayed sound that had merely been held back or silenced would add a third copy, 0.375
    // instead of 0.25.
    EXPECT_FLOAT_EQ(Now(), 2 * kLevel) << "both loops, and no late one-shot";
}

TEST_F(Effects, LoopsRunOutOrAreCut) {
    SoundEffects* player = MakePlayer();
    for (int i = 0; i < 3; ++i) {
        SoundEffects::EnableSoundLoop(SoundEffect::GateVacuum, true);  // callers repeat it every frame
        world.Step();
    }
    engine::AudioSource* loop = player->loopSource(SoundEffect::GateVacuum);
    ASSERT_NE(loop, nullptr);
    world.StepSeconds(0.6);  // past the clip's length: it wrapped
    EXPECT_TRUE(loop->isPlaying());
    SoundEffects::EnableSoundLoop(SoundEffect::GateVacuum, false);
    EXPECT_TRUE(loop->isPlaying()) << "the running cycle plays to its end";
    // Less than one 0.5 s cycle can be left when the loop is switched off, so 0.55 s is enough for
    // it to run out.
    world.StepSeconds(0.55);
    EXPECT_FALSE(loop->isPlaying());

    SoundEffects::EnableSoundLoop(SoundEffect::GateVacuum, true);
    EXPECT_EQ(player->loopSource(SoundEffect::GateVacuum), loop) << "created once";
    world.Step(2);
    SoundEffects::ForceStopSoundLoop(SoundEffect::GateVacuum);
    // Two frames are far less than the cycle just started, so silence here shows a cut and not a
    // natural end.
    world.Step(2);
    EXPECT_FALSE(loop->isPlaying());
    EXPECT_EQ(Now(), 0.0f);
}

TEST_F(Effects, DelayedSoundsWaitInGameTime) {
    MakePlayer();
    engine::Time::SetTimeScale(0.0f);
    SoundEffects::PlaySoundDelayed(SoundEffect::PlayerHitPod, 0.2f, 1.0f);
    world.StepSeconds(1.0);
    EXPECT_EQ(Now(), 0.0f) << "held while the game is paused";
    engine::Time::SetTimeScale(1.0f);
    world.StepSeconds(0.1);
    EXPECT_EQ(Now(), 0.0f);
    // Now 0.3 s of game time have passed against a delay of 0.2 s, and the tone has not yet run
    // out. The full second at time scale 0 counted for nothing.
    world.StepSeconds(0.2);
    EXPECT_FLOAT_EQ(Now(), kLevel);
}

TEST_F(Effects, CallsWithoutAPlayerDoNothing) {
    SoundEffects::PlaySound(SoundEffect::PlayerHitPod, 1.0f);
    SoundEffects::PlaySoundDelayed(SoundEffect::PlayerHitPod, 0.5f, 1.0f);
    SoundEffects::EnableSoundLoop(SoundEffect::GateVacuum, true);
    SoundEffects::ForceStopSoundLoop(SoundEffect::GateVacuum);
    // No player was made in this test, so there is nothing to create a source from and the result
    // is null.
    EXPECT_EQ(SoundEffects::CreateAudioSource(engine::SceneObject::Create("x")), nullptr);
    world.Step(2);
    EXPECT_EQ(Now(), 0.0f);
}

TEST_F(Effects, ShippedListCoversEveryEffect) {
    auto shipped = engine::Assets::Load<Tamsel::SoundEffectsList>("sounds/SoundEffectsList.asset.json");
    ASSERT_TRUE(shipped);
    // The size must match before the loop indexes the list by effect number.
    ASSERT_EQ(shipped->audioClips.size(), static_cast<size_t>(Tamsel::kSoundEffectCount));
    for (int i = 0; i < Tamsel::kSoundEffectCount; ++i) {
        const bool reserved = i == 52 || i == 53;
        // The check works both ways: a clip missing anywhere else fails, and so does a clip placed
        // in entry 52 or 53.
        EXPECT_EQ(shipped->audioClips[static_cast<size_t>(i)] == nullptr, reserved) << "effect " << i;
    }
}

}  // namespace

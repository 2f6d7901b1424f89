/*
 * Routes static calls to the instance in `main`; without one they play nothing. Awake takes the
 * clips from the asset list and sizes loopSources and playedInFrame to match, so an index accepted
 * by IndexOf fits all three. One-shots share `source` and are held back by the mute flag before
 * they start, while loops have their own sources, which are muted directly. The volume is kept as
 * set and goes through the curve on its way to the sources.
 */
#include "presentation/SoundEffects.h"

#include <algorithm>

#include "data/AssetList.h"
#include "data/SoundEffectsList.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/Registry.h"
#include "foundation/CLog.h"
#include "foundation/CurveAsset.h"
#include "foundation/Utility.h"

namespace Tamsel {

void SoundEffects::Awake() {
    main = Utility::EnsureInstance(main, this);
    // An instance that is not `main` stops here, without a source or clips; the static calls go to
    // `main` instead.
    if (main.get() != this) return;
    std::shared_ptr<engine::AudioMixerGroup> group;
    if (AssetList::main) {
        if (const auto& list = AssetList::main->soundEffectListTemplate)
            audioClips = list->audioClips;
        else
            CLog::LogWarning("The asset registry has no sound-effect list: effects are silent");
        // `group` stays null without an asset list or a mixer, and the source is then given that
        // null group.
        if (const auto& mixer = AssetList::main->defaultMixer) group = mixer->FindGroup("SFX");
    }
    auto* s = gameObject().AddComponent<engine::AudioSource>();
    s->playOnAwake = false;
    s->SetOutputAudioMixerGroup(group);
    // Mapped once here too: the setter below skips a volume equal to the current one, and
    // the default 1 must go through the curve as well.
    s->SetVolume(CurvedVolume());
    source = s;
    // Both lists run parallel to audioClips. The -1 means not played yet and matches no frame
    // count, so an effect can sound even in frame 0.
    loopSources.assign(audioClips.size(), nullptr);
    playedInFrame.assign(audioClips.size(), -1);
    warned.clear();
}

// Without a curve the volume is used as it is. Callers hand the result straight to a source, while
// volumeValue keeps the plain setting.
float SoundEffects::CurvedVolume() const {
    return volumeCurve ? volumeCurve->curve.Evaluate(volumeValue) : volumeValue;
}

int SoundEffects::IndexOf(SoundEffect effect) {
    const int i = static_cast<int>(effect);
    if (i >= 0 && i < static_cast<int>(audioClips.size())) return i;
    // The clamp bounds the size of `warned`: negative numbers share slot 0 and those above 65536
    // share the last slot. With 62 clips, effect 70 grows the list to 71 entries and marks slot
    // 70, so the next request for 70 logs nothing.
    const size_t w = static_cast<size_t>(std::clamp(i, 0, 1 << 16));
    if (w >= warned.size()) warned.resize(w + 1, false);
    if (!warned[w]) {
        warned[w] = true;
        CLog::LogWarning(fmt::format(
            "Sound effect {} is not in the effect list ({} entries): it stays silent", i, audioClips.size()));
    }
    return -1;
}

// The volume applies to this one shot and is passed on beside the source's own volume, which
// SetVolume controls.
void SoundEffects::PlaySound(SoundEffect effect, float volume) {
    requested.Invoke(effect);
    SoundEffects* self = main.get();
    // Leaves before the frame is noted, so an effect refused while muted can still sound later in
    // the same frame once unmuted. A muted request for an unlisted effect logs no warning either.
    if (!self || self->mutedValue) return;
    const int i = self->IndexOf(effect);
    if (i < 0) return;
    const int frame = engine::Time::frameCount();
    // The first request of a frame wins, with its volume: if two pods are hit in one frame at 0.4
    // and then 1.0, one sound plays at 0.4.
    if (self->playedInFrame[static_cast<size_t>(i)] == frame) return;
    self->playedInFrame[static_cast<size_t>(i)] = frame;  // also for an empty entry
    const auto& clip = self->audioClips[static_cast<size_t>(i)];
    if (clip && self->source) self->source->PlayOneShot(clip, volume);
}

// The once-per-frame rule and `requested` work on named effects, so neither applies here: two
// calls with one clip in a frame both reach the source.
void SoundEffects::PlaySound(const std::shared_ptr<engine::AudioClip>& clip, float volume) {
    SoundEffects* self = main.get();
    if (!self || !clip || self->mutedValue || !self->source) return;
    self->source->PlayOneShot(clip, volume);
}

// A member only in form: it forwards to the static call, so the sound comes from `main` even when
// called on another instance.
void SoundEffects::PlaySoundDirect(std::shared_ptr<engine::AudioClip> clip) {
    PlaySound(clip, 1.0f);
}

// PlaySound makes its checks after the wait. Muting during the delay therefore silences the
// effect, and both `requested` and the once-per-frame rule count the frame in which the delay
// ends.
engine::Routine SoundEffects::Delayed(SoundEffect effect, float delay, float volume) {
    co_await engine::WaitForSeconds{delay};
    PlaySound(effect, volume);
}

// The clip is taken by value so that the suspended routine owns a share of it. A reference could
// dangle once the caller has returned.
engine::Routine SoundEffects::DelayedClip(std::shared_ptr<engine::AudioClip> clip, float delay,
                                          float volume) {
    co_await engine::WaitForSeconds{delay};
    PlaySound(clip, volume);
}

// The routine runs on the player in `main`, not on the caller. A call made while muted is dropped
// here, so unmuting before the delay is over does not bring it back.
void SoundEffects::PlaySoundDelayed(SoundEffect effect, float delay, float volume) {
    SoundEffects* self = main.get();
    if (!self || self->mutedValue) return;
    // A zero or negative delay plays within this call, without a routine.
    if (delay > 0.0f)
        self->StartRoutine(self->Delayed(effect, delay, volume));
    else
        PlaySound(effect, volume);
}

void SoundEffects::PlaySoundDelayed(const std::shared_ptr<engine::AudioClip>& clip, float delay,
                                    float volume) {
    SoundEffects* self = main.get();
    if (!self || !clip || self->mutedValue) return;
    if (delay > 0.0f)
        self->StartRoutine(self->DelayedClip(clip, delay, volume));
    else
        PlaySound(clip, volume);
}

// Adds a new source on each call, so a caller that needs one repeatedly must keep the result, as
// EnableSoundLoop does in its slot. The volume is not set here; that is left to the caller.
engine::AudioSource* SoundEffects::CreateAudioSource(engine::SceneObject* object) {
    SoundEffects* self = main.get();
    if (!self || !object) return nullptr;
    auto* s = object->AddComponent<engine::AudioSource>();
    s->playOnAwake = false;
    if (self->source) s->SetOutputAudioMixerGroup(self->source->outputAudioMixerGroup());
    s->SetMute(self->mutedValue);
    return s;
}

// Can be called repeatedly with the same value, for instance while a condition holds: a playing
// loop is not restarted. Switching on again during the last cycle just sets the loop flag back, so
// the sound goes on without a break.
void SoundEffects::EnableSoundLoop(SoundEffect effect, bool loop) {
    SoundEffects* self = main.get();
    if (!self) return;
    const int i = self->IndexOf(effect);
    if (i < 0) return;
    auto& slot = self->loopSources[static_cast<size_t>(i)];
    if (loop) {
        // The source is made on first use and stays in its slot, so later switches reuse it.
        if (!slot) {
            engine::AudioSource* s = CreateAudioSource(&self->gameObject());
            s->SetClip(self->audioClips[static_cast<size_t>(i)]);
            s->SetMute(self->mutedValue);
            // SetVolume reaches just the loop sources that exist at that moment, so a new one must
            // copy the current volume. The shared source's volume has already been through the
            // curve and must not be mapped again.
            s->SetVolume(self->source ? self->source->volume() : self->CurvedVolume());
            slot = s;
        }
        engine::AudioSource* s = slot.get();
        if (!s) return;
        s->SetLoop(true);
        if (!s->isPlaying()) s->Play();
    } else if (engine::AudioSource* s = slot.get()) {
        s->SetLoop(false);  // the running cycle plays out
    }
}

// Cuts the sound off at once, where EnableSoundLoop with false lets the cycle finish. The source
// stays in its slot, and an effect that never looped has none to stop.
void SoundEffects::ForceStopSoundLoop(SoundEffect effect) {
    SoundEffects* self = main.get();
    if (!self) return;
    const int i = self->IndexOf(effect);
    if (i < 0) return;
    if (engine::AudioSource* s = self->loopSources[static_cast<size_t>(i)].get()) s->Stop();
}

void SoundEffects::SetVolume(float volume) {
    // Clamped before the comparison, so a request for 1.5 at volume 1 counts as no change.
    volume = std::clamp(volume, 0.0f, 1.0f);
    if (volume == volumeValue) return;
    volumeValue = volume;
    // volumeValue must be stored first, because CurvedVolume reads it. Loops and one-shots get the
    // same mapped value.
    const float v = CurvedVolume();
    for (auto& s : loopSources)
        if (s) s->SetVolume(v);
    if (source) source->SetVolume(v);
}

// Loops are muted but not stopped, so they can be heard again after unmuting. The shared source is
// left alone: a one-shot already running plays out, and the flag holds back new ones.
void SoundEffects::SetMuted(bool muted) {
    for (auto& s : loopSources)
        if (s) s->SetMute(muted);
    mutedValue = muted;
}

// Checks the range itself instead of calling IndexOf, which may log and change `warned`; a query
// stays const and silent.
engine::AudioSource* SoundEffects::loopSource(SoundEffect effect) const {
    const int i = static_cast<int>(effect);
    return i >= 0 && i < static_cast<int>(loopSources.size()) ? loopSources[static_cast<size_t>(i)].get()
                                                              : nullptr;
}

// Reads the loop flag, not the playing state: a loop that was switched off but is still in its
// last cycle already gives false.
bool SoundEffects::IsLoopEnabled(SoundEffect effect) const {
    engine::AudioSource* s = loopSource(effect);
    return s && s->loop();
}

// PlaySoundDirect takes a clip, which registered methods cannot take yet; it stays callable
// from code only.
// Stage data names effects by these names.
ENGINE_REGISTER_ENUM(SoundEffect, {{"PlayerJumpSolid", 0},
                                   {"PlayerJumpPlant", 1},
                                   {"PlayerGripSolid", 2},
                                   {"PlayerGripPlant", 3},
                                   {"PlayerHitPod", 4},
                                   {"PlayerHitPollen", 5},
                                   {"PlayerHitSeed", 6},
                                   {"SeedFilled", 7},
                                   {"SilkSnap", 8},
                                   {"PlayerBombAttack", 9},
                                   {"PlayerHitCrystalSmall", 10},
                                   {"PlayerHitCrystalLarge", 11},
                                   {"PlayerPodCombo0", 12},
                                   {"PlayerPodCombo1", 13},
                                   {"PlayerPodCombo2", 14},
                                   {"PlayerPodCombo3", 15},
                                   {"PlayerPodCombo4", 16},
                                   {"TrophyGet", 17},
                                   {"PlayerBoundRock", 18},
                                   {"CannonEnter", 19},
                                   {"CannonFire", 20},
                                   {"PlayerHitSpectra", 21},
                                   {"PlayerEnterTeleporter", 22},
                                   {"SpikePodCut", 23},
                                   {"SeedCharge", 24},
                                   {"GateEnter", 25},
                                   {"GateCancel", 26},
                                   {"GateWarp", 27},
                                   {"MissileEnemyFire", 28},
                                   {"PlayerHit", 29},
                                   {"SplitEnemySplit", 30},
                                   {"EnemyDead", 31},
                                   {"LevelTimeoutWarning", 32},
                                   {"LaserEnemyCharge", 33},
                                   {"LaserEnemyFire", 34},
                                   {"CountPollen", 35},
                                   {"ResultStart", 36},
                                   {"ResultItem", 37},
                                   {"ResultLevelUp", 38},
                                   {"ResultRewardGet", 39},
                                   {"ResultSpectraGet", 40},
                                   {"ResultAbilityPieceGet", 41},
                                   {"ResultAbilityGet", 42},
                                   {"ResultSeedGet", 43},
                                   {"PlayerDoubleJump", 44},
                                   {"GravityEnemyWarning", 45},
                                   {"GravityEnemyChangeGravity", 46},
                                   {"MineEnemyExplosion", 47},
                                   {"GateVacuum", 48},
                                   {"SpectraSensor", 49},
                                   {"PlayerGripSwitch", 50},
                                   {"RewardGardenUnlock", 51},
                                   {"Reserved52", 52},
                                   {"Reserved53", 53},
                                   {"RockMove", 54},
                                   {"PlayerDead", 55},
                                   {"ShuffleClearGate", 56},
                                   {"ShuffleFullClear", 57},
                                   {"ShuffleSlotRolling", 58},
                                   {"ShuffleSlotFinish", 59},
                                   {"ShuffleFailed", 60},
                                   {"ShufflePowerOn", 61}});
// The curve is the one registered field; the clips come from the asset list in Awake.
ENGINE_REGISTER(SoundEffects, engine::Behaviour) {
    type.Field("volumeCurve", &SoundEffects::volumeCurve);
}

}  // namespace Tamsel

#pragma once
// The scene's sound-effect player. Callers name a sound and call the static operations, so
// they never hold the player. Named one-shots share one source and sound at most once per
// frame each; effects that last while a condition holds get a looping source of their own.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class AudioClip;
class AudioSource;
class SceneObject;
}  // namespace engine

namespace Tamsel {

class CurveAsset;

enum class SoundEffect : int32_t {
    PlayerJumpSolid = 0,
    PlayerJumpPlant = 1,
    PlayerGripSolid = 2,
    PlayerGripPlant = 3,
    PlayerHitPod = 4,
    PlayerHitPollen = 5,
    PlayerHitSeed = 6,
    SeedFilled = 7,
    SilkSnap = 8,
    PlayerBombAttack = 9,
    PlayerHitCrystalSmall = 10,
    PlayerHitCrystalLarge = 11,
    PlayerPodCombo0 = 12,
    PlayerPodCombo1 = 13,
    PlayerPodCombo2 = 14,
    PlayerPodCombo3 = 15,
    PlayerPodCombo4 = 16,
    TrophyGet = 17,
    PlayerBoundRock = 18,
    CannonEnter = 19,
    CannonFire = 20,
    PlayerHitSpectra = 21,
    PlayerEnterTeleporter = 22,
    SpikePodCut = 23,
    SeedCharge = 24,
    GateEnter = 25,
    GateCancel = 26,
    GateWarp = 27,
    MissileEnemyFire = 28,
    PlayerHit = 29,
    SplitEnemySplit = 30,
    EnemyDead = 31,
    LevelTimeoutWarning = 32,
    LaserEnemyCharge = 33,
    LaserEnemyFire = 34,
    CountPollen = 35,
    ResultStart = 36,
    ResultItem = 37,
    ResultLevelUp = 38,
    ResultRewardGet = 39,
    ResultSpectraGet = 40,
    ResultAbilityPieceGet = 41,
    ResultAbilityGet = 42,
    ResultSeedGet = 43,
    PlayerDoubleJump = 44,
    GravityEnemyWarning = 45,
    GravityEnemyChangeGravity = 46,
    MineEnemyExplosion = 47,
    GateVacuum = 48,
    SpectraSensor = 49,
    PlayerGripSwitch = 50,
    RewardGardenUnlock = 51,
    Reserved52 = 52,
    Reserved53 = 53,
    RockMove = 54,
    PlayerDead = 55,
    ShuffleClearGate = 56,
    ShuffleFullClear = 57,
    ShuffleSlotRolling = 58,
    ShuffleSlotFinish = 59,
    ShuffleFailed = 60,
    ShufflePowerOn = 61,
};
constexpr int kSoundEffectCount = 62;

class SoundEffects : public engine::Behaviour {
public:
    static inline engine::Ref<SoundEffects> main;

    std::shared_ptr<CurveAsset> volumeCurve;  // effect volume 0..1 -> source volume

    bool muted() const { return mutedValue; }
    void SetMuted(bool muted);
    float volume() const { return volumeValue; }
    void SetVolume(float volume);

    static void PlaySound(SoundEffect effect, float volume = 1.0f);
    // Every named effect asked for, player or not, before the once-per-frame rule (for tests
    // and tools that follow what a presentation plays).
    static inline engine::Event<SoundEffect> requested;
    static void PlaySound(const std::shared_ptr<engine::AudioClip>& clip, float volume = 1.0f);
    static void PlaySoundDelayed(SoundEffect effect, float delay, float volume = 1.0f);
    static void PlaySoundDelayed(const std::shared_ptr<engine::AudioClip>& clip, float delay,
                                 float volume = 1.0f);
    static void EnableSoundLoop(SoundEffect effect, bool loop);
    static void ForceStopSoundLoop(SoundEffect effect);
    // An audio source on `object` routed like the player's own and muted with it; null
    // without a player.
    static engine::AudioSource* CreateAudioSource(engine::SceneObject* object);
    // For events bound in scene or animation data.
    void PlaySoundDirect(std::shared_ptr<engine::AudioClip> clip);

    // The one-shot source, and the loop source of an effect (null until first used).
    engine::AudioSource* oneShotSource() const { return source.get(); }
    engine::AudioSource* loopSource(SoundEffect effect) const;
    // Whether the effect's loop is switched on.
    bool IsLoopEnabled(SoundEffect effect) const;

    void Awake() override;

private:
    // The effect's slot in the list, or -1 (with a warning once per number) outside it.
    int IndexOf(SoundEffect effect);
    float CurvedVolume() const;
    engine::Routine Delayed(SoundEffect effect, float delay, float volume);
    engine::Routine DelayedClip(std::shared_ptr<engine::AudioClip> clip, float delay, float volume);

    float volumeValue = 1.0f;
    bool mutedValue = false;
    std::vector<std::shared_ptr<engine::AudioClip>> audioClips;
    std::vector<int> playedInFrame;  // frame count of the last play per effect
    engine::Ref<engine::AudioSource> source;
    std::vector<engine::Ref<engine::AudioSource>> loopSources;
    std::vector<bool> warned;
};

}  // namespace Tamsel

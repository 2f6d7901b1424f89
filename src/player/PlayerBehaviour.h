#pragma once
// The player creature.
// Stand-in: the state and tuning values the game mode and the pollen bridge read; the
// creature's movement comes with the player work.

#include <array>
#include <vector>

#include "data/AbilityModifier.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "foundation/PhysicsBehaviour2D.h"

namespace Tamsel {

enum class PlayerState { Grounded = 0, Flying = 1, Swinging = 2, Bombing = 3, Stasis = 4, Hover = 5 };
enum class ComboType { Pod = 0, Seed = 1 };
enum class Direction { Left = 0, Right = 1 };
// Flags a stage object passes to the player's stasis.
enum StasisFlags : int32_t { NoFlags = 0, Blocking = 1, Relative = 2, Infinite = 4 };

class SceneTeleporterBehaviour;

class PlayerBehaviour : public PhysicsBehaviour2D {
public:
    static inline engine::Ref<PlayerBehaviour> main;

    PlayerState state = PlayerState::Flying;
    bool spinning = false;

    // Tuning read as it is (ability modifiers may change it).
    float pollenAttractRadius = 5.0f;
    float pollenAttractSpeed = 20.0f;
    float seedTriggerRadius = 3.0f;
    float pollenSpawnModifier = 1.0f;
    float pollenIncreaseSpread = 1.0f;
    float silkSweepRadius = 1.0f;
    float radius = 0.5f;
    engine::Vector2 anchor;
    // Where a stasis holds the creature.
    engine::Vector2 stasisPosition;
    float silkMaxVelocitySnap = 35.0f;
    float stasisLaunchForce = 30.0f;

    // Ability flags and values; ability modifiers set them by name.
    bool pollenActivateOnSpawn = false;
    bool podComboDetonate = false;
    int podDetonateComboRequired = 5;
    float extendTimeOnPodHit = 0.0f;
    bool silkInvincible = false;
    bool podFlyToPlayer = false;
    float podSpeedChange = 1.0f;
    bool swingAttack = false;
    bool enemyPodAttack = false;
    bool playerInvincible = false;
    bool swingTimeStopEnabled = false;
    float crystalAttractRange = 20.0f;
    float crystalAttractSpeed = 20.0f;
    bool crystalAttractEnabled = false;

    Direction direction = Direction::Left;
    // Set at spawn and by seeds: the creature does not grip what it touches for a moment.
    bool attachImmunity = false;
    // The last stasis asked for, kept as the creature's movement will read it.
    struct StasisRequest {
        engine::Vector2 position;
        int32_t flags = NoFlags;
        float duration = 0.0f;
        engine::Vector2 launchForce;
    };
    StasisRequest stasis;
    bool exiting = false;

    // Holds the creature at `at` for `duration` seconds, then launches it with `launchForce`.
    void ApplyStasis(engine::Vector2 at, int32_t flags, float duration, engine::Vector2 offset,
                     engine::Vector2 launchForce);
    // Held at the object's position plus `offset` turned with it; with Relative the launch
    // force turns with the object too.
    void ApplyStasis(Behaviour2D* stasisObject, int32_t flags, float duration, engine::Vector2 offset,
                     engine::Vector2 launchForce);
    engine::Ref<Behaviour2D> stasisObject;
    void ApplyDirection(Direction d) { direction = d; }
    void SetAttachImmunity() { attachImmunity = true; }
    void ResetScrollLimitCenter() { scrollLimitCenter = position(); }
    engine::Vector2 scrollLimitCenter;
    // The creature leaves the stage: its object is destroyed once the leaving has played.
    void Exit();
    void OnSpawnSceneTeleporter(SceneTeleporterBehaviour*) {}
    // Held by the swing time stop ability while swinging.
    bool isOnSwingingTimerStop() const { return swingTimeStopEnabled && isSwinging(); }

    // Ability operations reached by name; their work comes with the player.
    void UpdateGravitySwitch(float timeOn, float timeOff, float switchAngle);
    void GravityLeanWithDevice(float maxAngle);
    void UpdateHitPodsOnShake();
    void TeleportToGameOverPosition();

    bool isSpinning() const { return spinning; }
    bool isSwinging() const { return state == PlayerState::Swinging; }
    bool isFlying() const {
        return state == PlayerState::Flying || state == PlayerState::Swinging ||
               state == PlayerState::Bombing;
    }
    float colliderRadius() const { return radius; }
    engine::Vector2 anchorPosition() const { return anchor; }
    // The camera's focus: the anchor while swinging, the stasis point in stasis, else the body.
    engine::Vector2 viewPosition() const;

    // Never below 1: a counter of 0 reads as 1.
    int GetCombo(ComboType type) const;
    // 1 and nothing counted while grounded; otherwise one more.
    int GetComboIncremental(ComboType type);
    void SetCombo(ComboType type, int count) { combos[static_cast<size_t>(type)] = count; }

    // Timing 0 applies at once; 1 and 2 are applied again every frame, respectively every
    // physics step, while the player lives; other timings are ignored.
    void AddUpdatedModifier(AbilityModifier modifier);

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;

private:
    std::array<int, 2> combos{};
    std::vector<AbilityModifier> frameModifiers;
    std::vector<AbilityModifier> stepModifiers;
};

}  // namespace Tamsel

#pragma once
// The player creature: one live instance per playable scene (`main`). A PhysicsBehaviour2D
// with one circle collider, moved by six states: Grounded on an anchor (a plant segment, a
// rock, a stage object) or on the floor, Flying, Swinging on the silk, Bombing (the double
// jump), held in Stasis, and Hover. Only ApplyState changes the state after creation.
//
// The work is split by concern over several files: this class's data, states, stasis and
// queries (PlayerBehaviour.cpp), the per-frame touch handling (PlayerInput.cpp), the
// physics step and contacts (PlayerPhysics.cpp), the silk swing (PlayerSilk.cpp), and the
// resets, exit, teleports, ability hooks and presentation objects (PlayerRoutines.cpp).

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "data/AbilityModifier.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "foundation/Circle.h"
#include "foundation/ITransformable.h"
#include "foundation/InputState.h"
#include "foundation/PhysicsBehaviour2D.h"
#include "presentation/ParticlePool.h"

namespace engine {
class Animator;
class CircleCollider2D;
class Collision2D;
class Collider2D;
class ParticleSystem;
class SceneObject;
class Template;
}  // namespace engine

namespace Tamsel {

class Behaviour2D;
class GameInputBehaviour;
class PlayerTrailBehaviour;
class TipsContactor;
class PlayerVisualBehaviour;
class SceneTeleporterBehaviour;
class SilkBehaviour;
class SpectraBehaviour;

enum class PlayerState { Grounded = 0, Flying = 1, Swinging = 2, Bombing = 3, Stasis = 4, Hover = 5 };
enum class ComboType { Pod = 0, Seed = 1 };
enum class Direction { Left = 0, Right = 1 };
// A bit set: Blocking cannot be left by input and ends when its time runs out; Relative turns
// the end launch with the stasis object; Infinite never ends by itself.
enum StasisFlags : int32_t { NoFlags = 0, Blocking = 1, Relative = 2, Infinite = 4 };
constexpr StasisFlags operator|(StasisFlags a, StasisFlags b) {
    return static_cast<StasisFlags>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}

// A weak hold on whatever the player anchors to. Stage objects are engine objects; a plant
// segment lives as long as its owning plant object. A destroyed host reads as none.
class AnchorHost {
public:
    AnchorHost() = default;
    explicit AnchorHost(TamselNative::ITransformable* host);

    TamselNative::ITransformable* get() const;
    explicit operator bool() const { return get() != nullptr; }
    // Same host, whether or not it still lives.
    bool Is(const TamselNative::ITransformable* host) const { return host && pointer == host; }
    bool operator==(const AnchorHost& o) const { return pointer == o.pointer; }
    // Live and active in the scene (a host with no engine object counts as active).
    bool isActive() const;

private:
    TamselNative::ITransformable* pointer = nullptr;
    std::shared_ptr<engine::ObjectControl> control;
};

class PlayerBehaviour : public PhysicsBehaviour2D {
public:
    // After the stage objects and the entities: the player steps on the world as it is now.
    static constexpr int executionOrder = 100;

    enum class SilkExtendState { Hold = 0, Swing = 1, Retraction = 2 };

    // Where the player sits on a host: the offset and normal in the host's frame (x along its
    // right, y along its up).
    struct AnchorInfo {
        AnchorHost transformable;
        engine::Vector2 offset;
        engine::Vector2 normal;
        bool isPlant = false;

        AnchorInfo() = default;
        AnchorInfo(TamselNative::ITransformable* host, engine::Vector2 worldPoint,
                   engine::Vector2 worldNormal, bool isPlant);
        explicit operator bool() const { return static_cast<bool>(transformable); }
    };

    static constexpr int kMaxPreviousAnchors = 20;
    static constexpr int kContactCapacity = 32;

    static inline engine::Ref<PlayerBehaviour> main;
    // cos 22.5 degrees: the cone around the launch direction in which a drag re-aims it.
    static constexpr float steerCorrectionRadius = 0.9238795f;
    // A debugging switch: touches do not count as presses, no gravity, no plant grips, and
    // the scroll centre follows the player.
    static inline bool DEBUG_flyingBird = false;

    // Set in the template.
    engine::Ref<PlayerVisualBehaviour> visual;
    engine::Ref<engine::Animator> animator;
    std::shared_ptr<engine::Template> silkTemplate;
    std::shared_ptr<engine::Template> chargeRingTemplate;
    std::shared_ptr<engine::Template> silkHoldRingTemplate;
    std::shared_ptr<engine::Template> teleportRingGaugeTemplate;
    std::shared_ptr<engine::Template> playerTrailTemplate;
    engine::Ref<engine::SceneObject> playerJumpParticleParent;
    std::shared_ptr<engine::Template> playerJumpParticleTemplate;
    engine::Ref<engine::SceneObject> playerSilkRetractParticleParent;
    std::shared_ptr<engine::Template> playerSilkRetractParticleTemplate;
    std::shared_ptr<engine::Template> rockSplashParticleTemplate;
    // First-contact tips; on a child object, as it switches itself off when none are left.
    engine::Ref<TipsContactor> tipsContactor;

    // Tuning (the template and ability modifiers change these by name).
    float hoverTimeout = 1.5f;
    float hoverLaunchRadius = 0.15f;
    float hoverLaunchDragSpeed = 0.0006f;
    float hoverInputDelay = 0.2f;
    float inputJumpMin = 0.02f;
    float inputJumpMax = 0.15f;
    float inputSilkStartHoldTime = 0.1f;
    float longJumpLaunchForce = 60.0f;
    float stasisLaunchForce = 30.0f;
    float bombLaunchVelocity = 80.0f;
    float additiveForce = 10.0f;
    float bombAdditiveForce = 10.0f;
    float bounceGripMinMagnitude = 10.0f;
    float defaultAirFriction = 0.1f;
    float spinAirFriction = 0.5f;
    float bombAirFriction = 0.1f;
    float silkAirFriction = 0.4f;
    float zeroGravityAirFriction = 0.1f;
    float absoluteMaxVelocity = 300.0f;
    float maxKineticVelocity = 15.0f;
    float springForce = 175.0f;
    float springDamp = 5.0f;
    float silkLength = 13.0f;
    float silkRetractSpeed = 10.0f;
    float silkRetractPressedDuration = 0.75f;
    float silkInputSpeed = 220.0f;
    float silkMaxVelocityRelease = 70.0f;
    float silkMaxVelocitySnap = 35.0f;
    float silkReleasePlantHitDelay = 0.15f;
    float silkFirstHoldDuration = 0.75f;
    float silkSwingHoldDuration = 1.5f;
    float silkFirstHoldDamping = 10.0f;
    float silkSwingHoldDamping = 15.0f;
    float silkFirstJumpFlickAngle = 170.0f;
    float silkReverseSwingFlickAngleBase = 70.0f;
    float silkReverseSwingFlickAngleOffset = 90.0f;
    float silkSwingImpact = 50.0f;
    bool silkExtendCancelEnabled = true;
    float silkDuration = 10.0f;
    float silkWarningDuration = 2.0f;
    float plantIgnoreDistance = 2.0f;
    float pollenSpinningAttractRadius = 8.0f;
    float pollenHoverAttractRadius = 8.0f;
    float pollenBombingAttractRadius = 15.0f;
    float pollenAttractSpeed = 10.0f;
    float seedTriggerRadius = 50.0f;
    float steerCorrectionDuration = 1.0f;
    bool teleportEnabled = true;
    float teleportInputHoldDuration = 1.0f;
    bool silkRadarEnabled = true;
    bool silkAlwaysIfFirstJump = false;
    bool swingTimeStopEnabled = false;
    int32_t podDetonateComboRequired = 5;
    float crystalAttractRange = 20.0f;
    float crystalAttractSpeed = 20.0f;
    int32_t jumpMaxCount = 3;
    int32_t bombUsageCount = 1;
    bool crystalAttractEnabled = false;
    float pollenSpawnModifier = 1.0f;
    float gravityScale = 1.0f;
    int32_t comboStartValue = 0;
    bool pollenActivateOnSpawn = false;
    bool podComboDetonate = false;
    float extendTimeOnPodHit = 0.0f;
    float podSpeedChange = 1.0f;
    bool podFlyToPlayer = false;
    float pollenIncreaseSpread = 1.0f;
    bool swingAttack = false;
    bool enemyPodAttack = false;
    bool playerInvincible = false;
    bool silkInvincible = false;
    bool autoTeleportEnabled = true;

    // Run-time state. Written only by the player; public so the debug tools and the tests
    // can read it.
    AnchorInfo currentAnchor;
    std::vector<AnchorInfo> previousAnchorList;  // oldest first
    engine::Vector2 initialSpawn;
    engine::Ref<SilkBehaviour> silk;
    float silkTimer = 0.0f;
    engine::Vector2 stasisPosition;
    float stasisDuration = 0.0f;
    StasisFlags stasisFlags = Blocking;
    engine::Vector2 stasisEndLaunchForce;
    float immunityDuration = 0.0f;
    std::array<int, 2> comboValues{};
    bool isPressed = false;
    InputState fixedInputState = InputState::Idle;
    // Silk swing.
    bool silkExtend = false;
    float silkSteerDelta = 0.0f;
    float silkSteerInput = 0.0f;
    float silkSteerLength = 1.0f;
    bool silkNeedExtend = false;
    SilkExtendState silkExtendState = SilkExtendState::Hold;
    float silkHoldTimer = 0.0f;
    bool silkHoldFirst = false;
    float silkFirstJumpFlickCos = 0.0f;
    float silkReverseSwingFlickCos = 0.0f;
    float silkReleaseTime = -1000.0f;
    bool silkSwingApplyImpact = false;
    int silkGestureState = 0;
    bool silkHoldGestureRestarted = false;
    engine::Vector2 silkGestureInputPosition;
    engine::Vector2 prevSilkDir;
    int swingCounter = 0;
    // Input and flight.
    engine::Vector2 steerDirection;
    bool requireDoubleJumpTouchRelease = false;
    bool bombingFromObject = false;
    engine::Vector2 initialLaunchDir;
    float steerCorrectionTimer = 0.0f;
    float visualSpinDelay = 0.0f;
    int32_t jumpRemainingCount = 3;
    engine::Vector2 hoverPosition;
    float hoverTime = 0.0f;
    Circle departArea;
    bool inDepartRange = false;
    // Presentation objects.
    engine::Ref<PlayerTrailBehaviour> playerTrailObject;
    engine::Ref<engine::SceneObject> teleportRingGaugeObject;
    engine::Ref<engine::Animator> teleportRingGaugeAnimator;
    engine::Ref<engine::SceneObject> chargeRing;
    engine::Ref<engine::SceneObject> silkHoldRing;
    // The effects replay from pools: no object is made per play while a pooled one is free.
    ParticlePool playerJumpParticlePool;
    ParticlePool playerSilkRetractParticlePool;
    ParticlePool rockSplashParticlePool;
    engine::Ref<engine::ParticleSystem> silkRetractParticle;
    engine::Ref<SceneTeleporterBehaviour> spawnSceneTeleporter;
    float accTimer = 0.0f;
    float distanceTraveledMod = 0.0f;
    float zeroGravityTimer = 0.0f;
    engine::Vector2 nextPosition;
    engine::Vector2 lastCollisionPosValue;
    engine::Vector2 scrollLimitCenter;
    std::vector<AbilityModifier> updateModifiers;
    std::vector<AbilityModifier> fixedUpdateModifiers;

    // State changes and commands.
    void ApplyStasis(engine::Vector2 position, StasisFlags flags, float duration,
                     engine::Vector2 launchForce);
    void ApplyStasis(Behaviour2D* stasisObject, StasisFlags flags, float duration, engine::Vector2 offset,
                     engine::Vector2 launchForce);
    void ApplyCheckPoint(Behaviour2D* stasisObject, StasisFlags flags, float duration, engine::Vector2 offset,
                         engine::Vector2 launchForce);
    void ClearStasis();
    void Unground();
    void ApplyDirection(Direction d);
    Direction direction() const;
    void ActivateSilkMode() { silkModeEnabled = true; }
    // The next swing's trail runs in trigger mode (armed by a silk-mode trigger).
    bool isSilkModeArmed() const { return silkModeEnabled; }
    void ApplyZeroGravity(float duration);
    void ApplyStasisImmunity() { attachImmunityValue = true; }
    void Hit();
    void Hit(engine::Vector2 setVelocity);
    // Only while Swinging: the silk is let go and the speed capped (silkMaxVelocitySnap for
    // the form without argument) or set.
    void ForceSnapSilk();
    void ForceSnapSilk(float maxVelocity);
    void ForceSnapSilk(engine::Vector2 setVelocity);
    int GetCombo(ComboType type) const;
    int GetComboIncremental(ComboType type);
    void ResetScrollLimitCenter() { scrollLimitCenter = position(); }
    void ResetBombingLimitCenter();

    // Resets, exit, teleports.
    void Teleport(engine::Vector2 location, float delay);
    void TeleportToGameOverPosition();
    // Leaves the stage: a frozen stasis, the "Exit" trigger, and the object destroyed once the
    // "exit" state has played (after a time-out when the animation has no such state).
    void Exit();
    void OnSpawnSceneTeleporter(SceneTeleporterBehaviour* teleporter);
    bool CanEnterSceneTeleporter(const SceneTeleporterBehaviour* teleporter) const;
    // Timing ApplyOnPlayerStart applies at once; ApplyOnUpdate and ApplyOnFixedUpdate keep a
    // copy dispatched every frame, respectively every physics step; other timings are ignored.
    void AddUpdatedModifier(const AbilityModifier& modifier);

    // Ability hooks, reached by name.
    void UpdateGravitySwitch(float time_on, float time_off, float switch_angle);
    void GravityLeanWithDevice(float max_angle);
    void UpdateHitPodsOnShake();

    // Debugging entry points.
    void DEBUG_WarpPosition(engine::Vector2 p);
    void DEBUG_WarpSpectra(SpectraBehaviour* spectra);
    // Writes the state alone, with none of ApplyState's work (tools and tests that pose a player).
    void DEBUG_SetState(PlayerState s) { stateValue = s; }

    // Queries.
    PlayerState state() const { return stateValue; }
    bool isGrounded() const { return stateValue == PlayerState::Grounded; }
    bool isFlying() const {
        return stateValue == PlayerState::Flying || stateValue == PlayerState::Swinging ||
               stateValue == PlayerState::Bombing;
    }
    bool isSwinging() const { return stateValue == PlayerState::Swinging; }
    bool isBombing() const { return stateValue == PlayerState::Bombing; }
    bool isSpinning() const;
    bool isSilkSwingHold() const;
    bool hasControl() const;
    bool isStasisBlocking() const { return (stasisFlags & Blocking) != 0; }
    bool isStasisRelative() const { return (stasisFlags & Relative) != 0; }
    bool isStasisInfinite() const { return (stasisFlags & Infinite) != 0; }
    bool isOnSwingingTimerStop() const { return swingTimeStopEnabled && isSwinging(); }
    bool canAttackEnemies() const { return isBombing() || (isSwinging() && swingAttack); }
    bool isInvincible() const { return stateValue == PlayerState::Stasis || playerInvincible; }
    float pollenAttractRadius() const;
    float verticalVelocity() const;
    float horizontalVelocity() const;
    bool isGroundedOnRock() const { return isGrounded() && currentAnchor && !currentAnchor.isPlant; }
    TamselNative::ITransformable* anchorObject() const { return currentAnchor.transformable.get(); }
    engine::Vector2 anchorPosition() const;
    engine::Vector2 anchorNormal() const;
    Behaviour2D* stasisObject() const;
    // The stasis point: stasisPosition, or turned and moved with a live stasis object.
    engine::Vector2 stasisPoint() const;
    bool attachImmunity() const { return attachImmunityValue; }
    bool isZeroGravity() const { return isZeroGravityValue; }
    bool isTeleporting() const { return isTeleportingValue; }
    bool isExiting() const { return exitingValue; }
    engine::Vector2 previousPosition() const { return previousPositionValue; }
    engine::Vector2 previousVelocity() const { return previousVelocityValue; }
    engine::Vector2 silkSweepPos() const { return silkSweepPosValue; }
    float silkSweepRadius() const { return silkSweepRadiusValue; }
    engine::Vector2 viewPosition() const;
    float kineticEnergy() const;
    float colliderRadius() const;
    engine::CircleCollider2D* circleCollider() const { return circleColliderValue.get(); }
    bool canBombing() const;

    // Engine hooks.
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    void OnCollisionEnter2D(engine::Collision2D& collision) override;
    void OnCollisionStay2D(engine::Collision2D& collision) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

private:
    // States and anchors.
    void ApplyState(PlayerState s);
    void SetAnchor(TamselNative::ITransformable* host, engine::Vector2 point, engine::Vector2 normal,
                   bool isPlant);
    void ClearAnchor();
    void StasisStep(float dt);

    // Input, by the frame's steps.
    void UpdateInput();
    void BeginTouch();
    void LaunchOnTouch(GameInputBehaviour& in, InputState st);
    void Launch(GameInputBehaviour& in, bool silkLaunch, bool tap);
    void GrowDepartArea(const GameInputBehaviour& in);
    // False when the player cannot enter a hover now (the hover step may then run).
    bool EnterHover(GameInputBehaviour& in, InputState st);
    void HoverStep(GameInputBehaviour& in, InputState st);
    void CorrectSteer(const GameInputBehaviour& in);
    void SetSteerDirection(engine::Vector2 drag);
    void ApplyBombing(engine::Vector2 normal);
    bool CheckDoubleJump();

    // Physics step, by its steps.
    void ChooseInterpolation(engine::Rigidbody2D& body);
    void AdvanceFixedInputState();
    void ApplyGravity(engine::Rigidbody2D& body, float dt);
    void StateStep(float dt);
    void DetectPlants(float dt);
    void SweepObjects();
    void LimitVelocity(float dt);
    void TrackMotion(float dt);
    void GroundedStep();
    void FlyingStep(float dt);
    bool RaycastRock(engine::Vector2 origin, engine::Vector2 dir);
    bool RaycastPlant(float dt);
    void OnPlantHit(TamselNative::ITransformable* plant, engine::Vector2 point, engine::Vector2 normal);
    void OnTransformableHit(TamselNative::ITransformable* host, int layer);
    void HandleContact(engine::Collision2D& collision, bool onEnter);
    bool canPlantHitAfterSilkRelease() const;
    float appropriateAirFriction() const;
    void ScrollBoxStep();
    void FloorStep();
    void AttractCrystals(float dt);
    void PlayRockSplash(engine::Vector2 point, engine::Vector2 up);

    // Silk swing, by its steps; those returning bool return true when they ended the step.
    void SwingingStep(float dt);
    void ExtendSilk(float distance);
    bool CountDownSilk(float dt);
    bool ReelInLanding(float distance);
    bool SnapBeforeExtension();
    bool SwingExtended(float dt, engine::Vector2 d, float distance);
    // Decides the extend state and whether the drive is on.
    bool ReadSwingGesture(float dt, engine::Vector2 d, bool& drive);
    bool ReadHoldGesture(float dt, engine::Vector2 d);
    bool ReadHoldTouch(engine::Vector2 d, engine::Vector2 g);
    bool ReadHoldFlick(engine::Vector2 d, engine::Vector2 f);
    void JumpOffSwing(engine::Vector2 bombDirection, engine::Vector2 launchDirection);
    void SwingSpring(float dt, engine::Vector2 d, float distance, bool drive);
    void SetSilkExtendStateHold();
    void SetSilkExtendStateSwing();
    void SetSilkExtendStateRetraction() { silkExtendState = SilkExtendState::Retraction; }
    void EnterSwing();
    void SweepSilk(engine::Vector2 anchor, engine::Vector2 d, float distance);

    // Routines and presentation.
    void PlayerReset();
    engine::Routine ResetRoutine();
    engine::Routine TeleportRoutine(engine::Vector2 location, float delay);
    engine::Routine ExitRoutine();
    engine::Routine SpawnTeleporterRoutine();
    void UpdateVisual();
    void StartChargeRing(engine::Vector2 p);
    void StopChargeRing();
    // Moves the charge ring to p, creating it when missing.
    void PlaceChargeRing(engine::Vector2 p);
    void SetChargeRingRemaining(float scale);
    void GravitySwitchStep(float dt);
    void StartSilkHoldRing(engine::Vector2 p);
    void StopSilkHoldRing();
    void EnsureTrail();
    void DestroyTrail();
    void ResetTrail();
    void InitTeleportRingGauge();
    void DestroyTeleportRingGauge();
    void PlayJumpParticle();
    void StartRetractParticle();
    void StopRetractParticle();
    engine::Vector2 TouchWorldPoint() const;
    engine::Vector2 TouchRelativePoint() const;

    PlayerState stateValue = PlayerState::Flying;
    bool silkModeEnabled = false;
    float mass = 1.0f;
    bool attachImmunityValue = false;
    bool isZeroGravityValue = false;
    bool isTeleportingValue = false;
    bool exitingValue = false;
    engine::Ref<Behaviour2D> stasisObjectValue;
    engine::Ref<engine::CircleCollider2D> circleColliderValue;
    engine::Ref<GameInputBehaviour> input;
    engine::Vector2 previousPositionValue;
    engine::Vector2 previousVelocityValue;
    engine::Vector2 silkSweepPosValue;
    float silkSweepRadiusValue = 0.0f;
    bool awakeDone = false;
    bool firstActiveDone = false;
    float chargeRingRemaining = 1.0f;
    struct GravitySwitch {
        float timeOn = 0.0f;
        float timeOff = 0.0f;
        float angle = 0.0f;
    };
    std::optional<GravitySwitch> gravitySwitch;
};

}  // namespace Tamsel

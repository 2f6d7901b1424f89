/*
 * Runs the player's state machine together with the anchor, stasis and combo data that change with
 * it. ApplyState is the hub: it settles gravity, collider, anchor, silk and trail for the new
 * state and only then stores it, while stasis, hits, zero gravity and silk snaps prepare their own
 * data around that call. Anchors are kept in the host's frame, so each query rebuilds the world
 * point from where the host is now. Awake claims the single instance and gathers its parts, and
 * OnEnable takes the starting values once, after Awake has finished. The registration at the end
 * exposes fields and methods by name.
 */
#include "player/PlayerBehaviour.h"

#include <algorithm>
#include <cmath>

#include "data/ProgressKey.h"
#include "data/SaveState.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/Template.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/reflect/Registry.h"
#include "foundation/Behaviour2D.h"
#include "foundation/GameInputBehaviour.h"
#include "foundation/Layers.h"
#include "foundation/Mathf2.h"
#include "foundation/Trigonometrics.h"
#include "foundation/Utility.h"
#include "game/GameMode.h"
#include "player/PlayerTrailBehaviour.h"
#include "player/PlayerVisualBehaviour.h"
#include "player/SilkBehaviour.h"
#include "presentation/SoundEffects.h"
#include "ui/TipsContactor.h"
#include "world/IPlayerAttach.h"
#include "world/ObjectBehaviour.h"
#include "world/PlantSegment.h"

namespace Tamsel {

using engine::Vector2;
using TamselNative::ITransformable;

// ---------------------------------------------------------------------------------------------
// Anchors

AnchorHost::AnchorHost(ITransformable* host) : pointer(host) {
    if (!host) return;
    // The control block outlives the object and carries its alive flag, so a later get() can test
    // for destruction without touching the host itself.
    if (const auto* object = dynamic_cast<const engine::Object*>(host)) {
        control = object->control();
    } else if (const auto* segment = dynamic_cast<const PlantSegment*>(host)) {
        // A segment is owned by its plant object and goes with it.
        if (const ObjectBehaviour* owner = segment->owner.get()) control = owner->control();
    }
}

// Only a host with a control block can be seen to die; for any other kind the stored pointer is
// returned as it is.
ITransformable* AnchorHost::get() const {
    if (control && !control->alive) return nullptr;
    return pointer;
}

bool AnchorHost::isActive() const {
    ITransformable* host = get();
    if (!host) return false;
    // The cast runs on a host that get() has just found live. A segment is no component, so its
    // owner's active flag answers for it.
    const engine::Component* component = dynamic_cast<const engine::Component*>(host);
    if (!component) {
        if (const auto* segment = dynamic_cast<const PlantSegment*>(host)) component = segment->owner.get();
    }
    return !component || component->gameObject().activeInHierarchy();
}

// Turns a world point and normal into the host's frame. With the host at (10, 5) and up (1, 0),
// right is (0, -1); the point (12, 5) is (2, 0) away and is stored as offset (0, 2).
// anchorPosition reverses this, so both must use the same axes.
PlayerBehaviour::AnchorInfo::AnchorInfo(ITransformable* host, Vector2 worldPoint, Vector2 worldNormal,
                                        bool isPlant_)
    : transformable(host), isPlant(isPlant_) {
    if (!host) return;
    const Vector2 up = host->up();
    const Vector2 right(up.y, -up.x);
    const Vector2 d = worldPoint - host->position();
    offset = {Vector2::Dot(right, d), Vector2::Dot(up, d)};
    // The rotation is applied with the opposite sign in anchorNormal; the two signs must stay
    // opposite for the normal to come back unchanged.
    normal = Mathf2::RotateDeg(worldNormal, host->rotation());
}

// Rebuilds the point from the host's present position and up, so the anchor follows a host that
// moves or turns. Zero is returned when there is no live host and cannot be told from an anchor at
// the world origin, so check currentAnchor first where that matters.
Vector2 PlayerBehaviour::anchorPosition() const {
    const ITransformable* host = currentAnchor.transformable.get();
    if (!host) return Vector2::zero();
    const Vector2 up = host->up();
    return host->position() + up * currentAnchor.offset.y + Vector2(up.y, -up.x) * currentAnchor.offset.x;
}

Vector2 PlayerBehaviour::anchorNormal() const {
    const ITransformable* host = currentAnchor.transformable.get();
    if (!host) return Vector2::zero();
    return Mathf2::RotateDeg(currentAnchor.normal, -host->rotation());
}

// Called again for the same host, this only refreshes the point, the normal and the visual's up
// direction; the grip sound and OnPlayerAttached are kept for a change of host.
void PlayerBehaviour::SetAnchor(ITransformable* host, Vector2 point, Vector2 normal, bool isPlant) {
    currentAnchor.isPlant = isPlant;
    if (currentAnchor.transformable.get() != host) {
        // The new host is stored before the callback, so anchorObject() already returns it there.
        // The offset and normal are still the old ones until the last line replaces the whole
        // record.
        currentAnchor.transformable = AnchorHost(host);
        SoundEffects::PlaySound(isPlant ? SoundEffect::PlayerGripPlant : SoundEffect::PlayerGripSolid);
        if (auto* attach = dynamic_cast<IPlayerAttach*>(host)) attach->OnPlayerAttached(this);
    }
    if (PlayerVisualBehaviour* v = visual.get()) v->SetUpDirection(normal);
    currentAnchor = AnchorInfo(host, point, normal, isPlant);
}

// Does nothing without a live host, so a repeated call plays no second sound and sends no second
// OnPlayerDetached.
void PlayerBehaviour::ClearAnchor() {
    ITransformable* host = currentAnchor.transformable.get();
    if (!host) return;
    SoundEffects::PlaySound(currentAnchor.isPlant ? SoundEffect::PlayerJumpPlant
                                                  : SoundEffect::PlayerJumpSolid);
    if (auto* attach = dynamic_cast<IPlayerAttach*>(host)) attach->OnPlayerDetached(this);
    // Any older entry for this host goes first, so the list holds a host once, at its latest
    // place. The comparison is by pointer and also matches hosts that have died.
    std::erase_if(previousAnchorList,
                  [&](const AnchorInfo& a) { return a.transformable == currentAnchor.transformable; });
    previousAnchorList.push_back(currentAnchor);
    // With the limit of 20, the 21st entry pushes out the oldest, which is at the front.
    if (static_cast<int>(previousAnchorList.size()) > kMaxPreviousAnchors)
        previousAnchorList.erase(previousAnchorList.begin());
    currentAnchor = AnchorInfo();
}

// ---------------------------------------------------------------------------------------------
// States

void PlayerBehaviour::ApplyState(PlayerState s) {
    // Entering the current state again is a no-op: no refill, no new silk, no cleared anchor.
    // Callers that need an effect in that case, such as ApplyStasis during a stasis, must do it
    // themselves.
    if (s == stateValue) return;
    if (engine::Rigidbody2D* body = rigidbody())
        body->SetGravityScale(s != PlayerState::Grounded && !isZeroGravityValue ? gravityScale : 0.0f);
    if (engine::CircleCollider2D* c = circleColliderValue.get()) c->SetEnabled(s != PlayerState::Stasis);
    // Read before ClearAnchor below empties the anchor; the silk release further down still needs
    // the point.
    const Vector2 a = anchorPosition();
    if (s != PlayerState::Stasis) stasisObjectValue.reset();
    // Landing refills the jumps and restarts the combos. The pod combo restarts from
    // comboStartValue, so with 3 there the first pod in the air counts as 4.
    if (s == PlayerState::Grounded) {
        SetVelocity(Vector2::zero());
        prevSilkDir = Vector2::zero();
        jumpRemainingCount = jumpMaxCount;
        comboValues.fill(0);
        comboValues[static_cast<size_t>(ComboType::Pod)] = comboStartValue;
        // Swinging keeps the anchor because the silk hangs from it; Grounded keeps it because the
        // player sits on it. The remaining states let go of the host.
        hoverTime = 0.0f;
    } else if (s != PlayerState::Swinging) {
        ClearAnchor();
    }
    // The flag marks a bombing launched by a stasis object. The next state change ends it and
    // takes the place reached as the new scroll centre.
    if (bombingFromObject) {
        scrollLimitCenter = position();
        bombingFromObject = false;
    }
    StopChargeRing();
    StopSilkHoldRing();
    // The old silk has to be gone before EnterSwing makes a new one, or the new one would be
    // snapped here. The release time and the anchor point are recorded in the same step.
    if (SilkBehaviour* rope = silk.get()) {
        rope->Snap(velocity());
        silk.reset();
        silkReleaseTime = engine::Time::levelTime();
        lastCollisionPosValue = scrollLimitCenter = a;
    }
    StopRetractParticle();
    if (s == PlayerState::Bombing) {
        EnsureTrail();
    } else {
        if (s == PlayerState::Swinging) EnterSwing();
        DestroyTrail();
        // Flying leaves before the immunity check below, so immunity set by ApplyStasisImmunity,
        // which sets no duration, survives the change to Flying and is dropped on entering another
        // state once no immunity time is left.
        if (s == PlayerState::Flying) {
            stateValue = s;
            return;
        }
    }
    if (immunityDuration <= 0.0f) attachImmunityValue = false;
    // Stored last, so everything called above, including a host's OnPlayerDetached, still sees the
    // state being left.
    stateValue = s;
}

// Part of ApplyState(Swinging), and relies on the anchor that ApplyState has kept. Without a silk
// template the state is still entered, with the timer set and no silk object.
void PlayerBehaviour::EnterSwing() {
    silkTimer = silkDuration;
    if (silkTemplate) {
        engine::SceneObject* o = engine::Instantiate(*silkTemplate);
        SilkBehaviour* rope = o ? o->GetComponent<SilkBehaviour>() : nullptr;
        if (rope) {
            silk = rope;
            if (TrailBehaviour* trail = rope->trail.get()) {
                // An armed silk mode takes precedence over the radar and is used up by this one
                // swing, even when the silk has no trail to show it.
                if (silkModeEnabled) {
                    trail->SetTriggerEnabled();
                    silkModeEnabled = false;
                } else if (silkRadarEnabled) {
                    trail->SetRadarEnabled();
                }
            } else if (silkModeEnabled) {
                silkModeEnabled = false;
            }
            // Both vectors are in the host's frame. The silk is attached one collider radius back
            // along the normal: offset (0, 1.5) with normal (0, 1) and radius 0.5 gives (0, 1).
            rope->SetParent(currentAnchor.transformable.get(),
                            currentAnchor.offset - currentAnchor.normal * colliderRadius());
            rope->SetPosition(anchorPosition());
        } else if (o) {
            engine::Log::Warning("The silk template makes no SilkBehaviour");
            engine::Object::Destroy(o);
        }
    }
    silkExtend = false;
}

// With no object, the position travels in the offset parameter and is read as a world point.
void PlayerBehaviour::ApplyStasis(Vector2 position, StasisFlags flags, float duration, Vector2 launchForce) {
    ApplyStasis(nullptr, flags, duration, position, launchForce);
}

void PlayerBehaviour::ApplyStasis(Behaviour2D* object, StasisFlags flags, float duration, Vector2 offset,
                                  Vector2 launchForce) {
    // A zero launch force asks for the default, straight against gravity: with gravity pointing
    // down and stasisLaunchForce 30 it becomes (0, 30).
    if (launchForce.x == 0.0f && launchForce.y == 0.0f)
        launchForce = -engine::Physics2D::gravity().normalized() * stasisLaunchForce;
    // ApplyState would return at once here, so the move to the new point is made by hand.
    // previousPosition is set too, so the jump leaves no distance between it and the player. From
    // another state the player is instead pulled in by StasisStep.
    if (stateValue == PlayerState::Stasis) {
        const Vector2 point =
            object ? object->position() + Mathf2::RotateDeg(offset, -object->rotation()) : offset;
        lastCollisionPosValue = scrollLimitCenter = point;
        SetPosition(point);
        previousPositionValue = point;
    } else {
        ApplyState(PlayerState::Stasis);
        ClearAnchor();
    }
    // Touch and departure data from before the hold are dropped and the jumps refilled, so the
    // player leaves the stasis with a full count.
    isPressed = false;
    departArea.radius = 0.0f;
    jumpRemainingCount = jumpMaxCount;
    stasisPosition = offset;
    stasisEndLaunchForce = launchForce;
    // A negative duration counts as 0, which ends a blocking, finite stasis on its next step.
    stasisDuration = std::max(duration, 0.0f);
    stasisFlags = flags;
    stasisObjectValue = object;
}

void PlayerBehaviour::ApplyCheckPoint(Behaviour2D* object, StasisFlags flags, float duration, Vector2 offset,
                                      Vector2 launchForce) {
    ApplyStasis(object, flags, duration, offset, launchForce);
    if (!object) return;
    // The respawn point lies 3 units up in world space, whatever the object's rotation. It is
    // taken once and does not follow the object later.
    initialSpawn = object->position() + Vector2(0.0f, 3.0f);
    // Must follow ApplyStasis, which may have just added the anchor the player let go of to this
    // list.
    previousAnchorList.clear();
    scrollLimitCenter = object->position();
}

Behaviour2D* PlayerBehaviour::stasisObject() const {
    return stasisObjectValue.get();
}

// With a live object the stored vector is an offset that turns and moves with it; without one it
// is itself the world point.
Vector2 PlayerBehaviour::stasisPoint() const {
    if (const Behaviour2D* o = stasisObjectValue.get())
        return o->position() + Mathf2::RotateDeg(stasisPosition, -o->rotation());
    return stasisPosition;
}

// Steers the body to the stasis point through its velocity, and for a blocking, finite stasis
// counts down to the launch.
void PlayerBehaviour::StasisStep(float dt) {
    Vector2 target = stasisPoint();
    // A stasis that input can leave circles its point at radius 0.2 instead of resting on it; the
    // sense of the turn follows the visual's jump direction.
    if (!isStasisBlocking()) {
        const PlayerVisualBehaviour* v = visual.get();
        const float w = engine::Time::levelTime() * static_cast<float>(v ? v->jumpDirection() : 1) * -2.0f;
        target += Vector2(Trigonometrics::Sin(w), Trigonometrics::Cos(w)) * 0.2f;
    }
    // The wanted speed is 15 times the distance, so it falls to zero at the target. From rest 2
    // units away it is 30, but a step of 0.02 s may change the velocity by at most 10.
    const Vector2 desired = (target - position()) * 15.0f;
    Vector2 v = Vector2::ClampMagnitude(velocity(), 30.0f);
    SetVelocity(Vector2::MoveTowards(v, desired, 500.0f * dt));
    if (isStasisInfinite() || !isStasisBlocking()) return;
    stasisDuration -= dt;
    if (stasisDuration > 0.0f) return;

    // The pull may not have arrived yet, so the player is put on the exact point before the
    // launch.
    SetPosition(target);
    stasisDuration = 0.0f;
    Vector2 force = stasisEndLaunchForce;
    const Behaviour2D* object = stasisObjectValue.get();
    if (object && isStasisRelative()) {
        // Turned by the same angle as the offset in stasisPoint, here in radians, so the launch
        // keeps its direction relative to the object.
        force = Mathf2::Rotate(stasisEndLaunchForce, -object->rotation() * engine::Mathf::Deg2Rad);
        if (bombUsageCount > 0) {
            ApplyState(PlayerState::Bombing);
            SetVelocity(force);
            // Set after ApplyState, which would have used up and cleared the flag.
            bombingFromObject = true;
            return;
        }
    }
    ApplyState(PlayerState::Flying);
    SetVelocity(force);
}

// Leaves the state itself alone: with no time left and Blocking as the only flag, the next
// StasisStep ends the hold in its usual way. As Relative is gone too, that launch is not turned
// and leads to Flying.
void PlayerBehaviour::ClearStasis() {
    if (stateValue != PlayerState::Stasis) return;
    stasisDuration = 0.0f;
    stasisFlags = Blocking;
}

void PlayerBehaviour::Unground() {
    if (stateValue == PlayerState::Grounded) ApplyState(PlayerState::Flying);
}

// The visual's sign runs against the usual axis: Right is -1 and Left is 1. direction() reads it
// back the same way and gives Left when there is no visual.
void PlayerBehaviour::ApplyDirection(Direction d) {
    if (PlayerVisualBehaviour* v = visual.get()) v->SetJumpDirection(d == Direction::Right ? -1 : 1);
}

Direction PlayerBehaviour::direction() const {
    const PlayerVisualBehaviour* v = visual.get();
    return v && v->jumpDirection() < 0 ? Direction::Right : Direction::Left;
}

void PlayerBehaviour::ApplyZeroGravity(float duration) {
    // Written as a negation so that NaN is refused along with zero and negative values. A new
    // duration replaces the time left and is not added to it.
    if (!(duration > 0.0f)) return;
    zeroGravityTimer = duration;
    // Has to be set before ApplyState, which reads it to decide the body's gravity scale.
    isZeroGravityValue = true;
    if (stateValue == PlayerState::Swinging || stateValue == PlayerState::Bombing)
        ApplyState(PlayerState::Flying);
}

// The immunity set here makes further hits return early while it lasts, and the sprite blinks for
// the same 1 second.
void PlayerBehaviour::Hit() {
    if (attachImmunityValue) return;
    attachImmunityValue = true;
    immunityDuration = 1.0f;
    SoundEffects::PlaySound(SoundEffect::PlayerHit);
    if (PlayerVisualBehaviour* v = visual.get()) v->BlinkSprite(1.0f);
    ApplyState(PlayerState::Flying);
}

void PlayerBehaviour::Hit(Vector2 setVelocity) {
    // Tested here as well because Hit() does not report whether it took effect; without this an
    // immune player would still get the new velocity.
    if (attachImmunityValue) return;
    Hit();
    SetVelocity(setVelocity);
}

void PlayerBehaviour::ForceSnapSilk() {
    ForceSnapSilk(silkMaxVelocitySnap);
}

void PlayerBehaviour::ForceSnapSilk(float maxVelocity) {
    if (stateValue != PlayerState::Swinging) return;
    ApplyState(PlayerState::Flying);
    // Caps previousVelocity and not the body's present one: 50 against a cap of 35 becomes 35 in
    // the same direction, while 20 stays 20.
    SetVelocity(Vector2::ClampMagnitude(previousVelocityValue, maxVelocity));
}

void PlayerBehaviour::ForceSnapSilk(Vector2 setVelocity) {
    if (stateValue != PlayerState::Swinging) return;
    ApplyState(PlayerState::Flying);
    SetVelocity(setVelocity);
}

void PlayerBehaviour::ResetBombingLimitCenter() {
    // Only a bombing launched from an object has a centre to move, and clearing the flag makes
    // this happen once per launch.
    if (!bombingFromObject) return;
    scrollLimitCenter = position();
    bombingFromObject = false;
}

// Never below 1, so a combo that has not begun reads the same as a single hit.
int PlayerBehaviour::GetCombo(ComboType type) const {
    return std::max(1, comboValues[static_cast<size_t>(type)]);
}

int PlayerBehaviour::GetComboIncremental(ComboType type) {
    // Hits on the ground give 1 and leave the counter untouched.
    if (stateValue == PlayerState::Grounded) return 1;
    const int c = ++comboValues[static_cast<size_t>(type)];
    if (type == ComboType::Pod && c >= 2) {
        // The second pod plays step 0 and the sixth step 4; later ones stay at step 4. The five
        // pod combo sounds must therefore have consecutive enum values.
        const int step = std::clamp(c - 2, 0, 4);
        SoundEffects::PlaySound(
            static_cast<SoundEffect>(static_cast<int>(SoundEffect::PlayerPodCombo0) + step));
    }
    return c;
}

// ---------------------------------------------------------------------------------------------
// Queries

bool PlayerBehaviour::isSpinning() const {
    switch (stateValue) {
        case PlayerState::Flying:
            // In plain flight a held touch spins the player only after the visual delay has run
            // out.
            return isPressed && visualSpinDelay <= 0.0f;
        case PlayerState::Swinging:
            return isSilkSwingHold();
        case PlayerState::Bombing:
        case PlayerState::Hover:
            return true;
        default:
            return false;
    }
}

bool PlayerBehaviour::isSilkSwingHold() const {
    return stateValue == PlayerState::Swinging && silkExtend && silkExtendState == SilkExtendState::Hold &&
           !silkHoldFirst;
}

bool PlayerBehaviour::hasControl() const {
    switch (stateValue) {
        case PlayerState::Stasis:
            return !isStasisBlocking();
        case PlayerState::Hover:
            return false;
        default:
            return true;
    }
}

float PlayerBehaviour::pollenAttractRadius() const {
    if (stateValue == PlayerState::Bombing) return pollenBombingAttractRadius;
    if (stateValue == PlayerState::Hover) return pollenHoverAttractRadius;
    // Also the answer for states that do not spin, so a caller has to check isSpinning() itself if
    // that matters.
    return pollenSpinningAttractRadius;
}

// Up is taken against the current gravity and not from the world's y axis, so the result stays
// right when gravity is turned. With gravity straight down, velocity (3, 4) gives 4 here and 3
// from horizontalVelocity.
float PlayerBehaviour::verticalVelocity() const {
    return Vector2::Dot(velocity(), -engine::Physics2D::gravity().normalized());
}

float PlayerBehaviour::horizontalVelocity() const {
    const Vector2 v = velocity();
    return Vector2::Dot(Vector2(-v.y, v.x), -engine::Physics2D::gravity().normalized());
}

// While swinging or held this is the point the player is tied to, which does not sway with the
// body.
Vector2 PlayerBehaviour::viewPosition() const {
    switch (stateValue) {
        case PlayerState::Swinging:
            return anchorPosition();
        case PlayerState::Stasis:
            return stasisPoint();
        default:
            return position();
    }
}

// Speed above maxKineticVelocity adds nothing: with mass 1 and the cap at 15, a speed of 20 gives
// 112.5, the same as 15.
float PlayerBehaviour::kineticEnergy() const {
    const float s = std::min(velocity().magnitude(), maxKineticVelocity);
    return mass * 0.5f * s * s;
}

float PlayerBehaviour::colliderRadius() const {
    const engine::CircleCollider2D* c = circleColliderValue.get();
    // The fallback is the radius that Awake names for the collider it adds.
    return c ? c->radius() : 0.5f;
}

bool PlayerBehaviour::canBombing() const {
    const SaveState* save = SaveState::main();
    return save && save->progress.IsAchieved(ProgressKey::PLAYER_CAN_DOUBLEJUMP) && !isZeroGravityValue;
}

// ---------------------------------------------------------------------------------------------
// Life

void PlayerBehaviour::Awake() {
    main = Utility::EnsureInstance(main, this);
    // A surplus instance stops here with awakeDone still false, which also turns its OnEnable and
    // OnDestroy into no-ops.
    if (main.get() != this) return;
    AbilityModifier::player = engine::Ref<engine::Component>(this);
    if (GameMode* mode = GameMode::main.get()) input = mode->input();
    if (!input) input = GameInputBehaviour::main;
    PhysicsBehaviour2D::Awake();
    circleColliderValue = GetComponent<engine::CircleCollider2D>();
    if (!circleColliderValue) {
        engine::Log::Warning("Player '{}' has no circle collider; one of radius 0.5 is added",
                             gameObject().name());
        circleColliderValue = gameObject().AddComponent<engine::CircleCollider2D>();
    }
    transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    // Remembered because ApplyState writes 0 to the body while grounded or without gravity and
    // needs the value to restore it.
    if (engine::Rigidbody2D* body = rigidbody()) gravityScale = body->gravityScale();
    stateValue = PlayerState::Flying;
    // Half the full cone angle as a cosine, ready to compare with a dot product of unit vectors:
    // 170 degrees gives cos 85, about 0.087, and 90 degrees gives cos 45, about 0.707.
    silkFirstJumpFlickCos = std::cos(silkFirstJumpFlickAngle * 0.5f * engine::Mathf::Deg2Rad);
    silkReverseSwingFlickCos = std::cos(silkReverseSwingFlickAngleOffset * 0.5f * engine::Mathf::Deg2Rad);
    playerJumpParticlePool.Init(playerJumpParticleTemplate);
    playerJumpParticlePool.parent = playerJumpParticleParent;
    playerSilkRetractParticlePool.Init(playerSilkRetractParticleTemplate);
    playerSilkRetractParticlePool.parent = playerSilkRetractParticleParent;
    rockSplashParticlePool.Init(rockSplashParticleTemplate);
    rockSplashParticlePool.colorIndex = 0;
    rockSplashParticlePool.cooldown = 0.1f;
    awakeDone = true;
}

void PlayerBehaviour::OnEnable() {
    // Runs once, after a completed Awake. Switching the object off and on later must not move the
    // spawn point or refill the jumps.
    if (!awakeDone || firstActiveDone) return;
    firstActiveDone = true;
    gameObject().SetLayer(Layers::Player);
    const Vector2 p = position();
    lastCollisionPosValue = scrollLimitCenter = previousPositionValue = initialSpawn = p;
    jumpRemainingCount = jumpMaxCount;
    comboValues[static_cast<size_t>(ComboType::Pod)] = comboStartValue;
    if (engine::Rigidbody2D* body = rigidbody()) body->SetSleepMode(engine::RigidbodySleepMode2D::NeverSleep);
    InitTeleportRingGauge();
}

void PlayerBehaviour::Update() {
    UpdateInput();
    UpdateVisual();
    // DispatchModifier must not add to this list while the loop runs, as a push_back could
    // invalidate the iterators.
    for (const AbilityModifier& m : updateModifiers) m.DispatchModifier();
}

void PlayerBehaviour::OnDestroy() {
    if (!awakeDone) return;
    // Lets a live host receive its OnPlayerDetached before the player is gone.
    ClearAnchor();
    DestroyTeleportRingGauge();
    StopChargeRing();
    StopSilkHoldRing();
}

void PlayerBehaviour::AddUpdatedModifier(const AbilityModifier& modifier) {
    switch (modifier.timing) {
        case AbilityModifierApplyTiming::ApplyOnPlayerStart:
            modifier.DispatchModifier();
            break;
        case AbilityModifierApplyTiming::ApplyOnUpdate:
            // Kept as a separate copy with no check for duplicates, so a modifier added twice is
            // dispatched twice per frame.
            updateModifiers.push_back(modifier);
            break;
        case AbilityModifierApplyTiming::ApplyOnFixedUpdate:
            fixedUpdateModifiers.push_back(modifier);
            break;
        default:
            break;
    }
}

// ---------------------------------------------------------------------------------------------
// Registration

ENGINE_REGISTER_ENUM(
    PlayerState,
    {{"Grounded", 0}, {"Flying", 1}, {"Swinging", 2}, {"Bombing", 3}, {"Stasis", 4}, {"Hover", 5}});

ENGINE_REGISTER(PlayerBehaviour, PhysicsBehaviour2D) {
    // The strings from here on are the names by which templates and modifiers reach these members,
    // so renaming one breaks the data that uses it.
    type.StaticField("main", &PlayerBehaviour::main);
    using P = PlayerBehaviour;
    type.Field("visual", &P::visual);
    type.Field("animator", &P::animator);
    type.Field("silkTemplate", &P::silkTemplate);
    type.Field("chargeRingTemplate", &P::chargeRingTemplate);
    type.Field("silkHoldRingTemplate", &P::silkHoldRingTemplate);
    type.Field("teleportRingGaugeTemplate", &P::teleportRingGaugeTemplate);
    type.Field("playerTrailTemplate", &P::playerTrailTemplate);
    type.Field("playerJumpParticleParent", &P::playerJumpParticleParent);
    type.Field("playerJumpParticleTemplate", &P::playerJumpParticleTemplate);
    type.Field("playerSilkRetractParticleParent", &P::playerSilkRetractParticleParent);
    type.Field("playerSilkRetractParticleTemplate", &P::playerSilkRetractParticleTemplate);
    type.Field("rockSplashParticleTemplate", &P::rockSplashParticleTemplate);
    type.Field("tipsContactor", &P::tipsContactor);

    type.Field("hoverTimeout", &P::hoverTimeout);
    type.Field("hoverLaunchRadius", &P::hoverLaunchRadius);
    type.Field("hoverLaunchDragSpeed", &P::hoverLaunchDragSpeed);
    type.Field("hoverInputDelay", &P::hoverInputDelay);
    type.Field("inputJumpMin", &P::inputJumpMin);
    type.Field("inputJumpMax", &P::inputJumpMax);
    type.Field("inputSilkStartHoldTime", &P::inputSilkStartHoldTime);
    type.Field("longJumpLaunchForce", &P::longJumpLaunchForce);
    type.Field("stasisLaunchForce", &P::stasisLaunchForce);
    type.Field("bombLaunchVelocity", &P::bombLaunchVelocity);
    type.Field("additiveForce", &P::additiveForce);
    type.Field("bombAdditiveForce", &P::bombAdditiveForce);
    type.Field("bounceGripMinMagnitude", &P::bounceGripMinMagnitude);
    type.Field("defaultAirFriction", &P::defaultAirFriction);
    type.Field("spinAirFriction", &P::spinAirFriction);
    type.Field("bombAirFriction", &P::bombAirFriction);
    type.Field("silkAirFriction", &P::silkAirFriction);
    type.Field("zeroGravityAirFriction", &P::zeroGravityAirFriction);
    type.Field("absoluteMaxVelocity", &P::absoluteMaxVelocity);
    type.Field("maxKineticVelocity", &P::maxKineticVelocity);
    type.Field("springForce", &P::springForce);
    type.Field("springDamp", &P::springDamp);
    type.Field("silkLength", &P::silkLength);
    type.Field("silkRetractSpeed", &P::silkRetractSpeed);
    type.Field("silkRetractPressedDuration", &P::silkRetractPressedDuration);
    type.Field("silkInputSpeed", &P::silkInputSpeed);
    type.Field("silkMaxVelocityRelease", &P::silkMaxVelocityRelease);
    type.Field("silkMaxVelocitySnap", &P::silkMaxVelocitySnap);
    type.Field("silkReleasePlantHitDelay", &P::silkReleasePlantHitDelay);
    type.Field("silkFirstHoldDuration", &P::silkFirstHoldDuration);
    type.Field("silkSwingHoldDuration", &P::silkSwingHoldDuration);
    type.Field("silkFirstHoldDamping", &P::silkFirstHoldDamping);
    type.Field("silkSwingHoldDamping", &P::silkSwingHoldDamping);
    // Awake turns this angle and the reverse swing offset into cosines, so a template value has to
    // be in place before Awake.
    type.Field("silkFirstJumpFlickAngle", &P::silkFirstJumpFlickAngle);
    type.Field("silkReverseSwingFlickAngleBase", &P::silkReverseSwingFlickAngleBase);
    type.Field("silkReverseSwingFlickAngleOffset", &P::silkReverseSwingFlickAngleOffset);
    type.Field("silkSwingImpact", &P::silkSwingImpact);
    type.Field("silkExtendCancelEnabled", &P::silkExtendCancelEnabled);
    type.Field("silkDuration", &P::silkDuration);
    type.Field("silkWarningDuration", &P::silkWarningDuration);
    type.Field("plantIgnoreDistance", &P::plantIgnoreDistance);
    type.Field("pollenSpinningAttractRadius", &P::pollenSpinningAttractRadius);
    type.Field("pollenHoverAttractRadius", &P::pollenHoverAttractRadius);
    type.Field("pollenBombingAttractRadius", &P::pollenBombingAttractRadius);
    type.Field("pollenAttractSpeed", &P::pollenAttractSpeed);
    type.Field("seedTriggerRadius", &P::seedTriggerRadius);
    type.Field("steerCorrectionDuration", &P::steerCorrectionDuration);
    type.Field("teleportEnabled", &P::teleportEnabled);
    type.Field("teleportInputHoldDuration", &P::teleportInputHoldDuration);
    type.Field("silkRadarEnabled", &P::silkRadarEnabled);
    type.Field("silkAlwaysIfFirstJump", &P::silkAlwaysIfFirstJump);
    type.Field("swingTimeStopEnabled", &P::swingTimeStopEnabled);
    type.Field("podDetonateComboRequired", &P::podDetonateComboRequired);
    type.Field("crystalAttractRange", &P::crystalAttractRange);
    type.Field("crystalAttractSpeed", &P::crystalAttractSpeed);
    // jumpRemainingCount is copied from this on landing and on entering a stasis, so a change made
    // in the air shows only at the next refill.
    type.Field("jumpMaxCount", &P::jumpMaxCount);
    type.Field("bombUsageCount", &P::bombUsageCount);
    type.Field("crystalAttractEnabled", &P::crystalAttractEnabled);
    type.Field("pollenSpawnModifier", &P::pollenSpawnModifier);
    // Awake replaces this with the body's own scale when there is a body.
    type.Field("gravityScale", &P::gravityScale);
    type.Field("comboStartValue", &P::comboStartValue);
    type.Field("pollenActivateOnSpawn", &P::pollenActivateOnSpawn);
    type.Field("podComboDetonate", &P::podComboDetonate);
    type.Field("extendTimeOnPodHit", &P::extendTimeOnPodHit);
    type.Field("podSpeedChange", &P::podSpeedChange);
    type.Field("podFlyToPlayer", &P::podFlyToPlayer);
    type.Field("pollenIncreaseSpread", &P::pollenIncreaseSpread);
    type.Field("swingAttack", &P::swingAttack);
    type.Field("enemyPodAttack", &P::enemyPodAttack);
    type.Field("playerInvincible", &P::playerInvincible);
    type.Field("silkInvincible", &P::silkInvincible);
    type.Field("autoTeleportEnabled", &P::autoTeleportEnabled);

    // Called by name with arguments, so a changed signature matters to callers as much as a
    // changed name.
    type.Method("UpdateGravitySwitch", &P::UpdateGravitySwitch);
    type.Method("GravityLeanWithDevice", &P::GravityLeanWithDevice);
    type.Method("UpdateHitPodsOnShake", &P::UpdateHitPodsOnShake);
    type.Method("TeleportToGameOverPosition", &P::TeleportToGameOverPosition);
    type.Method("ApplyZeroGravity", &P::ApplyZeroGravity);
    type.Method("ApplyStasisImmunity", &P::ApplyStasisImmunity);
    type.Method("ActivateSilkMode", &P::ActivateSilkMode);
    type.Method("ClearStasis", &P::ClearStasis);
    type.Method("Unground", &P::Unground);
    type.Method("Exit", &P::Exit);
}

}  // namespace Tamsel

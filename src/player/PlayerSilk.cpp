// The silk swing, the Swinging branch of the player's physics step. The silk pays out while
// the player flies off its anchor; once extended, a damped spring holds the player at the
// silk's length and the touch gestures hold, drive, reverse, reel in or launch. d is always
// the unit vector from the player to the anchor point; -d is outward, (-d.y, d.x) the tangent.

#include <algorithm>
#include <cmath>

#include "data/GameSettings.h"
#include "data/ProgressKey.h"
#include "data/SaveState.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "foundation/GameInputBehaviour.h"
#include "foundation/Layers.h"
#include "foundation/Mathf2.h"
#include "foundation/Physics2DBuffers.h"
#include "player/PlayerBehaviour.h"
#include "player/PlayerVisualBehaviour.h"
#include "player/SilkBehaviour.h"
#include "world/EntityBehaviour.h"

namespace Tamsel {

using engine::Vector2;

namespace {

// Returns zero for a vector too short to have a direction, so callers get no NaN when the player
// is right on its anchor.
Vector2 Unit(Vector2 v) {
    const float m = v.magnitude();
    return m > engine::Mathf::Epsilon ? v / m : Vector2::zero();
}

}  // namespace

// Leaves silkHoldFirst alone: ExtendSilk sets it for the first hold and the change to Swing clears
// it, so later holds follow the other rules.
void PlayerBehaviour::SetSilkExtendStateHold() {
    silkGestureState = 0;
    silkExtendState = SilkExtendState::Hold;
    silkHoldTimer = 0.0f;
    silkHoldGestureRestarted = false;
}

void PlayerBehaviour::SetSilkExtendStateSwing() {
    silkExtendState = SilkExtendState::Swing;
    silkHoldFirst = false;
    // Arms a single stronger push, which SwingSpring uses up on its first driven step.
    silkSwingApplyImpact = true;
    silkGestureState = 0;
}

// Each helper that returns true has ended the swing in this step, so the rest must not run on the
// old anchor and distance.
void PlayerBehaviour::SwingingStep(float dt) {
    const Vector2 a = anchorPosition();
    const float distance = Vector2::Distance(a, position());

    // Runs first, so a silk that reaches its length in this step is already handled as extended
    // below.
    ExtendSilk(distance);
    if (CountDownSilk(dt)) return;
    if (ReelInLanding(distance)) return;
    const Vector2 d = Unit(a - position());
    if (!silkExtend) {
        if (SnapBeforeExtension()) return;
    } else if (SwingExtended(dt, d, distance)) {
        return;
    }
    SweepSilk(a, d, distance);
    if (!isSilkSwingHold())
        if (PlayerVisualBehaviour* look = visual.get()) look->SetUpDirection(Vector2(d.y, -d.x));
    // Stored last because SweepSilk still needs the direction of the previous step.
    prevSilkDir = d;
}

// The silk extends when the player reaches its length, or earlier on a new press if
// silkExtendCancelEnabled is set.
void PlayerBehaviour::ExtendSilk(float distance) {
    if (silkExtend ||
        !(distance >= silkLength || (silkExtendCancelEnabled && fixedInputState == InputState::Pressed)))
        return;
    silkExtend = true;
    silkHoldFirst = true;
    // The length is kept as a fraction of silkLength. With silkLength 4, a press at distance 3
    // fixes it at 0.75, while overshooting to 4.2 is clamped to 1.
    silkSteerLength = engine::Mathf::Clamp01(distance / silkLength);
    SetSilkExtendStateHold();
    ++swingCounter;
    // Equality makes this run only on the swing that reaches the required count, not on those
    // after it.
    if (GameSettings::main && swingCounter == GameSettings::main->playerSwingTipRequired) {
        if (SaveState* save = SaveState::main();
            save && !save->progress.IsAchieved(ProgressKey::TIPS_SWING_X_TIMES))
            save->progress.Achieve(ProgressKey::TIPS_SWING_X_TIMES);
    }
}

// Counts down before the extension as well as after it, and lights the rope's warning for the last
// silkWarningDuration of the time.
bool PlayerBehaviour::CountDownSilk(float dt) {
    silkTimer -= dt;
    if (SilkBehaviour* rope = silk.get()) rope->indicateTimeout = silkTimer <= silkWarningDuration;
    if (silkTimer > 0.0f) return false;
    ForceSnapSilk(silkMaxVelocitySnap);
    return true;
}

bool PlayerBehaviour::ReelInLanding(float distance) {
    // Reeled in all the way: the player lands on its anchor as on a plant.
    if (distance > 0.5f || silkSteerLength > 0.0f) return false;
    // Reeling in needs a held touch, so the press is dropped before landing and does not carry
    // over to the Grounded state.
    isPressed = false;
    OnPlantHit(currentAnchor.transformable.get(), position(), Unit(velocity()));
    return true;
}

// Without silkNeedExtend, letting go snaps the silk. With it, letting go is ignored and a new
// press snaps the silk at the current velocity.
bool PlayerBehaviour::SnapBeforeExtension() {
    if (fixedInputState == InputState::Released && !silkNeedExtend) {
        ForceSnapSilk(silkMaxVelocityRelease);
        return true;
    }
    if (fixedInputState == InputState::Pressed && silkNeedExtend) {
        ForceSnapSilk(velocity());
        return true;
    }
    return false;
}

bool PlayerBehaviour::SwingExtended(float dt, Vector2 d, float distance) {
    // Refilled before EnsureTrail, which takes the trail width from this count, and before a jump
    // off the swing spends one.
    jumpRemainingCount = jumpMaxCount;
    EnsureTrail();
    if (PlayerVisualBehaviour* look = visual.get()) look->SetJumpDirection(1);
    // A silk on a rock lasts only until it is extended.
    if (!currentAnchor.isPlant) {
        ForceSnapSilk(silkMaxVelocityRelease);
        return true;
    }
    bool drive = false;
    if (ReadSwingGesture(dt, d, drive)) return true;
    // The length is the one this step decided (an extension by a new touch takes effect now).
    SwingSpring(dt, d, distance, drive);
    return false;
}

// Returns true when the gesture has ended the swing. Otherwise drive tells SwingSpring whether to
// push along the tangent, as in Swing and Retraction, or only to damp, as in Hold.
bool PlayerBehaviour::ReadSwingGesture(float dt, Vector2 d, bool& drive) {
    switch (silkExtendState) {
        case SilkExtendState::Retraction:
            StopChargeRing();
            if (fixedInputState == InputState::Held) {
                // The step is a fraction of the silk's length, not a distance: a silkRetractSpeed
                // of 4 takes off 0.2 per second, so a full silk is reeled in after 5 seconds.
                silkSteerLength =
                    engine::Mathf::MoveTowards(silkSteerLength, 0.0f, dt * silkRetractSpeed * 0.05f);
                StartRetractParticle();
            } else {
                StopRetractParticle();
                SetSilkExtendStateSwing();
            }
            drive = true;
            return false;
        case SilkExtendState::Swing:
            StopSilkHoldRing();
            StopChargeRing();
            drive = true;
            if (fixedInputState == InputState::Pressed) {
                SetSilkExtendStateHold();
                silkGestureInputPosition = TouchRelativePoint();
                // Must follow SetSilkExtendStateHold, which resets the gesture to 0. The touch is
                // known to be new, so tracking starts at once.
                silkGestureState = 2;
                drive = false;
            }
            return false;
        case SilkExtendState::Hold:
            return ReadHoldGesture(dt, d);
    }
    return false;
}

// Gesture state 0 looks at the touch for the first time, 1 checks a touch carried into the hold, 2
// tracks a touch, and 3 waits for a new press.
bool PlayerBehaviour::ReadHoldGesture(float dt, Vector2 d) {
    const float hold = silkHoldFirst ? silkFirstHoldDuration : silkSwingHoldDuration;
    if (silkHoldFirst) {
        StartSilkHoldRing(position());
    } else {
        PlaceChargeRing(position());
        // Runs from 1 down to 0 over the hold: with a hold of 2 seconds and 0.5 passed, the ring
        // shows 0.75.
        SetChargeRingRemaining(1.0f - engine::Mathf::InverseLerp(0.0f, hold, silkHoldTimer));
    }
    silkHoldTimer += dt;
    // The hold has run out without a decision. Driving and the removal of the rings begin on the
    // next step, in the Swing branch.
    if (silkHoldTimer >= hold) {
        SetSilkExtendStateSwing();
        return false;
    }
    const Vector2 g = TouchRelativePoint();
    const bool held = fixedInputState == InputState::Held;
    switch (silkGestureState) {
        case 0:
            if (held) {
                silkGestureInputPosition = g;
                silkGestureState = 1;
            } else {
                silkGestureState = 3;
            }
            break;
        case 1:
            if (!held)
                silkGestureState = 3;
            else if ((g - silkGestureInputPosition).magnitude() < inputJumpMin)
                silkGestureState = 2;
            break;
        case 2:
            return ReadHoldTouch(d, g);
        case 3:
            if (fixedInputState == InputState::Pressed) {
                // Marks the touch as begun inside this hold, which ReadHoldTouch requires before a
                // tap may launch. The press that opened the hold does not count.
                silkHoldGestureRestarted = true;
                silkGestureInputPosition = g;
                silkGestureState = 2;
            }
            break;
        default:
            silkGestureState = 0;
            break;
    }
    return false;
}

bool PlayerBehaviour::ReadHoldTouch(Vector2 d, Vector2 g) {
    const bool held = fixedInputState == InputState::Held;
    const bool released = fixedInputState == InputState::Released;
    if (!held && !released) return false;
    const Vector2 delta = g - silkGestureInputPosition;
    const float m = delta.magnitude();
    // The flick is tested before release and long press, so it takes effect as soon as the touch
    // has moved far enough, even while still held.
    if (m >= inputJumpMin) return ReadHoldFlick(d, delta / m);
    const GameInputBehaviour* in = input.get();
    if (released) {
        if (!silkHoldGestureRestarted) {
            silkGestureState = 3;
            return false;
        }
        // A tap begun in this hold launches towards the touch.
        const Vector2 e = Unit(TouchWorldPoint() - position());
        JumpOffSwing(e, e);
        return true;
    }
    // Reached only by a held touch that has stayed within inputJumpMin of its start, so a long
    // press and a flick cannot both apply.
    if (in && in->pressedDuration() >= silkRetractPressedDuration) {
        SetSilkExtendStateRetraction();
        StopSilkHoldRing();
    }
    return false;
}

// In the first hold a flick near outward launches and others choose the swing's direction. In
// later holds a flick near the reverse direction turns the swing round and others launch.
bool PlayerBehaviour::ReadHoldFlick(Vector2 d, Vector2 f) {
    const Vector2 outward = -d;
    if (silkHoldFirst) {
        if (Vector2::Dot(f, outward) < silkFirstJumpFlickCos) {
            const Vector2 tangent(-d.y, d.x);
            // With the anchor straight above, d is (0, 1) and the tangent (-1, 0), so a flick to
            // the left gives 1 and one to the right gives -1.
            silkSteerDelta = Vector2::Dot(f, tangent) >= 0.0f ? 1.0f : -1.0f;
            SetSilkExtendStateSwing();
            return false;
        }
    } else {
        // Outward turned counter-clockwise by the reverse angle in the swing's sense.
        const float sense = silkSteerDelta > 0.0f ? 1.0f : (silkSteerDelta < 0.0f ? -1.0f : 0.0f);
        // With a base of 60 and an offset of 20 the turn is 70 degrees, its sign following the
        // swing's direction, so the reverse zone is mirrored when the swing changes sides. A zero
        // silkSteerDelta leaves it at outward.
        const float turn = sense * (silkReverseSwingFlickAngleBase + silkReverseSwingFlickAngleOffset * 0.5f);
        const Vector2 reverse = Mathf2::RotateDeg(outward, -turn);
        if (Vector2::Dot(f, reverse) >= silkReverseSwingFlickCos) {
            silkSteerDelta = -silkSteerDelta;
            SetSilkExtendStateSwing();
            return false;
        }
    }
    const GameInputBehaviour* in = input.get();
    JumpOffSwing(in ? in->relativeDragNormal() : f, f);
    return true;
}

void PlayerBehaviour::JumpOffSwing(Vector2 bombDirection, Vector2 launchDirection) {
    // Bombing is possible only after the first hold and costs one jump; otherwise the silk snaps
    // with the launch velocity.
    if (!silkHoldFirst && canBombing()) {
        ApplyBombing(bombDirection);
        --jumpRemainingCount;
    } else {
        ForceSnapSilk(launchDirection * longJumpLaunchForce);
    }
}

void PlayerBehaviour::SwingSpring(float dt, Vector2 d, float distance, bool drive) {
    // The two-sided spring at the silk's current length; damping on the radial speed only.
    Vector2 v = velocity();
    const float rest = silkLength * silkSteerLength;
    // With distance 5, rest 4, springForce 100 and mass 2 the spring pulls inwards at 50; at
    // distance 3 it pushes outwards at 50.
    const Vector2 acceleration =
        (d * (distance - rest) * springForce - d * Vector2::Dot(v, d) * springDamp) / mass;
    v += acceleration * dt;
    if (drive) {
        silkSteerInput = 1.0f;
        // The high power matters only near the anchor: about 0.00003 at half length, 0.21 at a
        // tenth and 1 at zero, where the target speed drops to nothing.
        const float shortness = std::pow(1.0f - silkSteerLength, 15.0f);
        const Vector2 tangent(-d.y, d.x);
        const Vector2 target = tangent * (silkSteerDelta > 0.0f ? 1.0f : -1.0f) *
                               engine::Mathf::Clamp01(silkSteerInput * 10.0f) * silkInputSpeed *
                               (1.0f - shortness);
        // Closes part of the gap to the target: 0.04 of it per 0.02 s step on a long silk, rising
        // to 0.24 as the length nears zero.
        Vector2 change = (target - v) * dt * (shortness * 5.0f + 1.0f) * 2.0f;
        // Written for a shorter step than 0.02 s: at 0.02 the impact overshoots the target
        // speed once; content is tuned to it.
        if (silkSwingApplyImpact && silkSteerLength >= 1.0f) change *= silkSwingImpact;
        // Cleared even if the silk was too short for the impact, so the push does not come later.
        silkSwingApplyImpact = false;
        v += change;
    } else {
        // Unlike the spring's damping this slows the tangential speed too: a value of 3 removes 6
        // percent per 0.02 s step.
        const float damping = silkHoldFirst ? silkFirstHoldDamping : silkSwingHoldDamping;
        v += -v * damping * dt;
    }
    SetVelocity(v);
}

// Covers the area the silk has crossed since the last step with one circle cast from the anchor,
// so entities between the two directions are also hit.
void PlayerBehaviour::SweepSilk(Vector2 a, Vector2 d, float distance) {
    const float r = colliderRadius();
    if (distance <= 3.0f * r) return;
    const Vector2 p1 = a - d * distance;
    // Where the player would have been at today's distance along the previous direction, so only
    // the turn counts and not a change in length.
    const Vector2 p2 = a - prevSilkDir * distance;
    if ((p1 - p2).sqrMagnitude() <= 0.001f) return;
    // The circle spans both points. With the anchor at the origin and points (3, -4) and (0, -5),
    // the centre is (1.5, -4.5) and the radius about 1.58.
    silkSweepPosValue = (p1 + p2) * 0.5f;
    silkSweepRadiusValue = (p1 - silkSweepPosValue).magnitude();
    const Vector2 toSweep = silkSweepPosValue - a;
    const float m = toSweep.magnitude();
    // A circle wider than the silk is long would cast backwards; it is held at the anchor.
    const float reach = std::max(0.0f, m - 3.0f * r);
    auto& hits = Physics2DBuffers::raycastHitBuffer();
    const int n = engine::Physics2D::CircleCast(a, silkSweepRadiusValue, Unit(toSweep), hits, reach,
                                                1 << Layers::Entity);
    for (int i = 0; i < n; ++i) {
        engine::Collider2D* c = hits[static_cast<size_t>(i)].collider;
        if (!c) continue;
        if (auto* entity = c->gameObject().GetComponent<EntityBehaviour>()) entity->OnPlayerSilkHit(this);
    }
}

}  // namespace Tamsel

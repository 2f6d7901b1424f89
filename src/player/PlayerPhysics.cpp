// The player's physics step and its contacts: the touch as physics sees it, zero gravity,
// the state steps, plant and rock detection, the native sweeps that touch stage objects, the
// speed cap and air friction, the scroll box, the floor and the crystal pull.

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "data/ProgressKey.h"
#include "data/SaveState.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "foundation/Bounds2D.h"
#include "foundation/Layers.h"
#include "foundation/Physics2DBuffers.h"
#include "foundation/native/NativePhysics.h"
#include "game/GameMode.h"
#include "player/PlayerBehaviour.h"
#include "player/PlayerVisualBehaviour.h"
#include "presentation/CameraBehaviour.h"
#include "presentation/SoundEffects.h"
#include "ui/TipsContactor.h"
#include "world/CrystalBehaviour.h"
#include "world/DistanceFieldBehaviour.h"
#include "world/EntityBehaviour.h"
#include "world/ObjectBehaviour.h"
#include "world/PlantSegment.h"
#include "world/PropagateObjectEvents.h"
#include "world/TriggerBehaviour.h"

namespace Tamsel {

using engine::Vector2;
using TamselNative::ITransformable;

namespace {

// Contact records reused by every collision of the player.
std::array<engine::ContactPoint2D, PlayerBehaviour::kContactCapacity> contactArray;

// Opposed contact normals can cancel out; the zero result then avoids a division by zero.
Vector2 Unit(Vector2 v) {
    const float m = v.magnitude();
    return m > engine::Mathf::Epsilon ? v / m : Vector2::zero();
}

ITransformable* HostOf(const engine::SceneObject* object) {
    return object ? object->GetComponent<ITransformable>() : nullptr;
}

// A sweep through the native collision world; a world that cannot answer (no library) is
// reported once and answers nothing.
TamselNative::SweepResult NativeSweep(Vector2 from, Vector2 to, float radius, int layer) {
    // Once set, the flag keeps later steps from calling, throwing and logging again; it holds
    // until the program ends and for every caller.
    static bool unavailable = false;
    if (unavailable) return {};
    try {
        return TamselNative::NativePhysics::Sweep(from, to, radius, layer);
    } catch (const engine::NotSupportedException& e) {
        unavailable = true;
        engine::Log::Warning("The player's native sweeps are off: {}", e.what());
        return {};
    }
}

}  // namespace

bool PlayerBehaviour::canPlantHitAfterSilkRelease() const {
    return engine::Time::levelTime() - silkReleaseTime >= silkReleasePlantHitDelay;
}

// The order of the tests decides: swinging and bombing keep their own friction even in zero
// gravity, and the touch matters only for a flying player in normal gravity.
float PlayerBehaviour::appropriateAirFriction() const {
    if (stateValue == PlayerState::Swinging) return silkAirFriction;
    if (stateValue == PlayerState::Bombing) return bombAirFriction;
    if (isZeroGravityValue) return zeroGravityAirFriction;
    if (stateValue == PlayerState::Flying && isPressed) return spinAirFriction;
    return defaultAirFriction;
}

// The order matters. StateStep settles the velocity, nextPosition is predicted from it, and the
// plant, object and tips checks use that prediction. The speed cap comes after them, and
// TrackMotion runs late so that the rock check above still sees the previous step's position.
void PlayerBehaviour::FixedUpdate() {
    const float dt = engine::Time::deltaTime();
    engine::Rigidbody2D* body = rigidbody();
    if (!body) return;

    ChooseInterpolation(*body);
    AdvanceFixedInputState();
    ApplyGravity(*body, dt);
    StateStep(dt);
    // An anchor that carries the player through another rock knocks it off.
    if (stateValue == PlayerState::Grounded && RaycastRock(position(), position() - previousPositionValue))
        ApplyState(PlayerState::Flying);
    if (immunityDuration > 0.0f) immunityDuration -= dt;
    nextPosition = position() + velocity() * dt;
    DetectPlants(dt);
    SweepObjects();
    if (TipsContactor* tips = tipsContactor.get()) tips->Collision(position(), nextPosition);
    LimitVelocity(dt);
    ScrollBoxStep();
    FloorStep();
    TrackMotion(dt);
    if (PlayerVisualBehaviour* look = visual.get()) look->FixedSimulate();
    for (const AbilityModifier& m : fixedUpdateModifiers) m.DispatchModifier();
    // A missing game mode counts as not paused. A pause holds back only these two; the rest of the
    // step still runs.
    if (const GameMode* mode = GameMode::main.get(); !mode || !mode->gamePaused()) {
        GravitySwitchStep(dt);
        accTimer += dt;
    }
    AttractCrystals(dt);
}

void PlayerBehaviour::ChooseInterpolation(engine::Rigidbody2D& body) {
    // Interpolation only while moving freely.
    const auto interpolation = stateValue == PlayerState::Grounded
                                   ? engine::RigidbodyInterpolation2D::None
                                   : engine::RigidbodyInterpolation2D::Interpolate;
    // Set only on a change, so the body is not written to on every step.
    if (body.interpolation() != interpolation) body.SetInterpolation(interpolation);
}

void PlayerBehaviour::AdvanceFixedInputState() {
    // One Pressed step, Held steps and one Released step per touch, whatever the frame rate.
    if (isPressed) {
        // Only isPressed is sampled, so a touch seen for three steps gives Pressed, Held, Held,
        // then Released and Idle. A new touch during Released goes straight to Pressed, and a lift
        // and return between two steps goes unnoticed.
        if (fixedInputState == InputState::Idle || fixedInputState == InputState::Released)
            fixedInputState = InputState::Pressed;
        else if (fixedInputState == InputState::Pressed)
            fixedInputState = InputState::Held;
    } else {
        if (fixedInputState == InputState::Pressed || fixedInputState == InputState::Held)
            fixedInputState = InputState::Released;
        else if (fixedInputState == InputState::Released)
            fixedInputState = InputState::Idle;
    }
}

void PlayerBehaviour::ApplyGravity(engine::Rigidbody2D& body, float dt) {
    if (isZeroGravityValue) {
        zeroGravityTimer -= dt;
        isZeroGravityValue = zeroGravityTimer > 0.0f;
        // The lock makes EnterHover refuse until the finger is lifted, so a touch held through
        // zero gravity does not turn into a hover.
        if (!isZeroGravityValue) requireDoubleJumpTouchRelease = true;
        // The step on which the timer runs out is still weightless; the normal scale returns on
        // the next one.
        body.SetGravityScale(0.0f);
    } else {
        body.SetGravityScale(stateValue == PlayerState::Grounded || DEBUG_flyingBird ? 0.0f : gravityScale);
    }
}

void PlayerBehaviour::StateStep(float dt) {
    switch (stateValue) {
        case PlayerState::Grounded:
            GroundedStep();
            break;
        case PlayerState::Flying:
            FlyingStep(dt);
            break;
        case PlayerState::Bombing:
            // Steering is an acceleration here and in FlyingStep, scaled by dt, so the gain in
            // speed does not depend on the step length.
            SetVelocity(velocity() + steerDirection * bombAdditiveForce * dt);
            break;
        case PlayerState::Hover:
            // The velocity is five times the offset from the hover point: 0.2 units away gives 1
            // unit per second back. It replaces whatever velocity gravity or a push had left.
            SetVelocity((hoverPosition - position()) * 5.0f);
            break;
        case PlayerState::Swinging:
            SwingingStep(dt);
            break;
        case PlayerState::Stasis:
            StasisStep(dt);
            break;
    }
}

void PlayerBehaviour::DetectPlants(float dt) {
    if (stateValue == PlayerState::Grounded || stateValue == PlayerState::Stasis || DEBUG_flyingBird) return;
    // Works as a latch: once the player has left the circle, coming back into it does not count,
    // and only a new launch sets it again.
    inDepartRange = inDepartRange && departArea.Contains(position());
    // A plant is caught only with the finger up, outside the departure circle, without attach
    // immunity, not during a swing, and a set delay after the silk was released.
    if (!isPressed && !inDepartRange && !attachImmunityValue && stateValue != PlayerState::Swinging &&
        canPlantHitAfterSilkRelease())
        RaycastPlant(dt);
}

void PlayerBehaviour::SweepObjects() {
    // Stage objects in the native collision world: seeds, checkpoints, teleporters, cannons.
    const TamselNative::SweepResult hit =
        NativeSweep(position(), nextPosition, colliderRadius(), Layers::Object);
    // A miss leaves a null pointer, which the cast passes through as null. A hit of another type
    // is ignored.
    if (auto* object = dynamic_cast<ObjectBehaviour*>(hit.hit)) object->OnPlayerHit(this);
}

void PlayerBehaviour::LimitVelocity(float dt) {
    // The speed cap acts before friction.
    Vector2 v = velocity();
    // With a cap of 30, a speed of 40 is first cut to 30; friction of 0.5 over a 0.02 s step then
    // leaves 29.7. The other order would let fast players lose the friction in the cap.
    if (v.magnitude() > absoluteMaxVelocity) v = v.normalized() * absoluteMaxVelocity;
    v -= v * appropriateAirFriction() * dt;
    SetVelocity(v);
}

void PlayerBehaviour::TrackMotion(float dt) {
    const Vector2 p = position();
    // Must come before the previous position is overwritten, or the distance added would be zero.
    distanceTraveledMod += Vector2::Distance(previousPositionValue, p);
    previousPositionValue = p;
    previousVelocityValue = velocity();
    if (visualSpinDelay > 0.0f) visualSpinDelay -= dt;
}

// The position is taken from the anchor again on each step, which is how the player rides a moving
// rock or plant. On the floor there is no anchor, and the zero velocity alone holds the player
// still.
void PlayerBehaviour::GroundedStep() {
    if (currentAnchor) {
        SetPosition(anchorPosition());
        if (PlayerVisualBehaviour* look = visual.get()) look->SetUpDirection(anchorNormal());
    }
    SetVelocity(Vector2::zero());
}

void PlayerBehaviour::FlyingStep(float dt) {
    SetVelocity(velocity() + steerDirection * additiveForce * dt);
    // Immunity outlasts its timer until the player starts to fall or touches the screen, so a
    // player still rising untouched cannot attach yet.
    if (attachImmunityValue && immunityDuration <= 0.0f && (verticalVelocity() < 0.0f || isPressed))
        attachImmunityValue = false;
}

// Looks ahead from the origin along dir, whose length is the distance to cover. A hit on the
// current anchor's own host does not count, otherwise a player holding a rock would be knocked off
// by it.
bool PlayerBehaviour::RaycastRock(Vector2 origin, Vector2 dir) {
    const float length = dir.magnitude();
    // A movement close to zero is not normalised, which avoids dividing by zero.
    if (length > engine::Mathf::Epsilon) dir = dir / length;
    const engine::RaycastHit2D hit =
        engine::Physics2D::CircleCast(origin, colliderRadius(), dir, length, 1 << Layers::Rock);
    if (!hit) return false;
    return HostOf(&hit.collider->gameObject()) != currentAnchor.transformable.get();
}

// Tries the engine's physics first and the native world second. An engine hit without a host
// object does not end the search but falls through to the native sweep.
bool PlayerBehaviour::RaycastPlant(float dt) {
    const Vector2 v = velocity();
    const float s = v.magnitude();
    const Vector2 direction = s > engine::Mathf::Epsilon ? v / s : Vector2::zero();
    const float r = colliderRadius();
    const engine::RaycastHit2D hit =
        engine::Physics2D::CircleCast(position(), r, direction, s * dt, 1 << Layers::Plant);
    if (hit) {
        const engine::SceneObject* object = &hit.collider->gameObject();
        // A collider may stand in for another object; the hit is then passed on to that target,
        // whose host becomes the anchor.
        if (const auto* propagate = object->GetComponent<PropagateObjectEvents>()) {
            if (const ObjectBehaviour* target = propagate->target.get()) object = &target->gameObject();
        }
        if (ITransformable* host = HostOf(object)) {
            // The centroid is the circle's centre at the moment of contact, so the player is
            // placed touching the plant, not with its centre on the surface.
            OnPlantHit(host, hit.centroid, hit.normal);
            return true;
        }
    }
    const TamselNative::SweepResult sweep = NativeSweep(position(), nextPosition, r, Layers::Plant);
    if (sweep.hit) {
        OnPlantHit(sweep.hit, sweep.position, sweep.normal);
        return true;
    }
    return false;
}

void PlayerBehaviour::OnPlantHit(ITransformable* plant, Vector2 point, Vector2 normal) {
    if (!plant) return;
    SetPosition(point);
    // Taken before the state changes to Grounded, since a grounded player's velocity is zeroed.
    // With a kinetic energy of 200 the push has a length of 2 along the flight direction.
    const Vector2 push = Unit(velocity()) * kineticEnergy() * 0.01f;
    if (auto* segment = dynamic_cast<PlantSegment*>(plant))
        segment->AddForce(push);
    else if (auto* object = dynamic_cast<ObjectBehaviour*>(plant))
        object->AddForce(push);
    // A host that is neither a segment nor a stage object gets no push but still becomes the
    // anchor.
    SetAnchor(plant, point, normal, true);
    ApplyState(PlayerState::Grounded);
}

void PlayerBehaviour::OnTransformableHit(ITransformable* host, int layer) {
    // The layer chooses the handler and the cast confirms the type, so a host on the trigger or
    // entity layer with another type is ignored rather than treated as a stage object.
    if (layer == Layers::Trigger) {
        if (auto* trigger = dynamic_cast<TriggerBehaviour*>(host)) trigger->OnPlayerEnter(this);
    } else if (layer == Layers::Entity) {
        if (auto* entity = dynamic_cast<EntityBehaviour*>(host)) entity->OnPlayerHit(this, true, false);
    } else if (auto* object = dynamic_cast<ObjectBehaviour*>(host)) {
        object->OnPlayerHit(this);
    }
}

void PlayerBehaviour::OnCollisionEnter2D(engine::Collision2D& collision) {
    // The first touch of a solid ends the re-aiming window, so CorrectSteer cannot restore full
    // launch speed after a bounce.
    steerCorrectionTimer = 0.0f;
    HandleContact(collision, true);
}

void PlayerBehaviour::OnCollisionStay2D(engine::Collision2D& collision) {
    HandleContact(collision, false);
}

void PlayerBehaviour::OnTriggerEnter2D(engine::Collider2D& other) {
    const engine::SceneObject& object = other.gameObject();
    if (ITransformable* host = HostOf(&object)) OnTransformableHit(host, object.layer());
}

void PlayerBehaviour::OnTriggerExit2D(engine::Collider2D& other) {
    const engine::SceneObject& object = other.gameObject();
    if (object.layer() != Layers::Trigger) return;
    if (auto* trigger = object.GetComponent<TriggerBehaviour>()) trigger->OnPlayerExit(this);
}

// Sorts a contact into one outcome: an entity is told and nothing more happens; otherwise the
// player bounces, reverses its swing, or grips and becomes grounded. The enter flag matters only
// to entities, so a contact that stays can still turn into a grip once the finger is lifted.
void PlayerBehaviour::HandleContact(engine::Collision2D& collision, bool onEnter) {
    ITransformable* host = HostOf(collision.gameObject());
    // Contacts with the anchor itself (and with host-less things while there is no anchor).
    if (host == currentAnchor.transformable.get()) return;

    const int n = collision.GetContacts(contactArray);
    if (n < 1) return;
    Vector2 normalSum, pointSum;
    for (int i = 0; i < n; ++i) {
        normalSum += contactArray[static_cast<size_t>(i)].normal;
        pointSum += contactArray[static_cast<size_t>(i)].point;
    }
    // Several contacts are merged into one: normals (1, 0) and (0, 1) give about (0.71, 0.71), and
    // the points are averaged.
    const Vector2 normal = Unit(normalSum);
    const Vector2 point = pointSum / static_cast<float>(n);

    if (auto* entity = dynamic_cast<EntityBehaviour*>(host)) {
        entity->OnPlayerHit(this, true, onEnter);
        return;
    }

    // Only a distance field rock can refuse a grip; other hosts, and solids without one, accept
    // it.
    bool grippable = true;
    if (auto* rock = dynamic_cast<DistanceFieldBehaviour*>(host)) {
        grippable = rock->rockType == DistanceFieldBehaviour::RockType::Grippable;
        rock->AddForce(Unit(velocity()) * kineticEnergy() * 0.01f);
    }
    const float v = collision.relativeVelocity().magnitude();
    const float r = colliderRadius();
    // A touching player bounces only if the impact is fast enough; a slower one grips despite the
    // finger. This branch sets no velocity itself and leaves the rebound to the physics.
    if (!grippable || attachImmunityValue || (isPressed && v >= bounceGripMinMagnitude)) {
        steerCorrectionTimer = 0.0f;
        const Vector2 p = position();
        // Keeps a resting or sliding contact from repeating the sound: the impact must be faster
        // than 3, outside the departure circle, and over 1 unit from the last recorded point. The
        // scroll box is recentred under the same conditions.
        if (v > 3.0f && !inDepartRange && (lastCollisionPosValue - p).sqrMagnitude() > 1.0f) {
            lastCollisionPosValue = scrollLimitCenter = p;
            SoundEffects::PlaySound(SoundEffect::PlayerBoundRock);
        }
        if (stateValue == PlayerState::Bombing) {
            PlayRockSplash(point, normal);
            ApplyState(PlayerState::Flying);
        }
    } else if (stateValue == PlayerState::Swinging) {
        // A swing does not end on a rock; its steering turns round and the player swings back.
        silkSteerDelta = -silkSteerDelta;
        PlayRockSplash(point, normal);
    } else {
        ApplyState(PlayerState::Grounded);
        // The anchor is the player's centre, one radius out from the surface: point (2, 0), an
        // upward normal and a radius of 0.5 give (2, 0.5).
        SetAnchor(host, point + normal * r, normal, false);
        if (PlayerVisualBehaviour* look = visual.get()) look->SetUpDirection(normal);
        PlayRockSplash(anchorPosition(), normal);
        if (!host) {
            // A solid with no stage object behind it took the anchor away: the player would
            // hang in mid-air, so it flies on instead.
            const GameMode* mode = GameMode::main.get();
            // The floor is at height zero, so a player resting on it has its centre at r; the 0.01
            // allows for rounding. There a grip without a host is kept, as nothing needs to hold
            // the player up.
            const bool onFloor =
                mode && mode->boundaryMode == GameMode::BoundaryMode::Floor && position().y <= r + 0.01f;
            if (!onFloor) {
                engine::Log::Warning("Player gripped '{}', which has no stage object to hold; it flies on",
                                     collision.gameObject() ? collision.gameObject()->name() : std::string());
                ApplyState(PlayerState::Flying);
            }
        }
    }
    ResetTrail();
}

void PlayerBehaviour::ScrollBoxStep() {
    GameMode* mode = GameMode::main.get();
    CameraBehaviour* camera = CameraBehaviour::main.get();
    // A bomb started from an object is exempt, as are teleports, since both may carry the player
    // far from the last centre.
    const bool boxed = (stateValue == PlayerState::Flying || stateValue == PlayerState::Hover ||
                        (stateValue == PlayerState::Bombing && !bombingFromObject)) &&
                       !DEBUG_flyingBird && !isTeleportingValue;
    if (!boxed) {
        // Empty limits release the camera. During a teleport its limits are left as they were.
        if (!isTeleportingValue && camera) camera->SetScrollLimitBounds({}, {}, {}, {});
        if (DEBUG_flyingBird) scrollLimitCenter = position();
        return;
    }
    if (!mode) return;
    const float w = mode->scrollLimitWidth;
    const float h = mode->scrollLimitHeight;
    const Vector2 c = scrollLimitCenter;
    if (camera) camera->SetScrollLimitBounds(c.x - w, c.y - h, c.x + w, c.y + h);
    const Vector2 p = position();
    if (std::fabs(p.x - c.x) > w || std::fabs(p.y - c.y) > h) {
        const float r2 = 2.0f * colliderRadius();
        const Bounds2D around(p - Vector2(r2, r2), p + Vector2(r2, r2));
        // Leaving the box alone is not enough: a square of four radii a side around the player
        // must also be out of view, so no reset is seen happening. Without a camera, leaving the
        // box is enough.
        if (!camera || !camera->GenerateViewBounds().Overlaps(around)) {
            PlayerReset();
            if (SaveState* save = SaveState::main())
                save->progress.Achieve(ProgressKey::FIRST_PLAYER_AUTO_RESET);
        }
    }
}

// Keeps the player's centre at least one radius above height zero. A player resting exactly at r
// returns early, so the grip and its sound are not repeated on each step.
void PlayerBehaviour::FloorStep() {
    const GameMode* mode = GameMode::main.get();
    if (!mode || mode->boundaryMode != GameMode::BoundaryMode::Floor) return;
    const float r = colliderRadius();
    const Vector2 p = position();
    if (p.y >= r) return;
    if (p.x < mode->boundaryFloorLeft() || p.x > mode->boundaryFloorRight()) {
        // Brings the player back 25 units inside the end it passed: with a left end at -100 it
        // returns at x = -75, 3 units up.
        const Vector2 back = p.x < mode->boundaryFloorLeft()
                                 ? Vector2(mode->boundaryFloorLeft() + 25.0f, 3.0f)
                                 : Vector2(mode->boundaryFloorRight() - 25.0f, 3.0f);
        engine::Log::Info("Player returned from past the floor's end at ({:.1f}, {:.1f})", p.x, p.y);
        SetPosition(back);
        ApplyStasis(back, Blocking, 1.0f, Vector2::zero());
        SoundEffects::PlaySound(SoundEffect::PlayerEnterTeleporter);
        return;
    }
    if (stateValue == PlayerState::Swinging ||
        (isPressed && velocity().magnitude() >= bounceGripMinMagnitude)) {
        SoundEffects::PlaySound(SoundEffect::PlayerBoundRock);
        // Lifting the player back to r before the rebound keeps the next step from finding it
        // below the floor again.
        SetPosition({p.x, r});
        const engine::CircleCollider2D* c = circleColliderValue.get();
        const float bounciness = c ? c->bounciness() : 0.0f;
        // The reflection flips only the vertical part, then both parts are scaled: (4, -10) with a
        // bounciness of 0.5 becomes (2, 5). Without a collider the player stops dead.
        SetVelocity(Vector2::Reflect(velocity(), Vector2::up()) * bounciness);
        steerCorrectionTimer = 0.0f;
        if (stateValue == PlayerState::Bombing) ApplyState(PlayerState::Flying);
        return;
    }
    ApplyState(PlayerState::Grounded);
    if (PlayerVisualBehaviour* look = visual.get()) look->SetUpDirection(Vector2::up());
    SetPosition({p.x, r});
    SoundEffects::PlaySound(SoundEffect::PlayerGripSolid);
    // The floor is no stage object, so an old anchor must go; otherwise GroundedStep would pull
    // the player back to it.
    ClearAnchor();
}

void PlayerBehaviour::AttractCrystals(float dt) {
    auto& found = Physics2DBuffers::colliderBuffer();
    const Vector2 p = position();
    const int n = engine::Physics2D::OverlapCircle(p, crystalAttractRange, found, 1 << Layers::Entity);
    // Crystals that can be absorbed are drawn in at any time; the others only while hovering with
    // the attraction enabled.
    const bool hoverPull = crystalAttractEnabled && stateValue == PlayerState::Hover;
    for (int i = 0; i < n; ++i) {
        engine::Collider2D* c = found[static_cast<size_t>(i)];
        auto* crystal = c ? c->gameObject().GetComponent<CrystalBehaviour>() : nullptr;
        if (!crystal || !(crystal->canAbsorb || hoverPull)) continue;
        // Moves by at most one step's distance and does not overshoot: a speed of 10 over 0.02 s
        // is 0.2 units, and a nearer crystal stops at the player.
        crystal->SetPosition(Vector2::MoveTowards(crystal->position(), p, dt * crystalAttractSpeed));
    }
}

void PlayerBehaviour::PlayRockSplash(Vector2 point, Vector2 up) {
    // The pool's cool-down keeps it to one splash per 0.1 s.
    rockSplashParticlePool.Play(point, up);
}

}  // namespace Tamsel

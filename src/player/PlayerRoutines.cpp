// The player's timed routines (reset to a safe anchor, teleport, exit, release of the arrival
// teleporter), the ability hooks that modifiers call by name, and the presentation objects
// (visual update, rings, trail, teleport ring gauge, particles).

#include <algorithm>
#include <cmath>

#include "data/LevelState.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/data/Template.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "foundation/Bounds2D.h"
#include "foundation/GameInputWithDevice.h"
#include "foundation/Layers.h"
#include "foundation/Physics2DBuffers.h"
#include "game/GameMode.h"
#include "game/PlayableGameMode.h"
#include "player/PlayerBehaviour.h"
#include "player/PlayerTrailBehaviour.h"
#include "player/PlayerVisualBehaviour.h"
#include "player/SilkModeTriggerBehaviour.h"
#include "presentation/CameraBehaviour.h"
#include "presentation/ChargeRingComponent.h"
#include "presentation/SoundEffects.h"
#include "world/DistanceFieldBehaviour.h"
#include "world/IPlayerAttach.h"
#include "world/PodBehaviour.h"
#include "world/SceneTeleporterBehaviour.h"
#include "world/SpectraBehaviour.h"

namespace Tamsel {

using engine::Vector2;

namespace {

// The freezes below pass these flags with 0.0f as the third argument, so how long the player stays
// frozen is set by the waits in the routines themselves.
constexpr StasisFlags kFrozen = Blocking | Infinite;
// How long an exit waits when its animation has no "exit" state to play out (real time, well
// inside the timed stage's own wait for the player to leave).
constexpr float kExitTimeoutSeconds = 1.0f;

// A missing template gives nullptr, so an optional effect is simply not spawned; callers must
// accept a null result.
engine::SceneObject* Spawn(const std::shared_ptr<engine::Template>& t, Vector2 at) {
    if (!t) return nullptr;
    return engine::Instantiate(*t, engine::Vector3{at.x, at.y, 0.0f}, engine::Quaternion::identity());
}

// The reference is emptied even if the object is already gone, so a second call does nothing.
void DestroyObject(engine::Ref<engine::SceneObject>& ref) {
    if (engine::SceneObject* o = ref.get()) engine::Object::Destroy(o);
    ref.reset();
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Resets, teleports, exit

void PlayerBehaviour::PlayerReset() {
    // The flag goes up before the routine starts and comes down at its end, so further calls
    // during the reset are ignored and only one ResetRoutine runs.
    if (isTeleportingValue) return;
    isTeleportingValue = true;
    const Vector2 p = position();
    engine::Log::Info("Player reset from ({:.1f}, {:.1f})", p.x, p.y);
    StartRoutine(ResetRoutine());
}

// Freezes the player for a second, then puts it back on the latest usable anchor, or on the spawn
// point if there is none.
engine::Routine PlayerBehaviour::ResetRoutine() {
    SoundEffects::PlaySound(SoundEffect::PlayerEnterTeleporter);
    ApplyStasis(position(), kFrozen, 0.0f, Vector2::zero());
    co_await engine::WaitForSeconds{1.0f};

    // This points into previousAnchorList, so the entry is copied below without a co_await in
    // between; a wait there could let the list change under the pointer.
    const AnchorInfo* chosen = nullptr;
    // Walks from the back, so the last entry that passes wins. With A, B, C in the list, C a rock
    // not yet full grown and B an active host of another kind, B is chosen.
    for (auto it = previousAnchorList.rbegin(); it != previousAnchorList.rend(); ++it) {
        // A host that is gone or switched off cannot take the player back.
        if (!it->transformable.isActive()) continue;
        TamselNative::ITransformable* host = it->transformable.get();
        // The cast gives null for other kinds of host, so this test rejects only rocks that are
        // still growing.
        if (const auto* rock = dynamic_cast<const DistanceFieldBehaviour*>(host);
            rock && !rock->isFullGrown())
            continue;
        if (const auto* trigger = dynamic_cast<const SilkModeTriggerBehaviour*>(host);
            trigger && trigger->wasActivated())
            continue;
        chosen = &*it;
        break;
    }
    // Also the path for an empty list, since the loop then leaves chosen null.
    if (!chosen) {
        SetPosition(initialSpawn);
        ApplyState(PlayerState::Flying);
    } else {
        // The anchor is replaced before the attach call and the state change, so whatever either
        // of them reads from currentAnchor is the new one.
        currentAnchor = *chosen;
        if (auto* attach = dynamic_cast<IPlayerAttach*>(currentAnchor.transformable.get()))
            attach->OnPlayerAttached(this);
        ApplyState(PlayerState::Grounded);
    }
    // A press left over from before the reset would otherwise show as a squat in UpdateVisual as
    // soon as the player is Grounded.
    isPressed = false;
    // Keeps isTeleportingValue up for the rest of this frame, so another PlayerReset call in the
    // same frame is still ignored.
    co_await engine::WaitForEndOfFrame{};
    isTeleportingValue = false;
}

void PlayerBehaviour::Teleport(Vector2 location, float delay) {
    SoundEffects::PlaySound(SoundEffect::PlayerEnterTeleporter);
    StartRoutine(TeleportRoutine(location, delay));
}

// With a delay of 1 the player is frozen where it is for a second, then at the location until the
// end of that frame. A delay of zero or less skips the first freeze.
engine::Routine PlayerBehaviour::TeleportRoutine(Vector2 location, float delay) {
    ClearStasis();
    Unground();
    if (delay > 0.0f) {
        ApplyStasis(position(), kFrozen, 0.0f, Vector2::zero());
        co_await engine::WaitForSeconds{delay};
    }
    // There is no SetPosition here: the move is made by handing the target over as the stasis
    // position.
    ApplyStasis(location, kFrozen, 0.0f, Vector2::zero());
    co_await engine::WaitForEndOfFrame{};
    // The next physics step ends the stasis at the location with the launch against gravity.
    ClearStasis();
}

void PlayerBehaviour::TeleportToGameOverPosition() {
    const PlayableGameMode* mode = PlayableGameMode::main.get();
    const LevelState* level = mode ? mode->levelState() : nullptr;
    if (!level) return;
    const Vector2 at = level->gameOverPosition;
    // A position of exactly (0, 0) counts as not set and nothing happens; (0, 3) is a valid
    // target.
    if (at.x == 0.0f && at.y == 0.0f) return;
    Teleport(at, 1.0f);
}

void PlayerBehaviour::Exit() {
    // Later calls are ignored; the flag is not lowered here because the routine ends by destroying
    // the player.
    if (exitingValue) return;
    exitingValue = true;
    StartRoutine(ExitRoutine());
}

engine::Routine PlayerBehaviour::ExitRoutine() {
    ApplyStasis(position(), kFrozen, 0.0f, Vector2::zero());
    engine::Animator* anim = animator.get();
    // Looked up once before the loop, as it decides which of the two end conditions applies. The
    // state is "exit" and the trigger "Exit"; the names differ in case and are not
    // interchangeable.
    const bool hasExitState = anim && anim->HasState(0, engine::Animator::StringToHash("exit"));
    if (anim && anim->HasParameter("Exit")) anim->SetTrigger("Exit");
    // Real time runs on even when the time scale is 0, so the timeout does not depend on game
    // speed.
    const float started = engine::Time::realtimeSinceStartup();
    for (;;) {
        // Fetched again on each pass, because the animator may have been destroyed while the
        // routine was suspended.
        anim = animator.get();
        if (!anim) break;  // nothing to play: the player leaves at once
        if (hasExitState) {
            const engine::AnimatorStateInfo info = anim->GetCurrentAnimatorStateInfo(0);
            // The name is tested too, because the previous state can still be current for some
            // frames after the trigger and its own normalizedTime may already be past 1.
            if (info.IsName("exit") && info.normalizedTime >= 1.0f) break;
        } else if (engine::Time::realtimeSinceStartup() - started >= kExitTimeoutSeconds) {
            break;
        }
        co_await engine::NextFrame{};
    }
    engine::Object::Destroy(&gameObject());
}

void PlayerBehaviour::OnSpawnSceneTeleporter(SceneTeleporterBehaviour* teleporter) {
    // The first teleporter is kept until SpawnTeleporterRoutine forgets it; a null or a second one
    // is ignored, so one watching routine runs at a time.
    if (spawnSceneTeleporter || !teleporter) return;
    spawnSceneTeleporter = teleporter;
    StartRoutine(SpawnTeleporterRoutine());
}

// Polls once per frame until the player has moved away or the teleporter is gone, then forgets it
// so that it can be entered again.
engine::Routine PlayerBehaviour::SpawnTeleporterRoutine() {
    for (;;) {
        const SceneTeleporterBehaviour* t = spawnSceneTeleporter.get();
        if (!t) break;
        // Compared in squares to avoid a root. With a radius of 1.5 the limit is 3, squared 9: an
        // offset of (2, 2) gives 8 and keeps waiting, (3, 1) gives 10 and ends the wait.
        const float leave = 2.0f * t->collisionRadius;
        if ((position() - t->position()).sqrMagnitude() > leave * leave) break;
        co_await engine::NextFrame{};
    }
    spawnSceneTeleporter.reset();
}

// Refuses only the teleporter the player arrived through, so that it is not sent straight back;
// with none remembered the answer is true.
bool PlayerBehaviour::CanEnterSceneTeleporter(const SceneTeleporterBehaviour* teleporter) const {
    const SceneTeleporterBehaviour* remembered = spawnSceneTeleporter.get();
    return !(remembered && remembered == teleporter);
}

// ---------------------------------------------------------------------------------------------
// Ability hooks

void PlayerBehaviour::UpdateGravitySwitch(float time_on, float time_off, float switch_angle) {
    // The crossings are tested on the physics step (GravitySwitchStep), where the player time
    // advances, so no turn is missed whatever the frame rate; a call only arms the switch.
    gravitySwitch = GravitySwitch{time_on, time_off, switch_angle};
}

// The cycle starts with the off phase. With timeOn 2 and timeOff 3, the angle is added when the
// timer passes 3 and taken away when it passes 5, then the cycle repeats.
void PlayerBehaviour::GravitySwitchStep(float dt) {
    if (!gravitySwitch) return;
    GameMode* mode = GameMode::main.get();
    if (!mode || mode->gamePaused()) return;
    const float cycle = gravitySwitch->timeOn + gravitySwitch->timeOff;
    // Written as a negation so that NaN is turned away as well as zero; fmod by zero would give
    // NaN.
    if (!(cycle > 0.0f)) return;
    const float a = std::fmod(accTimer, cycle);
    const float off = gravitySwitch->timeOff;
    // The window excludes its start and includes its end. With off at 3 and dt 0.02, a = 2.99
    // fires, while a = 3 does not, so a crossing is not taken twice as long as accTimer advances
    // by dt between calls.
    if (off > a && off <= a + dt)
        mode->SetGravityAngle(GameMode::gravityEnemyAngle + gravitySwitch->angle);
    else if (off < a && cycle <= a + dt)
        mode->SetGravityAngle(GameMode::gravityEnemyAngle);
}

void PlayerBehaviour::GravityLeanWithDevice(float max_angle) {
    GameMode* mode = GameMode::main.get();
    if (!mode || mode->gamePaused()) return;
    // Gives null for a missing input as well as for one without a device, and the hook then does
    // nothing.
    const auto* device = dynamic_cast<const GameInputWithDevice*>(input.get());
    if (!device) return;
    const engine::Vector3 acc = device->GetDeviceAcceleration();
    // A reading this weak has no reliable direction, and a zero vector has none at all.
    if (acc.magnitude() < 0.1f) return;
    // Rounding may push a normalized component slightly past 1, where asin returns NaN.
    const float x = std::clamp(acc.normalized().x, -1.0f, 1.0f);
    // With x = 0.5 the lean is -30 degrees, and a max_angle of 20 limits it to -20. max_angle must
    // not be negative, since std::clamp needs its bounds in order.
    const float angle = std::clamp(std::asin(-x) * 180.0f / 3.1415927f, -max_angle, max_angle);
    mode->SetGravityAngle(angle + GameMode::gravityEnemyAngle);
}

void PlayerBehaviour::UpdateHitPodsOnShake() {
    const GameInputBehaviour* in = input.get();
    const CameraBehaviour* camera = CameraBehaviour::main.get();
    if (!in || !in->isShaking || !camera) return;
    const Bounds2D view = camera->GenerateViewBounds();
    // The buffer is shared, so only the first n entries belong to this query.
    auto& found = Physics2DBuffers::colliderBuffer();
    const int n = engine::Physics2D::OverlapBox(view.center(), view.size(), 0.0f, found, 1 << Layers::Entity);
    // Gathered first: a hit pod goes back to its pool, which may change what the query saw.
    std::vector<engine::Ref<PodBehaviour>> pods;
    for (int i = 0; i < n; ++i)
        if (engine::Collider2D* c = found[static_cast<size_t>(i)])
            if (auto* pod = c->gameObject().GetComponent<PodBehaviour>()) pods.emplace_back(pod);
    // References are held instead of raw pointers because one hit may remove another pod in the
    // list; get() then gives null and it is skipped.
    for (const auto& pod : pods)
        if (PodBehaviour* live = pod.get()) live->OnPlayerHit(this, false, false);
}

// ---------------------------------------------------------------------------------------------
// Debugging

void PlayerBehaviour::DEBUG_WarpPosition(Vector2 p) {
    // The state changes first, so anything ApplyState does to position or velocity is overwritten
    // by the two lines after it.
    ApplyState(PlayerState::Flying);
    SetPosition(p);
    SetVelocity(Vector2::zero());
}

void PlayerBehaviour::DEBUG_WarpSpectra(SpectraBehaviour* spectra) {
    if (!spectra) return;
    const Vector2 p = spectra->position();
    DEBUG_WarpPosition(p);
    // Both stored points follow the warp; otherwise the scroll limit would stay centred on the
    // place the player left.
    lastCollisionPosValue = scrollLimitCenter = p;
}

// ---------------------------------------------------------------------------------------------
// Presentation

void PlayerBehaviour::UpdateVisual() {
    if (PlayerVisualBehaviour* look = visual.get()) look->Simulate();
    if (PlayerTrailBehaviour* trail = playerTrailObject.get()) {
        trail->SetPosition(position());
        trail->SetTrailOffset(distanceTraveledMod);
    }
    // The parameter is checked first, so animators without a "Squat" parameter can be used as
    // well.
    if (engine::Animator* anim = animator.get(); anim && anim->HasParameter("Squat"))
        anim->SetBool("Squat", stateValue == PlayerState::Grounded && isPressed);
}

void PlayerBehaviour::StartChargeRing(Vector2 p) {
    StopChargeRing();
    chargeRing = Spawn(chargeRingTemplate, p);
}

// Can be called on every step: a live ring is moved and a new one is spawned only when there is
// none. StartChargeRing instead replaces the ring.
void PlayerBehaviour::PlaceChargeRing(Vector2 p) {
    if (engine::SceneObject* ring = chargeRing.get())
        ring->transform().SetPosition({p.x, p.y, 0.0f});
    else
        chargeRing = Spawn(chargeRingTemplate, p);
}

void PlayerBehaviour::StopChargeRing() {
    DestroyObject(chargeRing);
}

void PlayerBehaviour::SetChargeRingRemaining(float scale) {
    // Stored even when no ring exists, so the field holds the last value asked for.
    chargeRingRemaining = scale;
    if (engine::SceneObject* ring = chargeRing.get())
        if (auto* component = ring->GetComponent<ChargeRingComponent>())
            component->scaleByRemainingTime = scale;
}

// Like PlaceChargeRing, this moves a live ring, which lets ReadHoldGesture call it on each step of
// the first hold.
void PlayerBehaviour::StartSilkHoldRing(Vector2 p) {
    if (engine::SceneObject* ring = silkHoldRing.get())
        ring->transform().SetPosition({p.x, p.y, 0.0f});
    else
        silkHoldRing = Spawn(silkHoldRingTemplate, p);
}

void PlayerBehaviour::StopSilkHoldRing() {
    DestroyObject(silkHoldRing);
}

// Called on each extended swing step, so it spawns a trail only if none is alive but refreshes the
// width every time.
void PlayerBehaviour::EnsureTrail() {
    if (!playerTrailObject && playerTrailTemplate) {
        engine::SceneObject* o = Spawn(playerTrailTemplate, position());
        PlayerTrailBehaviour* trail = o ? o->GetComponent<PlayerTrailBehaviour>() : nullptr;
        if (trail)
            playerTrailObject = trail;
        else if (o)
            engine::Object::Destroy(o);
    }
    if (PlayerTrailBehaviour* trail = playerTrailObject.get()) {
        // The lower bound of 1 avoids a division by zero. With 3 jumps at most, 0 left gives a
        // third of the width, 1 left gives two thirds, and 2 or 3 left give the full width.
        const float jumps = static_cast<float>(std::max(jumpMaxCount, 1));
        trail->SetWidthMultiplier(
            engine::Mathf::Clamp01((static_cast<float>(jumpRemainingCount) + 1.0f) / jumps));
    }
}

void PlayerBehaviour::DestroyTrail() {
    PlayerTrailBehaviour* trail = playerTrailObject.get();
    if (!trail) return;
    trail->SetAlpha(1.0f);
    // It fades out on its own.
    engine::Object::Destroy(&trail->gameObject(), 10.0f);
    // The reference is dropped at once, so EnsureTrail can create a new trail while the old one is
    // still fading.
    playerTrailObject.reset();
}

void PlayerBehaviour::ResetTrail() {
    // Without a trail nothing happens; a reset renews a trail but does not create the first one.
    if (!playerTrailObject) return;
    DestroyTrail();
    EnsureTrail();
}

void PlayerBehaviour::InitTeleportRingGauge() {
    engine::SceneObject* o = Spawn(teleportRingGaugeTemplate, position());
    if (!o) return;
    teleportRingGaugeObject = o;
    // Passing true includes inactive children, so the animator is found even if the gauge starts
    // switched off.
    teleportRingGaugeAnimator = o->GetComponentInChildren<engine::Animator>(true);
}

void PlayerBehaviour::DestroyTeleportRingGauge() {
    DestroyObject(teleportRingGaugeObject);
    teleportRingGaugeAnimator.reset();
}

void PlayerBehaviour::PlayJumpParticle() {
    const engine::SceneObject* parent = playerJumpParticleParent.get();
    const engine::Vector3 at =
        parent ? parent->transform().position() : engine::Vector3{position().x, position().y, 0.0f};
    playerJumpParticlePool.Play({at.x, at.y});
}

void PlayerBehaviour::StartRetractParticle() {
    // The retraction branch calls this on every held step; without the check each step would take
    // another system from the pool.
    if (silkRetractParticle && silkRetractParticle->isPlaying()) return;
    const engine::SceneObject* parent = playerSilkRetractParticleParent.get();
    const engine::Vector3 at =
        parent ? parent->transform().position() : engine::Vector3{position().x, position().y, 0.0f};
    silkRetractParticle = playerSilkRetractParticlePool.Play({at.x, at.y});
}

void PlayerBehaviour::StopRetractParticle() {
    // Back to its pool once its last particles are gone.
    if (engine::ParticleSystem* s = silkRetractParticle.get()) s->Stop();
    // Forgetting the system lets the next StartRetractParticle play a new one while this one
    // finishes.
    silkRetractParticle.reset();
}

}  // namespace Tamsel

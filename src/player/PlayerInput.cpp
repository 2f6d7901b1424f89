// The player's per-frame touch handling: launches from an anchor or a releasable stasis,
// hover, bombs (the double jump), the steer correction after a launch and the steering
// direction the physics step applies. All drag values are in relative screen units (the
// longer screen side spans 0..1).

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "data/ProgressKey.h"
#include "data/SaveState.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "foundation/GameInputBehaviour.h"
#include "game/GameMode.h"
#include "player/PlayerBehaviour.h"
#include "player/PlayerVisualBehaviour.h"
#include "presentation/SoundEffects.h"
#include "world/ObjectBehaviour.h"
#include "world/PlantSegment.h"

namespace Tamsel {

using engine::Vector2;

namespace {

// Without a save nothing counts as achieved, so the silk launch and the hover stay locked.
bool Achieved(ProgressKey key) {
    const SaveState* save = SaveState::main();
    return save && save->progress.IsAchieved(key);
}

// A zero vector stays zero: a tap on the player itself launches with no speed.
Vector2 Unit(Vector2 v) {
    const float m = v.magnitude();
    return m > engine::Mathf::Epsilon ? v / m : Vector2::zero();
}

// sign(c) x clamp(8c, -1, 1) squared: an eighth of the screen steers at full strength.
float SteerComponent(float c) {
    // Squaring softens small drags and loses the sign, which is put back below: 0.0625 gives k =
    // 0.5 and a result of 0.25, while -0.2 is clamped to -1 and gives -1.
    const float k = std::clamp(8.0f * c, -1.0f, 1.0f);
    return (c > 0.0f ? 1.0f : (c < 0.0f ? -1.0f : 0.0f)) * k * k;
}

// What a launch leaves from, for the log: the host's object name, or where the player was.
std::string LaunchOrigin(const PlayerBehaviour::AnchorInfo& anchor, PlayerState state) {
    if (state == PlayerState::Stasis) return "stasis";
    const TamselNative::ITransformable* host = anchor.transformable.get();
    std::string name;
    // A cast from a null host gives null, so without an anchor both branches are skipped and the
    // name stays empty.
    if (const auto* c = dynamic_cast<const engine::Component*>(host)) {
        name = c->gameObject().name();
    } else if (const auto* segment = dynamic_cast<const PlantSegment*>(host)) {
        if (const ObjectBehaviour* plant = segment->owner.get()) name = plant->gameObject().name();
    }
    if (anchor) return fmt::format("{} '{}'", anchor.isPlant ? "plant" : "rock", name);
    return state == PlayerState::Grounded ? "the floor" : "the air";
}

}  // namespace

// Falls back to the player's own position, so a direction taken from the player to the touch
// becomes zero rather than pointing at the world origin.
Vector2 PlayerBehaviour::TouchWorldPoint() const {
    const GameInputBehaviour* in = input.get();
    return in ? in->inputPosition.world() : position();
}

Vector2 PlayerBehaviour::TouchRelativePoint() const {
    const GameInputBehaviour* in = input.get();
    return in ? in->inputPosition.relative() : Vector2::zero();
}

// Records the direction and re-arms the correction window, so that CorrectSteer can still re-aim
// the bomb for a short while at the bomb's own speed.
void PlayerBehaviour::ApplyBombing(Vector2 normal) {
    SetVelocity(normal * bombLaunchVelocity);
    ApplyState(PlayerState::Bombing);
    initialLaunchDir = normal;
    steerCorrectionTimer = steerCorrectionDuration;
    SoundEffects::PlaySound(SoundEffect::PlayerDoubleJump);
}

// The drag must be both long enough and fast enough. The result tells HoverStep that the hover has
// ended, so it must not go on to its timeout.
bool PlayerBehaviour::CheckDoubleJump() {
    GameInputBehaviour* in = input.get();
    if (!in) return false;
    if (in->relativeDragMagnitude() < hoverLaunchRadius || in->relativeDragSpeed() < hoverLaunchDragSpeed ||
        !canBombing())
        return false;
    ApplyBombing(in->relativeDragNormal());
    hoverTime = 0.0f;
    return true;
}

// isPressed is the player's own latch, not the raw input: it is set by BeginTouch, survives the
// Released frame so that a tap can still launch, and falls only on Idle. A touch that begins while
// the game is paused is not latched unless Pressed is still reported afterwards.
void PlayerBehaviour::UpdateInput() {
    if (const GameMode* mode = GameMode::main.get(); mode && mode->gamePaused()) return;
    GameInputBehaviour* in = input.get();
    if (!in) return;
    const InputState st = in->inputState();
    const Vector2 drag = in->relativeDragVector();

    if (st == InputState::Pressed && !isPressed && !DEBUG_flyingBird) BeginTouch();
    if ((st == InputState::Held || st == InputState::Released) && isPressed) {
        LaunchOnTouch(*in, st);
        GrowDepartArea(*in);
    }
    if (st == InputState::Idle) isPressed = false;
    // The lock set when zero gravity ends holds until the finger is lifted.
    if (requireDoubleJumpTouchRelease && !isPressed) requireDoubleJumpTouchRelease = false;
    // EnterHover also returns true when a hover was merely possible, so the step runs only when it
    // was ruled out. The frame that enters the hover is not stepped.
    if (!EnterHover(*in, st) && stateValue == PlayerState::Hover) HoverStep(*in, st);
    CorrectSteer(*in);
    SetSteerDirection(drag);
}

void PlayerBehaviour::BeginTouch() {
    isPressed = true;
    // A touch made during a swing keeps the current silk steering; any other touch starts it
    // afresh.
    if (stateValue != PlayerState::Swinging) {
        silkSteerDelta = 0.0f;
        silkSteerInput = 0.0f;
        silkSteerLength = 1.0f;
    }
    steerCorrectionTimer = 0.0f;
}

// A short tap launches on release, from the ground or a releasable stasis. Holding still past
// inputSilkStartHoldTime, or dragging at least inputJumpMin, asks for a silk launch from the
// ground while the touch is held. From stasis a drag gives a plain jump, and a long still hold
// gives nothing.
void PlayerBehaviour::LaunchOnTouch(GameInputBehaviour& in, InputState st) {
    const bool grounded = stateValue == PlayerState::Grounded;
    const bool releasable = stateValue == PlayerState::Stasis && !isStasisBlocking() && !isStasisInfinite();
    const bool tap = in.relativeDragMagnitude() < inputJumpMin;
    bool jump = false;
    bool silkLaunch = false;
    if (tap) {
        if (grounded || releasable) {
            if (in.pressedDuration() < inputSilkStartHoldTime)
                jump = st == InputState::Released;
            else
                silkLaunch = st == InputState::Held && grounded;
        }
    } else if (grounded) {
        silkLaunch = st == InputState::Held;
    } else {
        jump = st == InputState::Held && releasable;
    }
    // Only a count of exactly zero forbids the launch; EnterHover is stricter and needs a positive
    // count.
    if ((jump || silkLaunch) && jumpRemainingCount != 0) Launch(in, silkLaunch, tap);
}

void PlayerBehaviour::Launch(GameInputBehaviour& in, bool silkLaunch, bool tap) {
    const bool canSilk = Achieved(ProgressKey::PLAYER_CAN_SILK);
    bool swing = false;
    bool needExtend = false;
    // On the first jump with silkAlwaysIfFirstJump, a plant anchor turns even a short tap into a
    // swing; a rock anchor still needs the silk request. Both need the silk ability.
    if (jumpRemainingCount == jumpMaxCount && silkAlwaysIfFirstJump && currentAnchor) {
        const bool plant = currentAnchor.isPlant;
        swing = (silkLaunch || plant) && canSilk;
        needExtend = plant;
    } else {
        swing = silkLaunch && canSilk;
    }
    swing = swing && static_cast<bool>(currentAnchor);

    // The origin, the anchor point and the rock flag are read before ApplyState, so the log and
    // the splash describe the place being left whatever the state change does to the anchor.
    const bool fromRock = currentAnchor && !currentAnchor.isPlant;
    const Vector2 fromPoint = anchorPosition();
    const std::string origin = LaunchOrigin(currentAnchor, stateValue);
    ApplyState(swing ? PlayerState::Swinging : PlayerState::Flying);
    const Vector2 p = position();
    engine::Log::Info("Player launched from {} at ({:.1f}, {:.1f})", origin, p.x, p.y);
    lastCollisionPosValue = scrollLimitCenter = p;
    // While the player is inside this circle DetectPlants does not look for plants, so a launch is
    // not caught at once by the plant it left.
    departArea = Circle(p, plantIgnoreDistance);
    inDepartRange = true;
    silkExtend = false;

    // A tap has too little drag to aim with, so it aims from the player towards the touched point.
    const Vector2 dir = tap ? Unit(TouchWorldPoint() - p) : in.relativeDragNormal();
    if (swing) {
        silkNeedExtend = needExtend;
        silkSteerDelta = dir.x > 0.0f ? 1.0f : -1.0f;
        silkSteerLength = 1.0f;
    }
    prevSilkDir = dir;
    SetVelocity(dir * longJumpLaunchForce);
    hoverTime = 0.0f;
    initialLaunchDir = dir;
    if (PlayerVisualBehaviour* v = visual.get()) v->SetJumpDirection(dir.x > 0.0f ? 1 : -1);
    steerCorrectionTimer = steerCorrectionDuration;
    in.ResetTapCount();
    visualSpinDelay = 0.3f;
    PlayJumpParticle();
    if (fromRock) PlayRockSplash(fromPoint, dir);
}

void PlayerBehaviour::GrowDepartArea(const GameInputBehaviour& in) {
    // The departure circle keeps its centre and grows with the drag.
    if (!inDepartRange || silkExtend) return;
    // Half the drag's world length: 4 units give a radius of 2. The maximum means that pulling the
    // finger back does not shrink the circle.
    const float drag = 0.5f * Vector2::Distance(in.downPosition.world(), in.inputPosition.world());
    departArea.radius = std::max(drag, departArea.radius);
}

// Returns whether a hover was allowed, not whether it began. Entering also needs an earlier tap
// and the current press to have lasted hoverInputDelay, and it uses up one jump.
bool PlayerBehaviour::EnterHover(GameInputBehaviour& in, InputState st) {
    if (!(stateValue == PlayerState::Flying || stateValue == PlayerState::Bombing) ||
        jumpRemainingCount <= 0 || !isPressed || requireDoubleJumpTouchRelease ||
        !Achieved(ProgressKey::PLAYER_CAN_HOVER) || isZeroGravityValue)
        return false;
    if (in.lastTapCount() >= 1 && st == InputState::Pressed && in.pressedDuration() >= hoverInputDelay) {
        ApplyState(PlayerState::Hover);
        hoverPosition = position();
        hoverTime = 0.0f;
        StartChargeRing(hoverPosition);
        in.ResetTapCount();
        if (jumpRemainingCount > 0) --jumpRemainingCount;
    }
    return true;
}

void PlayerBehaviour::HoverStep(GameInputBehaviour& in, InputState st) {
    hoverTime += engine::Time::deltaTime();
    SetChargeRingRemaining(1.0f - engine::Mathf::InverseLerp(0.0f, hoverTimeout, hoverTime));
    // Tested before the timeout, so a quick drag on the very last frame still bombs instead of
    // dropping the player.
    if (CheckDoubleJump()) return;  // bombed along the drag
    if (hoverTime > hoverTimeout) {
        ApplyState(PlayerState::Flying);
        // A hover that times out falls from rest, without the small velocity that held it in
        // place.
        SetVelocity(Vector2::zero());
        in.ResetTapCount();
    } else if (st == InputState::Released && in.lastTapCount() >= 1 && canBombing()) {
        ApplyBombing(Unit(TouchWorldPoint() - position()));
        hoverTime = 0.0f;
    }
}

void PlayerBehaviour::CorrectSteer(const GameInputBehaviour& in) {
    // A drag close to the launch direction re-aims it at full speed.
    if (!(stateValue == PlayerState::Flying || stateValue == PlayerState::Swinging ||
          stateValue == PlayerState::Bombing) ||
        !isPressed || steerCorrectionTimer <= 0.0f)
        return;
    steerCorrectionTimer -= engine::Time::deltaTime();
    const Vector2 n = in.relativeDragNormal();
    // For unit vectors the dot product is the cosine of the angle between them, so a larger
    // steerCorrectionRadius is stricter: 0.5 would accept drags within 60 degrees of the launch.
    if (Vector2::Dot(n, initialLaunchDir) > steerCorrectionRadius)
        SetVelocity(n * (stateValue == PlayerState::Bombing ? bombLaunchVelocity : longJumpLaunchForce));
}

// Each axis is shaped separately, so a full diagonal drag gives (1, 1), which is about 1.41 long
// and steers harder than a straight one.
void PlayerBehaviour::SetSteerDirection(Vector2 drag) {
    // For the physics step.
    steerDirection = isPressed ? Vector2(SteerComponent(drag.x), SteerComponent(drag.y)) : Vector2::zero();
}

}  // namespace Tamsel

/*
 * Each frame stores the previous position, advances the press state from the touch list, then
 * updates duration, drag, tap count and the shake flag from the new state. The order matters,
 * because the later steps read what TrackTouch has just set.
 */
#include "foundation/GameInputWithDevice.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/reflect/Registry.h"

namespace Tamsel {

ENGINE_REGISTER(GameInputWithDevice, GameInputBehaviour) {
    type.Field("tapTimeout", &GameInputWithDevice::tapTimeout);
}

void GameInputWithDevice::Awake() {
    // A component that lost the claim stops here and adds no shake detector.
    if (!TakeMainInstance()) return;
    measureShaking_ = gameObject().AddComponent<MeasureShaking>();
}

engine::Vector3 GameInputWithDevice::GetDeviceAcceleration() const {
    return measureShaking_ ? measureShaking_->GetDeviceAcceleration() : engine::Input::acceleration();
}

void GameInputWithDevice::TrackTouch(float timeScale) {
    if (fingerIndex < 0) {
        inputState_ = InputState::Idle;
        if (timeScale <= 0.0f) return;
        for (const engine::Touch& t : engine::Input::touches()) {
            // Only a touch that begins off the UI is taken, so a finger that lands on a button and
            // slides away is never tracked.
            if (t.phase != engine::TouchPhase::Began || CheckUI(t.fingerId)) continue;
            fingerIndex = t.fingerId;
            inputState_ = InputState::Pressed;
            // Setting all three positions together keeps the jump from the last finger's position
            // from counting as movement.
            inputPosition = previousInputPosition = downPosition = t.position;
            return;
        }
        return;
    }
    // A pause releases a held finger at once.
    if (timeScale > 0.0f) {
        for (const engine::Touch& t : engine::Input::touches()) {
            if (t.fingerId != fingerIndex) continue;
            inputState_ = InputState::Held;
            inputPosition = t.position;
            return;
        }
    }
    // Released lasts one frame: with no finger index, the next call starts from Idle and may take
    // a new touch.
    inputState_ = InputState::Released;
    fingerIndex = -1;
}

void GameInputWithDevice::Update() {
    const float dt = engine::Time::unscaledDeltaTime();
    previousInputPosition = inputPosition;
    TrackTouch(engine::Time::timeScale());

    if (inputState_ == InputState::Held) {
        pressedDuration_ += dt;
        if (!hasDragged &&
            engine::Vector2::Distance(downPosition.relative(), inputPosition.relative()) > dragThreshold)
            hasDragged = true;
    } else if (inputState_ == InputState::Pressed) {
        tapTimer_ = 0.0f;
        pressedDuration_ = 0.0f;
        ++tapCount_;
        // Keeps the size of the series readable after the timeout has zeroed tapCount_.
        lastTapCount_ = tapCount_;
        hasDragged = false;
    }

    // A series counts presses that each begin within tapTimeout of the previous one.
    if (tapCount_ > 0 && tapTimer_ >= tapTimeout) tapCount_ = 0;
    // With a timeout of 0.5, presses 0.3 seconds apart count 1, 2, 3, since each one restarts the
    // timer.
    tapTimer_ += dt;

    // Never set two frames running, so a reader sees each shake report once.
    if (isShaking)
        isShaking = false;
    else
        isShaking = measureShaking_ && measureShaking_->IsShaking();
}

}  // namespace Tamsel

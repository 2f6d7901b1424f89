#pragma once
// The game is steered with one finger: this tracks a single touch at a time and turns it
// into a press state, press and drag positions, drag vectors in screen-relative units, the
// press duration and a tap count. The player, the title sequence and the menus read
// `main`. Times are unscaled, so input keeps counting while the game is paused.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "foundation/InputState.h"

namespace Tamsel {

class GameInputBehaviour : public engine::Behaviour {
public:
    // Runs before the game's other per-frame work, so everyone reads this frame's input.
    static constexpr int executionOrder = -1000;

    // A screen point (pixels, origin bottom left) with its relative and world forms.
    struct RelativePosition {
        engine::Vector2 screen;

        RelativePosition() = default;
        RelativePosition(engine::Vector2 s) : screen(s) {}

        // Pixels divided by the larger screen side while a main camera exists, else unchanged.
        engine::Vector2 relative() const { return toRelative ? toRelative(screen) : screen; }
        // World point under the screen point through the main camera, else unchanged.
        engine::Vector2 world() const { return toWorld ? toWorld(screen) : screen; }

        // Filled in by the camera while a main camera exists.
        static inline std::function<engine::Vector2(engine::Vector2)> toRelative;
        static inline std::function<engine::Vector2(engine::Vector2)> toWorld;
    };

    // How far (relative units) the finger must move from its down point to count as a drag.
    static constexpr float dragThreshold = 0.1f;

    bool isShaking = false;
    int fingerIndex = -1;
    RelativePosition inputPosition;
    RelativePosition previousInputPosition;
    RelativePosition downPosition;
    bool hasDragged = false;

    static inline engine::Ref<GameInputBehaviour> main;

    void Awake() override;

    // True when the pointer (or one finger) is over a UI element; false without a UI.
    static bool CheckUI();
    static bool CheckUI(int touchID);
    static bool HasDragged();

    engine::Vector2 relativeDragVector() const;
    engine::Vector2 relativeDragNormal() const { return relativeDragVector().normalized(); }
    float relativeDragMagnitude() const { return relativeDragVector().magnitude(); }
    // Relative distance moved this frame per second of scaled time; at time scale 0 the
    // frame has no length, so the last measured speed stays.
    float relativeDragSpeed() const;
    bool screenPressed() const {
        return inputState_ == InputState::Pressed || inputState_ == InputState::Held;
    }

    InputState inputState() const { return inputState_; }
    float pressedDuration() const { return pressedDuration_; }
    int tapCount() const { return tapCount_; }
    int lastTapCount() const { return lastTapCount_; }
    void ResetTapCount() { tapCount_ = lastTapCount_ = 0; }

protected:
    // The single-instance rule: false (and this component destroyed) when another lives.
    bool TakeMainInstance();

    InputState inputState_ = InputState::Idle;
    float pressedDuration_ = 0.0f;
    int tapCount_ = 0;
    int lastTapCount_ = 0;

private:
    mutable float lastDragSpeed_ = 0.0f;
};

}  // namespace Tamsel

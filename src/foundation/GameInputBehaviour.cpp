/*
 * Holds the claim to the shared instance and computes drag readings from the positions and press
 * state that a subclass updates.
 */
#include "foundation/GameInputBehaviour.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/reflect/Registry.h"
#include "foundation/Utility.h"

namespace Tamsel {

ENGINE_REGISTER_ENUM(InputState, {{"Idle", 0}, {"Pressed", 1}, {"Held", 2}, {"Released", 3}});

ENGINE_REGISTER(GameInputBehaviour, engine::Behaviour) {}

void GameInputBehaviour::Awake() {
    TakeMainInstance();
}

bool GameInputBehaviour::TakeMainInstance() {
    // The comparison after the assignment tells the caller whether this component holds main.
    main = Utility::EnsureInstance(main, this);
    return main.get() == this;
}

bool GameInputBehaviour::CheckUI() {
    return engine::Input::IsPointerOverUI();
}

bool GameInputBehaviour::CheckUI(int touchID) {
    return engine::Input::IsPointerOverUI(touchID);
}

bool GameInputBehaviour::HasDragged() {
    return main && main->hasDragged;
}

engine::Vector2 GameInputBehaviour::relativeDragVector() const {
    // The positions keep their last values after a release, so without this test an old drag would
    // still be reported.
    if (inputState_ == InputState::Idle) return engine::Vector2::zero();
    return inputPosition.relative() - downPosition.relative();
}

float GameInputBehaviour::relativeDragSpeed() const {
    const float dt = engine::Time::deltaTime();
    // A move of 0.01 in a frame of 0.02 seconds gives 0.5.
    if (dt > 0.0f)
        lastDragSpeed_ = (inputPosition.relative() - previousInputPosition.relative()).magnitude() / dt;
    return lastDragSpeed_;
}

}  // namespace Tamsel

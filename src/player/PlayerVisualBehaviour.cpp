#include "player/PlayerVisualBehaviour.h"

#include "engine/core/Time.h"
#include "engine/reflect/Registry.h"

namespace Tamsel {

ENGINE_REGISTER(PlayerVisualBehaviour, Behaviour2D) {}

void PlayerVisualBehaviour::SetUpDirection(engine::Vector2 direction) {
    if (direction.sqrMagnitude() > 0.0f) SetUp(direction);
}

void PlayerVisualBehaviour::BlinkSprite(float duration) {
    if (duration > 0.0f) spriteBlinkDuration = duration;
}

void PlayerVisualBehaviour::Simulate() {
    if (spriteBlinkDuration > 0.0f) spriteBlinkDuration -= engine::Time::deltaTime();
    if (sparkFrames > 0) --sparkFrames;
}

}  // namespace Tamsel

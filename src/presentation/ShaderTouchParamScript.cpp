/*
 * Raises a shader-wide value to 1 on a press during a game and lets it fall back to 0 at a steady
 * rate.
 */
#include "presentation/ShaderTouchParamScript.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Shader.h"
#include "foundation/GameInputBehaviour.h"
#include "game/GameMode.h"

namespace Tamsel {

ENGINE_REGISTER(ShaderTouchParamScript, engine::Behaviour) {
    type.Field("decay", &ShaderTouchParamScript::decay);
}

void ShaderTouchParamScript::Awake() {
    engine::Shader::SetGlobalFloat(touchParamID, 0.0f);
}

void ShaderTouchParamScript::Update() {
    const GameInputBehaviour* input = GameInputBehaviour::main.get();
    if (GameMode::main && input && input->inputState() == InputState::Pressed) touchValue = 1.0f;
    if (touchValue > 0.0f) {
        // With a decay of 2 the value takes half a second to reach 0. The clamp makes the last
        // write exactly 0, after which writing stops.
        touchValue = std::max(touchValue - engine::Time::deltaTime() * decay, 0.0f);
        engine::Shader::SetGlobalFloat(touchParamID, touchValue);
    }
}

}  // namespace Tamsel

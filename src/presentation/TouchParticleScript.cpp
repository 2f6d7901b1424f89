/*
 * Polls the input on each Update and acts on the Pressed state, provided a game mode and an input
 * object exist.
 */
#include "presentation/TouchParticleScript.h"

#include "engine/fx/ParticleSystem.h"
#include "engine/reflect/Registry.h"
#include "foundation/GameInputBehaviour.h"
#include "game/GameMode.h"

namespace Tamsel {

ENGINE_REGISTER(TouchParticleScript, Behaviour2D) {
    type.Field("particles", &TouchParticleScript::particles);
}

void TouchParticleScript::Update() {
    const GameInputBehaviour* input = GameInputBehaviour::main.get();
    if (!GameMode::main || !input || input->inputState() != InputState::Pressed) return;
    // Moved before Play, so the effect starts at the touch and not at the previous one.
    SetPosition(input->inputPosition.world());
    if (engine::ParticleSystem* p = particles.get()) p->Play();
}

}  // namespace Tamsel

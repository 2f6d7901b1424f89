/*
 * Moves itself to the player and plays the particles when the stored grounded flag is false and
 * the player is now grounded.
 */
#include "player/PlantAttachParticleScript.h"

#include "engine/fx/ParticleSystem.h"
#include "engine/reflect/Registry.h"
#include "player/PlayerBehaviour.h"

namespace Tamsel {

void PlantAttachParticleScript::LateUpdate() {
    const PlayerBehaviour* player = PlayerBehaviour::main.get();
    if (!player) return;
    const bool grounded = player->isGrounded();
    if (grounded && !isPlayerGrounded) {
        SetPosition(player->position());
        if (engine::ParticleSystem* puff = particles.get()) puff->Play();
    }
    // Stored on both changes, so leaving the ground readies the puff for the next landing.
    isPlayerGrounded = grounded;
}

}  // namespace Tamsel

using Tamsel::PlantAttachParticleScript;

ENGINE_REGISTER(PlantAttachParticleScript, Tamsel::Behaviour2D) {
    type.Field("particles", &PlantAttachParticleScript::particles);
}

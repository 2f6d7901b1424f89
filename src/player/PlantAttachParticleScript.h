#pragma once
// Puffs particles where the player lands: once per landing, after every frame's updates, at the
// player's position.

#include "engine/core/Object.h"
#include "foundation/Behaviour2D.h"

namespace engine {
class ParticleSystem;
}  // namespace engine

namespace Tamsel {

class PlantAttachParticleScript : public Behaviour2D {
public:
    engine::Ref<engine::ParticleSystem> particles;
    bool isPlayerGrounded = false;  // at the last check

    void LateUpdate() override;
};

}  // namespace Tamsel

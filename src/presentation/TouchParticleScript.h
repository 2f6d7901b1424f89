#pragma once
// Moves to each new touch and plays its particles there.

#include "engine/core/Object.h"
#include "foundation/Behaviour2D.h"

namespace engine {
class ParticleSystem;
}

namespace Tamsel {

class TouchParticleScript : public Behaviour2D {
public:
    engine::Ref<engine::ParticleSystem> particles;

    void Update() override;
};

}  // namespace Tamsel

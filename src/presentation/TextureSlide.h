#pragma once
// Slides its renderer's main texture by `offset` per second of game time.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Material;
}

namespace Tamsel {

class TextureSlide : public engine::Behaviour {
public:
    // The renderer's own material, taken when first active.
    std::shared_ptr<engine::Material> material;
    engine::Vector2 offset;

    void Awake() override;
    void LateUpdate() override;
};

}  // namespace Tamsel

#pragma once
// Names the material of a glitter backdrop for the scene; it does nothing by itself.

#include <memory>

#include "engine/core/Component.h"

namespace engine {
class Material;
}

namespace Tamsel {

class GlitterBackground : public engine::Behaviour {
public:
    std::shared_ptr<engine::Material> material;
};

}  // namespace Tamsel

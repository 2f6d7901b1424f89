#pragma once
// Keeps its (root) scene object across scene loads, from its creation on.

#include "engine/core/Component.h"

namespace Tamsel {

class DontDestroy : public engine::Behaviour {
public:
    void Awake() override;
};

}  // namespace Tamsel

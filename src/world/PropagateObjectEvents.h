#pragma once
// Hands the visibility of the renderers on its scene object to a stage object elsewhere, for
// stage objects drawn by renderers they do not carry themselves.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Tamsel {

class ObjectBehaviour;

class PropagateObjectEvents : public engine::Behaviour {
public:
    engine::Ref<ObjectBehaviour> target;

    void OnBecameVisible() override;
    void OnBecameInvisible() override;
};

}  // namespace Tamsel

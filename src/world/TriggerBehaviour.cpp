/*
 * Puts a trigger's object on the trigger layer at Awake and measures world scale without its sign,
 * so a mirrored object reports the same size.
 */
#include "world/TriggerBehaviour.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/reflect/Registry.h"
#include "foundation/Layers.h"

namespace Tamsel {

void TriggerBehaviour::Awake() {
    gameObject().SetLayer(Layers::Trigger);
}

float TriggerBehaviour::absoluteScale() const {
    const engine::Vector3 s = transform().lossyScale();
    return std::max(std::fabs(s.x), std::fabs(s.y));
}

ENGINE_REGISTER(TriggerBehaviour, Behaviour2D) {}

}  // namespace Tamsel

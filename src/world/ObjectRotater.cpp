/*
 * Sets up the inherited animation as a rotation that plays on awake, with the authored duration
 * and direction.
 */
#include "world/ObjectRotater.h"

#include "engine/reflect/Registry.h"

namespace Tamsel {

void ObjectRotater::Awake() {
    ObjectBehaviour::Awake();
    animation.type = Animation::Type::Rotation;
    // Copied once, so later changes to the field are not passed on here.
    animation.duration = duration;
    animation.reverse = isReverse;
    animation.playOnAwake = true;
}

ENGINE_REGISTER(ObjectRotater, ObjectBehaviour) {
    type.Field("duration", &ObjectRotater::duration);
    type.Field("isReverse", &ObjectRotater::isReverse);
}

}  // namespace Tamsel

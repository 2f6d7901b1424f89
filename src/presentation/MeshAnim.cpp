/*
 * Computes position and rotation afresh from the level time in each late update, so no error
 * builds up between frames.
 */
#include "presentation/MeshAnim.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/Registry.h"
#include "foundation/Mathf2.h"

namespace Tamsel {

ENGINE_REGISTER(MeshAnim, engine::Behaviour) {
    type.Field("speed", &MeshAnim::speed);
    type.Field("angle", &MeshAnim::angle);
}

void MeshAnim::LateUpdate() {
    const float t = engine::Time::levelTime();
    // A speed.x of 0.75 at t = 2 gives 1.5 tiles, wrapped to 0.5, so x = 1.0.
    if (speed != engine::Vector2::zero())
        transform().SetLocalPosition(
            {2.0f * Mathf2::ModAbs(t * speed.x, 1.0f), 2.0f * Mathf2::ModAbs(t * speed.y, 1.0f), 0.0f});
    transform().SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, t * angle));
}

}  // namespace Tamsel

/*
 * Destroys the scene object it sits on; Close is registered by name so reflection can reach it.
 */
#include "ui/WindowCloser.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Registry.h"

namespace Tamsel {

void WindowCloser::Close() {
    engine::Object::Destroy(&gameObject());
}

ENGINE_REGISTER(WindowCloser, engine::Behaviour) {
    type.Method("Close", &WindowCloser::Close);
}

}  // namespace Tamsel

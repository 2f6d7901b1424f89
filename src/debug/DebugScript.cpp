/*
 * Registers four developer components by name; AutoTest alone also exposes a method, BeginTest,
 * whose body is empty.
 */
#include "debug/DebugScript.h"

#include "engine/reflect/Registry.h"

namespace Tamsel {

ENGINE_REGISTER(DebugScript, Behaviour2D) {}
ENGINE_REGISTER(EditorScreenCapture, Behaviour2D) {}
ENGINE_REGISTER(ToggleWireframe, engine::Behaviour) {}
ENGINE_REGISTER(AutoTest, engine::Behaviour) {
    type.Method("BeginTest", &AutoTest::BeginTest);
}

}  // namespace Tamsel

/*
 * Reports a fixed platform for this build and registers the platform names with the numbers of the
 * enum in the header.
 */
#include "engine/platform/RuntimePlatform.h"

#include "engine/reflect/Registry.h"

namespace engine {

RuntimePlatform CurrentPlatform() {
    return RuntimePlatform::LinuxDesktop;
}

}  // namespace engine

using engine::RuntimePlatform;
ENGINE_REGISTER_ENUM(
    RuntimePlatform,
    {{"LinuxDesktop", 0}, {"WindowsDesktop", 1}, {"MacDesktop", 2}, {"Android", 3}, {"IPhone", 4}});

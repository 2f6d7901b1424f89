/*
 * Passes the volume question to the engine, keeping no copy between calls.
 */
#include "services/TamselPlatform.h"

#include "engine/platform/SystemVolume.h"

namespace Tamsel {

float TamselPlatform::systemVolume() {
    return engine::SystemVolume::DefaultOutput();
}

}  // namespace Tamsel

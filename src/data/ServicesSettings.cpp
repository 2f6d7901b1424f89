/*
 * Registers the service addresses with the reflection system under their field names, as part of
 * an engine asset type.
 */
#include "data/ServicesSettings.h"

#include "engine/reflect/Registry.h"

namespace Tamsel {

ENGINE_REGISTER(ServicesSettings, engine::Asset) {
    type.Field("analyticsUrl", &ServicesSettings::analyticsUrl);
    type.Field("remoteSettingsUrl", &ServicesSettings::remoteSettingsUrl);
    type.Field("timeServer", &ServicesSettings::timeServer);
}

}  // namespace Tamsel

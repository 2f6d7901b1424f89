/*
 * Registers the component and its one material field by name with the reflection registry.
 */
#include "presentation/GlitterBackground.h"

#include "engine/reflect/Registry.h"
#include "engine/render/Material.h"

namespace Tamsel {

ENGINE_REGISTER(GlitterBackground, engine::Behaviour) {
    type.Field("material", &GlitterBackground::material);
}

}  // namespace Tamsel

/*
 * Exposes the burst's text reference to reflection as the field "text", with Describe holding the
 * field list.
 */
#include "world/SeedExplosion.h"

#include "engine/reflect/Registry.h"
#include "engine/ui/TextBase.h"

namespace Tamsel {

void SeedExplosion::Describe(engine::TypeBuilder<SeedExplosion>& type) {
    type.Field("text", &SeedExplosion::text);
}

ENGINE_REGISTER(SeedExplosion, engine::Behaviour) {
    SeedExplosion::Describe(type);
}

}  // namespace Tamsel

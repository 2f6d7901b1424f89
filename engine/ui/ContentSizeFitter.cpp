/*
 * Enters the fitter in LayoutRebuilder while it is enabled and takes it out on disable, and
 * registers its two axis settings and their enum with reflection.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/reflect/Registry.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {

void ContentSizeFitter::OnEnable() {
    LayoutRebuilder::Register(*this);
}

void ContentSizeFitter::OnDisable() {
    LayoutRebuilder::Unregister(*this);
}

ENGINE_REGISTER_ENUM(ContentSizeFitter::FitMode, {{"Unconstrained", 0}, {"PreferredSize", 2}});
ENGINE_REGISTER(ContentSizeFitter, Behaviour) {
    type.Field("horizontalFit", &ContentSizeFitter::horizontalFit);
    type.Field("verticalFit", &ContentSizeFitter::verticalFit);
}

}  // namespace engine

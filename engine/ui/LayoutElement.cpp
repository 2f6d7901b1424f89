/*
 * Registers the layout element's three fields with the reflection registry under their names.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/reflect/Registry.h"

namespace engine {

ENGINE_REGISTER(LayoutElement, Behaviour) {
    type.Field("ignoreLayout", &LayoutElement::ignoreLayout);
    type.Field("preferredWidth", &LayoutElement::preferredWidth);
    type.Field("preferredHeight", &LayoutElement::preferredHeight);
}

}  // namespace engine

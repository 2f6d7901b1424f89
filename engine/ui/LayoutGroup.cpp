/*
 * Ties a layout group's enabled state to the rebuilder's list and registers the group types for
 * reflection. Enabling adds the group and disabling removes it, so a canvas pass finds the groups
 * to lay out without searching the scene; the placing itself is done by LayoutRebuilder.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/reflect/Registry.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {

void LayoutGroup::OnEnable() {
    LayoutRebuilder::Register(*this);
}

void LayoutGroup::OnDisable() {
    LayoutRebuilder::Unregister(*this);
}

ENGINE_REGISTER(LayoutPadding, void) {
    type.Field("left", &LayoutPadding::left);
    type.Field("right", &LayoutPadding::right);
    type.Field("top", &LayoutPadding::top);
    type.Field("bottom", &LayoutPadding::bottom);
}

ENGINE_REGISTER(LayoutGroup, Behaviour) {
    type.Field("padding", &LayoutGroup::padding);
    type.Field("spacing", &LayoutGroup::spacing);
    type.Field("childAlignment", &LayoutGroup::childAlignment);
    type.Field("childControlWidth", &LayoutGroup::childControlWidth);
    type.Field("childControlHeight", &LayoutGroup::childControlHeight);
    type.Field("childForceExpandWidth", &LayoutGroup::childForceExpandWidth);
    type.Field("childForceExpandHeight", &LayoutGroup::childForceExpandHeight);
}

// Both add no fields of their own: they differ in layoutAxis alone and inherit the rest from
// LayoutGroup.
ENGINE_REGISTER(HorizontalLayoutGroup, LayoutGroup) {}
ENGINE_REGISTER(VerticalLayoutGroup, LayoutGroup) {}

}  // namespace engine

/*
 * Supplies TextBase's layout and drawing with the font's distance-field atlas and matching default
 * material, both null without a font.
 */
#include "engine/ui/SdfText.h"

#include "engine/reflect/Registry.h"
#include "engine/ui/Font.h"

namespace engine {

ENGINE_REGISTER(SdfText, TextBase) {}

FontAtlas* SdfText::atlas() {
    return font && font->valid() ? &font->sdfAtlas() : nullptr;
}

std::shared_ptr<Material> SdfText::fontMaterial() {
    return font ? font->defaultMaterial(FontAtlas::Mode::Sdf) : nullptr;
}

}  // namespace engine

/*
 * Supplies TextBase's layout and drawing with the font's coverage atlas and matching default
 * material, both null without a font.
 */
#include "engine/ui/Text.h"

#include "engine/reflect/Registry.h"
#include "engine/ui/Font.h"

namespace engine {

ENGINE_REGISTER(Text, TextBase) {}

FontAtlas* Text::atlas() {
    return font && font->valid() ? &font->coverageAtlas() : nullptr;
}

std::shared_ptr<Material> Text::fontMaterial() {
    return font ? font->defaultMaterial(FontAtlas::Mode::Coverage) : nullptr;
}

}  // namespace engine

#pragma once
// Signed-distance-field text: glyphs from the font's distance-field atlas, sharp at any
// size and able to carry outlines and shadows in its material.

#include "engine/ui/TextBase.h"

namespace engine {

class SdfText : public TextBase {
public:
    FontAtlas* atlas() override;
    // The material the glyphs are drawn with (outline and shadow settings live in it).
    std::shared_ptr<Material> fontSharedMaterial() const { return sharedMaterial(); }
    void SetFontSharedMaterial(std::shared_ptr<Material> m) { SetSharedMaterial(std::move(m)); }

protected:
    std::shared_ptr<Material> fontMaterial() override;
};

}  // namespace engine

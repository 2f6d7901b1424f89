#pragma once
// Signed-distance-field text: glyphs from the font's distance-field atlas, sharp at any
// size and able to carry outlines and shadows in its material.

#include "engine/ui/TextBase.h"

namespace engine {

class SdfText : public TextBase {
public:
    FontAtlas* atlas() override;
};

}  // namespace engine

#pragma once
// Plain text: glyphs from the font's coverage atlas.

#include "engine/ui/TextBase.h"

namespace engine {

class Text : public TextBase {
public:
    FontAtlas* atlas() override;

protected:
    std::shared_ptr<Material> fontMaterial() override;
};

}  // namespace engine

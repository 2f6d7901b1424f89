#pragma once
// Named global shader values applied once per scene by the game mode's creation step.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Math.h"

namespace engine {
class Texture;
}

namespace Tamsel {

class ShaderGlobals : public engine::Asset {
public:
    struct ShaderTexture {
        std::string name;
        std::shared_ptr<engine::Texture> texture;
        // Sets the global texture; skipped without a name or a texture.
        void Apply() const;
    };
    struct ShaderFloat {
        std::string name;
        float value = 0.0f;
        void Apply() const;  // skipped without a name
    };
    struct ShaderVector {
        std::string name;
        engine::Vector4 value;
        void Apply() const;  // skipped without a name
    };

    std::vector<ShaderTexture> shaderTextures;
    std::vector<ShaderFloat> shaderFloats;
    std::vector<ShaderVector> shaderVectors;

    // Textures, then floats, then vectors, each in order.
    void Apply() const;
};

}  // namespace Tamsel

#pragma once
// The shared materials of the generated meshes, and a scene-wide colour override that stage
// objects without their own colour parameters take.

#include <cstdint>
#include <memory>

#include "engine/core/Asset.h"

namespace engine {
class Material;
}

namespace Tamsel {

enum class GradationMapIndex {
    Map0 = 0,
    Map1 = 1,
    Map2 = 2,
    Map3 = 3,
    Map4 = 4,
    Map5 = 5,
    Map6 = 6,
    Map7 = 7
};

class MaterialList : public engine::Asset {
public:
    // The list of the current scene: its override, or the registry's default.
    static inline std::shared_ptr<MaterialList> main;

    std::shared_ptr<engine::Material> weedMaterial;
    std::shared_ptr<engine::Material> distanceFieldMaterial;
    std::shared_ptr<engine::Material> seedMaterial;
    std::shared_ptr<engine::Material> spriteMaterial;
    std::shared_ptr<engine::Material> pollenMaterial;
    bool overrideColorParam = false;
    GradationMapIndex mapIndex = GradationMapIndex::Map0;
    int32_t colorOffset0 = 0;
    int32_t colorOffset1 = 0;
};

}  // namespace Tamsel

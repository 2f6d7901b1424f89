/*
 * Makes the material list's fields and the gradation map names known to the reflection registry
 * under fixed names.
 */
#include "foundation/MaterialList.h"

#include "engine/reflect/Registry.h"
#include "engine/render/Material.h"

using Tamsel::GradationMapIndex;
using Tamsel::MaterialList;

// Names pair with the enum's values 0 to 7, so a map added to the enum needs its entry here too.
ENGINE_REGISTER_ENUM(
    GradationMapIndex,
    {{"Map0", 0}, {"Map1", 1}, {"Map2", 2}, {"Map3", 3}, {"Map4", 4}, {"Map5", 5}, {"Map6", 6}, {"Map7", 7}});

// `main` is not registered: it is static state, not data of one asset.
ENGINE_REGISTER(MaterialList, engine::Asset) {
    type.Field("weedMaterial", &MaterialList::weedMaterial);
    type.Field("distanceFieldMaterial", &MaterialList::distanceFieldMaterial);
    type.Field("seedMaterial", &MaterialList::seedMaterial);
    type.Field("spriteMaterial", &MaterialList::spriteMaterial);
    type.Field("pollenMaterial", &MaterialList::pollenMaterial);
    type.Field("overrideColorParam", &MaterialList::overrideColorParam);
    type.Field("mapIndex", &MaterialList::mapIndex);
    type.Field("colorOffset0", &MaterialList::colorOffset0);
    type.Field("colorOffset1", &MaterialList::colorOffset1);
}

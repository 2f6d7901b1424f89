/*
 * Picks one template from an asset's list, either at random or by a fraction of the list's length.
 */
#include "world/CrystalPatternSpawnerSet.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/data/Template.h"
#include "engine/reflect/Registry.h"

namespace Tamsel {

ENGINE_REGISTER(CrystalPatternSpawnerSet, engine::Asset) {
    type.Field("templateList", &CrystalPatternSpawnerSet::templateList);
}

std::shared_ptr<engine::Template> CrystalPatternSpawnerSet::At() const {
    if (templateList.empty()) return nullptr;
    return templateList[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(templateList.size())))];
}

std::shared_ptr<engine::Template> CrystalPatternSpawnerSet::At(float t) const {
    if (templateList.empty()) return nullptr;
    const int count = static_cast<int>(templateList.size());
    // Negative fractions (and NaN) take the first entry.
    const float scaled = static_cast<float>(count) * t;
    // With 4 entries, t = 0.6 scales to 2.4 and takes index 2; t = 1 scales to 4 and is held at 3,
    // the last entry.
    const int index = scaled > 0.0f ? std::min(static_cast<int>(scaled), count - 1) : 0;
    return templateList[static_cast<size_t>(index)];
}

}  // namespace Tamsel

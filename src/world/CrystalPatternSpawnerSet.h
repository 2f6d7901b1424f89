#pragma once
// A list of crystal pattern spawner templates to draw from.

#include <memory>
#include <vector>

#include "engine/core/Asset.h"

namespace engine {
class Template;
}

namespace Tamsel {

class CrystalPatternSpawnerSet : public engine::Asset {
public:
    std::vector<std::shared_ptr<engine::Template>> templateList;

    bool isAvailable() const { return !templateList.empty(); }
    // A uniformly drawn entry; null when the list is empty.
    std::shared_ptr<engine::Template> At() const;
    // Entry min(int(count x t), count - 1); null when the list is empty.
    std::shared_ptr<engine::Template> At(float t) const;
};

}  // namespace Tamsel

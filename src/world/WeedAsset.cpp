/*
 * Tests a weed's shape and words the first problem found; loading turns that text into a log entry
 * and a refusal. WeedBehaviour asks for the same text again at set-up.
 */
#include "world/WeedAsset.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/reflect/Registry.h"

namespace Tamsel {

int WeedAsset::controlPointCount() const {
    int count = 0;
    for (const BladeAsset& b : blades) count += static_cast<int>(b.points.size());
    return count;
}

std::string WeedAsset::Problem() const {
    for (size_t i = 0; i < blades.size(); ++i)
        if (blades[i].points.size() < 2)
            return fmt::format("blade {} has {} points, a blade needs at least 2", i,
                               blades[i].points.size());
    // The limit is on the sum over the blades: ten blades of 10 points make 100 and pass, an
    // eleventh makes 110 and fails. No blades at all also pass.
    const int count = controlPointCount();
    if (count > MaxControlPoints)
        return fmt::format("{} control points, a weed holds at most {}", count, MaxControlPoints);
    return {};
}

bool WeedAsset::OnAfterLoad() {
    const std::string problem = Problem();
    if (problem.empty()) return true;
    engine::Log::Error("Weed asset '{}': {}", assetPath(), problem);
    return false;
}

ENGINE_REGISTER(BladeAsset, void) {
    type.Field("angle", &BladeAsset::angle);
    type.Field("points", &BladeAsset::points);
    type.Field("widthCurve", &BladeAsset::widthCurve);
}

ENGINE_REGISTER(WeedAsset, engine::Asset) {
    type.Field("blades", &WeedAsset::blades);
}

}  // namespace Tamsel

/*
 * Brings a loaded palette's map count and arrays to their fixed slot sizes, and lets the load
 * succeed whatever had to be repaired.
 */
#include "data/PaletteAsset.h"

#include <algorithm>

#include "engine/reflect/Registry.h"
#include "foundation/CLog.h"

namespace Tamsel {

bool PaletteAsset::OnAfterLoad() {
    if (mapCount < 1 || mapCount > MapSlots) {
        CLog::LogWarning(fmt::format("Palette {}: mapCount {} is outside 1..{}; clamped", assetPath(),
                                     mapCount, MapSlots));
        // Clamped after the warning, so that the log shows the authored number: 0 becomes 1 and 12
        // becomes 8.
        mapCount = std::clamp(mapCount, 1, MapSlots);
    }
    if (colors.size() != static_cast<size_t>(ColorSlots)) {
        CLog::LogWarning(fmt::format("Palette {}: {} colours instead of {}; padded or cut", assetPath(),
                                     colors.size(), ColorSlots));
        // Colours already present keep their slots: a list of 100 gains 28 clear ones at the end,
        // and a list of 130 loses its last 2.
        colors.resize(static_cast<size_t>(ColorSlots), engine::Color::clear());
    }
    if (useGradient.size() != static_cast<size_t>(MapSlots))
        useGradient.resize(static_cast<size_t>(MapSlots));
    if (gradients.size() != static_cast<size_t>(MapSlots)) gradients.resize(static_cast<size_t>(MapSlots));
    return true;
}

ENGINE_REGISTER(PaletteAsset, engine::Asset) {
    type.Field("mapCount", &PaletteAsset::mapCount);
    type.Field("useGradient", &PaletteAsset::useGradient);
    type.Field("gradients", &PaletteAsset::gradients);
    type.Field("colors", &PaletteAsset::colors);
    type.Field("background", &PaletteAsset::background);
    type.Field("menuGradationMap", &PaletteAsset::menuGradationMap);
}

}  // namespace Tamsel

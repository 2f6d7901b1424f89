/*
 * Provides the shared SaveLinks object and the bounds check for stored indices.
 */
#include "data/SaveLinks.h"

#include "engine/core/Log.h"

namespace Tamsel {

SaveLinks& SaveLinks::main() {
    static SaveLinks links;
    return links;
}

int CheckStoredIndex(int index, size_t count, std::string_view what) {
    if (count == 0) return -1;
    // The sign is tested before the cast, which would wrap negatives.
    if (index >= 0 && static_cast<size_t>(index) < count) return index;
    engine::Log::Warning("The stored {} {} is outside the {} entries; the first one is used", what, index,
                         count);
    return 0;
}

}  // namespace Tamsel

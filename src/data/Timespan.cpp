/*
 * Normalises a duration on construction and formats it through the shared time format.
 */
#include "data/Timespan.h"

#include "engine/reflect/Registry.h"
#include "foundation/Utility.h"

namespace Tamsel {

Timespan::Timespan(int32_t m, int32_t s) {
    // The carry comes before the clamping: (1, 90) becomes 2:30, and (-2, 90) becomes -1:30 and
    // then 0:30.
    if (s >= 60) {
        m += s / 60;
        s %= 60;
    }
    minutes = m < 0 ? 0 : m;
    seconds = s < 0 ? 0 : s;
}

std::string Timespan::ToString() const {
    return Utility::FormatTime(totalSeconds());
}

ENGINE_REGISTER(Timespan, void) {
    type.Field("minutes", &Timespan::minutes);
    type.Field("seconds", &Timespan::seconds);
}

}  // namespace Tamsel

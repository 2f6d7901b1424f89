/*
 * Prints the five counters on one line; the doubled braces in the format string come out as single
 * ones.
 */
#include "data/SpectraLevelInfo.h"

#include <fmt/format.h>

namespace Tamsel {

std::string SpectraLevelInfo::ToString() const {
    return fmt::format(
        "{{ level: {}, currentSpectra: {}, currentTarget: {}, totalSpectra: {}, totalTarget: {} }}", level,
        currentSpectra, currentTarget, totalSpectra, totalTarget);
}

}  // namespace Tamsel

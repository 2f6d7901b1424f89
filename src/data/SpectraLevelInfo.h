#pragma once
// The player level read from the spectra total, with the progress towards the next level.

#include <cstdint>
#include <string>

namespace Tamsel {

struct SpectraLevelInfo {
    int32_t level = 0;
    int32_t currentSpectra = 0;  // spectra gathered since this level began
    int32_t currentTarget = 0;   // spectra this level needs in all
    int32_t totalSpectra = 0;
    int32_t totalTarget = 0;  // the total at which the next level begins

    // "{ level: 2, currentSpectra: 1, currentTarget: 3, totalSpectra: 4, totalTarget: 6 }"
    std::string ToString() const;
};

}  // namespace Tamsel

#include "foundation/Trigonometrics.h"

#include <cmath>

namespace Tamsel {

std::array<float, Trigonometrics::Accuracy> Trigonometrics::BuildTable() {
    std::array<float, Accuracy> table{};
    for (int32_t i = 0; i < Accuracy; ++i) table[i] = std::sin(static_cast<float>(i) * Step);
    return table;
}

// Built ahead of every default-priority static initialiser, so no caller in any file can
// read the table before it is filled, and the lookups need no first-use check.
__attribute__((init_priority(101))) const std::array<float, Trigonometrics::Accuracy> Trigonometrics::table_ =
    Trigonometrics::BuildTable();

}  // namespace Tamsel

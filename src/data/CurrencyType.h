#pragma once
// The three tallies a stage counts and levels up.

namespace Tamsel {

enum class CurrencyType { Seed = 0, Pollen = 1, Crystal = 2 };

}  // namespace Tamsel

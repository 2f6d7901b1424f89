#pragma once
// What the saved records call in systems above them: the analytics sinks. Those fill these in
// when they start; an empty link reports nothing.

#include <cstddef>
#include <functional>
#include <string_view>

#include "data/ProgressKey.h"

namespace Tamsel {

class Ability;

struct SaveLinks {
    // Analytics: both sinks (the game's and the engine's) behind one call each.
    std::function<void(ProgressKey)> onTutorialFlag;
    std::function<void(const Ability&)> onSpiceGet;
    std::function<void(const Ability&)> onSpiceUse;
    std::function<void(const Ability&, int fragments)> onFragmentAlter;

    static SaveLinks& main();
};

// A stored index used to reach a list: the index when it is inside, otherwise the first entry
// (0) with a warning naming `what`; -1 for an empty list.
int CheckStoredIndex(int index, size_t count, std::string_view what);

}  // namespace Tamsel

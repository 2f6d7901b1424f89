#pragma once
// A shuffled copy by swapping, from the engine's global generator.

#include <utility>
#include <vector>

#include "engine/core/Random.h"

namespace Tamsel {

class ArrayExtensions {
public:
    ArrayExtensions() = delete;

    // For i from the length down to 2, swaps the element at a draw from [0, i) with the one
    // at i - 1. The input stays unchanged.
    template <class T>
    static std::vector<T> Shuffle(const std::vector<T>& array) {
        std::vector<T> out = array;
        for (int i = static_cast<int>(out.size()); i >= 2; --i) {
            const int j = engine::Random::Range(0, i);
            std::swap(out[static_cast<size_t>(j)], out[static_cast<size_t>(i - 1)]);
        }
        return out;
    }
};

}  // namespace Tamsel

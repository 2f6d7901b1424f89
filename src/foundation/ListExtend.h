#pragma once
// Resizing a growable list to an exact count.

#include <string>
#include <vector>

#include "engine/core/Errors.h"

namespace Tamsel {

class ListExtend {
public:
    ListExtend() = delete;

    // Shrinks by dropping the tail or grows by appending `fill` (capacity raised to `size`
    // first); a negative size raises an argument error.
    template <class T>
    static void Resize(std::vector<T>& list, int size, const T& fill) {
        if (size < 0)
            throw engine::ArgumentException("List size cannot be negative: " + std::to_string(size));
        const size_t n = static_cast<size_t>(size);
        if (list.size() == n) return;
        if (list.size() > n) {
            list.erase(list.begin() + size, list.end());
            return;
        }
        list.reserve(n);
        while (list.size() < n) list.push_back(fill);
    }
    template <class T>
    static void Resize(std::vector<T>& list, int size) {
        Resize(list, size, T{});
    }
};

}  // namespace Tamsel

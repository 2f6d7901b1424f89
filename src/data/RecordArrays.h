#pragma once
// The array operations of the saved records. Stored arrays are replaced, never edited in
// place, and an absent array counts as empty.

#include <optional>
#include <vector>

namespace Tamsel {

namespace RecordArrays {
// Appends the value unless it is already there; an absent or empty array becomes a
// one-element array.
template <class T>
void AppendUnique(std::optional<std::vector<T>>& array, const T& value) {
    if (!array || array->empty()) {
        array = std::vector<T>{value};
        return;
    }
    for (const T& v : *array)
        if (v == value) return;
    std::vector<T> longer(*array);
    longer.push_back(value);
    array = std::move(longer);
}

template <class T>
bool Contains(const std::optional<std::vector<T>>& array, const T& value) {
    if (!array) return false;
    for (const T& v : *array)
        if (v == value) return true;
    return false;
}
}  // namespace RecordArrays

}  // namespace Tamsel

#pragma once
// Base of the game's plain data records (saved progress, preferences, palettes, blades, pools...).
// It adds no fields and no virtual operations; a record "converts to true" when it exists, which in
// C++ is the test of the pointer or holder that refers to it.

#include <memory>
#include <type_traits>

namespace TamselNative {

class ValidatableClass {
protected:
    ValidatableClass() = default;
    ValidatableClass(const ValidatableClass&) = default;
    ValidatableClass& operator=(const ValidatableClass&) = default;
    ~ValidatableClass() = default;
};

template <class T>
requires std::is_base_of_v<ValidatableClass, T>
bool IsValid(const T* record) {
    return record != nullptr;
}

template <class T>
requires std::is_base_of_v<ValidatableClass, T>
bool IsValid(const std::shared_ptr<T>& record) {
    return record != nullptr;
}

template <class T>
requires std::is_base_of_v<ValidatableClass, T>
bool IsValid(const std::unique_ptr<T>& record) {
    return record != nullptr;
}

}  // namespace TamselNative

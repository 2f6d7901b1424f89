/*
 * Wraps a point list held through a shared pointer, with indexing, joining, conversion and JSON
 * reading and writing. Whether points are shared or duplicated depends on the operation: the
 * pointer constructor and ToArray share the list, while FromArray, Copy and Concat duplicate the
 * points. The constructors never leave the pointer null, and the other functions dereference it
 * without a test.
 */
#include "foundation/Vector2Array.h"

#include "engine/core/Errors.h"
#include "engine/reflect/JsonConvert.h"
#include "engine/reflect/Registry.h"

namespace Tamsel {

Vector2Array::Vector2Array() : array(std::make_shared<Points>()) {}

// Adopts the caller's list without copying, so later edits through either side show in both; null
// becomes a new empty list.
Vector2Array::Vector2Array(std::shared_ptr<Points> points)
    : array(points ? std::move(points) : std::make_shared<Points>()) {}

Vector2Array Vector2Array::Of(Points points) {
    return Vector2Array(std::make_shared<Points>(std::move(points)));
}

// The method is const but returns a writable reference, since constness covers the pointer and not
// the points. With 3 points, keys 0 to 2 are valid and 3 throws.
engine::Vector2& Vector2Array::operator[](int key) const {
    if (key < 0 || key >= Length())
        throw engine::IndexOutOfRangeException("point " + std::to_string(key) + " of a list of " +
                                               std::to_string(Length()));
    return (*array)[static_cast<size_t>(key)];
}

Vector2Array::Points Vector2Array::Concat(const std::vector<Vector2Array>& arrays) {
    size_t total = 0;
    for (const Vector2Array& a : arrays) total += a.array->size();
    Points out;
    out.reserve(total);
    for (const Vector2Array& a : arrays) out.insert(out.end(), a.array->begin(), a.array->end());
    return out;
}

std::vector<std::shared_ptr<Vector2Array::Points>> Vector2Array::ToArray(
    const std::vector<Vector2Array>& arr) {
    std::vector<std::shared_ptr<Points>> out;
    out.reserve(arr.size());
    // Copies the pointer, so writing to a returned list changes the source element too.
    for (const Vector2Array& a : arr) out.push_back(a.array);
    return out;
}

std::vector<Vector2Array> Vector2Array::FromArray(const std::vector<Points>& arr) {
    std::vector<Vector2Array> out;
    out.reserve(arr.size());
    for (const Points& p : arr) out.push_back(Of(p));
    return out;
}

std::vector<Vector2Array> Vector2Array::Copy(const std::vector<Vector2Array>& arr) {
    std::vector<Vector2Array> out;
    out.reserve(arr.size());
    // Dereferencing passes the points by value into Of, which gives each result a list of its own.
    for (const Vector2Array& a : arr) out.push_back(Of(*a.array));
    return out;
}

}  // namespace Tamsel

namespace engine {

void ValueTraits<Tamsel::Vector2Array>::Describe(ValueType& t) {
    using Tamsel::Vector2Array;
    t.name = "Vector2Array";
    t.fromJson = [](void* p, const nlohmann::json& j, LoadContext& ctx) {
        // Accepts a bare list or an object holding it under "array", the form toJson writes.
        const nlohmann::json* list = &j;
        if (j.is_object()) {
            auto it = j.find("array");
            if (it == j.end()) {
                ctx.Error("expected a point list or {\"array\": [...]}");
                return;
            }
            list = &*it;
        }
        // Read into fresh points so a broken list leaves the old ones untouched and unshared.
        auto points = std::make_shared<Vector2Array::Points>();
        // The error count may already be above zero from earlier values, so only a rise during
        // this read counts as failure.
        const int before = ctx.errors;
        ValueTypeOf<Vector2Array::Points>()->fromJson(points.get(), *list, ctx);
        // Replaces the pointer instead of the points, so other holders of the old list keep their
        // contents.
        if (ctx.errors == before) static_cast<Vector2Array*>(p)->array = std::move(points);
    };
    t.toJson = [](const void* p, nlohmann::json& j, SaveContext& sc) {
        j = nlohmann::json::object();
        ValueTypeOf<Vector2Array::Points>()->toJson(static_cast<const Vector2Array*>(p)->array.get(),
                                                    j["array"], sc);
    };
}

}  // namespace engine

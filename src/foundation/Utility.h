#pragma once
// The game's toolbox: the single-instance guard every scene-wide component runs at creation,
// clock and number text for the HUD, transform resets, colour gradients, scene queries and a
// family of small array operations. Persistent collections are replaced by new arrays on
// every change, so the array operations return new arrays and leave their input alone.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Errors.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Registry.h"

namespace engine {
class RenderTexture;
class Texture2D;
}  // namespace engine

namespace Tamsel {

class Utility {
public:
    static constexpr char Space = ' ';
    static constexpr char Dot = ':';  // the clock separator
    static constexpr char Zero = '0';
    static constexpr std::string_view numberChar = "0123456789";

    Utility() = delete;

    // ---- Single instance -------------------------------------------------------------

    // main = EnsureInstance(main, this): the first live instance stays. A later duplicate
    // destroys its own component at once (not its object) and gets the first one back, so a
    // creation step tells that it lost by the result not being itself.
    template <class T>
    static engine::Ref<T> EnsureInstance(const engine::Ref<T>& current, T* obj) {
        engine::Object* o = engine::detail::AsObject(obj);
        if (!o || !o->alive()) return current;
        if (current && current.get() != obj) {
            engine::Object::DestroyImmediate(o);
            return current;
        }
        return engine::Ref<T>(obj);
    }
    template <class T>
    static engine::Ref<T> EnsureInstance(const engine::Ref<T>& current, const engine::Ref<T>& obj) {
        return EnsureInstance(current, obj.get());
    }

    // ---- Text ------------------------------------------------------------------------

    // Clock text: "MM:SS" under an hour, then "H:MM:SS" up to "999:MM:SS" (hours clamp at 999).
    // Rewrites one shared buffer, so main thread only. Negative counts read as 0.
    static std::string FormatTime(int timeSeconds);
    // The float is rounded down first.
    static std::string FormatTime(float timeSeconds);
    // Decimal text with "0" in front until it is `width` long; the zeros go before a sign.
    static std::string FormatInt(int number, int width);

    // One byte per text unit, and back; text is UTF-8, so the bytes are its code units.
    static std::vector<uint8_t> StringToBytes(std::string_view text);
    static std::string BytesToString(const std::vector<uint8_t>& bytes);

    // ---- Transforms, colours, textures -------------------------------------------------

    // Local position 0, rotation none, scale 1; nothing for a missing transform.
    static void SetIdentity(engine::Transform* transform);
    // Copies local position, rotation and scale; nothing when either is missing.
    static void Set(engine::Transform* transform, const engine::Transform* reference);
    // A new readable RGBA texture (with mip levels) holding the render target's pixels, owned
    // by the caller; null for a missing target or when nothing could be read. The active
    // render target is the same afterwards.
    static std::shared_ptr<engine::Texture2D> RenderToTexture(
        const std::shared_ptr<engine::RenderTexture>& renderTexture);
    // `size` colours from c0 to c1 (the step accumulates in single precision); a size below 2
    // raises an argument error, as the step would divide by zero.
    static std::vector<engine::Color> CreateGradient(engine::Color gradientColor0,
                                                     engine::Color gradientColor1, int size);

    // ---- Random choices ----------------------------------------------------------------

    static bool RandomBool() { return engine::Random::Range(0, 2) == 0; }

    // The default for an empty list; the only element without a draw; else a uniform pick.
    template <class T>
    static T RandomArray(const std::vector<T>& list) {
        if (list.empty()) return T{};
        if (list.size() == 1) return list[0];
        return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
    }

    // A new array in random order: each draw picks among the elements left.
    template <class T>
    static std::vector<T> ShuffleArray(const std::vector<T>& arr) {
        std::vector<T> remaining = arr, out;
        out.reserve(arr.size());
        while (!remaining.empty()) {
            const int i = engine::Random::Range(0, static_cast<int>(remaining.size()));
            out.push_back(std::move(remaining[static_cast<size_t>(i)]));
            remaining.erase(remaining.begin() + i);
        }
        return out;
    }
    template <class T>
    static std::optional<std::vector<T>> ShuffleArray(const std::optional<std::vector<T>>& arr) {
        if (!arr) return std::nullopt;
        return ShuffleArray(*arr);
    }

    // ---- Arrays ------------------------------------------------------------------------

    template <class T>
    static bool IsNullOrEmpty(const std::vector<T>& array) {
        return array.empty();
    }
    template <class T>
    static bool IsNullOrEmpty(const std::optional<std::vector<T>>& array) {
        return !array || array->empty();
    }

    // A negative length raises an index-out-of-range error.
    template <class T>
    static std::vector<T> MakeArray(int length, const T& fill) {
        if (length < 0)
            throw engine::IndexOutOfRangeException("Array length cannot be negative: " +
                                                   std::to_string(length));
        return std::vector<T>(static_cast<size_t>(length), fill);
    }

    template <class T, class V>
    static bool Contains(const std::vector<T>& arr, const V& value) {
        for (const T& e : arr)
            if (e == value) return true;
        return false;
    }
    template <class T, class V>
    static bool Contains(const std::optional<std::vector<T>>& arr, const V& value) {
        return arr && Contains(*arr, value);
    }

    // Default for an empty array; indices outside clamp to the first or last element.
    template <class T>
    static T SafeFetch(const std::vector<T>& arr, int idx) {
        if (arr.empty()) return T{};
        if (idx < 0) return arr.front();
        if (idx >= static_cast<int>(arr.size())) return arr.back();
        return arr[static_cast<size_t>(idx)];
    }
    template <class T>
    static T SafeFetch(const std::optional<std::vector<T>>& arr, int idx) {
        return arr ? SafeFetch(*arr, idx) : T{};
    }

    template <class T>
    static std::vector<T> CopyArray(const std::vector<T>& arr) {
        return arr;
    }
    template <class T>
    static std::optional<std::vector<T>> CopyArray(const std::optional<std::vector<T>>& arr) {
        return arr;
    }

    // `size` elements: the first ones copied, the rest default.
    template <class T>
    static std::vector<T> ResizeArray(const std::vector<T>& arr, int size) {
        if (size < 0)
            throw engine::IndexOutOfRangeException("Array length cannot be negative: " +
                                                   std::to_string(size));
        std::vector<T> out(static_cast<size_t>(size));
        const size_t n = std::min(out.size(), arr.size());
        for (size_t i = 0; i < n; ++i) out[i] = arr[i];
        return out;
    }
    template <class T>
    static std::vector<T> ResizeArray(const std::optional<std::vector<T>>& arr, int size) {
        return arr ? ResizeArray(*arr, size) : ResizeArray(std::vector<T>{}, size);
    }

    template <class T, class V>
    static std::vector<T> ArrayAppend(const std::vector<T>& arr, V&& value) {
        std::vector<T> out = ResizeArray(arr, static_cast<int>(arr.size()) + 1);
        out.back() = std::forward<V>(value);
        return out;
    }
    template <class T, class V>
    static std::vector<T> ArrayAppend(const std::optional<std::vector<T>>& arr, V&& value) {
        return arr ? ArrayAppend(*arr, std::forward<V>(value)) : std::vector<T>{T(std::forward<V>(value))};
    }

    // The same elements when one already equals `value`, else a new array with it last.
    template <class T, class V>
    static std::vector<T> ArrayAppendUnique(const std::vector<T>& arr, V&& value) {
        if (Contains(arr, value)) return arr;
        return ArrayAppend(arr, std::forward<V>(value));
    }
    template <class T, class V>
    static std::vector<T> ArrayAppendUnique(const std::optional<std::vector<T>>& arr, V&& value) {
        return arr ? ArrayAppendUnique(*arr, std::forward<V>(value))
                   : std::vector<T>{T(std::forward<V>(value))};
    }

    // The same elements with the same multiplicities, in any order.
    template <class T>
    static bool ArrayEqualUnordered(const std::vector<T>& arr0, const std::vector<T>& arr1) {
        if (&arr0 == &arr1) return true;
        if (arr0.size() != arr1.size()) return false;
        std::vector<bool> used(arr1.size(), false);
        for (const T& a : arr0) {
            bool matched = false;
            for (size_t j = 0; j < arr1.size(); ++j)
                if (!used[j] && a == arr1[j]) {
                    used[j] = matched = true;
                    break;
                }
            if (!matched) return false;
        }
        return true;
    }
    template <class T>
    static bool ArrayEqualUnordered(const std::optional<std::vector<T>>& arr0,
                                    const std::optional<std::vector<T>>& arr1) {
        if (&arr0 == &arr1) return true;
        if (!arr0 || !arr1) return false;
        return ArrayEqualUnordered(*arr0, *arr1);
    }

    // The elements that hold something (pointers, references, optionals), in order.
    template <class T>
    static std::vector<T> FilterNull(const std::vector<T>& array) {
        std::vector<T> out;
        out.reserve(array.size());
        for (const T& e : array)
            if (static_cast<bool>(e)) out.push_back(e);
        return out;
    }
    template <class T>
    static std::optional<std::vector<T>> FilterNull(const std::optional<std::vector<T>>& array) {
        if (!array) return std::nullopt;
        return FilterNull(*array);
    }

    // ---- Scene queries and reflection --------------------------------------------------

    // Every T in the loaded scenes: for each active root object, in creation order, all T in
    // it and its descendants, inactive ones included.
    template <class T>
    static std::vector<T*> GetAllComponents() {
        std::vector<T*> out;
        for (engine::SceneObject* root : ActiveRoots()) root->GetComponentsInChildren<T>(out, true);
        return out;
    }

    // The first T under the node's direct children, each searched with its active
    // descendants in order; the node's own components are not searched.
    template <class T>
    static T* GetFirstComponentInChildren(const engine::Transform* transform) {
        if (!transform) return nullptr;
        for (const auto& child : transform->gameObject().children())
            if (child->alive())
                if (T* t = child->GetComponentInChildren<T>(false)) return t;
        return nullptr;
    }
    template <class T>
    static T* GetFirstComponentInChildren(const engine::SceneObject* object) {
        if (!object || !object->alive()) return nullptr;
        return GetFirstComponentInChildren<T>(&object->transform());
    }
    template <class T>
    static T* GetFirstComponentInChildren(const engine::Component* component) {
        if (!component || !component->alive()) return nullptr;
        return GetFirstComponentInChildren<T>(&component->transform());
    }

    // The values of the registered fields of obj's run-time class (its bases' fields
    // included, in declaration order) that carry `attribute` and whose declared type is
    // exactly T; an empty value stays an empty entry. Field annotations belong to the field
    // itself, so `inherit` reads the same fields either way.
    template <class T, class O>
    static std::vector<T> GetFieldsByAttribute(O* obj, std::string_view attribute, bool inherit = true) {
        (void)inherit;
        std::vector<T> out;
        const engine::TypeInfo* type = nullptr;
        void* self = RegisteredSelf(obj, type);
        if (!self) return out;
        type->ForEachField(self, [&](const engine::FieldInfo& f, void* address) {
            if (f.type->cpp == std::type_index(typeid(T)) && f.HasAttribute(attribute))
                out.push_back(*static_cast<const T*>(address));
        });
        return out;
    }

    // Writing assets is an authoring step; at run time the asset comes back unchanged.
    template <class T>
    static std::shared_ptr<T> CreateOrReplaceAsset(std::shared_ptr<T> asset, std::string_view /*path*/) {
        return asset;
    }

    // The registered class of obj at run time and a pointer to obj as that class; null when
    // obj is missing or its class is not registered.
    template <class O>
    static void* RegisteredSelf(O* obj, const engine::TypeInfo*& type) {
        type = nullptr;
        if (!obj) return nullptr;
        if constexpr (std::is_base_of_v<engine::Component, O>) {
            if (!obj->alive()) return nullptr;
            type = engine::Registry::TypeOf(*obj);
            return type ? type->fromComponent(
                              const_cast<engine::Component*>(static_cast<const engine::Component*>(obj)))
                        : nullptr;
        } else if constexpr (std::is_polymorphic_v<O>) {
            type = engine::Registry::Find(std::type_index(typeid(*obj)));
            if (type) return const_cast<void*>(dynamic_cast<const void*>(obj));
            type = engine::Registry::Of<std::remove_cv_t<O>>();
            return type ? const_cast<std::remove_cv_t<O>*>(obj) : nullptr;
        } else {
            type = engine::Registry::Of<std::remove_cv_t<O>>();
            return type ? const_cast<std::remove_cv_t<O>*>(obj) : nullptr;
        }
    }

private:
    static std::vector<engine::SceneObject*> ActiveRoots();
};

}  // namespace Tamsel

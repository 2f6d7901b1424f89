#pragma once
// Templates behind the registry: how each C++ type becomes a ValueType, and the builder
// that ENGINE_REGISTER blocks use. Included by Registry.h.

#include <nlohmann/json.hpp>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/core/Asset.h"
#include "engine/core/Errors.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/LoadContext.h"

namespace engine {

class SceneObject;

// A game value type that content can hold specialises this with
//   static constexpr bool custom = true;
//   static void Describe(ValueType& t);  // sets name, fromJson, toJson (kind stays Custom)
template <class T>
struct ValueTraits {
    static constexpr bool custom = false;
};

template <class T>
const ValueType* ValueTypeOf();

namespace detail {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {
    using element = T;
};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {
    using element = T;
};
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using target = T;
};
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {
    using target = T;
};
template <class T>
struct IsAssetPtr : std::false_type {};
template <class T>
struct IsAssetPtr<std::shared_ptr<T>> : std::bool_constant<std::is_base_of_v<Asset, T>> {};

template <class T>
Component* AsComponent(T* p) {
    if constexpr (std::is_base_of_v<Component, T>) return p;
    else return dynamic_cast<Component*>(p);
}

std::string JsonTypeName(const nlohmann::json& j);
bool ReadFloats(const nlohmann::json& j, float* out, int count, const char* const* names, LoadContext& ctx,
                const char* what);
void RecordFromJson(const std::type_index& type, void* dst, const nlohmann::json& src, LoadContext& ctx);
void RecordToJson(const std::type_index& type, const void* src, nlohmann::json& dst, SaveContext& ctx);
Component* ComponentFromJson(const nlohmann::json& src, LoadContext& ctx,
                             const std::function<Component*(SceneObject*)>& pickOnObject,
                             const std::function<bool(Component*)>& fits);
SceneObject* ObjectFromJson(const nlohmann::json& src, LoadContext& ctx);
std::shared_ptr<Asset> AssetFromJson(const nlohmann::json& src, LoadContext& ctx, std::type_index type);
void ObjectToJson(const SceneObject* o, nlohmann::json& dst, SaveContext& ctx);
void ComponentToJson(const Component* c, nlohmann::json& dst, SaveContext& ctx);
void AssetToJson(const Asset* a, nlohmann::json& dst, SaveContext& ctx);

template <class T>
void DescribeNumber(ValueType& t) {
    t.getInt = [](const void* p) { return static_cast<int64_t>(*static_cast<const T*>(p)); };
    t.setInt = [](void* p, int64_t v) { *static_cast<T*>(p) = static_cast<T>(v); };
    t.getNumber = [](const void* p) { return static_cast<double>(*static_cast<const T*>(p)); };
    t.setNumber = [](void* p, double v) { *static_cast<T*>(p) = static_cast<T>(v); };
    t.fromJson = [](void* p, const nlohmann::json& j, LoadContext& ctx) {
        if constexpr (std::is_same_v<T, bool>) {
            if (j.is_boolean()) *static_cast<T*>(p) = j.get<bool>();
            else if (j.is_number_integer()) *static_cast<T*>(p) = j.get<int64_t>() != 0;
            else ctx.Error("expected true or false, found " + JsonTypeName(j));
        } else if constexpr (std::is_floating_point_v<T>) {
            if (j.is_number()) *static_cast<T*>(p) = j.get<T>();
            else if (j.is_string() && (j == "INF" || j == "Infinity")) *static_cast<T*>(p) = std::numeric_limits<T>::infinity();
            else if (j.is_string() && (j == "-INF" || j == "-Infinity")) *static_cast<T*>(p) = -std::numeric_limits<T>::infinity();
            else if (j.is_string() && j == "NaN") *static_cast<T*>(p) = std::numeric_limits<T>::quiet_NaN();
            else ctx.Error("expected a number, found " + JsonTypeName(j));
        } else {
            if (j.is_number_integer() || j.is_number_unsigned()) {
                if constexpr (std::is_unsigned_v<T>) {
                    if (j.is_number_unsigned() || j.get<int64_t>() >= 0) *static_cast<T*>(p) = j.get<T>();
                    else ctx.Error("expected a non-negative integer");
                } else {
                    int64_t v = j.get<int64_t>();
                    if (v < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
                        v > static_cast<int64_t>(std::numeric_limits<T>::max()))
                        ctx.Error("integer " + std::to_string(v) + " out of range");
                    else
                        *static_cast<T*>(p) = static_cast<T>(v);
                }
            } else if (j.is_number_float()) {
                double d = j.get<double>();
                if (d == static_cast<double>(static_cast<int64_t>(d))) *static_cast<T*>(p) = static_cast<T>(d);
                else ctx.Error("expected an integer, found " + j.dump());
            } else {
                ctx.Error("expected an integer, found " + JsonTypeName(j));
            }
        }
    };
    t.toJson = [](const void* p, nlohmann::json& j, SaveContext&) {
        const T v = *static_cast<const T*>(p);
        if constexpr (std::is_floating_point_v<T>) {
            if (std::isnan(v)) j = "NaN";
            else if (std::isinf(v)) j = v > 0 ? "INF" : "-INF";
            else j = v;
        } else {
            j = v;
        }
    };
}

template <class T, int N>
void DescribeFloats(ValueType& t, const char* const* names) {
    t.fromJson = [names](void* p, const nlohmann::json& j, LoadContext& ctx) {
        float v[N];
        if (ReadFloats(j, v, N, names, ctx, "a number list")) {
            T out;
            float* f = reinterpret_cast<float*>(&out);
            for (int i = 0; i < N; ++i) f[i] = v[i];
            *static_cast<T*>(p) = out;
        }
    };
    t.toJson = [](const void* p, nlohmann::json& j, SaveContext&) {
        const float* f = reinterpret_cast<const float*>(p);
        j = nlohmann::json::array();
        for (int i = 0; i < N; ++i) j.push_back(f[i]);
    };
}

template <class T>
std::unique_ptr<ValueType> MakeValueType() {
    auto t = std::make_unique<ValueType>();
    t->cpp = typeid(T);
    t->size = sizeof(T);
    if constexpr (ValueTraits<T>::custom) {
        t->kind = ValueKind::Custom;
        ValueTraits<T>::Describe(*t);
    } else if constexpr (std::is_same_v<T, bool>) {
        t->kind = ValueKind::Bool; t->name = "boolean"; DescribeNumber<T>(*t);
    } else if constexpr (std::is_same_v<T, int32_t>) {
        t->kind = ValueKind::Int32; t->name = "int"; DescribeNumber<T>(*t);
    } else if constexpr (std::is_same_v<T, int64_t>) {
        t->kind = ValueKind::Int64; t->name = "long"; DescribeNumber<T>(*t);
    } else if constexpr (std::is_same_v<T, uint32_t>) {
        t->kind = ValueKind::UInt32; t->name = "unsignedInt"; DescribeNumber<T>(*t);
    } else if constexpr (std::is_same_v<T, uint64_t>) {
        t->kind = ValueKind::UInt64; t->name = "unsignedLong"; DescribeNumber<T>(*t);
    } else if constexpr (std::is_same_v<T, float>) {
        t->kind = ValueKind::Float; t->name = "float"; DescribeNumber<T>(*t);
    } else if constexpr (std::is_same_v<T, double>) {
        t->kind = ValueKind::Double; t->name = "double"; DescribeNumber<T>(*t);
    } else if constexpr (std::is_same_v<T, std::string>) {
        t->kind = ValueKind::String; t->name = "string";
        t->fromJson = [](void* p, const nlohmann::json& j, LoadContext& ctx) {
            if (j.is_string()) *static_cast<std::string*>(p) = j.get<std::string>();
            else ctx.Error("expected a string, found " + JsonTypeName(j));
        };
        t->toJson = [](const void* p, nlohmann::json& j, SaveContext&) { j = *static_cast<const std::string*>(p); };
    } else if constexpr (std::is_enum_v<T>) {
        t->kind = ValueKind::Enum;
        t->getInt = [](const void* p) { return static_cast<int64_t>(*static_cast<const T*>(p)); };
        t->setInt = [](void* p, int64_t v) { *static_cast<T*>(p) = static_cast<T>(v); };
        t->getNumber = [](const void* p) { return static_cast<double>(*static_cast<const T*>(p)); };
        t->setNumber = [](void* p, double v) { *static_cast<T*>(p) = static_cast<T>(static_cast<int64_t>(v)); };
        t->name = "enum";  // the registered name is looked up on use (see typeName())
        t->fromJson = [](void* p, const nlohmann::json& j, LoadContext& ctx) {
            const EnumInfo* info = Registry::FindEnum(std::type_index(typeid(T)));
            if (j.is_number_integer()) {
                *static_cast<T*>(p) = static_cast<T>(j.get<int64_t>());
            } else if (j.is_string() && info) {
                if (auto v = info->ValueOf(j.get<std::string>())) *static_cast<T*>(p) = static_cast<T>(*v);
                else ctx.Error("'" + j.get<std::string>() + "' is not a value of " + info->name);
            } else {
                ctx.Error("expected an enumeration value, found " + JsonTypeName(j));
            }
        };
        t->toJson = [](const void* p, nlohmann::json& j, SaveContext&) {
            const EnumInfo* info = Registry::FindEnum(std::type_index(typeid(T)));
            int64_t v = static_cast<int64_t>(*static_cast<const T*>(p));
            const std::string* n = info ? info->NameOf(v) : nullptr;
            if (n) j = *n;
            else j = v;
        };
    } else if constexpr (std::is_same_v<T, Vector2>) {
        static const char* const names[] = {"x", "y"};
        t->kind = ValueKind::Vector2; t->name = "Vector2"; DescribeFloats<T, 2>(*t, names);
    } else if constexpr (std::is_same_v<T, Vector3>) {
        static const char* const names[] = {"x", "y", "z"};
        t->kind = ValueKind::Vector3; t->name = "Vector3"; DescribeFloats<T, 3>(*t, names);
    } else if constexpr (std::is_same_v<T, Vector4>) {
        static const char* const names[] = {"x", "y", "z", "w"};
        t->kind = ValueKind::Vector4; t->name = "Vector4"; DescribeFloats<T, 4>(*t, names);
    } else if constexpr (std::is_same_v<T, Quaternion>) {
        static const char* const names[] = {"x", "y", "z", "w"};
        t->kind = ValueKind::Quaternion; t->name = "Quaternion"; DescribeFloats<T, 4>(*t, names);
    } else if constexpr (std::is_same_v<T, Rect>) {
        static const char* const names[] = {"x", "y", "width", "height"};
        t->kind = ValueKind::Rect; t->name = "Rect"; DescribeFloats<T, 4>(*t, names);
    } else if constexpr (std::is_same_v<T, Color>) {
        static const char* const names[] = {"r", "g", "b", "a"};
        t->kind = ValueKind::Color; t->name = "Color"; DescribeFloats<T, 4>(*t, names);
        auto base = t->fromJson;
        t->fromJson = [base](void* p, const nlohmann::json& j, LoadContext& ctx) {
            // Also "#RRGGBB" and "#RRGGBBAA".
            if (j.is_string()) {
                std::string s = j.get<std::string>();
                unsigned v = 0;
                if ((s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                    s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
                    v = static_cast<unsigned>(std::stoul(s.substr(1), nullptr, 16));
                    if (s.size() == 7) v = (v << 8) | 0xFFu;
                    *static_cast<Color*>(p) = Color(((v >> 24) & 255) / 255.0f, ((v >> 16) & 255) / 255.0f,
                                                    ((v >> 8) & 255) / 255.0f, (v & 255) / 255.0f);
                } else {
                    ctx.Error("expected a colour such as \"#FF8800\" or [r, g, b, a], found \"" + s + "\"");
                }
                return;
            }
            if (j.is_array() && j.size() == 3) {
                nlohmann::json four = j;
                four.push_back(1.0);
                base(p, four, ctx);
                return;
            }
            base(p, j, ctx);
        };
    } else if constexpr (IsVector<T>::value) {
        using E = typename IsVector<T>::element;
        static_assert(!std::is_same_v<E, bool>, "use std::vector<uint8_t> or a record instead of vector<bool>");
        t->kind = ValueKind::Array;
        t->element = ValueTypeOf<E>();
        t->name = "Array";
        t->arraySize = [](const void* p) { return static_cast<const T*>(p)->size(); };
        t->arrayResize = [](void* p, size_t n) { static_cast<T*>(p)->resize(n); };
        t->arrayAt = [](void* p, size_t i) -> void* { return &(*static_cast<T*>(p))[i]; };
        const ValueType* el = t->element;
        t->fromJson = [el](void* p, const nlohmann::json& j, LoadContext& ctx) {
            if (!j.is_array()) {
                ctx.Error("expected a list, found " + JsonTypeName(j));
                return;
            }
            T& v = *static_cast<T*>(p);
            v.clear();
            v.resize(j.size());
            std::string field = ctx.field;
            for (size_t i = 0; i < j.size(); ++i) {
                ctx.field = field + "[" + std::to_string(i) + "]";
                el->fromJson(&v[i], j[i], ctx);
            }
            ctx.field = field;
        };
        t->toJson = [el](const void* p, nlohmann::json& j, SaveContext& sc) {
            const T& v = *static_cast<const T*>(p);
            j = nlohmann::json::array();
            for (const auto& e : v) {
                nlohmann::json item;
                el->toJson(&e, item, sc);
                j.push_back(std::move(item));
            }
        };
    } else if constexpr (IsOptional<T>::value) {
        using E = typename IsOptional<T>::element;
        t->kind = ValueKind::Optional;
        t->element = ValueTypeOf<E>();
        t->name = "Optional";
        t->hasValue = [](const void* p) { return static_cast<const T*>(p)->has_value(); };
        t->emplace = [](void* p) -> void* { return &static_cast<T*>(p)->emplace(); };
        t->resetOptional = [](void* p) { static_cast<T*>(p)->reset(); };
        t->optionalValue = [](const void* p) -> const void* { return &**static_cast<const T*>(p); };
        const ValueType* el = t->element;
        t->fromJson = [el](void* p, const nlohmann::json& j, LoadContext& ctx) {
            T& v = *static_cast<T*>(p);
            if (j.is_null()) v.reset();
            else el->fromJson(&v.emplace(), j, ctx);
        };
        t->toJson = [el](const void* p, nlohmann::json& j, SaveContext& sc) {
            const T& v = *static_cast<const T*>(p);
            if (v) el->toJson(&*v, j, sc);
            else j = nullptr;
        };
    } else if constexpr (IsRef<T>::value) {
        using E = typename IsRef<T>::target;
        t->target = typeid(E);
        if constexpr (std::is_same_v<E, SceneObject>) {
            t->kind = ValueKind::ObjectRef;
            t->name = "SceneObject";
            t->fromJson = [](void* p, const nlohmann::json& j, LoadContext& ctx) {
                *static_cast<T*>(p) = T(ObjectFromJson(j, ctx));
            };
            t->toJson = [](const void* p, nlohmann::json& j, SaveContext& sc) {
                ObjectToJson(static_cast<const T*>(p)->get(), j, sc);
            };
        } else {
            t->kind = ValueKind::ComponentRef;
            t->name = "Ref";
            t->fromJson = [](void* p, const nlohmann::json& j, LoadContext& ctx) {
                Component* c = ComponentFromJson(
                    j, ctx, [](SceneObject* o) -> Component* {
                        return detail::AsComponent(o->template GetComponent<E>());
                    },
                    [](Component* c) { return dynamic_cast<E*>(c) != nullptr; });
                *static_cast<T*>(p) = T(c ? dynamic_cast<E*>(c) : nullptr);
            };
            t->toJson = [](const void* p, nlohmann::json& j, SaveContext& sc) {
                ComponentToJson(detail::AsComponent(static_cast<const T*>(p)->get()), j, sc);
            };
        }
    } else if constexpr (IsAssetPtr<T>::value) {
        using E = typename IsSharedPtr<T>::target;
        t->kind = ValueKind::AssetRef;
        t->target = typeid(E);
        t->name = "Asset";
        t->fromJson = [](void* p, const nlohmann::json& j, LoadContext& ctx) {
            std::shared_ptr<Asset> a = AssetFromJson(j, ctx, typeid(E));
            auto typed = std::dynamic_pointer_cast<E>(a);
            if (a && !typed) ctx.Error("the asset is not of the expected kind");
            *static_cast<T*>(p) = typed;
        };
        t->toJson = [](const void* p, nlohmann::json& j, SaveContext& sc) {
            AssetToJson(static_cast<const T*>(p)->get(), j, sc);
        };
    } else if constexpr (std::is_class_v<T>) {
        // A nested record: a registered class held by value.
        t->kind = ValueKind::Record;
        t->recordType = typeid(T);
        t->name = "";  // resolved from the registry on use
        t->fromJson = [](void* p, const nlohmann::json& j, LoadContext& ctx) {
            RecordFromJson(typeid(T), p, j, ctx);
        };
        t->toJson = [](const void* p, nlohmann::json& j, SaveContext& sc) { RecordToJson(typeid(T), p, j, sc); };
    } else {
        static_assert(sizeof(T) == 0, "this type cannot be a registered field");
    }
    return t;
}

const ValueType* InternValueType(std::type_index type, std::unique_ptr<ValueType> (*make)());


// Parameter conversion for registered methods.
template <class A>
constexpr ParamKind ParamKindOf() {
    using D = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<D, bool>) return ParamKind::Bool;
    else if constexpr (std::is_integral_v<D> || std::is_enum_v<D>) return ParamKind::Int;
    else if constexpr (std::is_floating_point_v<D>) return ParamKind::Float;
    else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view> ||
                       std::is_same_v<D, const char*>)
        return ParamKind::String;
    else static_assert(sizeof(D) == 0, "registered methods take bool, numbers, enums or text");
}

template <class A>
std::remove_cvref_t<A> ArgFrom(const Variant& v) {
    using D = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<D, bool>) return VariantToBool(v);
    else if constexpr (std::is_enum_v<D>) return static_cast<D>(VariantToInt(v));
    else if constexpr (std::is_integral_v<D>) return static_cast<D>(VariantToInt(v));
    else if constexpr (std::is_floating_point_v<D>) return static_cast<D>(VariantToDouble(v));
    else return D(VariantToString(v));
}

template <class R>
Variant ResultOf(R&& r) {
    using D = std::remove_cvref_t<R>;
    if constexpr (std::is_same_v<D, bool>) return Variant(static_cast<bool>(r));
    else if constexpr (std::is_enum_v<D> || std::is_integral_v<D>) return Variant(static_cast<int64_t>(r));
    else if constexpr (std::is_floating_point_v<D>) return Variant(static_cast<double>(r));
    else if constexpr (std::is_convertible_v<D, std::string>) return Variant(std::string(r));
    else return Variant();
}

template <class R, class T, class F, class... A, size_t... I>
Variant CallWith(T* self, F fn, const std::vector<Variant>& args, std::index_sequence<I...>) {
    if constexpr (std::is_void_v<R>) {
        (self->*fn)(ArgFrom<A>(args[I])...);
        return Variant();
    } else {
        return ResultOf((self->*fn)(ArgFrom<A>(args[I])...));
    }
}

}  // namespace detail

template <class T>
const ValueType* ValueTypeOf() {
    static const ValueType* type = detail::InternValueType(typeid(T), [] {
        return detail::MakeValueType<T>();
    });
    return type;
}

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class C, class V>
    FieldInfo& Field(std::string name, V C::*member) {
        static_assert(std::is_base_of_v<C, T>, "field of another class");
        FieldInfo f;
        f.name = std::move(name);
        f.type = ValueTypeOf<V>();
        f.address = [member](void* object) -> void* { return &(static_cast<T*>(object)->*member); };
        info_.fields.push_back(std::move(f));
        return info_.fields.back();
    }

    // A stored property, written after the fields: type.Property("resetTime", &C::resetTime, &C::SetResetTime).
    template <class C, class G, class S>
    PropertyInfo& Property(std::string name, G (C::*getter)() const, void (C::*setter)(S)) {
        static_assert(std::is_base_of_v<C, T>, "property of another class");
        using V = std::remove_cvref_t<G>;
        static_assert(std::is_same_v<V, std::remove_cvref_t<S>>, "getter and setter disagree on the type");
        PropertyInfo p;
        p.name = std::move(name);
        p.type = ValueTypeOf<V>();
        p.get = [getter](const void* object, const std::function<void(const void*)>& use) {
            const V v = (static_cast<const T*>(object)->*getter)();
            use(&v);
        };
        p.set = [setter](void* object, const std::function<bool(void*)>& fill) {
            V v{};
            if (fill(&v)) (static_cast<T*>(object)->*setter)(v);
        };
        info_.properties.push_back(std::move(p));
        return info_.properties.back();
    }

    template <class C, class R, class... A>
    MethodInfo& Method(std::string name, R (C::*fn)(A...)) {
        return AddMethod<R, A...>(std::move(name), fn);
    }
    template <class C, class R, class... A>
    MethodInfo& Method(std::string name, R (C::*fn)(A...) const) {
        return AddMethod<R, A...>(std::move(name), fn);
    }

    TypeBuilder& Attribute(std::string a) {
        info_.attributes.push_back(std::move(a));
        return *this;
    }
    TypeInfo& info() { return info_; }

private:
    template <class R, class... A, class F>
    MethodInfo& AddMethod(std::string name, F fn) {
        MethodInfo m;
        m.name = std::move(name);
        m.params = {detail::ParamKindOf<A>()...};
        m.invoke = [fn](void* object, const std::vector<Variant>& args) -> Variant {
            if (args.size() != sizeof...(A))
                throw ArgumentException("expected " + std::to_string(sizeof...(A)) + " arguments, got " +
                                        std::to_string(args.size()));
            return detail::CallWith<R, T, F, A...>(static_cast<T*>(object), fn, args,
                                                   std::index_sequence_for<A...>{});
        };
        info_.methods.push_back(std::move(m));
        return info_.methods.back();
    }

    TypeInfo& info_;
};

namespace detail {

template <class T, class Base>
std::unique_ptr<TypeInfo> MakeTypeInfo(const char* qualifiedName) {
    auto info = std::make_unique<TypeInfo>();
    std::string n = qualifiedName;
    size_t colon = n.rfind("::");
    info->name = colon == std::string::npos ? n : n.substr(colon + 2);
    info->cpp = typeid(T);
    if constexpr (!std::is_void_v<Base>) {
        static_assert(std::is_base_of_v<Base, T>, "the base must be a base class");
        info->baseCpp = typeid(Base);
        info->toBase = [](void* p) -> void* { return static_cast<Base*>(static_cast<T*>(p)); };
    }
    info->isAbstract = std::is_abstract_v<T> || !std::is_default_constructible_v<T>;
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
        info->create = []() -> void* { return new T(); };
    }
    info->destroy = [](void* p) { delete static_cast<T*>(p); };
    if constexpr (std::is_base_of_v<Component, T>) {
        info->isComponent = true;
        info->fromComponent = [](Component* c) -> void* { return dynamic_cast<T*>(c); };
        info->toComponent = [](void* p) -> Component* { return static_cast<T*>(p); };
        info->isInstance = [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; };
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
            info->createComponent = [] { return std::unique_ptr<Component>(new T()); };
    }
    if constexpr (std::is_base_of_v<Asset, T>) {
        info->isAsset = true;
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
            info->createAsset = [] { return std::shared_ptr<Asset>(std::make_shared<T>()); };
    }
    return info;
}

template <class T, class Base>
bool RegisterType(const char* name, void (*describe)(TypeBuilder<T>&)) {
    auto info = MakeTypeInfo<T, Base>(name);
    if constexpr (std::is_base_of_v<Component, T>)
        info->traits = std::make_shared<const ComponentTraits>(ComponentTraits::Of<T>());
    TypeBuilder<T> builder(*info);
    describe(builder);
    Registry::Add(std::move(info));
    return true;
}

}  // namespace detail

template <class E>
bool RegisterEnum(const char* name, std::vector<std::pair<std::string, int64_t>> values) {
    auto info = std::make_unique<EnumInfo>();
    std::string n = name;
    size_t colon = n.rfind("::");
    info->name = colon == std::string::npos ? n : n.substr(colon + 2);
    info->values = std::move(values);
    Registry::AddEnum(typeid(E), std::move(info));
    return true;
}

}  // namespace engine

#define ENGINE_CONCAT_INNER(a, b) a##b
#define ENGINE_CONCAT(a, b) ENGINE_CONCAT_INNER(a, b)

// Registers Class (derived from Base; use void for a root record) with the block that
// follows, in which `type` is the TypeBuilder.
#define ENGINE_REGISTER(Class, Base)                                                                  \
    static void ENGINE_CONCAT(engineDescribe_, __LINE__)(::engine::TypeBuilder<Class> & type);         \
    [[maybe_unused]] static const bool ENGINE_CONCAT(engineRegistered_, __LINE__) =                    \
        ::engine::detail::RegisterType<Class, Base>(#Class, &ENGINE_CONCAT(engineDescribe_, __LINE__)); \
    static void ENGINE_CONCAT(engineDescribe_, __LINE__)([[maybe_unused]] ::engine::TypeBuilder<Class> & type)

// Registers an enumeration's names: ENGINE_REGISTER_ENUM(PlayerState, {{"Grounded", 0}, ...});
#define ENGINE_REGISTER_ENUM(Enum, ...)                                                  \
    [[maybe_unused]] static const bool ENGINE_CONCAT(engineEnumRegistered_, __LINE__) = \
        ::engine::RegisterEnum<Enum>(#Enum, __VA_ARGS__)

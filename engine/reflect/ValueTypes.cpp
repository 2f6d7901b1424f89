// The JSON form of each kind of registered value.

#include <cmath>
#include <cstring>
#include <limits>

#include "engine/core/SceneObject.h"
#include "engine/reflect/JsonConvert.h"
#include "engine/reflect/TypeBuilder.h"

namespace engine::detail {
namespace {

// Gives a ValueType its JSON reader and writer, for every kind but Custom. The Describe function
// of a kind installs two lambdas, fromJson and toJson, which work on a bare void pointer, so that
// pointer must address the C++ type the kind stands for. The lambdas copy what they need out of
// the ValueType, so accessors such as setInt, element and arrayResize must be set before the call.
// Arrays and optionals pass their contents on to the element's own lambdas, while references and
// records hand over to shared helpers. Readers report bad input through ctx.Error; those for
// numbers, strings and enums then leave the destination as it was.
template <class T>
void NumberJson(ValueType& t, const char* name) {
    t.name = name;
    t.fromJson = [](void* p, const nlohmann::json& j, LoadContext& ctx) {
        // Bool has to be tested before the integer branch, because std::is_unsigned_v<bool> is
        // true and it would be read as a number there. Integers count as true unless 0; a float
        // such as 1.0 is refused.
        if constexpr (std::is_same_v<T, bool>) {
            if (j.is_boolean())
                *static_cast<T*>(p) = j.get<bool>();
            else if (j.is_number_integer())
                *static_cast<T*>(p) = j.get<int64_t>() != 0;
            else
                ctx.Error("expected true or false, found " + JsonTypeName(j));
        } else if constexpr (std::is_floating_point_v<T>) {
            // Whole numbers are accepted here too, so 3 reads as 3.0. The strings stand for values
            // that JSON numbers cannot express and must match in exact case.
            if (j.is_number())
                *static_cast<T*>(p) = j.get<T>();
            else if (j.is_string() && (j == "INF" || j == "Infinity"))
                *static_cast<T*>(p) = std::numeric_limits<T>::infinity();
            else if (j.is_string() && (j == "-INF" || j == "-Infinity"))
                *static_cast<T*>(p) = -std::numeric_limits<T>::infinity();
            else if (j.is_string() && j == "NaN")
                *static_cast<T*>(p) = std::numeric_limits<T>::quiet_NaN();
            else
                ctx.Error("expected a number, found " + JsonTypeName(j));
        } else {
            if (j.is_number_integer() || j.is_number_unsigned()) {
                if constexpr (std::is_unsigned_v<T>) {
                    // Testing for unsigned storage first matters for UInt64: 18446744073709551615
                    // read as int64_t would come out as -1 and be refused as negative.
                    if (j.is_number_unsigned() || j.get<int64_t>() >= 0)
                        *static_cast<T*>(p) = j.get<T>();
                    else
                        ctx.Error("expected a non-negative integer");
                } else {
                    int64_t v = j.get<int64_t>();
                    // For Int32, 3000000000 exceeds 2147483647 and is reported instead of being
                    // cut to 32 bits.
                    if (v < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
                        v > static_cast<int64_t>(std::numeric_limits<T>::max()))
                        ctx.Error("integer " + std::to_string(v) + " out of range");
                    else
                        *static_cast<T*>(p) = static_cast<T>(v);
                }
            } else if (j.is_number_float()) {
                double d = j.get<double>();
                // Bounds first: converting a double outside T's range is undefined. Both bounds
                // are powers of two, so exact as doubles; NaN fails every comparison.
                const double top = std::ldexp(1.0, std::numeric_limits<T>::digits);
                // For Int32, digits is 31, so the range runs from -2147483648 to 2147483648. The
                // bottom is itself a value of T while the top is one past the largest, hence >=
                // below but a strict < above.
                const double bottom = std::is_signed_v<T> ? -top : 0.0;
                // Accepts a whole number written with a fraction part, such as 3.0, and refuses
                // 3.5, since trunc(3.5) is 3.
                if (d >= bottom && d < top && d == std::trunc(d))
                    *static_cast<T*>(p) = static_cast<T>(d);
                else
                    ctx.Error("expected an integer, found " + j.dump());
            } else {
                ctx.Error("expected an integer, found " + JsonTypeName(j));
            }
        }
    };
    t.toJson = [](const void* p, nlohmann::json& j, SaveContext&) {
        const T v = *static_cast<const T*>(p);
        if constexpr (std::is_floating_point_v<T>) {
            // JSON has no literal for NaN or the infinities, so they go out as strings that
            // fromJson accepts.
            if (std::isnan(v))
                j = "NaN";
            else if (std::isinf(v))
                j = v > 0 ? "INF" : "-INF";
            else
                j = v;
        } else {
            j = v;
        }
    };
}

// Shared by the kinds made of two to four floats. The memcpy calls need the value to begin with
// count consecutive floats in the order of names; count may not exceed 4, the size of the local
// buffers. The lambda keeps only the names pointer, so that array must outlive the ValueType.
void FloatsJson(ValueType& t, const char* name, int count, const char* const* names) {
    t.name = name;
    t.fromJson = [count, names](void* p, const nlohmann::json& j, LoadContext& ctx) {
        float v[4];
        // The values are read into a local buffer first, so the destination is not half written
        // when ReadFloats returns false.
        if (ReadFloats(j, v, count, names, ctx, "a number list"))
            std::memcpy(p, v, sizeof(float) * static_cast<size_t>(count));
    };
    // The writer emits a plain list without the component names: a Vector2 of 1 and 2 becomes
    // [1.0, 2.0].
    t.toJson = [count](const void* p, nlohmann::json& j, SaveContext&) {
        float f[4];
        std::memcpy(f, p, sizeof(float) * static_cast<size_t>(count));
        j = nlohmann::json::array();
        for (int i = 0; i < count; ++i) j.push_back(f[i]);
    };
}

}  // namespace

// Picks the template argument that matches the C++ type behind the kind; a mismatch would make the
// lambdas read or write the wrong number of bytes. Kinds not listed leave t unchanged.
void DescribeNumberJson(ValueType& t) {
    switch (t.kind) {
        case ValueKind::Bool:
            return NumberJson<bool>(t, "boolean");
        case ValueKind::Int32:
            return NumberJson<int32_t>(t, "int");
        case ValueKind::Int64:
            return NumberJson<int64_t>(t, "long");
        case ValueKind::UInt32:
            return NumberJson<uint32_t>(t, "unsignedInt");
        case ValueKind::UInt64:
            return NumberJson<uint64_t>(t, "unsignedLong");
        case ValueKind::Float:
            return NumberJson<float>(t, "float");
        case ValueKind::Double:
            return NumberJson<double>(t, "double");
        default:
            break;
    }
}

void DescribeStringJson(ValueType& t) {
    t.name = "string";
    t.fromJson = [](void* p, const nlohmann::json& j, LoadContext& ctx) {
        if (j.is_string())
            *static_cast<std::string*>(p) = j.get<std::string>();
        else
            ctx.Error("expected a string, found " + JsonTypeName(j));
    };
    t.toJson = [](const void* p, nlohmann::json& j, SaveContext&) {
        j = *static_cast<const std::string*>(p);
    };
}

void DescribeEnumJson(ValueType& t) {
    t.name = "enum";  // the registered name is looked up on use (see typeName())
    const std::type_index type = t.cpp;
    auto setInt = t.setInt;
    auto getInt = t.getInt;
    t.fromJson = [type, setInt](void* p, const nlohmann::json& j, LoadContext& ctx) {
        // Looked up on each call instead of being captured, so the enumeration may be registered
        // after this ValueType is described.
        const EnumInfo* info = Registry::FindEnum(type);
        if (j.is_number_integer()) {
            // The number is stored without checking that an enumerator has that value, which lets
            // the numbers toJson writes for unnamed values be read back.
            setInt(p, j.get<int64_t>());
        } else if (j.is_string() && info) {
            if (auto v = info->ValueOf(j.get<std::string>()))
                setInt(p, *v);
            else
                ctx.Error("'" + j.get<std::string>() + "' is not a value of " + info->name);
        } else {
            // A string also ends up here when the enumeration is not registered, as there are no
            // names to match it against.
            ctx.Error("expected an enumeration value, found " + JsonTypeName(j));
        }
    };
    t.toJson = [type, getInt](const void* p, nlohmann::json& j, SaveContext&) {
        const EnumInfo* info = Registry::FindEnum(type);
        const int64_t v = getInt(p);
        // Null when the enumeration is unregistered or no enumerator has the value; the bare
        // number is written then.
        const std::string* n = info ? info->NameOf(v) : nullptr;
        if (n)
            j = *n;
        else
            j = v;
    };
}

void DescribeFloatsJson(ValueType& t) {
    // These tables are static because the lambdas made by FloatsJson hold pointers to them long
    // after this function returns.
    static const char* const xy[] = {"x", "y"};
    static const char* const xyz[] = {"x", "y", "z"};
    static const char* const xyzw[] = {"x", "y", "z", "w"};
    static const char* const rect[] = {"x", "y", "width", "height"};
    static const char* const rgba[] = {"r", "g", "b", "a"};
    switch (t.kind) {
        case ValueKind::Vector2:
            return FloatsJson(t, "Vector2", 2, xy);
        case ValueKind::Vector3:
            return FloatsJson(t, "Vector3", 3, xyz);
        case ValueKind::Vector4:
            return FloatsJson(t, "Vector4", 4, xyzw);
        case ValueKind::Quaternion:
            return FloatsJson(t, "Quaternion", 4, xyzw);
        case ValueKind::Rect:
            return FloatsJson(t, "Rect", 4, rect);
        case ValueKind::Color:
            break;
        default:
            return;
    }
    FloatsJson(t, "Color", 4, rgba);
    // Keeps the plain float reader before t.fromJson is replaced, so that the new reader can fall
    // back on it for lists and other forms.
    auto base = t.fromJson;
    t.fromJson = [base](void* p, const nlohmann::json& j, LoadContext& ctx) {
        // Also "#RRGGBB" and "#RRGGBBAA".
        if (j.is_string()) {
            std::string s = j.get<std::string>();
            unsigned v = 0;
            // The digit check comes before std::stoul, which would itself accept a sign, leading
            // spaces or trailing text, and throw when it finds no digits.
            if ((s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
                v = static_cast<unsigned>(std::stoul(s.substr(1), nullptr, 16));
                // Six digits have no alpha, so they are shifted up and given FF: "#FF8800" becomes
                // 0xFF8800FF, which unpacks to 1, 136/255 (about 0.533), 0 and 1.
                if (s.size() == 7) v = (v << 8) | 0xFFu;
                *static_cast<Color*>(p) = Color(((v >> 24) & 255) / 255.0f, ((v >> 16) & 255) / 255.0f,
                                                ((v >> 8) & 255) / 255.0f, (v & 255) / 255.0f);
            } else {
                ctx.Error("expected a colour such as \"#FF8800\" or [r, g, b, a], found \"" + s + "\"");
            }
            return;
        }
        // A list of three gets an alpha of 1, so [1, 0.5, 0] is read as [1, 0.5, 0, 1.0]. The copy
        // is needed because j is const.
        if (j.is_array() && j.size() == 3) {
            nlohmann::json four = j;
            four.push_back(1.0);
            base(p, four, ctx);
            return;
        }
        base(p, j, ctx);
    };
}

void DescribeArrayJson(ValueType& t) {
    t.name = "Array";
    const ValueType* el = t.element;
    auto resize = t.arrayResize;
    auto at = t.arrayAt;
    auto size = t.arraySize;
    t.fromJson = [el, resize, at](void* p, const nlohmann::json& j, LoadContext& ctx) {
        // Anything but a list is refused before the resize, so the existing elements survive.
        if (!j.is_array()) {
            ctx.Error("expected a list, found " + JsonTypeName(j));
            return;
        }
        resize(p, 0);  // every element starts from its default
        resize(p, j.size());
        // The path is extended for each element so that errors name the exact place, such as
        // "points[2]", or "grid[1][0]" for nested lists. It is put back after the loop, or later
        // errors would carry a stale index.
        std::string field = ctx.field;
        for (size_t i = 0; i < j.size(); ++i) {
            ctx.field = field + "[" + std::to_string(i) + "]";
            el->fromJson(at(p, i), j[i], ctx);
        }
        ctx.field = field;
    };
    t.toJson = [el, at, size](const void* p, nlohmann::json& j, SaveContext& sc) {
        j = nlohmann::json::array();
        const size_t n = size(p);
        for (size_t i = 0; i < n; ++i) {
            nlohmann::json item;
            // The const_cast is there because arrayAt takes a mutable pointer; the element is only
            // read here.
            el->toJson(at(const_cast<void*>(p), i), item, sc);
            j.push_back(std::move(item));
        }
    };
}

void DescribeOptionalJson(ValueType& t) {
    t.name = "Optional";
    const ValueType* el = t.element;
    auto reset = t.resetOptional;
    auto emplace = t.emplace;
    auto has = t.hasValue;
    auto value = t.optionalValue;
    t.fromJson = [el, reset, emplace](void* p, const nlohmann::json& j, LoadContext& ctx) {
        if (j.is_null())
            reset(p);
        else
            el->fromJson(emplace(p), j, ctx);
    };
    t.toJson = [el, has, value](const void* p, nlohmann::json& j, SaveContext& sc) {
        if (has(p))
            el->toJson(value(p), j, sc);
        else
            j = nullptr;
    };
}

void DescribeObjectRefJson(ValueType& t) {
    t.name = "SceneObject";
    t.fromJson = [](void* p, const nlohmann::json& j, LoadContext& ctx) {
        *static_cast<Ref<SceneObject>*>(p) = Ref<SceneObject>(ObjectFromJson(j, ctx));
    };
    t.toJson = [](const void* p, nlohmann::json& j, SaveContext& sc) {
        ObjectToJson(static_cast<const Ref<SceneObject>*>(p)->get(), j, sc);
    };
}

void DescribeComponentRefJson(ValueType& t, ComponentRefOps ops) {
    t.name = "Ref";
    t.fromJson = [ops](void* p, const nlohmann::json& j, LoadContext& ctx) {
        // The object's first live component that fits, as GetComponent finds it.
        auto pick = [ops](SceneObject* o) -> Component* {
            for (const auto& c : o->components())
                if (c->alive() && ops.fits(c.get())) return c.get();
            return nullptr;
        };
        Component* c = ComponentFromJson(j, ctx, pick, ops.fits);
        ops.set(p, c);
    };
    t.toJson = [ops](const void* p, nlohmann::json& j, SaveContext& sc) {
        ComponentToJson(ops.get(p), j, sc);
    };
}

void DescribeAssetRefJson(ValueType& t, AssetRefOps ops) {
    t.name = "Asset";
    const std::type_index type = t.target;
    t.fromJson = [ops, type](void* p, const nlohmann::json& j, LoadContext& ctx) {
        if (!ops.set(p, AssetFromJson(j, ctx, type))) ctx.Error("the asset is not of the expected kind");
    };
    t.toJson = [ops](const void* p, nlohmann::json& j, SaveContext& sc) { AssetToJson(ops.get(p), j, sc); };
}

void DescribeRecordJson(ValueType& t) {
    t.name = "";  // resolved from the registry on use
    const std::type_index type = t.recordType;
    t.fromJson = [type](void* p, const nlohmann::json& j, LoadContext& ctx) {
        RecordFromJson(type, p, j, ctx);
    };
    t.toJson = [type](const void* p, nlohmann::json& j, SaveContext& sc) { RecordToJson(type, p, j, sc); };
}

}  // namespace engine::detail

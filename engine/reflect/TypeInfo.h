#pragma once
// What the registry holds: value types, fields, properties, methods and classes, and the
// registry's lookups. Registering classes is in Registry.h.

#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

namespace engine {

class Component;
class Asset;
struct TypeInfo;
struct LoadContext;
struct SaveContext;
struct ComponentTraits;

enum class ValueKind {
    Bool,
    Int32,
    Int64,
    UInt32,
    UInt64,
    Float,
    Double,
    String,
    Enum,
    Vector2,
    Vector3,
    Vector4,
    Color,
    Quaternion,
    Rect,
    Record,        // a registered class held by value
    Array,         // std::vector<T>
    Optional,      // std::optional<T>
    ObjectRef,     // Ref<SceneObject>
    ComponentRef,  // Ref<T> for a component class or interface
    AssetRef,      // std::shared_ptr<T> of an asset (data assets, templates, textures...)
    Custom,        // a game value type that describes itself (IntHash, curves...)
};

struct EnumInfo {
    std::string name;
    std::vector<std::pair<std::string, int64_t>> values;
    const std::string* NameOf(int64_t v) const;
    std::optional<int64_t> ValueOf(std::string_view name) const;
};

// How one C++ type is read, written and walked. One instance per type, made on first use.
struct ValueType {
    ValueKind kind = ValueKind::Custom;
    std::string name;  // "bool", "int", "float", "string", or the class/enum/custom name
    std::type_index cpp = typeid(void);
    size_t size = 0;

    std::type_index recordType = typeid(void);  // Record: the nested class
    const ValueType* element = nullptr;         // Array and Optional: the element
    const EnumInfo* enumInfo = nullptr;         // Enum
    std::type_index target = typeid(void);      // ComponentRef / AssetRef: the referenced class

    // Scalars and enums, as numbers (enums by value; bools 0/1).
    std::function<int64_t(const void*)> getInt;
    std::function<void(void*, int64_t)> setInt;
    std::function<double(const void*)> getNumber;
    std::function<void(void*, double)> setNumber;
    // Arrays.
    std::function<size_t(const void*)> arraySize;
    std::function<void(void*, size_t)> arrayResize;
    std::function<void*(void*, size_t)> arrayAt;
    // Optionals.
    std::function<bool(const void*)> hasValue;
    std::function<void*(void*)> emplace;  // makes it hold a default value, returns it
    std::function<void(void*)> resetOptional;
    std::function<const void*(const void*)> optionalValue;

    // JSON form of content files.
    std::function<void(void* dst, const nlohmann::json& src, LoadContext& ctx)> fromJson;
    std::function<void(const void* src, nlohmann::json& dst, SaveContext& ctx)> toJson;

    // ComponentRef: the referenced component, or null.
    Component* (*getComponent)(const void* ref) = nullptr;

    const TypeInfo* record() const;
    // The name data forms use: built-in names, or the registered class or enumeration name.
    std::string typeName() const;
};

struct FieldInfo {
    std::string name;
    const ValueType* type = nullptr;
    std::function<void*(void* object)> address;  // a static field ignores the object
    std::vector<std::string> attributes;
    bool isStatic = false;
    bool isPublic = true;

    // Not part of the class's public face (the developer tools list it only when asked).
    FieldInfo& Private() {
        isPublic = false;
        return *this;
    }
    bool HasAttribute(std::string_view a) const;

    FieldInfo& Attribute(std::string a) {
        attributes.push_back(std::move(a));
        return *this;
    }
};

// A stored property: a getter and setter pair that data forms write after the fields. The
// value travels through a temporary, so any value type with a ValueType works.
struct PropertyInfo {
    std::string name;
    const ValueType* type = nullptr;
    // Calls use(address of a temporary holding the current value).
    std::function<void(const void* object, const std::function<void(const void* value)>& use)> get;
    // Calls fill(address of a default value) and hands the value to the setter when fill
    // returns true.
    std::function<void(void* object, const std::function<bool(void* value)>& fill)> set;
};

// A value passed to or returned by a registered method. A component argument travels as a
// pointer that is valid for the call only.
using Variant = std::variant<std::monostate, bool, int64_t, double, std::string, Component*>;

enum class ParamKind { Bool, Int, Float, String, Object };

struct MethodInfo {
    std::string name;
    std::vector<ParamKind> params;
    std::function<Variant(void* object, const std::vector<Variant>& args)> invoke;  // static: no object
    std::string result;  // the result's kind: "void", "bool", "int", "float", "string" or "object"
    bool isStatic = false;
    bool isPublic = true;

    MethodInfo& Private() {
        isPublic = false;
        return *this;
    }
};

struct TypeInfo {
    std::string name;
    std::type_index cpp = typeid(void);
    std::type_index baseCpp = typeid(void);
    std::vector<FieldInfo> fields;
    // Read and written by the developer tools only: content never reaches them.
    std::vector<FieldInfo> staticFields;
    std::vector<PropertyInfo> properties;
    std::vector<MethodInfo> methods;
    // Called by the developer tools only, like the static fields.
    std::vector<MethodInfo> staticMethods;
    std::vector<std::string> attributes;
    bool isComponent = false;
    bool isAsset = false;
    bool isAbstract = false;

    // Exact-class pointer conversions (void* always points at the registered class itself).
    std::function<void*()> create;                   // new T, or null when abstract
    std::function<void(void*)> destroy;              // delete (T*)
    std::function<void*(void*)> toBase;              // T* -> Base*
    std::function<void*(Component*)> fromComponent;  // dynamic_cast<T*>
    std::function<Component*(void*)> toComponent;
    std::function<std::unique_ptr<Component>()> createComponent;
    std::function<std::shared_ptr<Asset>()> createAsset;
    std::function<bool(const Component*)> isInstance;  // dynamic_cast succeeds
    std::shared_ptr<const ComponentTraits> traits;     // components only

    const TypeInfo* base() const;
    bool IsSubclassOf(const TypeInfo& other) const;  // or the same
    bool HasAttribute(std::string_view a) const;

    // Searches this class and its bases.
    const FieldInfo* FindField(std::string_view name) const;
    const MethodInfo* FindMethod(std::string_view name) const;
    // Fields of the bases first, then this class's, each in declaration order, with the
    // pointer conversions applied: calls f(field, addressOfField).
    void ForEachField(void* object, const std::function<void(const FieldInfo&, void*)>& f) const;
    void* FieldAddress(void* object, const FieldInfo& field) const;
    // Stored properties in the same order as ForEachField: calls f(property, object converted
    // to the class that declares the property).
    void ForEachProperty(void* object, const std::function<void(const PropertyInfo&, void*)>& f) const;
    // Calls a method by name with converted arguments; throws ArgumentException when the
    // method is missing or the arguments do not fit.
    Variant Invoke(void* object, std::string_view method, const std::vector<Variant>& args) const;
};

class Registry {
public:
    static const TypeInfo* Find(std::string_view name);
    static const TypeInfo* Find(std::type_index type);
    template <class T>
    static const TypeInfo* Of() {
        return Find(std::type_index(typeid(T)));
    }
    // The registered class of a live component (its most derived registered class).
    static const TypeInfo* TypeOf(const Component& c);
    static std::vector<const TypeInfo*> All();

    static void Add(std::unique_ptr<TypeInfo> type);
    static void AddEnum(std::type_index type, std::unique_ptr<EnumInfo> info);
    static const EnumInfo* FindEnum(std::type_index type);
    static const EnumInfo* FindEnum(std::string_view name);
};

// Value conversion of the registry's Variant.
int64_t VariantToInt(const Variant& v);
double VariantToDouble(const Variant& v);
bool VariantToBool(const Variant& v);
std::string VariantToString(const Variant& v);
// The component of a component argument; null for any other value.
Component* VariantToComponent(const Variant& v);

}  // namespace engine

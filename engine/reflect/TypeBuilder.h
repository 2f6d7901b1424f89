/*
 * Turns C++ types into the run-time descriptions that the registry stores. ValueTypeOf picks one
 * branch of MakeValueType at compile time and interns the result, going on to the element type for
 * vectors and optionals. TypeBuilder records fields, properties and methods in a TypeInfo as
 * closures that cast a void pointer back to the class. ENGINE_REGISTER joins the two: initialising
 * a static bool calls RegisterType, which makes the TypeInfo, runs the block and hands the result
 * to Registry::Add. The casts are unchecked, so a void pointer must address exactly the type its
 * closure was built for.
 */
#pragma once
// Templates behind the registry: how each C++ type becomes a ValueType, and the builder
// that ENGINE_REGISTER blocks use. Included by Registry.h. The JSON form of each kind of
// value is written once, in ValueTypes.cpp; the templates here only hand it the type's
// accessors.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Errors.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/ValueTraits.h"

namespace engine {

// Declared ahead because it and MakeValueType call each other for nested types such as a vector of
// optionals.
template <class T>
const ValueType* ValueTypeOf();

namespace detail {

// False for everything except the specialisation below, which also exposes the element type that
// MakeValueType describes next.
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
// Unlike IsSharedPtr this looks at the pointee, so a shared_ptr to a class outside Asset does not
// count. The pointee must be a complete type here, as std::is_base_of requires.
template <class T>
struct IsAssetPtr : std::false_type {};
template <class T>
struct IsAssetPtr<std::shared_ptr<T>> : std::bool_constant<std::is_base_of_v<Asset, T>> {};

// T may be an interface that does not derive from Component. The dynamic_cast then crosses over to
// the component part of the same object, which needs T to be polymorphic, and gives null if there
// is none.
template <class T>
Component* AsComponent(T* p) {
    if constexpr (std::is_base_of_v<Component, T>)
        return p;
    else
        return dynamic_cast<Component*>(p);
}

// A component reference's accessors, for the reading and writing in ValueTypes.cpp.
struct ComponentRefOps {
    Component* (*get)(const void* ref);
    void (*set)(void* ref, Component* c);  // c is null or fits
    bool (*fits)(Component* c);
};
// An asset reference's accessors; set returns false (and stores null) for an asset of another kind.
struct AssetRefOps {
    const Asset* (*get)(const void* ref);
    bool (*set)(void* ref, std::shared_ptr<Asset> asset);
};

// The JSON form of each kind (ValueTypes.cpp). Each sets name, fromJson and toJson.
void DescribeNumberJson(ValueType& t);  // by t.kind: Bool, Int32, Int64, UInt32, UInt64, Float, Double
void DescribeStringJson(ValueType& t);
void DescribeEnumJson(ValueType& t);       // through getInt/setInt
void DescribeFloatsJson(ValueType& t);     // by t.kind: Vector2..4, Quaternion, Rect, Color
void DescribeArrayJson(ValueType& t);      // through element, arraySize, arrayResize, arrayAt
void DescribeOptionalJson(ValueType& t);   // through element and the optional accessors
void DescribeObjectRefJson(ValueType& t);  // Ref<SceneObject>
void DescribeComponentRefJson(ValueType& t, ComponentRefOps ops);
void DescribeAssetRefJson(ValueType& t, AssetRefOps ops);
void DescribeRecordJson(ValueType& t);  // through recordType

// Gives numbers and enumerations a common int64_t and double view. Enumerations set from a double
// pass through int64_t first, so 2.7 selects the enumerator with value 2.
template <class T>
void DescribeNumeric(ValueType& t) {
    t.getInt = [](const void* p) { return static_cast<int64_t>(*static_cast<const T*>(p)); };
    t.setInt = [](void* p, int64_t v) { *static_cast<T*>(p) = static_cast<T>(v); };
    t.getNumber = [](const void* p) { return static_cast<double>(*static_cast<const T*>(p)); };
    if constexpr (std::is_enum_v<T>)
        t.setNumber = [](void* p, double v) {
            *static_cast<T*>(p) = static_cast<T>(static_cast<int64_t>(v));
        };
    else
        t.setNumber = [](void* p, double v) { *static_cast<T*>(p) = static_cast<T>(v); };
}

// Custom serves here as "not one of these". An arithmetic type outside the list, such as int16_t,
// therefore needs its own ValueTraits, or MakeValueType rejects it at compile time.
template <class T>
constexpr ValueKind NumberKind() {
    if constexpr (std::is_same_v<T, bool>)
        return ValueKind::Bool;
    else if constexpr (std::is_same_v<T, int32_t>)
        return ValueKind::Int32;
    else if constexpr (std::is_same_v<T, int64_t>)
        return ValueKind::Int64;
    else if constexpr (std::is_same_v<T, uint32_t>)
        return ValueKind::UInt32;
    else if constexpr (std::is_same_v<T, uint64_t>)
        return ValueKind::UInt64;
    else if constexpr (std::is_same_v<T, float>)
        return ValueKind::Float;
    else if constexpr (std::is_same_v<T, double>)
        return ValueKind::Double;
    else
        return ValueKind::Custom;
}

// Uses Custom for "no match" in the same way as NumberKind.
template <class T>
constexpr ValueKind FloatsKind() {
    if constexpr (std::is_same_v<T, Vector2>)
        return ValueKind::Vector2;
    else if constexpr (std::is_same_v<T, Vector3>)
        return ValueKind::Vector3;
    else if constexpr (std::is_same_v<T, Vector4>)
        return ValueKind::Vector4;
    else if constexpr (std::is_same_v<T, Quaternion>)
        return ValueKind::Quaternion;
    else if constexpr (std::is_same_v<T, Rect>)
        return ValueKind::Rect;
    else if constexpr (std::is_same_v<T, Color>)
        return ValueKind::Color;
    else
        return ValueKind::Custom;
}

// The order of the branches matters. Custom traits come first so that a type can override its
// default treatment, and the record branch comes last because strings, vectors, optionals and
// references are classes too and would otherwise be taken for records.
template <class T>
std::unique_ptr<ValueType> MakeValueType() {
    auto t = std::make_unique<ValueType>();
    t->cpp = typeid(T);
    t->size = sizeof(T);
    if constexpr (ValueTraits<T>::custom) {
        t->kind = ValueKind::Custom;
        ValueTraits<T>::Describe(*t);
    } else if constexpr (NumberKind<T>() != ValueKind::Custom) {
        t->kind = NumberKind<T>();
        DescribeNumeric<T>(*t);
        DescribeNumberJson(*t);
    } else if constexpr (std::is_same_v<T, std::string>) {
        t->kind = ValueKind::String;
        DescribeStringJson(*t);
    } else if constexpr (std::is_enum_v<T>) {
        t->kind = ValueKind::Enum;
        DescribeNumeric<T>(*t);
        DescribeEnumJson(*t);
    } else if constexpr (FloatsKind<T>() != ValueKind::Custom) {
        // A size that is no whole number of floats cannot be a plain run of them: with 4-byte
        // floats, 10 bytes leave a remainder of 2.
        static_assert(sizeof(T) % sizeof(float) == 0, "a float tuple");
        t->kind = FloatsKind<T>();
        DescribeFloatsJson(*t);
    } else if constexpr (IsVector<T>::value) {
        using E = typename IsVector<T>::element;
        // vector<bool> packs its bits and returns a proxy from operator[], so arrayAt would have
        // no element address to give.
        static_assert(!std::is_same_v<E, bool>,
                      "use std::vector<uint8_t> or a record instead of vector<bool>");
        t->kind = ValueKind::Array;
        // The element is described and interned before the array itself is stored; this is the
        // nested call for which the registry's lock is recursive.
        t->element = ValueTypeOf<E>();
        t->arraySize = [](const void* p) { return static_cast<const T*>(p)->size(); };
        // Growing may move the elements, so addresses obtained from arrayAt must not be kept
        // across a resize.
        t->arrayResize = [](void* p, size_t n) { static_cast<T*>(p)->resize(n); };
        // The index is not checked and must be below arraySize.
        t->arrayAt = [](void* p, size_t i) -> void* { return &(*static_cast<T*>(p))[i]; };
        DescribeArrayJson(*t);
    } else if constexpr (IsOptional<T>::value) {
        using E = typename IsOptional<T>::element;
        t->kind = ValueKind::Optional;
        t->element = ValueTypeOf<E>();
        t->hasValue = [](const void* p) { return static_cast<const T*>(p)->has_value(); };
        // Replaces any held value with a default one and returns its address for the caller to
        // fill.
        t->emplace = [](void* p) -> void* { return &static_cast<T*>(p)->emplace(); };
        t->resetOptional = [](void* p) { static_cast<T*>(p)->reset(); };
        // May be called only while hasValue is true, since dereferencing an empty optional is
        // undefined.
        t->optionalValue = [](const void* p) -> const void* { return &**static_cast<const T*>(p); };
        DescribeOptionalJson(*t);
    } else if constexpr (IsRef<T>::value) {
        using E = typename IsRef<T>::target;
        t->target = typeid(E);
        if constexpr (std::is_same_v<E, SceneObject>) {
            t->kind = ValueKind::ObjectRef;
            DescribeObjectRefJson(*t);
        } else {
            t->kind = ValueKind::ComponentRef;
            ComponentRefOps ops;
            ops.get = [](const void* p) { return AsComponent(static_cast<const T*>(p)->get()); };
            // E can be an interface, so the way from Component to it is a dynamic_cast.
            ops.set = [](void* p, Component* c) {
                *static_cast<T*>(p) = T(c ? dynamic_cast<E*>(c) : nullptr);
            };
            // Makes the same cast as set, so a component accepted here is never stored as null
            // there.
            ops.fits = [](Component* c) { return dynamic_cast<E*>(c) != nullptr; };
            t->getComponent = ops.get;
            DescribeComponentRefJson(*t, ops);
        }
    } else if constexpr (IsAssetPtr<T>::value) {
        using E = typename IsSharedPtr<T>::target;
        t->kind = ValueKind::AssetRef;
        t->target = typeid(E);
        AssetRefOps ops;
        ops.get = [](const void* p) -> const Asset* { return static_cast<const T*>(p)->get(); };
        // A null asset clears the reference and still returns true, so false means just one thing:
        // an asset was given but is not an E.
        ops.set = [](void* p, std::shared_ptr<Asset> a) {
            auto typed = std::dynamic_pointer_cast<E>(a);
            *static_cast<T*>(p) = typed;
            return !a || typed;
        };
        DescribeAssetRefJson(*t, ops);
    } else if constexpr (std::is_class_v<T>) {
        // A nested record: a registered class held by value.
        t->kind = ValueKind::Record;
        // Stores the type alone; ValueType::record looks the class up later, so it may register
        // after the classes that contain it.
        t->recordType = typeid(T);
        DescribeRecordJson(*t);
    } else {
        // The condition depends on T so that it is evaluated only for types that reach this
        // branch; a plain false may be rejected for every type.
        static_assert(sizeof(T) == 0, "this type cannot be a registered field");
    }
    return t;
}

// Takes a plain function pointer, so the lambda passed by ValueTypeOf must not capture anything.
const ValueType* InternValueType(std::type_index type, std::unique_ptr<ValueType> (*make)());

// Parameter conversion for registered methods.
template <class A>
constexpr ParamKind ParamKindOf() {
    using D = std::remove_cvref_t<A>;
    // Has to come before the integral test, which is true for bool as well.
    if constexpr (std::is_same_v<D, bool>)
        return ParamKind::Bool;
    else if constexpr (std::is_integral_v<D> || std::is_enum_v<D>)
        return ParamKind::Int;
    else if constexpr (std::is_floating_point_v<D>)
        return ParamKind::Float;
    else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view> ||
                       std::is_same_v<D, const char*>)
        return ParamKind::String;
    else if constexpr (std::is_pointer_v<D> && std::is_base_of_v<Component, std::remove_pointer_t<D>>)
        return ParamKind::Object;
    else
        static_assert(sizeof(D) == 0, "registered methods take bool, numbers, enums, text or a component");
}

// Picks the conversion from the parameter type without const and reference. Enumerations and
// integers share the integer conversion, and text that does not parse throws ArgumentException
// from there.
template <class A>
std::remove_cvref_t<A> ArgFrom(const Variant& v) {
    using D = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<D, bool>)
        return VariantToBool(v);
    else if constexpr (std::is_enum_v<D>)
        return static_cast<D>(VariantToInt(v));
    else if constexpr (std::is_integral_v<D>)
        return static_cast<D>(VariantToInt(v));
    else if constexpr (std::is_floating_point_v<D>)
        return static_cast<D>(VariantToDouble(v));
    else if constexpr (std::is_pointer_v<D>) {
        // A component of another class than the parameter's does not fit; null passes.
        Component* c = VariantToComponent(v);
        D typed = c ? dynamic_cast<D>(c) : nullptr;
        if (c && !typed) throw ArgumentException("the component argument is of another class");
        return typed;
    } else
        return D(VariantToString(v));
}

// Results that are neither numbers, enumerations nor text, such as structs or component pointers,
// are dropped and come back as a default Variant.
template <class R>
Variant ResultOf(R&& r) {
    using D = std::remove_cvref_t<R>;
    if constexpr (std::is_same_v<D, bool>)
        return Variant(static_cast<bool>(r));
    else if constexpr (std::is_enum_v<D> || std::is_integral_v<D>)
        return Variant(static_cast<int64_t>(r));
    else if constexpr (std::is_floating_point_v<D>)
        return Variant(static_cast<double>(r));
    else if constexpr (std::is_convertible_v<D, std::string>)
        return Variant(std::string(r));
    else
        return Variant();
}

// Tests the types in the same order as ResultOf, so the name agrees with what the Variant holds;
// "object" stands for a result that is not carried back.
template <class R>
const char* ResultName() {
    using D = std::remove_cvref_t<R>;
    if constexpr (std::is_void_v<D>)
        return "void";
    else if constexpr (std::is_same_v<D, bool>)
        return "bool";
    else if constexpr (std::is_enum_v<D> || std::is_integral_v<D>)
        return "int";
    else if constexpr (std::is_floating_point_v<D>)
        return "float";
    else if constexpr (std::is_convertible_v<D, std::string>)
        return "string";
    else
        return "object";
}

// Expands types and indices together: for parameters (int, bool) it calls fn with args[0] as int
// and args[1] as bool. The indexing is unchecked, so the caller must have compared the argument
// count first.
template <class R, class F, class... A, size_t... I>
Variant CallStaticWith(F fn, const std::vector<Variant>& args, std::index_sequence<I...>) {
    if constexpr (std::is_void_v<R>) {
        fn(ArgFrom<A>(args[I])...);
        return Variant();
    } else {
        return ResultOf(fn(ArgFrom<A>(args[I])...));
    }
}

// F may point to a member of a base of T; the ->* operator converts self to that base.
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
    // One static per T keeps the interned pointer, so the registry's lock is taken only on the
    // first use of each type.
    static const ValueType* type =
        detail::InternValueType(typeid(T), [] { return detail::MakeValueType<T>(); });
    return type;
}

// Writes straight into a TypeInfo that it does not own, which must outlive the builder. Nothing
// can be looked up until RegisterType adds the finished TypeInfo.
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    // C is deduced from the member pointer and is the declaring class: &Derived::x for an
    // inherited x has the type of a Base member. The assertion therefore accepts bases of T as
    // well as T itself.
    template <class C, class V>
    FieldInfo& Field(std::string name, V C::*member) {
        static_assert(std::is_base_of_v<C, T>, "field of another class");
        FieldInfo f;
        f.name = std::move(name);
        f.type = ValueTypeOf<V>();
        // Expects the address of a T, which is why the walks in TypeInfo step the pointer with
        // toBase before they call it.
        f.address = [member](void* object) -> void* { return &(static_cast<T*>(object)->*member); };
        info_.fields.push_back(std::move(f));
        // The reference is good only until the next Field call, which may reallocate the list; use
        // it at once to set further options.
        return info_.fields.back();
    }

    // A static variable of the class, for the developer tools: type.StaticField("main", &T::main).
    template <class V>
    FieldInfo& StaticField(std::string name, V* variable) {
        FieldInfo f;
        f.name = std::move(name);
        f.type = ValueTypeOf<V>();
        f.isStatic = true;
        // The object argument is ignored and may be null. The entry goes into staticFields, which
        // FindField and ForEachField do not visit.
        f.address = [variable](void*) -> void* { return variable; };
        info_.staticFields.push_back(std::move(f));
        return info_.staticFields.back();
    }

    // A stored property, written after the fields: type.Property("resetTime", &C::resetTime,
    // &C::SetResetTime).
    template <class C, class G, class S>
    PropertyInfo& Property(std::string name, G (C::*getter)() const, void (C::*setter)(S)) {
        static_assert(std::is_base_of_v<C, T>, "property of another class");
        using V = std::remove_cvref_t<G>;
        // Const and reference are stripped on both sides, so a getter returning const std::string&
        // goes with a setter taking std::string.
        static_assert(std::is_same_v<V, std::remove_cvref_t<S>>, "getter and setter disagree on the type");
        PropertyInfo p;
        p.name = std::move(name);
        p.type = ValueTypeOf<V>();
        // The value lives on the stack for the duration of the callback, which has to copy what it
        // wants to keep.
        p.get = [getter](const void* object, const std::function<void(const void*)>& use) {
            const V v = (static_cast<const T*>(object)->*getter)();
            use(&v);
        };
        // Fills a temporary first and calls the setter only if fill returns true, so a failed read
        // leaves the object unchanged. V must be default constructible.
        p.set = [setter](void* object, const std::function<bool(void*)>& fill) {
            V v{};
            if (fill(&v)) (static_cast<T*>(object)->*setter)(v);
        };
        info_.properties.push_back(std::move(p));
        return info_.properties.back();
    }

    // Two overloads are needed because pointers to const and non-const member functions are
    // different types; both end in AddMethod.
    template <class C, class R, class... A>
    MethodInfo& Method(std::string name, R (C::*fn)(A...)) {
        return AddMethod<R, A...>(std::move(name), fn);
    }
    template <class C, class R, class... A>
    MethodInfo& Method(std::string name, R (C::*fn)(A...) const) {
        return AddMethod<R, A...>(std::move(name), fn);
    }

    // A static function of the class, for the developer tools: type.StaticMethod("EnsureMain",
    // &T::EnsureMain).
    template <class R, class... A>
    MethodInfo& StaticMethod(std::string name, R (*fn)(A...)) {
        MethodInfo m;
        m.name = std::move(name);
        m.params = {detail::ParamKindOf<A>()...};
        m.result = detail::ResultName<R>();
        m.isStatic = true;
        // The first parameter is there to match the signature of instance methods and is ignored.
        m.invoke = [fn](void*, const std::vector<Variant>& args) -> Variant {
            if (args.size() != sizeof...(A))
                throw ArgumentException("expected " + std::to_string(sizeof...(A)) + " arguments, got " +
                                        std::to_string(args.size()));
            return detail::CallStaticWith<R, decltype(fn), A...>(fn, args, std::index_sequence_for<A...>{});
        };
        // Kept apart from methods, so TypeInfo::Invoke and FindMethod do not find it.
        info_.staticMethods.push_back(std::move(m));
        return info_.staticMethods.back();
    }

    TypeBuilder& Attribute(std::string a) {
        info_.attributes.push_back(std::move(a));
        return *this;
    }
    TypeInfo& info() { return info_; }

private:
    // Callers name R and A explicitly, while F is deduced from the argument and so covers const
    // and non-const functions alike.
    template <class R, class... A, class F>
    MethodInfo& AddMethod(std::string name, F fn) {
        MethodInfo m;
        m.name = std::move(name);
        // ParamKindOf holds a static_assert, so a method with an unsupported parameter type fails
        // when its registration is compiled, not when it is called.
        m.params = {detail::ParamKindOf<A>()...};
        m.result = detail::ResultName<R>();
        m.invoke = [fn](void* object, const std::vector<Variant>& args) -> Variant {
            // Must come before CallWith, which indexes args without a check. Default arguments of
            // the C++ function do not apply: every parameter has to be passed.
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
    // Keeps the part after the last "::": in engine::Seed it is found at 6, and the text from 8 on
    // is Seed. Classes of the same name in two namespaces therefore collide in Registry::Add.
    size_t colon = n.rfind("::");
    info->name = colon == std::string::npos ? n : n.substr(colon + 2);
    info->cpp = typeid(T);
    // With Base void, toBase stays unset, and that is where the walks up the class chain end.
    if constexpr (!std::is_void_v<Base>) {
        static_assert(std::is_base_of_v<Base, T>, "the base must be a base class");
        info->baseCpp = typeid(Base);
        // Casts to T first because void carries no type; the step from T to Base can then shift
        // the address, as it may under multiple inheritance.
        info->toBase = [](void* p) -> void* { return static_cast<Base*>(static_cast<T*>(p)); };
    }
    // Also true for a concrete class without a default constructor. In both cases the create
    // functions stay unset, so test this before calling them.
    info->isAbstract = std::is_abstract_v<T> || !std::is_default_constructible_v<T>;
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
        info->create = []() -> void* { return new T(); };
    }
    info->destroy = [](void* p) { delete static_cast<T*>(p); };
    if constexpr (std::is_base_of_v<Component, T>) {
        info->isComponent = true;
        // Going down from Component can fail and gives null, hence dynamic_cast; the opposite
        // direction below is an ordinary upcast.
        info->fromComponent = [](Component* c) -> void* { return dynamic_cast<T*>(c); };
        info->toComponent = [](void* p) -> Component* { return static_cast<T*>(p); };
        // True for instances of derived classes too, which Registry::TypeOf relies on to place
        // unregistered subclasses.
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

// The describe block runs before Add because Add takes ownership and makes the class visible to
// lookups. The result is always true, even if Add refuses a duplicate name; it exists to give the
// static bool an initialiser.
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

// Shortens the name like MakeTypeInfo does. Names and numbers are taken as listed, so renumbering
// an enumerator means changing its registration as well.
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
#define ENGINE_REGISTER(Class, Base)                                                                    \
    static void ENGINE_CONCAT(engineDescribe_, __LINE__)(::engine::TypeBuilder<Class> & type);          \
    [[maybe_unused]] static const bool ENGINE_CONCAT(engineRegistered_, __LINE__) =                     \
        ::engine::detail::RegisterType<Class, Base>(#Class, &ENGINE_CONCAT(engineDescribe_, __LINE__)); \
    static void ENGINE_CONCAT(engineDescribe_, __LINE__)([[maybe_unused]] ::engine::TypeBuilder<Class> & type)

// Registers an enumeration's names: ENGINE_REGISTER_ENUM(PlayerState, {{"Grounded", 0}, ...});
#define ENGINE_REGISTER_ENUM(Enum, ...)                                                 \
    [[maybe_unused]] static const bool ENGINE_CONCAT(engineEnumRegistered_, __LINE__) = \
        ::engine::RegisterEnum<Enum>(#Enum, __VA_ARGS__)

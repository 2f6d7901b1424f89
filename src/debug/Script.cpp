/*
 * Gives text access to the reflection registry: listing a class's members, reading and writing
 * fields and calling methods by name. A Target pairs a type with an optional object; static
 * members are searched first, instance ones only when there is an object. Reading runs from
 * GetVarStr down to TextOf and Compact, while writing parses JSON and lets the field's type
 * convert it. Get, Set and Invoke throw std::runtime_error when the target has no type or no
 * member of that name.
 */
#include "debug/Script.h"

#include <cxxabi.h>
#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/LoadContext.h"
#include "engine/reflect/Registry.h"
#include "foundation/native/NativeImpl.h"

namespace Tamsel {

namespace {

std::string Lower(std::string s) {
    // tolower is defined for unsigned char values and EOF, so a char that may be negative has to
    // be cast first.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Sorts without regard to case, so "alpha" comes before "Beta". Names that differ only in case
// fall back to exact comparison, which keeps their order fixed: "Foo" before "foo".
bool NameLess(const std::string& a, const std::string& b) {
    const std::string la = Lower(a), lb = Lower(b);
    return la != lb ? la < lb : a < b;
}

// The filter is a substring matched without regard to case: "fps" finds "updateFps". An empty
// filter lets every name through, but private members still need includePrivate.
bool Shown(const std::string& name, bool isPublic, const std::string& filter, bool includePrivate) {
    if (!isPublic && !includePrivate) return false;
    return filter.empty() || Lower(name).find(Lower(filter)) != std::string::npos;
}

// JSON text with numbers as short as they read back: a float field's 0.1 stays 0.1, 35.0 is 35.
std::string Compact(const nlohmann::json& j) {
    if (j.is_number_float()) {
        const double d = j.get<double>();
        const float f = static_cast<float>(d);
        // A value that survives the trip through float unchanged is printed as a float. A float
        // field's 0.1 arrives widened to about 0.10000000149 and prints as 0.1 again; other values
        // keep their double digits.
        return static_cast<double>(f) == d ? fmt::format("{}", f) : fmt::format("{}", d);
    }
    if (j.is_array()) {
        std::string text = "[";
        for (size_t i = 0; i < j.size(); ++i) text += (i ? "," : "") + Compact(j[i]);
        return text + "]";
    }
    if (j.is_object()) {
        std::string text = "{";
        bool first = true;
        for (auto it = j.begin(); it != j.end(); ++it) {
            // The key goes through dump so that it is quoted and escaped as JSON requires.
            text += (first ? "" : ",") + nlohmann::json(it.key()).dump() + ":" + Compact(it.value());
            first = false;
        }
        return text + "}";
    }
    return j.dump();
}

// A value's own text, without looking into arrays.
std::string TextOf(const engine::ValueType* type, const void* value) {
    if (!type || !value) return "null";
    // A component reference is described by its runtime class and its object's name, in the form
    // "Class on 'Object'". The declared type's name is used when the registry does not know the
    // class.
    if (type->kind == engine::ValueKind::ComponentRef && type->getComponent) {
        const engine::Component* c = type->getComponent(value);
        if (!c) return "null";
        const engine::TypeInfo* actual = engine::Registry::TypeOf(*c);
        return (actual ? actual->name : type->typeName()) + " on '" + c->gameObject().name() + "'";
    }
    if (!type->toJson) return type->typeName();
    nlohmann::json j;
    engine::SaveContext ctx;
    // toJson needs these callbacks for references. The text is only for reading, so objects get no
    // id and assets an empty path.
    ctx.objectId = [](const engine::SceneObject*) { return engine::SaveContext::kNoId; };
    ctx.assetPath = [](const engine::Asset*) { return std::string(); };
    type->toJson(value, j, ctx);
    // A string value is returned bare, while strings inside arrays or objects keep their quotes
    // through Compact.
    return j.is_string() ? j.get<std::string>() : Compact(j);
}

// The member set: the fields the target's own class declares (not its bases'), static ones
// always, instance ones only with an object.
const engine::FieldInfo* FindField(const Script::Target& t, const std::string& name, void*& address) {
    // Static fields come first, so one hides an instance field of the same name. address is
    // written only on a match.
    for (const engine::FieldInfo& f : t.type->staticFields)
        if (f.name == name) {
            address = f.address(nullptr);
            return &f;
        }
    if (t.object)
        for (const engine::FieldInfo& f : t.type->fields)
            if (f.name == name) {
                address = f.address(t.object);
                return &f;
            }
    return nullptr;
}

// Matches by name alone, without looking at parameters, so the first entry of that name is taken,
// static ones before instance ones.
const engine::MethodInfo* FindMethod(const Script::Target& t, const std::string& name) {
    for (const engine::MethodInfo& m : t.type->staticMethods)
        if (m.name == name) return &m;
    if (t.object)
        for (const engine::MethodInfo& m : t.type->methods)
            if (m.name == name) return &m;
    return nullptr;
}

// The class's name with its namespace, as the compiler knows it.
std::string FullName(const engine::TypeInfo& type) {
    int status = 0;
    // The demangled text is allocated with malloc and has to be released with free. On failure the
    // registered name is used, and free accepts the null pointer.
    char* name = abi::__cxa_demangle(type.cpp.name(), nullptr, nullptr, &status);
    std::string text = status == 0 && name ? name : type.name;
    std::free(name);
    return text;
}

const char* ParamName(engine::ParamKind k) {
    switch (k) {
        case engine::ParamKind::Bool:
            return "bool";
        case engine::ParamKind::Int:
            return "int";
        case engine::ParamKind::Float:
            return "float";
        default:
            return "string";
    }
}

}  // namespace

std::string Script::GetVarStr(const engine::ValueType* type, const void* value) {
    processedObjects.clear();
    return GetVarStrRecursive(type, value);
}

std::string Script::GetVarStrRecursive(const engine::ValueType* type, const void* value) {
    if (!type || !value) return "null";
    processedObjects.insert(value);
    // A type counts as an array here only if it offers both the size and the element callback;
    // otherwise it is printed as a single value.
    if (type->kind != engine::ValueKind::Array || !type->arraySize || !type->arrayAt)
        return TextOf(type, value);
    // Elements by their own text: flat, as nested arrays rarely help at a console.
    std::string text = "{ ";
    const size_t n = type->arraySize(value);
    for (size_t i = 0; i < n; ++i) {
        text += TextOf(type->element, type->arrayAt(const_cast<void*>(value), i));
        // Three elements give "{ 1, 2, 3 }" and an empty array gives "{ }".
        text += i + 1 < n ? ", " : " ";
    }
    return text + "}";
}

std::string Script::Stringify(const Target& t, const std::string& filter, bool includePrivate) {
    if (!t.type) return "null\n";
    std::string text = FullName(*t.type) + "\n";
    auto line = [&](const engine::FieldInfo& f, void* address) {
        // Filtering comes first, so the value of a hidden field is not formatted at all.
        if (!Shown(f.name, f.isPublic, filter, includePrivate)) return;
        text += std::string(f.isPublic ? "public " : "private ") + (f.isStatic ? "static " : "") +
                (f.type ? f.type->typeName() : "?") + " " + f.name + " = " + GetVarStr(f.type, address) +
                "\n";
    };
    for (const engine::FieldInfo& f : t.type->staticFields) line(f, f.address(nullptr));
    if (t.object)
        for (const engine::FieldInfo& f : t.type->fields) line(f, f.address(t.object));
    return text;
}

std::string Script::ListVariables(const engine::TypeInfo& type, const std::string& filter,
                                  bool includePrivate) {
    // There is only a type and no object here, so static fields alone are listed. They are
    // collected first because the output is sorted by name, unlike Stringify, which keeps registry
    // order.
    std::vector<Field> found;
    for (const engine::FieldInfo& f : type.staticFields)
        if (Shown(f.name, f.isPublic, filter, includePrivate))
            found.push_back({f.name, f.type ? f.type->typeName() : "", "", f.isPublic, true});
    std::sort(found.begin(), found.end(),
              [](const Field& a, const Field& b) { return NameLess(a.name, b.name); });
    std::string text;
    for (const Field& f : found)
        text +=
            std::string(f.isPublic ? "public " : "private ") + (f.isStatic ? "static " : "") + f.name + "\n";
    return text;
}

std::string Script::ListFunctions(const engine::TypeInfo& type, const std::string& filter,
                                  bool includePrivate) {
    std::vector<Field> found;
    for (const engine::MethodInfo& m : type.staticMethods) {
        if (!Shown(m.name, m.isPublic, filter, includePrivate)) continue;
        // The registry keeps no parameter names: they are numbered.
        std::string params = "(";
        // An Int followed by a Bool gives "(int arg0, bool arg1)", and a method without parameters
        // gives "()".
        for (size_t i = 0; i < m.params.size(); ++i)
            params += (i ? ", " : "") + std::string(ParamName(m.params[i])) + " arg" + std::to_string(i);
        // The value slot of Field carries the parameter list here, and type carries the result
        // type.
        found.push_back({m.name, m.result, params + ")", m.isPublic, m.isStatic});
    }
    std::sort(found.begin(), found.end(),
              [](const Field& a, const Field& b) { return NameLess(a.name, b.name); });
    std::string text;
    for (const Field& f : found)
        text += std::string(f.isPublic ? "public " : "private ") + (f.isStatic ? "static " : "") + f.type +
                " " + f.name + f.value + "\n";
    return text;
}

std::string Script::Get(const Target& t, const std::string& variable) {
    void* address = nullptr;
    const engine::FieldInfo* f = t.type ? FindField(t, variable, address) : nullptr;
    if (!f) throw std::runtime_error("Object has no field '" + variable + "'");
    return GetVarStr(f->type, address);
}

void Script::Set(const Target& t, const std::string& variable, const std::string& json) {
    void* address = nullptr;
    const engine::FieldInfo* f = t.type ? FindField(t, variable, address) : nullptr;
    if (!f) throw std::runtime_error("Object has no field '" + variable + "'");
    if (!f->type || !f->type->fromJson) throw std::runtime_error("Field '" + variable + "' cannot be set");
    // With exceptions turned off, parse returns a discarded value on bad input, which becomes the
    // error below. A string must arrive with its JSON quotes, while 12, true or [1,2] go as they
    // are.
    const nlohmann::json value = nlohmann::json::parse(json, nullptr, false);
    if (value.is_discarded()) throw std::runtime_error("Not a JSON value: " + json);
    engine::LoadContext ctx;
    ctx.file = "debug link";
    ctx.field = variable;
    // Converts straight into the field's own storage. Problems are counted in ctx.errors, which is
    // why the count is checked afterwards and turned into an exception.
    f->type->fromJson(address, value, ctx);
    if (ctx.errors > 0) throw std::runtime_error("Field '" + variable + "' does not take " + json);
}

std::string Script::Invoke(const Target& t, const std::string& method, const std::vector<std::string>& args) {
    const engine::MethodInfo* m = t.type ? FindMethod(t, method) : nullptr;
    if (!m) throw std::runtime_error("Object has no method '" + method + "'");
    std::vector<engine::Variant> values;
    // Each argument takes the first form that fits its whole text: bool, integer, double, then
    // string. "12" becomes an integer, "1.5" fails as an integer and becomes a double, and "12a"
    // stays a string.
    for (const std::string& a : args) {
        char* end = nullptr;
        if (a == "true" || a == "false") {
            values.emplace_back(a == "true");
            continue;
        }
        const long long i = std::strtoll(a.c_str(), &end, 10);
        // end at the terminator means that all the text was used. That also holds for an empty
        // argument, so it is excluded separately and passed as a string.
        if (!a.empty() && *end == 0) {
            values.emplace_back(static_cast<int64_t>(i));
            continue;
        }
        const double d = std::strtod(a.c_str(), &end);
        if (!a.empty() && *end == 0)
            values.emplace_back(d);
        else
            values.emplace_back(a);
    }
    // A static method is called with a null object even when the target has one.
    return engine::VariantToString(m->invoke(m->isStatic ? nullptr : t.object, values));
}

void Script::Abort() {
    TamselNative::NativeImpl::Abort();
    std::abort();  // only when the library could not end the process
}

}  // namespace Tamsel

/*
 * Holds the process-wide tables of reflected classes, enumerations and value types, and answers
 * lookups by name or by C++ type. Add and AddEnum fill the tables; a class stores its base as a
 * type_index that is looked up on demand, so the two may register in either order. The JSON
 * functions use these lookups to move records and references between memory and JSON, and report a
 * mismatch through LoadContext so that reading can carry on. The Variant conversions serve calls
 * to registered methods and throw when text does not parse.
 */
#include "engine/reflect/Registry.h"

#include <map>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/JsonConvert.h"

namespace engine {
namespace {

// The unique_ptr containers own the entries, while the name maps and byType hold plain pointers to
// them. Those pointers survive growth of the containers because each entry is its own heap
// allocation.
struct RegistryData {
    std::vector<std::unique_ptr<TypeInfo>> types;
    std::map<std::string, TypeInfo*, std::less<>> byName;
    std::unordered_map<std::type_index, TypeInfo*> byType;
    // Answers of TypeOf for classes that byType does not hold, a null answer included.
    std::unordered_map<std::type_index, const TypeInfo*> dynamicCache;
    std::unordered_map<std::type_index, std::unique_ptr<EnumInfo>> enums;
    std::map<std::string, EnumInfo*, std::less<>> enumsByName;
    std::unordered_map<std::type_index, std::unique_ptr<ValueType>> values;
    // Recursive because describing a vector or optional interns its element type while the outer
    // InternValueType call still holds the lock.
    std::recursive_mutex valuesMutex;
};

// A function-local static is built on first use, so registrations that run during static
// initialisation find the tables ready whichever source file starts first.
RegistryData& Data() {
    static RegistryData data;
    return data;
}

}  // namespace

// When two names share a value, the first one listed wins: with A = 0 and B = 0, asking for 0
// gives A. The pointer refers into this EnumInfo, so it must not outlive it.
const std::string* EnumInfo::NameOf(int64_t v) const {
    for (const auto& [n, value] : values)
        if (value == v) return &n;
    return nullptr;
}

std::optional<int64_t> EnumInfo::ValueOf(std::string_view name) const {
    for (const auto& [n, value] : values)
        if (n == name) return value;
    return std::nullopt;
}

// Looked up on each call instead of being stored, so a field can be described before its record
// class has registered. Until then the answer is null.
const TypeInfo* ValueType::record() const {
    return kind == ValueKind::Record ? Registry::Find(recordType) : nullptr;
}

std::string ValueType::typeName() const {
    if (kind == ValueKind::Record) {
        const TypeInfo* r = record();
        return r ? r->name : "record";
    }
    if (kind == ValueKind::Enum) {
        const EnumInfo* e = Registry::FindEnum(cpp);
        return e ? e->name : "enum";
    }
    return name;
}

bool FieldInfo::HasAttribute(std::string_view a) const {
    for (const auto& s : attributes)
        if (s == a) return true;
    return false;
}

// A base of void marks a root class. A base that was named but never registered also gives null,
// so walks up the chain end there.
const TypeInfo* TypeInfo::base() const {
    if (baseCpp == std::type_index(typeid(void))) return nullptr;
    return Registry::Find(baseCpp);
}

// Compares descriptors by address, and a class counts as a subclass of itself.
bool TypeInfo::IsSubclassOf(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base())
        if (t == &other) return true;
    return false;
}

bool TypeInfo::HasAttribute(std::string_view a) const {
    for (const auto& s : attributes)
        if (s == a) return true;
    return false;
}

// Searches the most derived class first, so a field that reuses a base field's name hides it.
const FieldInfo* TypeInfo::FindField(std::string_view n) const {
    for (const TypeInfo* t = this; t; t = t->base())
        for (const FieldInfo& f : t->fields)
            if (f.name == n) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view n) const {
    for (const TypeInfo* t = this; t; t = t->base())
        for (const MethodInfo& m : t->methods)
            if (m.name == n) return &m;
    return nullptr;
}

// The field must be the element stored in a class's list, as FindField returns it, because its
// owner is found by address; a copy of it would match nothing and give null. The object pointer
// must be of exactly this class.
void* TypeInfo::FieldAddress(void* object, const FieldInfo& field) const {
    void* p = object;
    for (const TypeInfo* t = this; t; t = t->base()) {
        if (!t->fields.empty() && &field >= &t->fields.front() && &field <= &t->fields.back())
            return field.address(p);
        if (!t->toBase) break;
        // Moves the pointer along with the class, since a base part may start at another address
        // than the whole object.
        p = t->toBase(p);
    }
    return nullptr;
}

void TypeInfo::ForEachField(void* object, const std::function<void(const FieldInfo&, void*)>& f) const {
    // Collect the chain, then walk from the root class down.
    std::vector<std::pair<const TypeInfo*, void*>> chain;
    // Each class is paired with the object's address as seen by that class, which is the pointer
    // its field accessors cast from.
    void* p = object;
    for (const TypeInfo* t = this; t; t = t->base()) {
        chain.emplace_back(t, p);
        if (!t->toBase) break;
        p = t->toBase(p);
    }
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        for (const FieldInfo& field : it->first->fields) f(field, field.address(it->second));
}

// Runs from the root class down like ForEachField, but the callback gets the address of the
// object, not of a value, because a property is reached through its get and set.
void TypeInfo::ForEachProperty(void* object, const std::function<void(const PropertyInfo&, void*)>& f) const {
    std::vector<std::pair<const TypeInfo*, void*>> chain;
    void* p = object;
    for (const TypeInfo* t = this; t; t = t->base()) {
        chain.emplace_back(t, p);
        if (!t->toBase) break;
        p = t->toBase(p);
    }
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        for (const PropertyInfo& prop : it->first->properties) f(prop, it->second);
}

// The nearest class with that name wins, and the pointer is stepped to the declaring class before
// the call. The argument count plays no part in the choice; the stored invoke checks it and throws
// on a mismatch.
Variant TypeInfo::Invoke(void* object, std::string_view method, const std::vector<Variant>& args) const {
    void* p = object;
    for (const TypeInfo* t = this; t; t = t->base()) {
        for (const MethodInfo& m : t->methods)
            if (m.name == method) return m.invoke(p, args);
        if (!t->toBase) break;
        p = t->toBase(p);
    }
    throw ArgumentException(name + " has no registered method " + std::string(method));
}

const TypeInfo* Registry::Find(std::string_view n) {
    auto& d = Data();
    auto it = d.byName.find(n);
    return it == d.byName.end() ? nullptr : it->second;
}

const TypeInfo* Registry::Find(std::type_index type) {
    auto& d = Data();
    auto it = d.byType.find(type);
    return it == d.byType.end() ? nullptr : it->second;
}

const TypeInfo* Registry::TypeOf(const Component& c) {
    auto& d = Data();
    // Since the reference is polymorphic, typeid gives the class of the actual object, not
    // Component.
    std::type_index dyn(typeid(c));
    if (const TypeInfo* exact = Find(dyn)) return exact;
    auto cached = d.dynamicCache.find(dyn);
    if (cached != d.dynamicCache.end()) return cached->second;
    // An unregistered subclass: its most derived registered base.
    const TypeInfo* best = nullptr;
    // A match replaces the current best only when it derives from it. With B derived from A, an
    // object of an unregistered subclass of B ends at B whether A or B is scanned first.
    for (const auto& t : d.types)
        if (t->isComponent && t->isInstance && t->isInstance(&c))
            if (!best || t->IsSubclassOf(*best)) best = t.get();
    d.dynamicCache[dyn] = best;
    return best;
}

std::vector<const TypeInfo*> Registry::All() {
    std::vector<const TypeInfo*> out;
    for (const auto& t : Data().types) out.push_back(t.get());
    return out;
}

void Registry::Add(std::unique_ptr<TypeInfo> type) {
    auto& d = Data();
    if (d.byName.count(type->name)) {
        Log::Error("Two registered classes are named {}; the second is ignored", type->name);
        return;
    }
    // Taken before the move below, which leaves the unique_ptr empty.
    TypeInfo* raw = type.get();
    d.byName[raw->name] = raw;
    d.byType[raw->cpp] = raw;
    // The new class may be a closer match for a subclass that was resolved earlier, so those
    // answers are dropped and worked out again.
    d.dynamicCache.clear();
    d.types.push_back(std::move(type));
}

void Registry::AddEnum(std::type_index type, std::unique_ptr<EnumInfo> info) {
    auto& d = Data();
    // Must come before the next line, which moves the pointer out of info.
    d.enumsByName[info->name] = info.get();
    d.enums[type] = std::move(info);
}

const EnumInfo* Registry::FindEnum(std::type_index type) {
    auto& d = Data();
    auto it = d.enums.find(type);
    return it == d.enums.end() ? nullptr : it->second.get();
}

const EnumInfo* Registry::FindEnum(std::string_view n) {
    auto& d = Data();
    auto it = d.enumsByName.find(n);
    return it == d.enumsByName.end() ? nullptr : it->second;
}

namespace {

// Booleans count as 0 and 1; text is parsed, or rejected as not being `kind`.
template <class T, class Parse>
T VariantToNumber(const Variant& v, Parse parse, const char* kind) {
    if (auto* b = std::get_if<bool>(&v)) return *b ? T(1) : T(0);
    if (auto* i = std::get_if<int64_t>(&v)) return static_cast<T>(*i);
    if (auto* d = std::get_if<double>(&v)) return static_cast<T>(*d);
    if (auto* s = std::get_if<std::string>(&v)) {
        // stoll and stod throw one exception for text that is no number and another for one out of
        // range; both become the same ArgumentException.
        try {
            return parse(*s);
        } catch (...) {
            throw ArgumentException("'" + *s + "' is not " + kind);
        }
    }
    // Reached by a variant that holds none of the above, such as a component.
    return T(0);
}

}  // namespace

int64_t VariantToInt(const Variant& v) {
    return VariantToNumber<int64_t>(
        v, [](const std::string& s) { return std::stoll(s); }, "an integer");
}

double VariantToDouble(const Variant& v) {
    return VariantToNumber<double>(
        v, [](const std::string& s) { return std::stod(s); }, "a number");
}

// Text is true for just these three spellings, so "yes" is false and not an error. Other values go
// through the integer conversion, where 0.5 is cut to 0 and counts as false.
bool VariantToBool(const Variant& v) {
    if (auto* s = std::get_if<std::string>(&v)) return *s == "true" || *s == "True" || *s == "1";
    return VariantToInt(v) != 0;
}

// A component, or a variant without a value, gives empty text.
std::string VariantToString(const Variant& v) {
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    if (auto* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
    if (auto* i = std::get_if<int64_t>(&v)) return std::to_string(*i);
    if (auto* d = std::get_if<double>(&v)) return fmt::format("{}", *d);
    return "";
}

Component* VariantToComponent(const Variant& v) {
    if (auto* c = std::get_if<Component*>(&v)) return *c;
    return nullptr;
}

void LoadContext::Error(const std::string& message) {
    ++errors;
    std::string where = file;
    if (!objectName.empty()) where += ": object '" + objectName + "'";
    if (!field.empty()) where += ", field '" + field + "'";
    Log::Error("{}: {}", where, message);
}

// Builds the same location prefix as Error but leaves the error count alone.
void LoadContext::Warning(const std::string& message) {
    std::string where = file;
    if (!objectName.empty()) where += ": object '" + objectName + "'";
    if (!field.empty()) where += ", field '" + field + "'";
    Log::Warning("{}: {}", where, message);
}

namespace detail {

const ValueType* InternValueType(std::type_index type, std::unique_ptr<ValueType> (*make)()) {
    auto& d = Data();
    // Held while the description is made, so two threads asking for one type cannot both build it.
    std::lock_guard lock(d.valuesMutex);
    auto it = d.values.find(type);
    if (it != d.values.end()) return it->second.get();
    auto made = make();
    const ValueType* raw = made.get();
    // Looks the slot up afresh, because make may have interned element types and rehashed the map,
    // which invalidates the earlier iterator.
    d.values[type] = std::move(made);
    return raw;
}

std::string JsonTypeName(const nlohmann::json& j) {
    switch (j.type()) {
        case nlohmann::json::value_t::null:
            return "null";
        case nlohmann::json::value_t::boolean:
            return "a boolean";
        case nlohmann::json::value_t::string:
            return "a string";
        case nlohmann::json::value_t::array:
            return "a list";
        case nlohmann::json::value_t::object:
            return "an object";
        // Covers the library's separate signed, unsigned and floating kinds.
        default:
            return "a number";
    }
}

// Accepts a list of exactly count numbers, or an object keyed by names, in which a missing key
// means 0: with names x, y, z, {"x": 1} gives 1, 0, 0. After a failure the first elements of out
// may already be overwritten, so the result must be checked.
bool ReadFloats(const nlohmann::json& j, float* out, int count, const char* const* names, LoadContext& ctx,
                const char* what) {
    if (j.is_array()) {
        if (static_cast<int>(j.size()) != count) {
            ctx.Error(fmt::format("expected {} numbers, found {}", count, j.size()));
            return false;
        }
        for (int i = 0; i < count; ++i) {
            if (!j[i].is_number()) {
                ctx.Error("expected " + std::string(what) + ", found " + JsonTypeName(j[i]) + " in it");
                return false;
            }
            out[i] = j[i].get<float>();
        }
        return true;
    }
    if (j.is_object()) {
        for (int i = 0; i < count; ++i) {
            auto it = j.find(names[i]);
            if (it == j.end())
                out[i] = 0.0f;
            else if (it->is_number())
                out[i] = it->get<float>();
            else {
                ctx.Error(std::string("'") + names[i] + "' must be a number");
                return false;
            }
        }
        return true;
    }
    ctx.Error("expected " + std::string(what) + ", found " + JsonTypeName(j));
    return false;
}

void RecordFromJson(const std::type_index& type, void* dst, const nlohmann::json& src, LoadContext& ctx) {
    const TypeInfo* ti = Registry::Find(type);
    if (!ti) {
        ctx.Error(std::string("the record type ") + type.name() + " is not registered");
        return;
    }
    const nlohmann::json* fields = &src;
    // The members may sit directly in the object or one level down: {"fields": {"a": 1}} reads
    // like {"a": 1}.
    if (src.is_object() && src.contains("fields") && src["fields"].is_object()) fields = &src["fields"];
    if (!fields->is_object()) {
        ctx.Error("expected an object for " + ti->name + ", found " + JsonTypeName(src));
        return;
    }
    // Nested records extend the path, so an error in b inside a is reported for a.b. The outer
    // path is put back at the end for the fields that follow.
    std::string outer = ctx.field;
    for (auto it = fields->begin(); it != fields->end(); ++it) {
        const FieldInfo* f = ti->FindField(it.key());
        ctx.field = outer.empty() ? it.key() : outer + "." + it.key();
        if (!f) {
            if (ctx.reportedUnknown.insert(ti->name + "." + it.key()).second)
                ctx.Warning(ti->name + " has no field '" + it.key() + "'; skipped");
            continue;
        }
        // Only keys present in the JSON are written; other fields keep the value they had in dst.
        f->type->fromJson(ti->FieldAddress(dst, *f), it.value(), ctx);
    }
    ctx.field = outer;
}

void RecordToJson(const std::type_index& type, const void* src, nlohmann::json& dst, SaveContext& sc) {
    const TypeInfo* ti = Registry::Find(type);
    dst = nlohmann::json::object();
    if (!ti) return;
    // ForEachField wants a mutable pointer, hence the cast; toJson is handed the address just to
    // read it. An unregistered type has already returned with an empty object.
    ti->ForEachField(const_cast<void*>(src), [&](const FieldInfo& f, void* addr) {
        nlohmann::json v;
        f.type->toJson(addr, v, sc);
        dst[f.name] = std::move(v);
    });
}

SceneObject* ObjectFromJson(const nlohmann::json& src, LoadContext& ctx) {
    // Null is a valid empty reference, so it is no error.
    if (src.is_null()) return nullptr;
    if (!src.is_object() || !src.contains("object") || !src["object"].is_number_integer()) {
        ctx.Error("expected an object reference {\"object\": id}, found " + src.dump());
        return nullptr;
    }
    int id = src["object"].get<int>();
    SceneObject* o = ctx.resolveObject ? ctx.resolveObject(id) : nullptr;
    if (!o) ctx.Error("no object with id " + std::to_string(id) + " in this file");
    return o;
}

// Two forms are read. {"object": id} lets pickOnObject choose a component on that object, while
// {"component": [id, "Type"]} names the class and is then checked with fits.
Component* ComponentFromJson(const nlohmann::json& src, LoadContext& ctx,
                             const std::function<Component*(SceneObject*)>& pickOnObject,
                             const std::function<bool(Component*)>& fits) {
    if (src.is_null()) return nullptr;
    if (src.is_object() && src.contains("object")) {
        SceneObject* o = ObjectFromJson(src, ctx);
        // ObjectFromJson has already reported the reason.
        if (!o) return nullptr;
        Component* c = pickOnObject(o);
        if (!c)
            ctx.Error("object " + std::to_string(src["object"].get<int>()) +
                      " has no component of the field's type");
        return c;
    }
    if (!src.is_object() || !src.contains("component") || !src["component"].is_array() ||
        src["component"].size() != 2 || !src["component"][0].is_number_integer() ||
        !src["component"][1].is_string()) {
        ctx.Error("expected a component reference {\"component\": [id, \"Type\"]}, found " + src.dump());
        return nullptr;
    }
    int id = src["component"][0].get<int>();
    std::string type = src["component"][1].get<std::string>();
    Component* c = ctx.resolveComponent ? ctx.resolveComponent(id, type) : nullptr;
    if (!c) {
        ctx.Error("no component " + type + " on object " + std::to_string(id));
        return nullptr;
    }
    // The resolver knows the id and type name but not the field, so the component it finds may
    // still be of an unsuitable class.
    if (!fits(c)) {
        ctx.Error("component " + type + " does not fit the field's type");
        return nullptr;
    }
    return c;
}

std::shared_ptr<Asset> AssetFromJson(const nlohmann::json& src, LoadContext& ctx, std::type_index type) {
    if (src.is_null()) return nullptr;
    std::string path;
    if (src.is_string())
        path = src.get<std::string>();
    else if (src.is_object() && src.contains("asset") && src["asset"].is_string())
        path = src["asset"].get<std::string>();
    else {
        ctx.Error("expected an asset reference {\"asset\": \"path\"}, found " + src.dump());
        return nullptr;
    }
    // An empty path means no asset, just like null, and is not reported.
    if (path.empty()) return nullptr;
    if (!ctx.loadAsset) {
        ctx.Error("assets cannot be loaded here");
        return nullptr;
    }
    auto a = ctx.loadAsset(path, type);
    if (!a) {
        ctx.Error("the asset '" + path + "' could not be loaded");
        ctx.missingAssets.emplace_back(ctx.field, path);
    }
    return a;
}

// An object without an id is written as null, which ObjectFromJson reads back as an empty
// reference.
void ObjectToJson(const SceneObject* o, nlohmann::json& dst, SaveContext& sc) {
    int id = o && sc.objectId ? sc.objectId(o) : SaveContext::kNoId;
    if (id == SaveContext::kNoId)
        dst = nullptr;
    else
        dst = {{"object", id}};
}

void ComponentToJson(const Component* c, nlohmann::json& dst, SaveContext& sc) {
    if (!c) {
        dst = nullptr;
        return;
    }
    int id = sc.objectId ? sc.objectId(&c->gameObject()) : SaveContext::kNoId;
    // For an unregistered subclass this is its nearest registered base, so the name written is one
    // the registry can find.
    const TypeInfo* ti = Registry::TypeOf(*c);
    if (id == SaveContext::kNoId || !ti)
        dst = nullptr;
    else
        dst = {{"component", {id, ti->name}}};
}

void AssetToJson(const Asset* a, nlohmann::json& dst, SaveContext& sc) {
    if (!a) {
        dst = nullptr;
        return;
    }
    // The context's own path function, when set, takes precedence over the path the asset carries.
    std::string path = sc.assetPath ? sc.assetPath(a) : a->assetPath();
    if (path.empty())
        dst = nullptr;
    else
        dst = {{"asset", path}};
}

}  // namespace detail
}  // namespace engine

#include <cxxabi.h>

namespace engine {

// Without a registered class in its ancestry, the component is named after its demangled C++
// class.
std::string Component::typeName() const {
    if (const TypeInfo* t = Registry::TypeOf(*this)) return t->name;
    int status = 0;
    char* demangled = abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status);
    std::string out = status == 0 && demangled ? demangled : typeid(*this).name();
    // The demangler allocates with malloc and leaves the buffer to the caller; free accepts the
    // null it returns on failure.
    std::free(demangled);
    size_t colon = out.rfind("::");
    // Drops the namespace, as registration does: engine::Seed becomes Seed.
    return colon == std::string::npos ? out : out.substr(colon + 2);
}

}  // namespace engine

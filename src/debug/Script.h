#pragma once
// Reflective looks into live objects over the registry, for the debug link's evaluator: a
// target is a registered class's statics (no object) or one live object of a class.

#include <string>
#include <unordered_set>
#include <vector>

namespace engine {
struct TypeInfo;
struct ValueType;
}  // namespace engine

namespace Tamsel {

class Script {
public:
    Script() = delete;

    struct Target {
        const engine::TypeInfo* type = nullptr;
        void* object = nullptr;  // null: the class's statics
    };
    struct Field {
        std::string name, type, value;
        bool isPublic = true, isStatic = false;
    };

    static inline std::unordered_set<const void*> processedObjects;

    // The class name, then one line per field declared by the class itself.
    static std::string Stringify(const Target& target, const std::string& filter = {},
                                 bool includePrivate = false);
    // A value's text; an array as "{ 1, 2, 3 }".
    static std::string GetVarStr(const engine::ValueType* type, const void* value);
    static std::string GetVarStrRecursive(const engine::ValueType* type, const void* value);
    // A class's static fields, or its static functions, one a line sorted by name.
    static std::string ListVariables(const engine::TypeInfo& type, const std::string& filter = {},
                                     bool includePrivate = false);
    static std::string ListFunctions(const engine::TypeInfo& type, const std::string& filter = {},
                                     bool includePrivate = false);
    // An object's listings are not built: Stringify shows its fields.
    static void ListVariables(const Target&, const std::string& = {}, bool = false) {}
    static void ListFunctions(const Target&, const std::string& = {}, bool = false) {}

    // The member set is what the target's own class declares, not its bases: static members,
    // and instance ones when there is an object.
    // Throw std::runtime_error("Object has no field 'name'") when the target lacks it.
    static std::string Get(const Target& target, const std::string& variable);
    // The value in the registry's JSON form.
    static void Set(const Target& target, const std::string& variable, const std::string& json);
    // Arguments as texts: true/false, whole numbers, numbers, else text. A missing method
    // throws "Object has no method 'name'".
    static std::string Invoke(const Target& target, const std::string& method,
                              const std::vector<std::string>& args);
    // Ends the process at once, through the native library.
    [[noreturn]] static void Abort();
};

}  // namespace Tamsel

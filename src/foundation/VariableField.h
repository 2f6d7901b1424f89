#pragma once
// A member of a game class named by text, authored inside data assets (the ability
// modifiers name the fields and methods they change). Lookups go through the registry, so
// only registered members can ever be named.

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/reflect/Registry.h"
#include "foundation/Utility.h"

namespace Tamsel {

struct VariableField {
    std::string className;  // the class whose member is meant
    std::string variable;   // the member's name

    // The registered field named `variable` of obj's run-time class (bases included); null
    // when obj is missing, `variable` is empty or there is no such field.
    template <class O>
    const engine::FieldInfo* GetField(O* obj) const {
        const engine::TypeInfo* type = nullptr;
        if (variable.empty() || !Utility::RegisteredSelf(obj, type)) return nullptr;
        return GetField(type);
    }
    const engine::FieldInfo* GetField(const engine::TypeInfo* type) const;

    // The same for a registered method; with several of one name, the first registered.
    template <class O>
    const engine::MethodInfo* GetMethod(O* obj) const {
        const engine::TypeInfo* type = nullptr;
        if (variable.empty() || !Utility::RegisteredSelf(obj, type)) return nullptr;
        return GetMethod(type);
    }
    const engine::MethodInfo* GetMethod(const engine::TypeInfo* type) const;
};

// Which member types a VariableField may name.
struct VariableFieldAttribute {
    std::vector<engine::ValueKind> types;

    VariableFieldAttribute(std::initializer_list<engine::ValueKind> kinds) : types(kinds) {}
    bool Allows(const engine::FieldInfo& field) const;
};

}  // namespace Tamsel

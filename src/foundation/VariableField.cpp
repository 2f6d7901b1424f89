/*
 * Resolves the member name against a registered type and registers both text fields under their
 * own names. The lookups use only the variable name and the type passed in; className is not
 * consulted.
 */
#include "foundation/VariableField.h"

#include <algorithm>

namespace Tamsel {

const engine::FieldInfo* VariableField::GetField(const engine::TypeInfo* type) const {
    if (!type || variable.empty()) return nullptr;
    return type->FindField(variable);
}

const engine::MethodInfo* VariableField::GetMethod(const engine::TypeInfo* type) const {
    if (!type || variable.empty()) return nullptr;
    return type->FindMethod(variable);
}

// An empty list of kinds allows nothing, and a field without a type is refused before its kind is
// read.
bool VariableFieldAttribute::Allows(const engine::FieldInfo& field) const {
    return field.type && std::find(types.begin(), types.end(), field.type->kind) != types.end();
}

}  // namespace Tamsel

ENGINE_REGISTER(Tamsel::VariableField, void) {
    type.Field("className", &Tamsel::VariableField::className);
    type.Field("variable", &Tamsel::VariableField::variable);
}

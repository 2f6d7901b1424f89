// Writes the classes that content can name, as JSON on standard output: each class's base,
// whether it is a component or an asset, and the fields through which content reaches other
// files (asset and template references) or nests records. tools/check-content reads it.
#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/reflect/Registry.h"

namespace {

// The element of an array or an optional, however deep.
const engine::ValueType* Unwrap(const engine::ValueType* t) {
    while (t && (t->kind == engine::ValueKind::Array || t->kind == engine::ValueKind::Optional))
        t = t->element;
    return t;
}

void AddField(nlohmann::json& fields, const std::string& name, const engine::ValueType* declared) {
    const engine::ValueType* v = Unwrap(declared);
    if (!v) return;
    if (v->kind == engine::ValueKind::AssetRef) {
        const engine::TypeInfo* target = engine::Registry::Find(v->target);
        fields[name] = {{"kind", "asset"}, {"target", target ? target->name : ""}};
    } else if (v->kind == engine::ValueKind::Record) {
        if (const engine::TypeInfo* record = v->record())
            fields[name] = {{"kind", "record"}, {"record", record->name}};
    }
}

}  // namespace

int main() {
    nlohmann::json classes = nlohmann::json::object();
    for (const engine::TypeInfo* type : engine::Registry::All()) {
        nlohmann::json fields = nlohmann::json::object();
        for (const engine::FieldInfo& f : type->fields) AddField(fields, f.name, f.type);
        for (const engine::PropertyInfo& p : type->properties) AddField(fields, p.name, p.type);
        const engine::TypeInfo* base = type->base();
        classes[type->name] = {{"base", base ? base->name : ""},
                               {"component", type->isComponent},
                               {"asset", type->isAsset},
                               {"abstract", type->isAbstract},
                               {"fields", fields}};
    }
    std::printf("%s\n", nlohmann::json{{"classes", classes}}.dump(1).c_str());
    return 0;
}

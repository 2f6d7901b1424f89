/*
 * Resolves a class and one of its fields or methods by name, then gives the field's address or
 * calls the method on a live component. Field and Method do the lookup once and keep pointers to
 * the type's own entries, which must outlive the target. FieldAddress and Call first turn the
 * component into a pointer of the looked-up type through Exact.
 */
#include "data/ModifierTarget.h"

#include <typeindex>

#include "engine/core/Errors.h"
#include "engine/core/World.h"

namespace Tamsel {

const engine::TypeInfo* ModifierTarget::FindClass(std::string_view className) {
    if (className.empty()) return nullptr;
    return engine::Registry::Find(className);
}

// Tests type identity, unlike the isInstance test in FindLiveObjects, so an object of a derived
// class does not match.
bool ModifierTarget::IsExactly(const engine::Component& c, const engine::TypeInfo& type) {
    return std::type_index(typeid(c)) == type.cpp;
}

std::vector<engine::Ref<engine::Component>> ModifierTarget::FindLiveObjects(const engine::TypeInfo& type) {
    std::vector<engine::Ref<engine::Component>> out;
    if (!type.isComponent || !type.isInstance) return out;
    for (engine::Component* c : engine::FindObjectsOfType<engine::Component>())
        if (type.isInstance(c)) out.emplace_back(c);
    return out;
}

ModifierTarget ModifierTarget::Field(const engine::TypeInfo& type, std::string_view member) {
    ModifierTarget t;
    t.type_ = &type;
    if (!member.empty()) t.field_ = type.FindField(member);
    return t;
}

ModifierTarget ModifierTarget::Method(const engine::TypeInfo& type, std::string_view member) {
    ModifierTarget t;
    t.type_ = &type;
    if (member.empty()) return t;
    int depth = 0;
    // Searches from the class up through its bases, so the nearest method of that name wins. The
    // depth tells Call how many steps up it was found.
    for (const engine::TypeInfo* c = &type; c; c = c->base(), ++depth) {
        for (const engine::MethodInfo& m : c->methods)
            if (m.name == member) {
                t.method_ = &m;
                t.methodDepth_ = depth;
                return t;
            }
        // Without a pointer conversion to the base, Call could not reach methods beyond this
        // class.
        if (!c->toBase) break;
    }
    return t;
}

ModifierFieldKind ModifierTarget::fieldKind() const {
    if (!field_) return ModifierFieldKind::Other;
    switch (field_->type->kind) {
        case engine::ValueKind::Int32:
            return ModifierFieldKind::Int;
        case engine::ValueKind::Float:
            return ModifierFieldKind::Float;
        case engine::ValueKind::Bool:
            return ModifierFieldKind::Bool;
        case engine::ValueKind::String:
            return ModifierFieldKind::String;
        default:
            return ModifierFieldKind::Other;
    }
}

void* ModifierTarget::Exact(engine::Component& c) const {
    if (!type_ || !type_->fromComponent) return nullptr;
    return type_->fromComponent(&c);
}

void* ModifierTarget::FieldAddress(engine::Component& c) const {
    void* exact = Exact(c);
    if (!exact || !field_) return nullptr;
    return type_->FieldAddress(exact, *field_);
}

engine::Variant ModifierTarget::Call(engine::Component& c, const std::vector<engine::Variant>& args) const {
    void* p = Exact(c);
    if (!p || !method_)
        throw engine::ArgumentException("the object is not a " + (type_ ? type_->name : "class"));
    const engine::TypeInfo* t = type_;
    // The method expects a pointer to the class that declares it, so the pointer is converted one
    // base at a time: a depth of 2 takes two steps.
    for (int i = 0; i < methodDepth_; ++i) {
        p = t->toBase(p);
        t = t->base();
    }
    return method_->invoke(p, args);
}

}  // namespace Tamsel

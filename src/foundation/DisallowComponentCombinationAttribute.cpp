/*
 * Keeps one table of forbidden pairings per declaring class and tests a component's neighbours
 * against it. Declarations enter through Add, and On reads those of one exact class. Check walks
 * the class and its registered bases, so it sees only what was declared before it runs.
 */
#include "foundation/DisallowComponentCombinationAttribute.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <memory>

#include "engine/core/Errors.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Registry.h"

namespace Tamsel {
namespace {

// Built on first use, so a declaration made during static initialisation still finds a constructed
// table.
std::map<std::type_index, std::vector<DisallowComponentCombinationAttribute>>& Table() {
    static std::map<std::type_index, std::vector<DisallowComponentCombinationAttribute>> table;
    return table;
}

}  // namespace

void DisallowComponentCombinationAttribute::Add(std::type_index owner,
                                                DisallowComponentCombinationAttribute a) {
    Table()[owner].push_back(std::move(a));
}

const std::vector<DisallowComponentCombinationAttribute>& DisallowComponentCombinationAttribute::On(
    std::type_index owner) {
    // Static because the function returns a reference, which must outlive the call.
    static const std::vector<DisallowComponentCombinationAttribute> none;
    auto it = Table().find(owner);
    return it == Table().end() ? none : it->second;
}

std::string DisallowComponentCombinationAttribute::NameOf(std::type_index type) {
    if (const engine::TypeInfo* info = engine::Registry::Find(type)) return info->name;
    int status = 0;
    // The demangler allocates its result with malloc, so it is released with free.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

void DisallowComponentCombinationAttribute::Check(engine::Component* component) {
    if (!component) return;
    // The run-time class and every registered base, each once.
    std::vector<std::type_index> classes{typeid(*component)};
    // The run-time class is already in the list, so its own declarations count even if it is
    // unregistered; the comparison avoids adding it twice.
    for (const engine::TypeInfo* t = engine::Registry::TypeOf(*component); t; t = t->base())
        if (t->cpp != classes.front()) classes.push_back(t->cpp);

    for (const std::type_index& owner : classes) {
        for (const DisallowComponentCombinationAttribute& a : On(owner)) {
            for (const ListedType& listed : a.types) {
                for (const auto& other : component->gameObject().components()) {
                    // Skipping the component itself lets a class list its own type to forbid a
                    // second copy.
                    if (other.get() == component || !other->alive() || !listed.matches(other.get())) continue;
                    // Must come before the throw, which ends the check at the first match.
                    if (auto* b = dynamic_cast<engine::Behaviour*>(component)) b->SetEnabled(false);
                    throw engine::InvalidOperationException("Component " + component->typeName() +
                                                            " cannot be paired with component " +
                                                            NameOf(listed.type));
                }
            }
        }
    }
}

}  // namespace Tamsel

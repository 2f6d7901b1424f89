#pragma once
// Forbidden component pairings. A class declares, in its .cpp, which component types must
// never share its scene object:
//
//   ENGINE_REGISTER(WeedBehaviour, ObjectBehaviour) {
//       DisallowComponentCombinationAttribute::Declare<WeedBehaviour, engine::MeshRenderer,
//       engine::MeshFilter>();
//   }
//
// A class may declare several times, and its subclasses are bound by every declaration of
// their registered bases. Classes that care run CheckComponentCombinations at the very start
// of their creation step.

#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"

namespace Tamsel {

class DisallowComponentCombinationAttribute {
public:
    struct ListedType {
        std::type_index type;
        bool (*matches)(const engine::Component*);
    };
    std::vector<ListedType> types;

    template <class Owner, class... Types>
    static bool Declare() {
        DisallowComponentCombinationAttribute a;
        (a.types.push_back(
             {typeid(Types),
              [](const engine::Component* c) { return dynamic_cast<const Types*>(c) != nullptr; }}),
         ...);
        Add(typeid(Owner), std::move(a));
        return true;
    }

    // The declarations made on exactly this class.
    static const std::vector<DisallowComponentCombinationAttribute>& On(std::type_index owner);

    // When another component on the same object is of a listed type, disables the component
    // and throws InvalidOperationException "Component <its class> cannot be paired with
    // component <the listed type>".
    template <class T>
    static void CheckComponentCombinations(T* component) {
        Check(component);
    }
    static void Check(engine::Component* component);

    // The registered name of a listed type (the C++ name without namespaces when unregistered).
    static std::string NameOf(std::type_index type);

private:
    static void Add(std::type_index owner, DisallowComponentCombinationAttribute attribute);
};

}  // namespace Tamsel

#pragma once
// The lookup of a named child's component that result panels use to find their texts: only
// an empty reference is filled, from the child of `parent` with that name (a path with "/"
// reaches deeper), when it has a component of the type.

#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace Tamsel {

template <class T>
void GetChildComponent(engine::SceneObject& parent, std::string_view name, engine::Ref<T>& component) {
    if (component) return;
    if (engine::Transform* child = parent.transform().Find(name))
        component = child->gameObject().GetComponent<T>();
}

}  // namespace Tamsel

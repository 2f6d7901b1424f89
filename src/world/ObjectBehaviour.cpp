#include "world/ObjectBehaviour.h"

#include "engine/core/World.h"
#include "engine/reflect/Registry.h"

namespace Tamsel {

void ObjectBehaviour::Clear() {
    activeObjectList.clear();
}

void ObjectBehaviour::InitializeStage() {
    for (ObjectBehaviour* o : engine::FindObjectsOfType<ObjectBehaviour>())
        if (o->enabled() && o->gameObject().activeSelf()) activeObjectList.emplace_back(o);
    for (auto& o : activeObjectList)
        if (o) o->InitializeObject();
}

void ObjectBehaviour::InitializeObjects() {
    for (auto& o : activeObjectList)
        if (o) o->InitializeComponents();
    for (auto& o : activeObjectList)
        if (o) o->PreSimulate();
}

ENGINE_REGISTER(ObjectBehaviour, Behaviour2D) {}

}  // namespace Tamsel

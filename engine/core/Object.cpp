/*
 * Gives each object its id and control block, and routes destruction: delayed requests go to the
 * world's schedule, immediate ones by dynamic type.
 */
#include "engine/core/Object.h"

#include <atomic>

#include "engine/core/World.h"

namespace engine {
namespace {
std::atomic<uint64_t> nextInstanceId{1};
}

Object::Object() : control_(std::make_shared<ObjectControl>()), instanceId_(nextInstanceId++) {
    control_->object = this;
}

Object::~Object() {
    // Refs may still hold the control block, so it is cleared here and they read as empty.
    control_->alive = false;
    control_->object = nullptr;
}

void Object::Destroy(Object* object, float delay) {
    if (object && object->alive()) World::Get().ScheduleDestroy(object, delay);
}

void Object::DestroyImmediate(Object* object) {
    if (!object || !object->alive()) return;
    if (auto* o = dynamic_cast<SceneObject*>(object))
        World::Get().DestroyObjectNow(o);
    else if (auto* c = dynamic_cast<Component*>(object))
        World::Get().DestroyComponentNow(c);
    else
        object->DestroyNow();
}

}  // namespace engine

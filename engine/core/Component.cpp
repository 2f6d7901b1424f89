/*
 * Routes a component's calls to whoever holds the state: name, layer and transform to the owning
 * object; destruction, enable changes and routines to the World.
 */
#include "engine/core/Component.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

Transform& Component::transform() const {
    return owner_->transform();
}
const std::string& Component::name() const {
    // Once attached, a component shares its object's name, so SetName then renames the object;
    // name_ serves only before that.
    return owner_ ? owner_->name() : name_;
}
void Component::SetName(std::string name) {
    if (owner_)
        owner_->SetName(std::move(name));
    else
        name_ = std::move(name);
}
int Component::layer() const {
    return owner_->layer();
}

void Component::DestroyNow() {
    World::Get().DestroyComponentNow(this);
}

void Behaviour::SetEnabled(bool enabled) {
    // After a failed Awake only switching on is refused; switching off still works.
    if (enabled_ == enabled || !alive() || (enabled && awakeFailed_)) return;
    enabled_ = enabled;
    SceneObject* o = &gameObject();
    // On an inactive object or before Awake only the flag changes; the World is not told.
    if (!o->activeInHierarchy() || !awoken_) return;
    if (enabled)
        World::Get().EnableBehaviour(this);
    else
        World::Get().DisableBehaviour(this);
}

bool Behaviour::isActiveAndEnabled() const {
    return alive() && enabled_ && gameObject().activeInHierarchy();
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    return World::Get().StartRoutine(this, std::move(routine));
}
void Behaviour::StopRoutine(const RoutineHandle& handle) {
    World::Get().StopRoutine(handle);
}
void Behaviour::StopAllRoutines() {
    World::Get().StopRoutinesOf(this);
}

}  // namespace engine

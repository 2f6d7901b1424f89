/*
 * Builds and rearranges the object tree and keeps each object's effective activity in step with
 * its ancestors. Creation and reparenting move ownership between a parent's child list and a
 * scene's root list, then refresh the cached scene and activity. Activity changes flow down from
 * the changed object and reach World, which is also told of new behaviours.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

SceneObject::SceneObject(std::string name) : transform_(this) {
    name_ = std::move(name);
}

SceneObject::~SceneObject() {
    // Children and components die with the object; their hooks ran in DestroyObjectNow.
    components_.clear();
    children_.clear();
}

SceneObject* SceneObject::Create(std::string name, SceneObject* parent) {
    auto owned = std::unique_ptr<SceneObject>(new SceneObject(std::move(name)));
    SceneObject* o = owned.get();
    if (parent) {
        o->scene_ = parent->scene_;
        o->parent_ = parent;
        o->building_ = parent->building_;
        parent->children_.push_back(std::move(owned));
        o->transform_.MarkDirty();
        // Set directly, with no OnActivated call, as the new object has no components yet. Below
        // an object still being built it stays inactive.
        o->activeInHierarchy_ = parent->activeInHierarchy_ && !o->building_;
    } else {
        Scene& scene = World::Get().activeScene();
        o->scene_ = &scene;
        scene.roots_.push_back(std::move(owned));
        o->activeInHierarchy_ = true;
    }
    return o;
}

Scene* SceneObject::scene() const {
    return scene_;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active || !alive()) return;
    activeSelf_ = active;
    // While a loader is building the object, only the flag is stored and no hooks run.
    if (building_) return;
    UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

void SceneObject::UpdateActiveInHierarchy(bool parentActive) {
    if (!alive()) return;
    bool now = parentActive && activeSelf_ && !building_;
    // Children depend on this object only through activeInHierarchy_, so an unchanged value ends
    // the walk. Reactivating a parent thus skips the branch below a child whose own flag is off.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    if (now)
        World::Get().OnActivated(this);
    else
        World::Get().OnDeactivated(this);
    // A hook above may have flipped this object again; children follow the current state.
    std::vector<SceneObject*> kids;
    // Iterates over a copy, because hooks run by the children may add to or reorder children_. The
    // parent check below leaves out a child that a hook has moved elsewhere.
    kids.reserve(children_.size());
    for (const auto& c : children_) kids.push_back(c.get());
    for (SceneObject* c : kids)
        if (c->alive() && c->parent_ == this) c->UpdateActiveInHierarchy(activeInHierarchy_);
}

void SceneObject::SetParentInternal(SceneObject* parent, int index) {
    // Take the unique_ptr out of the old owner list.
    auto& from = parent_ ? parent_->children_ : scene_->roots_;
    std::unique_ptr<SceneObject> self;
    for (auto it = from.begin(); it != from.end(); ++it)
        if (it->get() == this) {
            self = std::move(*it);
            from.erase(it);
            break;
        }
    if (!self) return;
    parent_ = parent;
    if (parent) scene_ = parent->scene_;
    auto& to = parent ? parent->children_ : scene_->roots_;
    // The size is taken after removal from the old list: moving A to index 2 within A, B, C
    // inserts into B, C and gives B, C, A. Any index out of range appends.
    if (index < 0 || index > static_cast<int>(to.size()))
        to.push_back(std::move(self));
    else
        to.insert(to.begin() + index, std::move(self));
    // Moving into another scene moves the whole hierarchy.
    std::vector<SceneObject*> stack{this};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        o->scene_ = scene_;
        for (const auto& c : o->children_) stack.push_back(c.get());
    }
    transform_.MarkDirty();
    UpdateActiveInHierarchy(parent ? parent->activeInHierarchy_ : true);
}

Component* SceneObject::AddComponent(std::unique_ptr<Component> component, const ComponentTraits& traits) {
    Component* c = component.get();
    c->owner_ = this;
    components_.push_back(std::move(component));
    componentKinds_ |= c->kinds();
    if (auto* b = ComponentAs<Behaviour>(c)) {
        b->hooks_ = traits.hooks;
        b->executionOrder_ = traits.executionOrder;
        World::Get().Register(b);
        if (!building_ && activeInHierarchy_) {
            World::Get().AwakeBehaviour(b);
            // Awake may have destroyed or disabled the behaviour or deactivated this object, so
            // all three are tested again.
            if (b->alive() && b->enabled_ && activeInHierarchy_) World::Get().EnableBehaviour(b);
        }
    }
    return c;
}

void SceneObject::RemoveComponent(Component* c) {
    for (auto it = components_.begin(); it != components_.end(); ++it)
        if (it->get() == c) {
            // The component goes to World's list instead of being freed here, so pointers to it
            // outlast this call.
            World::Get().graveComponents_.push_back(std::move(*it));
            components_.erase(it);
            // Rebuilt from what is left, since another component may share bits with the removed
            // one.
            componentKinds_ = 0;
            for (const auto& left : components_) componentKinds_ |= left->kinds();
            return;
        }
}

void SceneObject::DestroyNow() {
    World::Get().DestroyObjectNow(this);
}

}  // namespace engine

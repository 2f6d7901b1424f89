/*
 * Defines a scene graph node that owns its children and components and answers typed component
 * searches. An object hangs in exactly one owner list, its parent's or its scene's roots, while
 * the parent and scene pointers only refer back. Searches go through the component list in the
 * order of adding and pass over destroyed entries; the downward ones recurse through the children.
 * Activity is split into the object's own flag and the effective value derived from its ancestors.
 */
#pragma once
// A node of the scene graph: name, layer, activity, hierarchy, transform and components.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Component;
class Scene;
struct ComponentTraits;
void DontDestroyOnLoad(SceneObject* object);

class SceneObject : public Object {
public:
    // Creates an active object at the origin, under `parent` or as a root of the active scene.
    static SceneObject* Create(std::string name = "New Object", SceneObject* parent = nullptr);
    ~SceneObject() override;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    SceneObject& gameObject() { return *this; }

    int layer() const { return layer_; }
    // Clamps to 0 through 31: -3 becomes 0 and 40 becomes 31.
    void SetLayer(int layer) { layer_ = layer < 0 ? 0 : (layer > 31 ? 31 : layer); }
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool hidden() const { return hidden_; }
    void SetHidden(bool hidden) { hidden_ = hidden; }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    Scene* scene() const;
    SceneObject* parent() const { return parent_; }
    // May still list destroyed children, so callers that walk it should test alive() as the
    // searches below do.
    const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }

    // Components.
    template <class T>
    T* AddComponent();
    Component* AddComponent(std::unique_ptr<Component> component, const ComponentTraits& traits);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    bool TryGetComponent(T*& out) const {
        out = GetComponent<T>();
        return out != nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // The ComponentKind bits of every component (destroyed ones may linger until removed), so
    // walks can pass over objects that hold nothing they look for.
    uint32_t componentKinds() const { return componentKinds_; }

private:
    friend class Transform;
    friend class World;
    friend class Scene;
    friend class Component;
    friend void DontDestroyOnLoad(SceneObject* object);
    friend class SceneLoader;
    // Private because a bare object has no scene and no owner; Create supplies both.
    explicit SceneObject(std::string name);

    void DestroyNow() override;
    void RemoveComponent(Component* c);
    void UpdateActiveInHierarchy(bool parentActive);
    void SetParentInternal(SceneObject* parent, int index);

    Transform transform_;
    int layer_ = 0;
    bool activeSelf_ = true;
    // Derived from activeSelf_, building_ and the parent's value. Change it through
    // UpdateActiveInHierarchy so World hears of it; Create sets only the starting value.
    bool activeInHierarchy_ = false;
    bool hidden_ = false;
    bool building_ = false;  // created by a loader, hooks not yet run
    std::string tag_ = "Untagged";
    // A copy of the root's scene held in each node, which makes scene() a plain read. Code that
    // moves a hierarchy to another scene must rewrite it in every descendant.
    Scene* scene_ = nullptr;
    SceneObject* parent_ = nullptr;
    // Owns the children; the order is the sibling order that SetParentInternal's index refers to.
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    uint32_t componentKinds_ = 0;
};

template <class T>
T* SceneObject::AddComponent() {
    auto c = std::make_unique<T>();
    T* raw = c.get();
    // The traits are taken here, where T is still known; the other overload sees only a Component.
    // It may run Awake before returning.
    AddComponent(std::move(c), ComponentTraits::Of<T>());
    return raw;
}

template <class T>
T* SceneObject::GetComponent() const {
    for (const auto& c : components_)
        if (c->alive())
            if (T* t = ComponentAs<T>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (c->alive())
            if (T* t = ComponentAs<T>(c.get())) out.push_back(t);
    return out;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    // An inactive object rules out its whole branch, because nothing below it can be active in the
    // hierarchy.
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    // Depth first: a match deep under the first child is returned before one on the second child
    // itself.
    for (const auto& child : children_)
        if (child->alive())
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
void SceneObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    // Results are appended and `out` is not cleared, which is what lets the recursion share one
    // vector. A caller reusing a vector must empty it first.
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
        if (c->alive())
            if (T* t = ComponentAs<T>(c.get())) out.push_back(t);
    for (const auto& child : children_)
        if (child->alive()) child->GetComponentsInChildren<T>(out, includeInactive);
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    GetComponentsInChildren<T>(out, includeInactive);
    return out;
}

template <class T>
T* SceneObject::GetComponentInParent() const {
    // Starts with this object, so its own component wins over an ancestor's. Unlike the downward
    // searches, it does not look at activity.
    for (const SceneObject* o = this; o; o = o->parent_)
        if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
}

}  // namespace engine

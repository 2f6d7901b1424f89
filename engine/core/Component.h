#pragma once
// Components belong to one scene object; behaviours add `enabled` and the engine's hooks.

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class SceneObject;
class Transform;
class Collision2D;
class Collider2D;
class RenderTexture;
class Camera;
class Behaviour;

enum HookBits : uint32_t {
    kHookUpdate = 1u << 0,
    kHookLateUpdate = 1u << 1,
    kHookFixedUpdate = 1u << 2,
};

// Kinds that the per-frame walks and lookups test with a bit instead of a dynamic_cast (whose
// type-name comparisons cost a third of a frame). A bit stands for one class and its
// subclasses: the class declares it with ENGINE_COMPONENT_KIND and sets it in its constructor.
enum ComponentKind : uint32_t {
    kKindBehaviour = 1u << 0,
    kKindRenderer = 1u << 1,
    kKindCamera = 1u << 2,
    kKindMeshFilter = 1u << 3,
    kKindCanvas = 1u << 4,
    kKindCanvasGroup = 1u << 5,
    kKindRectTransform = 1u << 6,
    kKindMask = 1u << 7,
    kKindSelectable = 1u << 8,
    kKindGraphic = 1u << 9,
    kKindTextBase = 1u << 10,
};

#define ENGINE_COMPONENT_KIND(Class, bit)             \
    static constexpr uint32_t kComponentKind = (bit); \
    using ComponentKindClass = Class;

// What the engine needs to know of a component's class when it is attached.
struct ComponentTraits {
    uint32_t hooks = 0;
    int executionOrder = 0;

    template <class T>
    static ComponentTraits Of();
};

class Component : public Object {
public:
    SceneObject& gameObject() const { return *owner_; }
    // False until the component is added to an object.
    bool attached() const { return owner_ != nullptr; }
    Transform& transform() const;
    const std::string& name() const override;
    void SetName(std::string name) override;
    int layer() const;

    // The owner's lookups. They need the complete SceneObject where they are used
    // (include SceneObject.h); the second parameter only defers that until then.
    template <class T, class O = SceneObject>
    T* GetComponent() const {
        return static_cast<const O*>(owner_)->template GetComponent<T>();
    }
    template <class T, class O = SceneObject>
    std::vector<T*> GetComponents() const {
        return static_cast<const O*>(owner_)->template GetComponents<T>();
    }
    template <class T, class O = SceneObject>
    T* GetComponentInChildren(bool includeInactive = false) const {
        return static_cast<const O*>(owner_)->template GetComponentInChildren<T>(includeInactive);
    }
    template <class T, class O = SceneObject>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        return static_cast<const O*>(owner_)->template GetComponentsInChildren<T>(includeInactive);
    }
    template <class T, class O = SceneObject>
    T* GetComponentInParent() const {
        return static_cast<const O*>(owner_)->template GetComponentInParent<T>();
    }

    // The registered class name, or the C++ name when unregistered.
    std::string typeName() const;
    // The ComponentKind bits of this component's class and its bases.
    uint32_t kinds() const { return kinds_; }

protected:
    Component() = default;
    void DestroyNow() override;
    void AddKind(uint32_t kind) { kinds_ |= kind; }

private:
    friend class SceneObject;
    friend class World;
    SceneObject* owner_ = nullptr;
    uint32_t kinds_ = 0;
};

// `c` as a T, or null: a bit test for classes that declare their kind, a dynamic_cast for others.
template <class T>
T* ComponentAs(Component* c) {
    if constexpr (requires {
                      T::kComponentKind;
                      typename T::ComponentKindClass;
                  }) {
        if constexpr (std::is_same_v<typename T::ComponentKindClass, T>)
            return (c->kinds() & T::kComponentKind) ? static_cast<T*>(c) : nullptr;
        else
            return dynamic_cast<T*>(c);
    } else {
        return dynamic_cast<T*>(c);
    }
}

class Behaviour : public Component {
public:
    ENGINE_COMPONENT_KIND(Behaviour, kKindBehaviour)
    static constexpr int executionOrder = 0;
    Behaviour() { AddKind(kComponentKind); }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // Hooks; see docs/engine.md for when each runs.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}
    virtual void OnCollisionEnter2D(Collision2D&) {}
    virtual void OnCollisionStay2D(Collision2D&) {}
    virtual void OnCollisionExit2D(Collision2D&) {}
    virtual void OnTriggerEnter2D(Collider2D&) {}
    virtual void OnTriggerExit2D(Collider2D&) {}
    // Collider taps: a touch began on this object's collider; that touch ended, over the
    // same collider or elsewhere.
    virtual void OnPointerDown() {}
    virtual void OnPointerUp(bool overCollider) { (void)overCollider; }
    virtual void OnApplicationPause(bool) {}
    virtual void OnPostRender(Camera&) {}
    virtual void OnRenderImage(RenderTexture*, RenderTexture*) {}
    // True when this class overrides OnRenderImage (cameras then render into an intermediate target).
    virtual bool hasRenderImageHook() const { return false; }

    // Routines run on this behaviour's object; they end when it is deactivated or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    bool awoken() const { return awoken_; }
    bool started() const { return started_; }
    // Awake threw: the behaviour stays switched off for the rest of its life.
    bool awakeFailed() const { return awakeFailed_; }
    uint32_t hookMask() const { return hooks_; }
    int order() const { return executionOrder_; }

private:
    friend class World;
    friend class SceneObject;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool awakeFailed_ = false;
    bool startQueued_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
    uint32_t hooks_ = 0;
    int executionOrder_ = 0;
};

template <class T>
ComponentTraits ComponentTraits::Of() {
    ComponentTraits t;
    if constexpr (std::is_base_of_v<Behaviour, T>) {
        if constexpr (!std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>) t.hooks |= kHookUpdate;
        if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>)
            t.hooks |= kHookLateUpdate;
        if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Behaviour::*)()>)
            t.hooks |= kHookFixedUpdate;
        t.executionOrder = T::executionOrder;
    }
    return t;
}

// Convenience: a behaviour overriding OnRenderImage declares this in its class body.
#define ENGINE_RENDER_IMAGE_HOOK               \
    bool hasRenderImageHook() const override { \
        return true;                           \
    }

}  // namespace engine

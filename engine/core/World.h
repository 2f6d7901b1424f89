#pragma once
// The engine's object world: scenes, per-hook lists in execution order, deferred starts and
// destruction, and the routine scheduler. Engine modules use it; game code uses the
// component and scene APIs instead.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"

namespace engine {

class World {
public:
    static World& Get();

    // Scenes: the active one, and the one holding objects kept across loads.
    Scene& activeScene();
    Scene& persistentScene();
    std::vector<Scene*> loadedScenes();
    Scene* NewScene(const std::string& name, const std::string& path, int buildIndex);
    void SetActiveScene(Scene* scene);
    void UnloadScene(Scene* scene);

    // Hook dispatch, in execution order then creation order.
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();

    // Routines waiting on each phase.
    enum class RoutinePhase { Update, FixedUpdate, EndOfFrame };
    void RunRoutines(RoutinePhase phase);
    RoutineHandle StartRoutine(Behaviour* host, Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopRoutinesOf(Behaviour* host);
    void StopRoutinesOn(SceneObject* object);
    size_t routineCount() const { return routines_.size(); }

    // Destruction.
    void ScheduleDestroy(Object* object, float delay);
    void DestroyObjectNow(SceneObject* object);
    void DestroyComponentNow(Component* component);
    void ProcessDestroys();  // end of frame: deferred destroys, then frees memory
    void FreeGraveyard();

    // Activation of a freshly built hierarchy (loader or Instantiate): Awake and OnEnable.
    void ActivateBuilt(SceneObject* root);

    // Every object of the loaded scenes whose activeInHierarchy is true, roots first.
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false);

    // Calls a hook, catching and logging what it throws.
    template <class F>
    static void Call(Component* c, const char* hook, F&& f);
    static void LogHookError(Component* c, const char* hook, const char* what);

    // Drops everything (tests and shutdown): destroys every scene's objects, clears lists.
    void Reset();

    int frameCount = 0;

private:
    friend class SceneObject;
    friend class Behaviour;
    friend class Component;
    friend class SceneManager;
    World();

    void Register(Behaviour* b);
    void Unregister(Behaviour* b);
    void OnActivated(SceneObject* o);    // object became active in hierarchy
    void OnDeactivated(SceneObject* o);  // object became inactive in hierarchy
    void EnableBehaviour(Behaviour* b);
    void DisableBehaviour(Behaviour* b);
    void AwakeBehaviour(Behaviour* b);
    void ResumeRoutine(const std::shared_ptr<RoutineState>& s);
    void Compact(std::vector<Behaviour*>& list);
    void RunList(std::vector<Behaviour*>& list, const char* hook, void (Behaviour::*fn)());

    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* active_ = nullptr;
    Scene* persistent_ = nullptr;
    int nextSceneHandle_ = 1;

    std::vector<Behaviour*> update_, lateUpdate_, fixedUpdate_;
    bool dirtyLists_ = false;
    std::vector<Ref<Behaviour>> pendingStart_;

    struct PendingDestroy {
        Ref<Object> target;
        double time;
    };
    std::vector<PendingDestroy> pendingDestroy_;
    std::vector<std::unique_ptr<SceneObject>> graveObjects_;
    std::vector<std::unique_ptr<Component>> graveComponents_;

    std::vector<std::shared_ptr<RoutineState>> routines_;
};

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) {
    std::vector<std::pair<uint64_t, T*>> found;
    std::vector<SceneObject*> stack;
    for (Scene* s : loadedScenes())
        for (SceneObject* r : s->GetRootGameObjects()) stack.push_back(r);
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        if (!o->alive() || (!includeInactive && !o->activeInHierarchy())) continue;
        for (const auto& c : o->components())
            if (c->alive())
                if (T* t = dynamic_cast<T*>(c.get())) found.emplace_back(c->instanceId(), t);
        for (const auto& ch : o->children()) stack.push_back(ch.get());
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<T*> out;
    out.reserve(found.size());
    for (auto& f : found) out.push_back(f.second);
    return out;
}

template <class F>
void World::Call(Component* c, const char* hook, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        LogHookError(c, hook, e.what());
    } catch (...) {
        LogHookError(c, hook, "unknown exception");
    }
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return World::Get().FindObjectsOfType<T>(includeInactive);
}
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    auto all = World::Get().FindObjectsOfType<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
}

}  // namespace engine

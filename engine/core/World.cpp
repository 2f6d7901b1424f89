/*
 * Owns the scenes and drives the life of everything in them. An activated behaviour gets Awake and
 * OnEnable at once and is queued for RunStarts; only after Start do the per-hook lists call it.
 * Destruction runs OnDisable and OnDestroy, marks things dead and parks the root object in a
 * graveyard, so pointers held during the frame stay valid until FreeGraveyard. Hooks can change
 * the world while it is being walked, so most loops work on copies and check state again before
 * each call. Routines are resumed by phase and stopped when their host dies or its object goes
 * inactive.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

World& World::Get() {
    static World world;
    return world;
}

// The persistent scene takes the first handle and stays in scenes_ for the life of the World:
// UnloadScene ignores it and Reset only empties it.
World::World() {
    auto persistent = std::make_unique<Scene>();
    persistent->name_ = "DontDestroyOnLoad";
    persistent->loaded_ = true;
    persistent->handle_ = nextSceneHandle_++;
    persistent_ = persistent.get();
    scenes_.push_back(std::move(persistent));
}

Scene& World::persistentScene() {
    return *persistent_;
}

Scene& World::activeScene() {
    // Created on demand, so there is an active scene again after the old one was unloaded or Reset
    // ran.
    if (!active_) active_ = NewScene("Untitled", "", -1);
    return *active_;
}

std::vector<Scene*> World::loadedScenes() {
    std::vector<Scene*> out;
    for (auto& s : scenes_) out.push_back(s.get());
    return out;
}

Scene* World::NewScene(const std::string& name, const std::string& path, int buildIndex) {
    auto s = std::make_unique<Scene>();
    s->name_ = name;
    s->path_ = path;
    s->buildIndex_ = buildIndex;
    s->loaded_ = true;
    s->handle_ = nextSceneHandle_++;
    Scene* raw = s.get();
    scenes_.push_back(std::move(s));
    if (!active_) active_ = raw;
    return raw;
}

void World::SetActiveScene(Scene* scene) {
    active_ = scene;
}

void World::UnloadScene(Scene* scene) {
    if (!scene || scene == persistent_) return;
    // A copy, because DestroyObjectNow erases each root from the scene's own list.
    std::vector<SceneObject*> roots = scene->GetRootGameObjects();
    for (SceneObject* r : roots) DestroyObjectNow(r);
    scene->loaded_ = false;
    // Listeners run while the Scene still exists. It is freed by the erase below, after which the
    // caller's pointer is no longer valid.
    SceneManager::sceneUnloaded.Invoke(*scene);
    if (active_ == scene) active_ = nullptr;
    for (auto it = scenes_.begin(); it != scenes_.end(); ++it)
        if (it->get() == scene) {
            scenes_.erase(it);
            break;
        }
}

// Hook lists

void World::Register(Behaviour* b) {
    // Keeps each list sorted by executionOrder_, then by instance id. With orders 0, 0, 100 a new
    // behaviour of order 0 and a higher id goes in just before the 100; one that does not sort
    // before the last entry is simply appended.
    auto insert = [b](std::vector<Behaviour*>& list) {
        auto less = [](const Behaviour* x, const Behaviour* y) {
            if (!x) return false;
            if (!y) return true;
            if (x->executionOrder_ != y->executionOrder_) return x->executionOrder_ < y->executionOrder_;
            return x->instanceId() < y->instanceId();
        };
        if (list.empty() || (list.back() && !less(b, list.back())))
            list.push_back(b);
        else
            list.insert(std::upper_bound(list.begin(), list.end(), b, less), b);
    };
    if (b->hooks_ & kHookUpdate) insert(update_);
    if (b->hooks_ & kHookLateUpdate) insert(lateUpdate_);
    if (b->hooks_ & kHookFixedUpdate) insert(fixedUpdate_);
}

// Leaves a null slot and lets the next RunList compact the lists. The hook bits must be the same
// as at Register, or the pointer would stay behind in a list.
void World::Unregister(Behaviour* b) {
    auto drop = [b, this](std::vector<Behaviour*>& list) {
        for (auto& e : list)
            if (e == b) {
                e = nullptr;
                dirtyLists_ = true;
            }
    };
    if (b->hooks_ & kHookUpdate) drop(update_);
    if (b->hooks_ & kHookLateUpdate) drop(lateUpdate_);
    if (b->hooks_ & kHookFixedUpdate) drop(fixedUpdate_);
}

void World::Compact(std::vector<Behaviour*>& list) {
    std::erase(list, nullptr);
}

void World::RunList(std::vector<Behaviour*>& list, const char* hook, void (Behaviour::*fn)()) {
    // One flag serves all three lists, so all three are compacted before it is cleared.
    if (dirtyLists_) {
        Compact(update_);
        Compact(lateUpdate_);
        Compact(fixedUpdate_);
        dirtyLists_ = false;
    }
    // A snapshot: hooks may add or destroy behaviours. Destroyed ones stay in memory until
    // the end of the frame, so reading their flags here is safe.
    std::vector<Behaviour*> snapshot = list;
    for (Behaviour* b : snapshot) {
        // Checked right before each call, since an earlier hook in this pass may have disabled or
        // destroyed this behaviour. Without started_, a hook could run before Start.
        if (!b || !b->alive() || !b->started_ || !b->enabled_ || !b->owner_->activeInHierarchy()) continue;
        Call(b, hook, [b, fn] { (b->*fn)(); });
    }
}

// Repeats until the queue is empty, so behaviours enabled by a Start get their own Start in the
// same call. Swapping the queue out keeps those additions from disturbing the batch being walked.
void World::RunStarts() {
    while (!pendingStart_.empty()) {
        std::vector<Ref<Behaviour>> batch;
        batch.swap(pendingStart_);
        for (auto& r : batch) {
            Behaviour* b = r.get();
            if (!b) continue;
            // Cleared before the active check: a behaviour that is disabled now is skipped, but
            // can be queued again when it is next enabled.
            b->startQueued_ = false;
            if (b->started_ || !b->isActiveAndEnabled()) continue;
            // Set before the call, so switching itself off and on inside Start does not queue a
            // second one. A Start that throws still counts as started.
            b->started_ = true;
            Call(b, "Start", [b] { b->Start(); });
        }
    }
}

void World::RunFixedUpdate() {
    RunList(fixedUpdate_, "FixedUpdate", &Behaviour::FixedUpdate);
}
void World::RunUpdate() {
    RunList(update_, "Update", &Behaviour::Update);
}
void World::RunLateUpdate() {
    RunList(lateUpdate_, "LateUpdate", &Behaviour::LateUpdate);
}

void World::LogHookError(Component* c, const char* hook, const char* what) {
    std::string type = c ? c->typeName() : "?";
    std::string object = c && c->owner_ ? c->owner_->name() : "?";
    Log::Error("{}.{} on '{}' threw: {}", type, hook, object, what);
}

// Activation

void World::AwakeBehaviour(Behaviour* b) {
    if (b->awoken_) return;
    // Set first, so Awake runs at most once even if it triggers another activation or throws.
    b->awoken_ = true;
    std::string failure;
    try {
        b->Awake();
        return;
    } catch (const std::exception& e) {
        failure = e.what();
    } catch (...) {
        failure = "unknown exception";
    }
    // A behaviour that could not set itself up would run its hooks on half-made state every
    // frame: it is switched off (no Start, no updates, no physics steps) and said once.
    b->awakeFailed_ = true;
    b->enabled_ = false;
    LogHookError(b, "Awake", (failure + "; the component is switched off").c_str());
}

// enabledCalled_ pairs the hooks: OnEnable is not repeated until DisableBehaviour has cleared the
// flag. The second alive check is there because OnEnable may destroy its own behaviour.
void World::EnableBehaviour(Behaviour* b) {
    if (b->enabledCalled_ || !b->alive()) return;
    b->enabledCalled_ = true;
    Call(b, "OnEnable", [b] { b->OnEnable(); });
    if (b->alive() && !b->started_ && !b->startQueued_) {
        b->startQueued_ = true;
        pendingStart_.emplace_back(b);
    }
}

void World::DisableBehaviour(Behaviour* b) {
    if (!b->enabledCalled_) return;
    b->enabledCalled_ = false;
    Call(b, "OnDisable", [b] { b->OnDisable(); });
}

// Awake and OnEnable run component by component, so a later component wakes after an earlier one
// was enabled. A disabled behaviour still gets Awake but no OnEnable. The state is tested again at
// each step because any hook may deactivate the object.
void World::OnActivated(SceneObject* o) {
    std::vector<Component*> comps;
    for (const auto& c : o->components_) comps.push_back(c.get());
    for (Component* c : comps) {
        auto* b = ComponentAs<Behaviour>(c);
        if (!b || !b->alive() || !o->activeInHierarchy_) continue;
        AwakeBehaviour(b);
        if (b->alive() && b->enabled_ && o->activeInHierarchy_) EnableBehaviour(b);
    }
}

void World::OnDeactivated(SceneObject* o) {
    StopRoutinesOn(o);
    std::vector<Component*> comps;
    for (const auto& c : o->components_) comps.push_back(c.get());
    for (Component* c : comps)
        if (auto* b = ComponentAs<Behaviour>(c); b && b->alive()) DisableBehaviour(b);
}

void World::ActivateBuilt(SceneObject* root) {
    // Every object of the hierarchy exists with its fields set; now clear the building
    // marks, then run Awake and OnEnable object by object in hierarchy order.
    std::vector<Ref<SceneObject>> order;
    std::vector<SceneObject*> stack{root};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        o->building_ = false;
        order.emplace_back(o);
        // Children are pushed in reverse so the first is popped first: a root with children A
        // (holding A1) and B gives root, A, A1, B.
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(it->get());
    }
    for (auto& r : order) {
        SceneObject* o = r.get();
        if (!o) continue;
        // Parents come before children in the order, so the parent's flag is already final. All
        // flags are set before the first Awake, which therefore sees the finished state of the
        // whole hierarchy.
        bool parentActive = o->parent_ ? o->parent_->activeInHierarchy_ : true;
        o->activeInHierarchy_ = parentActive && o->activeSelf_;
    }
    for (auto& r : order) {
        SceneObject* o = r.get();
        if (o && o->activeInHierarchy_) OnActivated(o);
    }
}

// Destruction

void World::ScheduleDestroy(Object* object, float delay) {
    pendingDestroy_.push_back({Ref<Object>(object), Time::timeAsDouble() + (delay > 0.0f ? delay : 0.0)});
}

// Hooks run while the component is still alive. Routines are stopped after OnDestroy, which also
// catches one started there. On an inactive object OnDisable is skipped here, as deactivation has
// already called it.
void World::DestroyComponentNow(Component* c) {
    if (!c->alive()) return;
    if (auto* b = ComponentAs<Behaviour>(c)) {
        if (b->owner_->activeInHierarchy()) DisableBehaviour(b);
        if (b->awoken_) Call(b, "OnDestroy", [b] { b->OnDestroy(); });
        StopRoutinesOf(b);
        Unregister(b);
    }
    c->MarkDead();
    c->owner_->RemoveComponent(c);
}

void World::DestroyObjectNow(SceneObject* root) {
    if (!root->alive()) return;
    std::vector<SceneObject*> all;
    std::vector<SceneObject*> stack{root};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        all.push_back(o);
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(it->get());
    }
    // OnDisable for everything that was active, then OnDestroy for what had woken.
    for (SceneObject* o : all) {
        if (!o->activeInHierarchy_) continue;
        StopRoutinesOn(o);
        for (const auto& c : o->components_)
            if (auto* b = ComponentAs<Behaviour>(c.get()); b && b->alive()) DisableBehaviour(b);
    }
    // Everything is marked dead before the first OnDestroy, so those hooks see the whole hierarchy
    // as gone, whatever the order. The inactive flag also makes StartRoutine refuse new routines
    // on these objects.
    for (SceneObject* o : all) {
        o->activeInHierarchy_ = false;
        o->MarkDead();
    }
    for (SceneObject* o : all) {
        for (const auto& c : o->components_) {
            if (!c->alive()) continue;
            if (auto* b = ComponentAs<Behaviour>(c.get())) {
                if (b->awoken_) Call(b, "OnDestroy", [b] { b->OnDestroy(); });
                StopRoutinesOf(b);
                Unregister(b);
            }
            c->MarkDead();
        }
    }
    // Keep the memory until the end of the frame.
    auto& from = root->parent_ ? root->parent_->children_ : root->scene_->roots_;
    for (auto it = from.begin(); it != from.end(); ++it)
        if (it->get() == root) {
            // Only the root is moved: it owns its children, so the subtree goes with it.
            graveObjects_.push_back(std::move(*it));
            from.erase(it);
            break;
        }
}

void World::ProcessDestroys() {
    if (pendingDestroy_.empty()) return;
    double now = Time::timeAsDouble();
    std::vector<PendingDestroy> due;
    std::vector<PendingDestroy> later;
    // Split before anything is destroyed, because an OnDestroy may schedule more; those wait for
    // the next call. The small tolerance absorbs rounding in the summed times. With now = 12, an
    // object scheduled at 10 with delay 2 is due.
    for (auto& p : pendingDestroy_) (p.time <= now + 1e-9 ? due : later).push_back(std::move(p));
    pendingDestroy_ = std::move(later);
    for (auto& p : due)
        if (Object* o = p.target.get()) Object::DestroyImmediate(o);
}

void World::FreeGraveyard() {
    // Moving out first: a destructor must not see half-cleared lists.
    auto objects = std::move(graveObjects_);
    auto components = std::move(graveComponents_);
    objects.clear();
    components.clear();
}

// Routines

RoutineHandle World::StartRoutine(Behaviour* host, Routine routine) {
    if (!routine.valid()) return {};
    if (!host || !host->alive() || !host->owner_->activeInHierarchy()) {
        Log::Error("Routine couldn't be started because the object '{}' is inactive",
                   host && host->owner_ ? host->owner_->name() : "?");
        return {};
    }
    auto state = std::make_shared<RoutineState>();
    state->top = routine.release();
    state->current = state->top;
    state->top.promise().state = state.get();
    state->host = host;
    state->hostObject = host->owner_;
    state->hostAlive = host->control();
    routines_.push_back(state);
    ResumeRoutine(state);
    return RoutineHandle(state);
}

void World::ResumeRoutine(const std::shared_ptr<RoutineState>& s) {
    // The old wait is cleared first and the routine has to set a new one while it runs; with None,
    // no phase resumes it.
    s->wait = WaitKind::None;
    s->predicate = nullptr;
    // Destroying a coroutine frame while it runs is undefined, so StopRoutine only sets stopped
    // during this time and the frame is destroyed below.
    s->resuming = true;
    s->current.resume();
    s->resuming = false;
    if (s->top.done()) s->done = true;
    if (s->stopped || s->done) {
        if (s->top) {
            s->top.destroy();
            s->top = {};
        }
    }
}

void World::StopRoutine(const RoutineHandle& handle) {
    auto s = handle.lock();
    if (!s || s->done || s->stopped) return;
    s->stopped = true;
    if (!s->resuming && s->top) {
        s->top.destroy();
        s->top = {};
    }
}

void World::StopRoutinesOf(Behaviour* host) {
    for (auto& s : routines_)
        if (s->host == host) StopRoutine(RoutineHandle(s));
}

// Matches by object, so it stops the routines of every behaviour on it. Entries stay in routines_
// until RunRoutines sweeps them.
void World::StopRoutinesOn(SceneObject* object) {
    for (auto& s : routines_)
        if (s->hostObject == object) StopRoutine(RoutineHandle(s));
}

void World::RunRoutines(RoutinePhase phase) {
    if (routines_.empty()) return;
    auto snapshot = routines_;
    for (auto& s : snapshot) {
        if (s->done || s->stopped) continue;
        auto alive = std::static_pointer_cast<ObjectControl>(s->hostAlive);
        // The control block is tested before hostObject is touched, since that pointer may not
        // outlive its host. A disabled host on an active object keeps its routines; an inactive
        // object loses them for good.
        if (!alive || !alive->alive || !s->hostObject->activeInHierarchy()) {
            StopRoutine(RoutineHandle(s));
            continue;
        }
        bool ready = false;
        switch (s->wait) {
            case WaitKind::NextFrame:
                ready = phase == RoutinePhase::Update && Time::frameCount() >= s->readyFrame;
                break;
            case WaitKind::Seconds:
                ready = phase == RoutinePhase::Update && Time::frameCount() >= s->readyFrame &&
                        Time::timeAsDouble() >= s->until - 1e-9;
                break;
            case WaitKind::SecondsRealtime:
                ready = phase == RoutinePhase::Update && Time::frameCount() >= s->readyFrame &&
                        Time::realtimeSinceStartupAsDouble() >= s->until - 1e-9;
                break;
            case WaitKind::Until:
                // A missing predicate never becomes ready here, while in the While case below it
                // is ready as soon as the frame is reached.
                ready = phase == RoutinePhase::Update && Time::frameCount() >= s->readyFrame &&
                        s->predicate && s->predicate();
                break;
            case WaitKind::While:
                ready = phase == RoutinePhase::Update && Time::frameCount() >= s->readyFrame &&
                        (!s->predicate || !s->predicate());
                break;
            case WaitKind::FixedUpdate:
                ready = phase == RoutinePhase::FixedUpdate;
                break;
            case WaitKind::EndOfFrame:
                ready = phase == RoutinePhase::EndOfFrame;
                break;
            default:
                break;
        }
        if (ready) ResumeRoutine(s);
    }
    std::erase_if(routines_, [](const auto& s) { return s->done || s->stopped; });
}

// Routines go first, while their hosts still exist. The queues are cleared after the objects are
// destroyed, because OnDestroy hooks may still add to them. Scene handles are not restarted, and
// sceneUnloaded is not raised.
void World::Reset() {
    for (auto& s : routines_) StopRoutine(RoutineHandle(s));
    routines_.clear();
    std::vector<Scene*> scenes = loadedScenes();
    for (Scene* s : scenes)
        for (SceneObject* r : s->GetRootGameObjects()) DestroyObjectNow(r);
    pendingDestroy_.clear();
    pendingStart_.clear();
    FreeGraveyard();
    update_.clear();
    lateUpdate_.clear();
    fixedUpdate_.clear();
    dirtyLists_ = false;
    scenes_.erase(std::remove_if(scenes_.begin(), scenes_.end(),
                                 [this](const auto& s) { return s.get() != persistent_; }),
                  scenes_.end());
    active_ = nullptr;
}

}  // namespace engine

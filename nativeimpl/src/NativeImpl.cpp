// The exported C entry points. Each forwards to one world; nothing thrown inside ever crosses the
// boundary: a failure (in practice only running out of memory) answers with null or does nothing.
#include <cstdlib>

#include "CollisionWorld.h"
#include "PollenWorld.h"
#include "Triangulator.h"
#include "WeedWorld.h"
#include "native_impl.h"

// The step's result record has no fields that callers see; one token is enough.
struct NativePhysicsOutputState {
    int32_t unused;
};

namespace {

// Constructed at the first call rather than at load, so Weeds() can take its address whichever
// entry point runs first.
nativeimpl::CollisionWorld& Collision() {
    static nativeimpl::CollisionWorld world;
    return world;
}

nativeimpl::PollenWorld& PollenGrains() {
    static nativeimpl::PollenWorld world;
    return world;
}

nativeimpl::WeedWorld& Weeds() {
    // The lambda runs once, so the link to the collision world is made before a caller can see the
    // weed world, even when allocate_weed comes before weed_init.
    static nativeimpl::WeedWorld& world = []() -> nativeimpl::WeedWorld& {
        static nativeimpl::WeedWorld w;
        // Capsules moved by the springs are found by the next sweep without a comparison.
        w.SetCollisionWorld(&Collision());
        return w;
    }();
    return world;
}

nativeimpl::Triangulator& Triangles() {
    static nativeimpl::Triangulator triangulator;
    return triangulator;
}

// The same address goes back from each physics_update call; the pointer carries no result to read.
NativePhysicsOutputState g_physicsStep = {0};

}  // namespace

extern "C" {

// Ends the process at once: no unwinding, and the destructors of the static worlds above do not
// run.
NATIVEIMPL_API void native_abort(void) {
    std::abort();
}

NATIVEIMPL_API NativePhysicsInputState* physics_init(void) {
    try {
        return Collision().Init();
    } catch (...) {
        return nullptr;
    }
}

NATIVEIMPL_API NativePhysicsOutputState* physics_update(void) {
    try {
        Collision().Update();
    } catch (...) {
    }
    // Reached after a caught failure too, so the returned pointer does not tell the caller whether
    // the step succeeded.
    return &g_physicsStep;
}

NATIVEIMPL_API CapsuleColliderImpl* physics_create_capsule(int32_t layer) {
    try {
        return Collision().CreateCapsule(layer);
    } catch (...) {
        return nullptr;
    }
}

NATIVEIMPL_API CircleColliderImpl* physics_create_circle(int32_t layer) {
    try {
        return Collision().CreateCircle(layer);
    } catch (...) {
        return nullptr;
    }
}

NATIVEIMPL_API NativeSweepResult* physics_sweep(NativeVector2 from, NativeVector2 to, float radius,
                                                int32_t layer) {
    // Static because the caller reads the answer after the call has returned.
    static NativeSweepResult miss;
    try {
        return const_cast<NativeSweepResult*>(
            Collision().Sweep(nativeimpl::ToVec2(from), nativeimpl::ToVec2(to), radius, layer));
    } catch (...) {
        // Cleared at each failure, since the caller holds a writable pointer and may have changed
        // the record after an earlier one.
        miss = {};
        // Has to follow the clear, which leaves the index at 0; in the other order the -1 would be
        // lost.
        miss.index = -1;
        return &miss;
    }
}

// Any non-zero value turns announcements on. No catch is needed around SetAnnounced, which only
// stores a bool.
NATIVEIMPL_API void physics_announce_writes(int32_t announced) {
    Collision().SetAnnounced(announced != 0);
}

NATIVEIMPL_API void physics_collider_written(const BaseColliderImpl* base) {
    try {
        Collision().Written(base);
    } catch (...) {
    }
}

NATIVEIMPL_API PollenSystemInputState* pollen_init(int32_t seed_count) {
    try {
        return PollenGrains().Init(seed_count);
    } catch (...) {
        return nullptr;
    }
}

NATIVEIMPL_API PollenSystemOutputState* pollen_update(void) {
    return PollenGrains().Update();
}

NATIVEIMPL_API void pollen_spawn(const PollenSpawn* spawns, int32_t count, int32_t flags) {
    PollenGrains().Spawn(spawns, count, flags);
}

NATIVEIMPL_API void force_find_target(void) {
    PollenGrains().ForceFindTarget();
}

NATIVEIMPL_API NativeBuffer* triangulate_points(const NativeVector2* points, int32_t count,
                                                int32_t constrained) {
    static NativeBuffer empty;
    try {
        return Triangles().Triangulate(points, count, constrained != 0);
    } catch (...) {
        // The element size stays filled in on failure, so the answer still describes triangles:
        // zero counts, a null pointer, but a usable stride. It is assigned anew each time because
        // the caller gets a writable pointer.
        empty = {0, 0, static_cast<int32_t>(sizeof(Triangle)), nullptr};
        return &empty;
    }
}

NATIVEIMPL_API void weed_init(void) {
    Weeds().Init();
}

NATIVEIMPL_API WeedData* allocate_weed(int32_t blade_count, const int32_t* segment_count) {
    try {
        return Weeds().Allocate(blade_count, segment_count);
    } catch (...) {
        return nullptr;
    }
}

NATIVEIMPL_API void update_weed_physics(WeedImpl* weed) {
    Weeds().Step(weed);
}

NATIVEIMPL_API void update_weed_bones(WeedImpl* weed, NativeVector4* bones, NativeVector4* bounds) {
    Weeds().WriteBones(weed, bones, bounds);
}

NATIVEIMPL_API void update_environment(const EnvironmentState* state) {
    // A null state leaves the environment set earlier in force. The test has to come here, since
    // SetEnvironment is handed the dereferenced state.
    if (state) Weeds().SetEnvironment(*state);
}

}  // extern "C"

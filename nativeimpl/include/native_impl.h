/*
 * native_impl.h: the C interface of libNativeImpl.so.
 *
 * This one header is shared by the library and by the game's bindings. Every record below is a plain
 * struct whose fields follow one another in the order given; fields are 32 bits wide except pointers,
 * booleans are int32_t holding 0 or 1, arrays are passed as a pointer to element 0 (null for none),
 * and two-float vectors are passed by value. The static_asserts pin each record's size and field
 * offsets for the 64-bit target we build for (natural alignment: a pointer that follows an odd number
 * of 32-bit fields starts after four bytes of padding).
 *
 * The library owns every record it returns a pointer to. Callers read and write those records in
 * place and never free them. An init call discards the old world of its kind and every pointer into
 * it. Everything runs on the main thread; nothing here is thread-safe.
 */
#ifndef NATIVE_IMPL_H
#define NATIVE_IMPL_H

#include <stddef.h>
#include <stdint.h>

#ifndef __cplusplus
#include <assert.h>
#endif

#if defined(NATIVEIMPL_BUILDING)
#define NATIVEIMPL_API __attribute__((visibility("default")))
#else
#define NATIVEIMPL_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* ---------------------------------------------------------------------------------------------------
 * Shared value types
 * ------------------------------------------------------------------------------------------------- */

typedef struct NativeVector2 {
    float x;
    float y;
} NativeVector2;

typedef struct NativeVector4 {
    float x;
    float y;
    float z;
    float w;
} NativeVector4;

/* A list owned by the library. Element i lives at ptr + i * stride bytes. */
typedef struct NativeBuffer {
    int32_t size;     /* number of elements */
    int32_t capacity; /* elements the storage holds */
    int32_t stride;   /* bytes from one element to the next */
    /* 4 bytes of padding */
    void* ptr; /* element 0 */
} NativeBuffer;

/* ---------------------------------------------------------------------------------------------------
 * Collision world
 *
 * Circles and capsules, each with a creation number counted from 0 after physics_init. A new collider
 * starts disabled (state 0); callers set position, shape and state next. A sweep sees every record as
 * it is at the call. physics_update writes the capsules' derived fields.
 *
 * Finding the records written since the last sweep costs a comparison of every base record. A caller
 * that announces its writes (physics_announce_writes(1), then physics_collider_written after writing a
 * position, radius, rotation or length; state writes need no announcement) spares every sweep that
 * cost. Announcing is per world: physics_init turns it off.
 * ------------------------------------------------------------------------------------------------- */

typedef struct BaseColliderImpl {
    NativeVector2 position; /* circle: centre; capsule: start of its axis */
    int32_t state;          /* 0 disabled, 1 enabled */
    int32_t layer;          /* layer given at creation */
} BaseColliderImpl;

typedef struct CircleColliderImpl {
    BaseColliderImpl* base_ptr;
    float radius;
    /* 4 bytes of padding */
} CircleColliderImpl;

typedef struct CapsuleColliderImpl {
    BaseColliderImpl* base_ptr;
    float rotation;      /* radians, clockwise from +Y: the axis runs from position along (sin r, cos r) */
    float length;        /* axis length */
    float radius;        /* radius around the axis */
    NativeVector2 up;    /* derived by the library: axis direction */
    NativeVector2 right; /* derived by the library: up turned a quarter clockwise */
    NativeVector2 top;   /* derived by the library: end of the axis */
    /* 4 bytes of padding */
} CapsuleColliderImpl;

typedef struct NativePhysicsInputState {
    int32_t debug_state; /* written before every step, 0 in the game */
} NativePhysicsInputState;

/* The step's result has no fields; its pointer is only a token. */
typedef struct NativePhysicsOutputState NativePhysicsOutputState;

typedef struct NativeSweepResult {
    NativeVector2 position; /* centre of the swept circle at first contact */
    NativeVector2 normal;   /* unit surface normal at the contact, pointing towards the swept circle */
    int32_t index;          /* creation number of the collider hit, negative for none */
    float penetration;      /* overlap depth at the contact (non-zero only for an overlap at the start) */
} NativeSweepResult;

/* ---------------------------------------------------------------------------------------------------
 * Triangulation
 * ------------------------------------------------------------------------------------------------- */

typedef struct Triangle {
    int32_t p0;
    int32_t p1;
    int32_t p2;
} Triangle;

/* ---------------------------------------------------------------------------------------------------
 * Pollen world
 * ------------------------------------------------------------------------------------------------- */

/* PollenSystemInputState.state */
enum {
    POLLEN_COLLISION_DISABLED = 0,
    POLLEN_COLLISION_SWEEP = 1,
    POLLEN_COLLISION_ATTRACT = 2,
    POLLEN_COLLISION_COLLIDE = 4
};

/* pollen_spawn flags */
enum { POLLEN_SPAWN_TOUCHED = 1 };

typedef struct SeedHandleImpl {
    NativeVector2 position;
    float radius;      /* absorbing radius */
    int32_t index;     /* position of the record in the seed array */
    int32_t collected; /* pollen held; the library raises it, at most up to capacity */
    int32_t capacity;
    int32_t state;    /* 1 open for pollen, 0 closed */
    int32_t in_range; /* written by the game */
} SeedHandleImpl;

typedef struct PollenSystemInputState {
    float delta_time;
    NativeVector2 gravity;
    NativeVector2 vision_coord;
    float vision_radius; /* grains farther than this from vision_coord are dropped */
    int32_t state;       /* POLLEN_COLLISION_* */
    NativeVector2 player_position;
    NativeVector2 sweep_end;
    float collision_radius;
    float attract_radius;
    float attract_speed;
    float color_fade_speed;
    float alpha_fade_speed;
    float gravity_accel;
    float seed_accel;
    float fade_accel;
    /* 4 bytes of padding */
    SeedHandleImpl* seed_ptr;  /* seed_count records, set by the library */
    int32_t seed_count;        /* set by the library */
    int32_t active_seed_index; /* target seed for touched grains, -1 for none */
} PollenSystemInputState;

typedef struct Pollen {
    NativeVector2 position;
    NativeVector2 velocity;
    float color; /* 0 drifting .. 1 touched, for the shader */
    float alpha;
    int32_t state;      /* 0 empty slot, 1 drifting, 2 touched */
    int32_t appearance; /* 0..3, cell of a 2x2 atlas */
} Pollen;

typedef struct PollenSystemOutputState {
    int32_t pollen_count;       /* at least the number of live records */
    int32_t pollen_stride;      /* bytes between records */
    int32_t pollen_buffer_size; /* records in the buffer */
    /* 4 bytes of padding */
    Pollen* pollen_buffer;
    int32_t hit_count;      /* grains the player touched in this step (not those born touched) */
    int32_t consumed_count; /* grains absorbed by seeds in this step */
} PollenSystemOutputState;

typedef struct PollenSpawn {
    NativeVector2 position;
    NativeVector2 velocity;
    float gravityScale;
    float activationTimer; /* seconds before the grain can be touched or starts homing */
} PollenSpawn;

/* ---------------------------------------------------------------------------------------------------
 * Weed world
 *
 * Each blade is a chain of segments from the root outward. A segment's theta is its bend against the
 * previous segment (the first against the weed's up), positive clockwise. The library poses a blade
 * exactly as the game poses a weed it does not simulate: with R the weed rotation in degrees,
 *   P = weed position + (root_position * local_scale) turned counter-clockwise by R,
 *   V = the weed's up, (-sin R, cos R),
 *   for each segment: V turned clockwise by theta; position = P; rotation = R - sum(theta) in degrees;
 *   world_normal = V; local_normal = V turned clockwise by R; P += V * relative_length.
 *
 * Bone layout written by update_weed_bones, one NativeVector4 per control point, blade after blade,
 * each blade root first, (segments + 1) per blade:
 *   x, y: the control point in the weed's local space (world pose undone: translation, rotation,
 *         then local scale), point j being the start of segment j and the last one the blade's tip;
 *   z, w: unit direction, in the same local space, of the segment that starts at the point (the tip
 *         repeats the direction of the last segment; a blade without segments uses local up (0, 1)).
 * The bounds are (min x, max x, min y, max y) of all control points in that local space.
 * ------------------------------------------------------------------------------------------------- */

typedef struct WeedImpl {
    NativeVector2 position;
    float rotation;               /* degrees, counter-clockwise */
    NativeVector2 external_force; /* force per unit length on every segment; consumed by each step */
    NativeVector2 local_scale;
} WeedImpl;

typedef struct BladeImpl {
    float damping_value;
    float damping_decay;
    float stiffness_min;
    float stiffness_max;
    float rho;                   /* mass per unit length for gravity */
    NativeVector2 root_position; /* in the weed's local, unscaled and unrotated frame */
} BladeImpl;

typedef struct SegmentImpl {
    NativeVector2 position;
    float rotation; /* degrees */
    NativeVector2 world_normal;
    NativeVector2 local_normal;
    NativeVector2 external_force; /* push on this segment; consumed by each step */
    float grow_progress;
    float theta;
    float theta_rest;
    float theta_prev;
    float theta_prev_prev;
    float length;
    float relative_length;
    float stiffness_value;
    float damping_value;
    NativeVector2* collider_position; /* null when no capsule is bound */
    float* collider_rotation;         /* radians, clockwise from +Y; null when no capsule is bound */
} SegmentImpl;

typedef struct EnvironmentState {
    NativeVector2 gravity;
    float delta; /* step time in seconds */
} EnvironmentState;

typedef struct WeedData {
    WeedImpl* handle;
    NativeBuffer blades;   /* BladeImpl pointers, one per blade */
    NativeBuffer segments; /* SegmentImpl pointers, blade by blade, each from the root outward */
} WeedData;

/* ---------------------------------------------------------------------------------------------------
 * Entry points
 * ------------------------------------------------------------------------------------------------- */

NATIVEIMPL_API void native_abort(void);

NATIVEIMPL_API NativePhysicsInputState* physics_init(void);
NATIVEIMPL_API NativePhysicsOutputState* physics_update(void);
NATIVEIMPL_API CapsuleColliderImpl* physics_create_capsule(int32_t layer);
NATIVEIMPL_API CircleColliderImpl* physics_create_circle(int32_t layer);
NATIVEIMPL_API NativeSweepResult* physics_sweep(NativeVector2 from, NativeVector2 to, float radius,
                                                int32_t layer);
NATIVEIMPL_API void physics_announce_writes(int32_t announced);
/* base: the collider's base record; a pointer that is not one is ignored, never read through. */
NATIVEIMPL_API void physics_collider_written(const BaseColliderImpl* base);

NATIVEIMPL_API PollenSystemInputState* pollen_init(int32_t seed_count);
NATIVEIMPL_API PollenSystemOutputState* pollen_update(void);
NATIVEIMPL_API void pollen_spawn(const PollenSpawn* spawns, int32_t count, int32_t flags);
NATIVEIMPL_API void force_find_target(void);

NATIVEIMPL_API NativeBuffer* triangulate_points(const NativeVector2* points, int32_t count,
                                                int32_t constrained);

NATIVEIMPL_API void weed_init(void);
NATIVEIMPL_API WeedData* allocate_weed(int32_t blade_count, const int32_t* segment_count);
NATIVEIMPL_API void update_weed_physics(WeedImpl* weed);
NATIVEIMPL_API void update_weed_bones(WeedImpl* weed, NativeVector4* bones, NativeVector4* bounds);
NATIVEIMPL_API void update_environment(const EnvironmentState* state);

#ifdef __cplusplus
}
#endif

/* ---------------------------------------------------------------------------------------------------
 * Layout checks for the 64-bit target
 * ------------------------------------------------------------------------------------------------- */

static_assert(sizeof(void*) == 8, "native_impl.h: the layout below is that of a 64-bit target");

static_assert(sizeof(NativeVector2) == 8, "NativeVector2");
static_assert(sizeof(NativeVector4) == 16, "NativeVector4");

static_assert(sizeof(NativeBuffer) == 24, "NativeBuffer");
static_assert(offsetof(NativeBuffer, size) == 0, "NativeBuffer.size");
static_assert(offsetof(NativeBuffer, capacity) == 4, "NativeBuffer.capacity");
static_assert(offsetof(NativeBuffer, stride) == 8, "NativeBuffer.stride");
static_assert(offsetof(NativeBuffer, ptr) == 16, "NativeBuffer.ptr");

static_assert(sizeof(BaseColliderImpl) == 16, "BaseColliderImpl");
static_assert(offsetof(BaseColliderImpl, position) == 0, "BaseColliderImpl.position");
static_assert(offsetof(BaseColliderImpl, state) == 8, "BaseColliderImpl.state");
static_assert(offsetof(BaseColliderImpl, layer) == 12, "BaseColliderImpl.layer");

static_assert(sizeof(CircleColliderImpl) == 16, "CircleColliderImpl");
static_assert(offsetof(CircleColliderImpl, base_ptr) == 0, "CircleColliderImpl.base_ptr");
static_assert(offsetof(CircleColliderImpl, radius) == 8, "CircleColliderImpl.radius");

static_assert(sizeof(CapsuleColliderImpl) == 48, "CapsuleColliderImpl");
static_assert(offsetof(CapsuleColliderImpl, base_ptr) == 0, "CapsuleColliderImpl.base_ptr");
static_assert(offsetof(CapsuleColliderImpl, rotation) == 8, "CapsuleColliderImpl.rotation");
static_assert(offsetof(CapsuleColliderImpl, length) == 12, "CapsuleColliderImpl.length");
static_assert(offsetof(CapsuleColliderImpl, radius) == 16, "CapsuleColliderImpl.radius");
static_assert(offsetof(CapsuleColliderImpl, up) == 20, "CapsuleColliderImpl.up");
static_assert(offsetof(CapsuleColliderImpl, right) == 28, "CapsuleColliderImpl.right");
static_assert(offsetof(CapsuleColliderImpl, top) == 36, "CapsuleColliderImpl.top");

static_assert(sizeof(NativePhysicsInputState) == 4, "NativePhysicsInputState");
static_assert(offsetof(NativePhysicsInputState, debug_state) == 0, "NativePhysicsInputState.debug_state");

static_assert(sizeof(NativeSweepResult) == 24, "NativeSweepResult");
static_assert(offsetof(NativeSweepResult, position) == 0, "NativeSweepResult.position");
static_assert(offsetof(NativeSweepResult, normal) == 8, "NativeSweepResult.normal");
static_assert(offsetof(NativeSweepResult, index) == 16, "NativeSweepResult.index");
static_assert(offsetof(NativeSweepResult, penetration) == 20, "NativeSweepResult.penetration");

static_assert(sizeof(Triangle) == 12, "Triangle");
static_assert(offsetof(Triangle, p0) == 0, "Triangle.p0");
static_assert(offsetof(Triangle, p1) == 4, "Triangle.p1");
static_assert(offsetof(Triangle, p2) == 8, "Triangle.p2");

static_assert(sizeof(SeedHandleImpl) == 32, "SeedHandleImpl");
static_assert(offsetof(SeedHandleImpl, position) == 0, "SeedHandleImpl.position");
static_assert(offsetof(SeedHandleImpl, radius) == 8, "SeedHandleImpl.radius");
static_assert(offsetof(SeedHandleImpl, index) == 12, "SeedHandleImpl.index");
static_assert(offsetof(SeedHandleImpl, collected) == 16, "SeedHandleImpl.collected");
static_assert(offsetof(SeedHandleImpl, capacity) == 20, "SeedHandleImpl.capacity");
static_assert(offsetof(SeedHandleImpl, state) == 24, "SeedHandleImpl.state");
static_assert(offsetof(SeedHandleImpl, in_range) == 28, "SeedHandleImpl.in_range");

static_assert(sizeof(PollenSystemInputState) == 96, "PollenSystemInputState");
static_assert(offsetof(PollenSystemInputState, delta_time) == 0, "PollenSystemInputState.delta_time");
static_assert(offsetof(PollenSystemInputState, gravity) == 4, "PollenSystemInputState.gravity");
static_assert(offsetof(PollenSystemInputState, vision_coord) == 12, "PollenSystemInputState.vision_coord");
static_assert(offsetof(PollenSystemInputState, vision_radius) == 20, "PollenSystemInputState.vision_radius");
static_assert(offsetof(PollenSystemInputState, state) == 24, "PollenSystemInputState.state");
static_assert(offsetof(PollenSystemInputState, player_position) == 28,
              "PollenSystemInputState.player_position");
static_assert(offsetof(PollenSystemInputState, sweep_end) == 36, "PollenSystemInputState.sweep_end");
static_assert(offsetof(PollenSystemInputState, collision_radius) == 44,
              "PollenSystemInputState.collision_radius");
static_assert(offsetof(PollenSystemInputState, attract_radius) == 48,
              "PollenSystemInputState.attract_radius");
static_assert(offsetof(PollenSystemInputState, attract_speed) == 52, "PollenSystemInputState.attract_speed");
static_assert(offsetof(PollenSystemInputState, color_fade_speed) == 56,
              "PollenSystemInputState.color_fade_speed");
static_assert(offsetof(PollenSystemInputState, alpha_fade_speed) == 60,
              "PollenSystemInputState.alpha_fade_speed");
static_assert(offsetof(PollenSystemInputState, gravity_accel) == 64, "PollenSystemInputState.gravity_accel");
static_assert(offsetof(PollenSystemInputState, seed_accel) == 68, "PollenSystemInputState.seed_accel");
static_assert(offsetof(PollenSystemInputState, fade_accel) == 72, "PollenSystemInputState.fade_accel");
static_assert(offsetof(PollenSystemInputState, seed_ptr) == 80, "PollenSystemInputState.seed_ptr");
static_assert(offsetof(PollenSystemInputState, seed_count) == 88, "PollenSystemInputState.seed_count");
static_assert(offsetof(PollenSystemInputState, active_seed_index) == 92,
              "PollenSystemInputState.active_seed_index");

static_assert(sizeof(Pollen) == 32, "Pollen");
static_assert(offsetof(Pollen, position) == 0, "Pollen.position");
static_assert(offsetof(Pollen, velocity) == 8, "Pollen.velocity");
static_assert(offsetof(Pollen, color) == 16, "Pollen.color");
static_assert(offsetof(Pollen, alpha) == 20, "Pollen.alpha");
static_assert(offsetof(Pollen, state) == 24, "Pollen.state");
static_assert(offsetof(Pollen, appearance) == 28, "Pollen.appearance");

static_assert(sizeof(PollenSystemOutputState) == 32, "PollenSystemOutputState");
static_assert(offsetof(PollenSystemOutputState, pollen_count) == 0, "PollenSystemOutputState.pollen_count");
static_assert(offsetof(PollenSystemOutputState, pollen_stride) == 4, "PollenSystemOutputState.pollen_stride");
static_assert(offsetof(PollenSystemOutputState, pollen_buffer_size) == 8,
              "PollenSystemOutputState.pollen_buffer_size");
static_assert(offsetof(PollenSystemOutputState, pollen_buffer) == 16,
              "PollenSystemOutputState.pollen_buffer");
static_assert(offsetof(PollenSystemOutputState, hit_count) == 24, "PollenSystemOutputState.hit_count");
static_assert(offsetof(PollenSystemOutputState, consumed_count) == 28,
              "PollenSystemOutputState.consumed_count");

static_assert(sizeof(PollenSpawn) == 24, "PollenSpawn");
static_assert(offsetof(PollenSpawn, position) == 0, "PollenSpawn.position");
static_assert(offsetof(PollenSpawn, velocity) == 8, "PollenSpawn.velocity");
static_assert(offsetof(PollenSpawn, gravityScale) == 16, "PollenSpawn.gravityScale");
static_assert(offsetof(PollenSpawn, activationTimer) == 20, "PollenSpawn.activationTimer");

static_assert(sizeof(WeedImpl) == 28, "WeedImpl");
static_assert(offsetof(WeedImpl, position) == 0, "WeedImpl.position");
static_assert(offsetof(WeedImpl, rotation) == 8, "WeedImpl.rotation");
static_assert(offsetof(WeedImpl, external_force) == 12, "WeedImpl.external_force");
static_assert(offsetof(WeedImpl, local_scale) == 20, "WeedImpl.local_scale");

static_assert(sizeof(BladeImpl) == 28, "BladeImpl");
static_assert(offsetof(BladeImpl, damping_value) == 0, "BladeImpl.damping_value");
static_assert(offsetof(BladeImpl, damping_decay) == 4, "BladeImpl.damping_decay");
static_assert(offsetof(BladeImpl, stiffness_min) == 8, "BladeImpl.stiffness_min");
static_assert(offsetof(BladeImpl, stiffness_max) == 12, "BladeImpl.stiffness_max");
static_assert(offsetof(BladeImpl, rho) == 16, "BladeImpl.rho");
static_assert(offsetof(BladeImpl, root_position) == 20, "BladeImpl.root_position");

static_assert(sizeof(SegmentImpl) == 88, "SegmentImpl");
static_assert(offsetof(SegmentImpl, position) == 0, "SegmentImpl.position");
static_assert(offsetof(SegmentImpl, rotation) == 8, "SegmentImpl.rotation");
static_assert(offsetof(SegmentImpl, world_normal) == 12, "SegmentImpl.world_normal");
static_assert(offsetof(SegmentImpl, local_normal) == 20, "SegmentImpl.local_normal");
static_assert(offsetof(SegmentImpl, external_force) == 28, "SegmentImpl.external_force");
static_assert(offsetof(SegmentImpl, grow_progress) == 36, "SegmentImpl.grow_progress");
static_assert(offsetof(SegmentImpl, theta) == 40, "SegmentImpl.theta");
static_assert(offsetof(SegmentImpl, theta_rest) == 44, "SegmentImpl.theta_rest");
static_assert(offsetof(SegmentImpl, theta_prev) == 48, "SegmentImpl.theta_prev");
static_assert(offsetof(SegmentImpl, theta_prev_prev) == 52, "SegmentImpl.theta_prev_prev");
static_assert(offsetof(SegmentImpl, length) == 56, "SegmentImpl.length");
static_assert(offsetof(SegmentImpl, relative_length) == 60, "SegmentImpl.relative_length");
static_assert(offsetof(SegmentImpl, stiffness_value) == 64, "SegmentImpl.stiffness_value");
static_assert(offsetof(SegmentImpl, damping_value) == 68, "SegmentImpl.damping_value");
static_assert(offsetof(SegmentImpl, collider_position) == 72, "SegmentImpl.collider_position");
static_assert(offsetof(SegmentImpl, collider_rotation) == 80, "SegmentImpl.collider_rotation");

static_assert(sizeof(EnvironmentState) == 12, "EnvironmentState");
static_assert(offsetof(EnvironmentState, gravity) == 0, "EnvironmentState.gravity");
static_assert(offsetof(EnvironmentState, delta) == 8, "EnvironmentState.delta");

static_assert(sizeof(WeedData) == 56, "WeedData");
static_assert(offsetof(WeedData, handle) == 0, "WeedData.handle");
static_assert(offsetof(WeedData, blades) == 8, "WeedData.blades");
static_assert(offsetof(WeedData, segments) == 32, "WeedData.segments");

#endif /* NATIVE_IMPL_H */

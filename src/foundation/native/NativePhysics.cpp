/*
 * Keeps the game-side half of the collision world: a sweep answers with a creation number, and
 * owners_ turns that number back into an object. Init comes first, since it starts the library's
 * world and empties the owner list together. Each collider created after that appends one owner.
 */
#include "foundation/native/NativePhysics.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "foundation/native/NativeEntryPoints.h"

namespace TamselNative {

void NativePhysics::Init() {
    input_ = Native::physics_init();
    owners_.clear();
    // Reset before the attempt, so a failed lookup leaves announcements off even if the previous
    // scene had them.
    announcing_ = false;
    try {
        Native::physics_announce_writes(1);
        announcing_ = true;
    } catch (const engine::NotSupportedException&) {
        // An older library: its sweeps find the writes themselves.
    }
}

void AnnounceColliderWrite(const BaseColliderImpl* base) {
    if (NativePhysics::announcing_) Native::physics_collider_written(base);
}

void NativePhysics::Step(bool debugDraw) {
    if (input_) input_->debug_state = debugDraw ? 1 : 0;
    Native::physics_update();
}

void NativePhysics::AddOwner(ITransformable* owner) {
    // An owner need not be an engine object, so the cast is checked at run time. Without a control
    // record, GetOwner returns the pointer as it was given.
    const engine::Object* object = owner ? dynamic_cast<const engine::Object*>(owner) : nullptr;
    // A null owner still takes a place; skipping it would shift the number of every later
    // collider.
    owners_.push_back({owner, object ? object->control() : nullptr});
}

CapsuleColliderHandle NativePhysics::CreateCapsuleCollider(ITransformable* owner, engine::Vector2 position,
                                                           float rotation, float radius, float length,
                                                           int layer) {
    CapsuleColliderImpl* impl = Native::physics_create_capsule(layer);
    // Returns before AddOwner, so a collider that was not created adds no owner.
    if (!impl) {
        engine::Log::Error("The native collision world could not create a capsule collider");
        return {};
    }
    CapsuleColliderHandle handle(impl);
    handle.SetPosition(position);
    handle.SetRotation(rotation);
    handle.SetRadius(radius);
    handle.SetLength(length);
    AddOwner(owner);
    return handle;
}

CircleColliderHandle NativePhysics::CreateCircleCollider(ITransformable* owner, engine::Vector2 position,
                                                         float radius, int layer) {
    CircleColliderImpl* impl = Native::physics_create_circle(layer);
    if (!impl) {
        engine::Log::Error("The native collision world could not create a circle collider");
        return {};
    }
    CircleColliderHandle handle(impl);
    handle.SetPosition(position);
    handle.SetRadius(radius);
    AddOwner(owner);
    return handle;
}

ITransformable* NativePhysics::GetOwner(int index) {
    if (index < 0 || index >= static_cast<int>(owners_.size())) throw engine::IndexOutOfRangeException();
    const Owner& owner = owners_[static_cast<size_t>(index)];
    // The shared control record outlives the object, so alive can be read after the object itself
    // is gone.
    if (owner.control && !owner.control->alive) return nullptr;
    return owner.pointer;
}

SweepResult NativePhysics::Sweep(engine::Vector2 from, engine::Vector2 to, float radius, int layer) {
    const NativeSweepResult* r = Native::physics_sweep({from.x, from.y}, {to.x, to.y}, radius, layer);
    SweepResult result;
    // No result or a negative index means no hit, and must be caught here because GetOwner throws
    // on negative numbers. A real hit on a destroyed owner still fills the position and normal but
    // leaves hit null.
    if (!r || r->index < 0) return result;
    result.hit = GetOwner(r->index);
    result.position = {r->position.x, r->position.y};
    result.normal = {r->normal.x, r->normal.y};
    result.penetration = r->penetration;
    return result;
}

}  // namespace TamselNative

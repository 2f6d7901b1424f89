#pragma once
// Engine side of 2D physics: the Box2D world, the bodies and colliders in it, the physics
// step (transforms in, Box2D step, poses out, contacts dispatched) and the queries behind
// Physics2D. Game code uses Physics2D, Rigidbody2D and the colliders instead.

#include <box2d/box2d.h>

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"

namespace engine {

class Behaviour;
class Collider2D;
class Rigidbody2D;
class SceneObject;
class Transform;

class PhysicsWorld2D {
public:
    static PhysicsWorld2D& Get();

    b2World& world() { return world_; }
    // Gravity from the project settings; drops contact events still waiting.
    void ResetFromSettings();
    void ClearEvents();

    // One physics step of `dt` seconds.
    void Step(float dt);
    // Pushes moved transforms into bodies; `full` also re-filters colliders whose layer changed.
    void SyncTransforms(bool full);
    // Exits caused by colliders going away, for colliders still in the world.
    void FlushRemovals();
    // Interpolated bodies: show the in-between pose for this frame, and take it back.
    void Interpolate();
    void RestoreInterpolated();

    // Where a transform puts a body: its world x and y, and its turn about the viewing axis
    // in radians (-pi, pi].
    static Vector2 PlanePosition(const Transform& t);
    static float PlaneAngle(const Transform& t);
    // The angle equal to `angle` modulo a full turn that lies nearest to `reference`.
    static float UnwrapNear(float angle, float reference);

    bool stepping() const { return stepping_; }
    uint64_t stepCount() const { return stepCount_; }
    static Collider2D* ColliderOf(const b2Fixture* fixture);

    // Queries (see Physics2D).
    int OverlapShape(const b2Shape& shape, const b2Transform& xf, std::span<Collider2D*> results,
                     int layerMask);
    int OverlapPoint(Vector2 point, std::span<Collider2D*> results, int layerMask);
    int CircleCast(Vector2 origin, float radius, Vector2 direction, float distance, int layerMask,
                   std::span<RaycastHit2D> results, bool nearestOnly);
    int Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask,
                std::span<RaycastHit2D> results, bool nearestOnly);

private:
    friend class Rigidbody2D;
    friend class Collider2D;
    PhysicsWorld2D();

    // The bodies' and colliders' lists; each item keeps its index for a swap-remove.
    template <class T>
    static void Append(std::vector<T*>& list, T* item);
    template <class T>
    static void SwapRemove(std::vector<T*>& list, T* item);
    void AddBody(Rigidbody2D* rb);
    void RemoveBody(Rigidbody2D* rb);
    void AddCollider(Collider2D* c);
    void RemoveCollider(Collider2D* c);
    uint32_t NextQueryMark();
    void RecordHit(const RaycastHit2D& hit, uint32_t mark);
    // Calls visit(collider) for each collider in the mask with a shape holding the point (a
    // collider once per shape); stops when visit returns false.
    template <class Visit>
    void QueryPoint(Vector2 point, int layerMask, Visit&& visit);

    enum class EventKind : uint8_t { Enter, Stay, Exit };
    struct ContactEvent {
        EventKind kind;
        int pair;
        int frame;
    };
    struct StoredPoint {
        Vector2 point;
        Vector2 normal;  // from the pair's first collider towards its second
        float separation;
        float normalImpulse;
        float tangentImpulse;
    };
    // Two colliders touching through one or more of their shapes. A pair outlives the
    // contact while events about it wait to be sent; it is reused after that.
    struct Pair {
        // The older collider first: it hears of the contact first.
        Ref<Collider2D> a, b;
        // Shapes of the two in contact: Box2D reports each shape pair, the hooks one per pair.
        int touching = 0;
        // Events not yet dispatched: the pair is released only when none is left.
        int refs = 0;
        // A sensor is involved: trigger hooks instead of collision hooks, and no points.
        bool trigger = false;
        // Contact over: no new stay events; freed once the last event is sent.
        bool ended = false;
        // Ended because a collider left before its enter was sent: the enter is dropped
        // too, so no one hears an exit without an enter.
        bool removed = false;
        // The enter went out: a later exit is owed to whoever heard it.
        bool enterDispatched = false;
        // Which sides (bit 0: a, bit 1: b) heard the enter; only they hear stays and the exit.
        uint8_t sidesEntered = 0;
        // The step of the enter: that step sends no stay.
        uint64_t enterStep = 0;
        // The step whose points are stored; older points are not handed out.
        uint64_t gatherStep = 0;
        // The pair's points in points_.
        int pointStart = 0;
        int pointCount = 0;
        Vector2 relativeVelocity;  // b's velocity minus a's, before the solver
    };
    struct PairKey {
        const Collider2D* a;
        const Collider2D* b;
        bool operator==(const PairKey&) const = default;
    };
    struct PairKeyHash {
        size_t operator()(const PairKey& k) const;
    };

    class ContactHandler : public b2ContactListener, public b2ContactFilter {
    public:
        explicit ContactHandler(PhysicsWorld2D& owner) : owner_(owner) {}
        bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
        void BeginContact(b2Contact* contact) override;
        void EndContact(b2Contact* contact) override;

    private:
        PhysicsWorld2D& owner_;
    };

    static PairKey KeyOf(const Collider2D* a, const Collider2D* b);
    int FindOrAddPair(Collider2D* a, Collider2D* b);
    void ReleasePair(int index);
    void OnBegin(b2Contact* contact);
    void OnEnd(b2Contact* contact);
    Vector2 VelocityOf(const Collider2D* c) const;

    void PrepareBodies(float dt);
    void FinishBodies();
    void GatherContacts();
    void Dispatch();
    void DispatchEvent(const ContactEvent& e);
    void Deliver(EventKind kind, Pair& pair, int side);
    bool CollectReceivers(Collider2D* self);

    b2World world_;
    ContactHandler handler_;
    std::vector<Rigidbody2D*> bodies_;
    std::vector<Collider2D*> colliders_;
    bool stepping_ = false;
    uint64_t stepCount_ = 0;
    uint64_t syncedGlobalStamp_ = 0;
    uint32_t queryMark_ = 0;

    std::vector<Pair> pairs_;
    std::vector<int> freePairs_;
    std::unordered_map<PairKey, int, PairKeyHash> pairIndex_;
    std::vector<ContactEvent> events_;
    std::vector<ContactEvent> removals_;
    std::vector<ContactEvent> removalScratch_;
    std::vector<StoredPoint> points_;
    std::vector<std::pair<int, b2Contact*>> gather_;
    std::vector<std::pair<int, Rigidbody2D*>> writeOrder_;
    std::vector<Behaviour*> receivers_;
    ContactPoint2D sideContacts_[Collision2D::kMaxContacts];
    std::vector<RaycastHit2D> hits_;
};

}  // namespace engine

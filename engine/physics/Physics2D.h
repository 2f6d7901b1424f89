#pragma once
// The 2D physics world's public face: global gravity, layer collisions and queries.
// Queries see every enabled collider whose layer is in the mask, triggers included, write
// into the caller's buffer and return how many entries they filled (never more than the
// buffer holds). They allocate nothing, and they first push moved transforms into the
// bodies, so a collider placed by code this frame is found where it now is.

#include <span>

#include "engine/core/Math.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class Transform;

struct RaycastHit2D {
    Vector2 centroid;  // where the cast shape's centre was at the hit (the point, for rays)
    Vector2 point;     // on the surface that was hit
    Vector2 normal;    // of that surface, facing the cast
    float distance = 0.0f;
    float fraction = 0.0f;  // distance / the cast's length
    Collider2D* collider = nullptr;

    Rigidbody2D* rigidbody() const;
    Transform* transform() const;
    explicit operator bool() const { return collider != nullptr; }
};

class Physics2D {
public:
    static constexpr int AllLayers = -1;
    // Casts given an infinite distance stop this far away.
    static constexpr float kMaxCastDistance = 100000.0f;

    static Vector2 gravity();
    static void SetGravity(Vector2 gravity);

    // Changes the project's collision matrix for the run; existing contacts are re-filtered.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    // Pushes every moved transform into its body now.
    static void SyncTransforms();

    static int OverlapCircle(Vector2 point, float radius, std::span<Collider2D*> results,
                             int layerMask = AllLayers);
    static Collider2D* OverlapCircle(Vector2 point, float radius, int layerMask = AllLayers);
    // `angle` in degrees, counter-clockwise.
    static int OverlapBox(Vector2 point, Vector2 size, float angle, std::span<Collider2D*> results,
                          int layerMask = AllLayers);
    static Collider2D* OverlapBox(Vector2 point, Vector2 size, float angle, int layerMask = AllLayers);
    static int OverlapPoint(Vector2 point, std::span<Collider2D*> results, int layerMask = AllLayers);
    static Collider2D* OverlapPoint(Vector2 point, int layerMask = AllLayers);

    // Hits sorted by distance, nearest first, one per collider. A collider that already
    // overlaps the start is hit at distance 0. A zero direction or distance finds what
    // overlaps the start only.
    static int CircleCast(Vector2 origin, float radius, Vector2 direction, std::span<RaycastHit2D> results,
                          float distance = Mathf::Infinity, int layerMask = AllLayers);
    static RaycastHit2D CircleCast(Vector2 origin, float radius, Vector2 direction,
                                   float distance = Mathf::Infinity, int layerMask = AllLayers);
    static int Raycast(Vector2 origin, Vector2 direction, std::span<RaycastHit2D> results,
                       float distance = Mathf::Infinity, int layerMask = AllLayers);
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = Mathf::Infinity,
                                int layerMask = AllLayers);
};

}  // namespace engine

#pragma once
// Base of the 2D colliders. A collider puts its shapes on the rigid body of its own object or
// of the nearest ancestor that has one; without any, it gets a static body of its own that
// follows its transform. Disabling the collider or deactivating its object takes its shapes
// out of the world at once (later queries and contacts no longer see them).

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class b2Body;
class b2Fixture;

namespace engine {

class Rigidbody2D;
class PhysicsMaterial2D;
class PhysicsWorld2D;
template <class T>
class TypeBuilder;

// Maps a collider's own plane into the plane of the body its shapes sit on:
// x' = a x + c y + tx, y' = b x + d y + ty.
struct Affine2D {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    float determinant() const { return a * d - b * c; }
    float maxScale() const;
    bool NearlyEquals(const Affine2D& o) const;
};

class Collider2D : public Behaviour {
public:
    ~Collider2D() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    Vector2 offset() const { return offset_; }
    void SetOffset(Vector2 offset);
    const std::shared_ptr<PhysicsMaterial2D>& sharedMaterial() const { return sharedMaterial_; }
    void SetSharedMaterial(std::shared_ptr<PhysicsMaterial2D> material);
    // Effective surface values: this collider's material, else its body's, else the defaults.
    float friction() const;
    float bounciness() const;

    // The body the shapes sit on, when it is a Rigidbody2D.
    Rigidbody2D* attachedRigidbody() const { return rigidbody_; }
    int shapeCount() const { return static_cast<int>(fixtures_.size()); }
    // In the world now: enabled, active, with shapes on a simulated body.
    bool isSimulated() const;
    Bounds bounds() const;
    bool OverlapPoint(Vector2 point) const;
    bool IsTouching(const Collider2D& other) const;
    bool IsTouchingLayers(int layerMask = -1) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Describe(TypeBuilder<Collider2D>& type);

protected:
    // Receives a collider's shapes in its own plane (before offset, scale and placement).
    class ShapeSink {
    public:
        virtual ~ShapeSink() = default;
        virtual void Circle(Vector2 center, float radius) = 0;
        // A convex outline of at most eight corners, either winding.
        virtual void ConvexPolygon(std::span<const Vector2> points) = 0;
    };
    virtual void BuildShapes(ShapeSink& sink) const = 0;
    // Rebuilds the shapes after the subclass changed its geometry.
    void Refresh();

private:
    friend class PhysicsWorld2D;
    friend class Rigidbody2D;
    class FixtureSink;

    void Rebuild();
    void DestroyShapes();
    // Takes the shapes (and a static body of our own) out of the world and leaves the rigid
    // body that carried them, which is returned; its mass is the caller's to update.
    Rigidbody2D* DetachShapes();
    // Called by the world when the transform may have moved; rebuilds or moves the shapes.
    void SyncFromTransform();
    Affine2D ComputeAffine() const;
    // The rigid body of our object or the nearest ancestor, if any.
    Rigidbody2D* NearestBody() const;

    bool isTrigger_ = false;
    Vector2 offset_;
    std::shared_ptr<PhysicsMaterial2D> sharedMaterial_;

    b2Body* body_ = nullptr;     // the body holding the shapes
    b2Body* ownBody_ = nullptr;  // a static body of our own, when no rigid body carries us
    Rigidbody2D* rigidbody_ = nullptr;
    std::vector<b2Fixture*> fixtures_;
    Affine2D builtAffine_;
    Vector3 builtScale_;
    uint64_t syncedStamp_ = 0;
    int builtLayer_ = 0;
    int worldIndex_ = -1;
    bool rebuilding_ = false;
    // Queries mark what they have already reported, so results stay free of repeats.
    uint32_t queryMark_ = 0;
    int queryIndex_ = 0;
};

}  // namespace engine

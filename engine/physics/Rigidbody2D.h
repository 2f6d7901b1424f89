#pragma once
// A 2D rigid body. Its pose is the transform's: a dynamic body writes its pose to the
// transform after every physics step, and a transform moved by anything else (code, a moving
// parent, an animation) is pushed into the body before the next step and before any query.
// Rotation is in degrees, counter-clockwise positive; angular velocity in degrees per second.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class b2Body;

namespace engine {

class Collider2D;
class PhysicsMaterial2D;
class PhysicsWorld2D;
template <class T>
class TypeBuilder;

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };
enum class RigidbodyInterpolation2D { None = 0, Interpolate = 1, Extrapolate = 2 };
enum class RigidbodySleepMode2D { NeverSleep = 0, StartAwake = 1, StartAsleep = 2 };
enum class CollisionDetectionMode2D { Discrete = 0, Continuous = 1 };
enum class ForceMode2D { Force = 0, Impulse = 1 };

class Rigidbody2D : public Behaviour {
public:
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return bodyType_; }
    void SetBodyType(RigidbodyType2D type);
    bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }
    void SetIsKinematic(bool kinematic) {
        SetBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
    }

    Vector2 position() const;
    // Moves the body (and its transform) at once.
    void SetPosition(Vector2 position);
    float rotation() const;
    void SetRotation(float degrees);
    Vector2 velocity() const;
    void SetVelocity(Vector2 velocity);
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    float mass() const { return mass_; }
    void SetMass(float mass);
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool freeze);
    RigidbodyInterpolation2D interpolation() const { return interpolation_; }
    void SetInterpolation(RigidbodyInterpolation2D mode) { interpolation_ = mode; }
    RigidbodySleepMode2D sleepMode() const { return sleepMode_; }
    void SetSleepMode(RigidbodySleepMode2D mode);
    CollisionDetectionMode2D collisionDetectionMode() const { return collisionDetection_; }
    void SetCollisionDetectionMode(CollisionDetectionMode2D mode);
    const std::shared_ptr<PhysicsMaterial2D>& sharedMaterial() const { return sharedMaterial_; }
    void SetSharedMaterial(std::shared_ptr<PhysicsMaterial2D> material);

    Vector2 worldCenterOfMass() const;
    float inertia() const;
    int attachedColliderCount() const { return static_cast<int>(colliders_.size()); }

    bool IsSleeping() const;
    bool IsAwake() const { return !IsSleeping(); }
    void Sleep();
    void WakeUp();

    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(Vector2 force, Vector2 position, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
    // Reaches the position (or rotation) by the end of the next physics step; a kinematic
    // body sweeps there and pushes what is in its way.
    void MovePosition(Vector2 position);
    void MoveRotation(float degrees);
    Vector2 GetPointVelocity(Vector2 worldPoint) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Describe(TypeBuilder<Rigidbody2D>& type);

private:
    friend class PhysicsWorld2D;
    friend class Collider2D;

    b2Body* EnsureBody() const;
    void DestroyBody();
    void ApplyMass();
    void AdoptColliders();
    void SyncFromTransform();
    // Lazily pushes a moved transform before the body is read.
    void SyncIfMoved() const;
    void WritePoseToTransform(Vector2 position, float angleRadians);
    void RecordStamp();

    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    float gravityScale_ = 1.0f;
    bool freezeRotation_ = false;
    RigidbodyInterpolation2D interpolation_ = RigidbodyInterpolation2D::None;
    RigidbodySleepMode2D sleepMode_ = RigidbodySleepMode2D::StartAwake;
    CollisionDetectionMode2D collisionDetection_ = CollisionDetectionMode2D::Discrete;
    std::shared_ptr<PhysicsMaterial2D> sharedMaterial_;

    mutable b2Body* body_ = nullptr;
    bool destroying_ = false;  // colliders look past a body on its way out
    std::vector<Collider2D*> colliders_;
    uint64_t syncedStamp_ = 0;
    int worldIndex_ = -1;
    // Step bookkeeping.
    Vector2 preStepVelocity_;
    Vector2 previousPosition_;
    float previousAngle_ = 0.0f;
    bool hasMoveTarget_ = false;
    bool hasMoveRotation_ = false;
    Vector2 moveTarget_;
    float moveRotation_ = 0.0f;
    Vector2 velocityBeforeMove_;
    float angularVelocityBeforeMove_ = 0.0f;
    bool restoreAfterMove_ = false;
    // Interpolation: the transform shows an in-between pose until the next frame begins.
    bool showingInterpolated_ = false;
    uint64_t interpolatedStamp_ = 0;
};

}  // namespace engine

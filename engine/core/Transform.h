#pragma once
// Position, rotation and scale of a scene object relative to its parent; the world pose is
// derived and cached.

#include <cstdint>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject* owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& gameObject() const { return *owner_; }

    const Vector3& localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p);
    const Quaternion& localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q);
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Quaternion::Euler(e)); }
    const Vector3& localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s);

    Vector3 position() const;
    void SetPosition(const Vector3& p);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
    Vector3 lossyScale() const;

    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    Vector3 forward() const { return rotation() * Vector3::forward(); }

    const Matrix4x4& localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
    Vector3 TransformPoint(const Vector3& p) const { return localToWorldMatrix().MultiplyPoint(p); }
    Vector3 InverseTransformPoint(const Vector3& p) const { return worldToLocalMatrix().MultiplyPoint(p); }
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const { return Quaternion::Inverse(rotation()) * d; }
    Vector3 TransformVector(const Vector3& v) const { return localToWorldMatrix().MultiplyVector(v); }

    void Translate(const Vector3& delta) { SetPosition(position() + delta); }
    // Turns so forward (+z) points at the world point, up leaning towards `worldUp`; nothing
    // when the point is where the transform is.
    void LookAt(const Vector3& worldPoint, const Vector3& worldUp = Vector3::up());
    // Turns about the viewing axis, degrees counter-clockwise.
    void RotateZ(float degrees) { SetLocalRotation(localRotation_ * Quaternion::Euler(0, 0, degrees)); }

    // Hierarchy.
    Transform* parent() const;
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& root();
    int childCount() const;
    Transform* GetChild(int index) const;
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    bool IsChildOf(const Transform& other) const;

    // Grows every time this transform or an ancestor moves; systems that mirror the pose
    // (physics bodies) compare it with the stamp they last saw.
    uint64_t changeStamp() const { return changeStamp_; }
    // The newest stamp handed out to any transform: unchanged means nothing moved anywhere.
    static uint64_t latestChangeStamp();

private:
    friend class SceneObject;
    void Changed();
    void MarkDirty();

    SceneObject* owner_;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one();
    mutable Matrix4x4 world_;
    mutable bool worldDirty_ = true;
    uint64_t changeStamp_ = 0;
};

}  // namespace engine

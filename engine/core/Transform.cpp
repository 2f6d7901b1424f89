/*
 * Stores each object's pose relative to its parent and derives the world pose on demand. The pose
 * setters write local fields, converting world values through the parent, then call Changed, which
 * marks the whole subtree dirty. localToWorldMatrix rebuilds the cached matrix at the next read.
 * The tree itself lives in the parent_ and children_ members of SceneObject, which the hierarchy
 * methods walk and edit.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/Errors.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {
namespace {
uint64_t nextStamp = 1;
}

// Goes on through children that are already dirty, because their stamps must grow on every move
// even if nobody read the matrix in between. The shared counter starts at 1, so stamp 0 means
// never changed.
void Transform::MarkDirty() {
    worldDirty_ = true;
    changeStamp_ = nextStamp++;
    for (const auto& child : owner_->children_) child->transform_.MarkDirty();
}

void Transform::Changed() {
    MarkDirty();
}

uint64_t Transform::latestChangeStamp() {
    return nextStamp - 1;
}

void Transform::SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    Changed();
}

void Transform::SetLocalRotation(const Quaternion& q) {
    localRotation_ = q.normalized();
    Changed();
}

void Transform::SetLocalScale(const Vector3& s) {
    localScale_ = s;
    Changed();
}

// The recursion refreshes a dirty parent before its child uses it. The returned reference is the
// cache itself, so its contents change at the next rebuild.
const Matrix4x4& Transform::localToWorldMatrix() const {
    if (worldDirty_) {
        Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
        if (SceneObject* p = owner_->parent_)
            world_ = p->transform_.localToWorldMatrix() * local;
        else
            world_ = local;
        worldDirty_ = false;
    }
    return world_;
}

Vector3 Transform::position() const {
    const Matrix4x4& m = localToWorldMatrix();
    return {m.m[3][0], m.m[3][1], m.m[3][2]};
}

void Transform::SetPosition(const Vector3& p) {
    // With an unrotated parent at x = 10 and scale 2, world x = 14 is stored as local x = (14 -
    // 10) / 2 = 2.
    if (SceneObject* parent = owner_->parent_)
        localPosition_ = parent->transform_.InverseTransformPoint(p);
    else
        localPosition_ = p;
    Changed();
}

Quaternion Transform::rotation() const {
    Quaternion q = localRotation_;
    for (SceneObject* p = owner_->parent_; p; p = p->parent_) q = p->transform_.localRotation_ * q;
    return q;
}

void Transform::SetRotation(const Quaternion& q) {
    if (SceneObject* parent = owner_->parent_)
        localRotation_ = (Quaternion::Inverse(parent->transform_.rotation()) * q).normalized();
    else
        localRotation_ = q.normalized();
    Changed();
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetRotation(q);
    SetPosition(p);
}

// Multiplies axis by axis and ignores rotation, so it is approximate when a rotated object sits
// under an unevenly scaled ancestor.
Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    for (SceneObject* p = owner_->parent_; p; p = p->parent_)
        s = Vector3::Scale(s, p->transform_.localScale_);
    return s;
}

Transform* Transform::parent() const {
    return owner_->parent_ ? &owner_->parent_->transform_ : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    SceneObject* newParent = parent ? parent->owner_ : nullptr;
    if (newParent == owner_->parent_) return;
    for (SceneObject* p = newParent; p; p = p->parent_)
        if (p == owner_) return;  // would make a cycle
    // Read before the move: afterwards these would be computed through the new parent.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    owner_->SetParentInternal(newParent, -1);
    if (worldPositionStays) {
        Vector3 parentScale = newParent ? newParent->transform_.lossyScale() : Vector3::one();
        // World scale 6 under parent scale 3 gives local 2; a zero parent axis gives 0 instead of
        // dividing by zero. SetRotation below marks the change.
        localScale_ = {parentScale.x != 0 ? worldScale.x / parentScale.x : 0,
                       parentScale.y != 0 ? worldScale.y / parentScale.y : 0,
                       parentScale.z != 0 ? worldScale.z / parentScale.z : 0};
        SetRotation(worldRot);
        SetPosition(worldPos);
    } else {
        Changed();
    }
}

Transform& Transform::root() {
    SceneObject* o = owner_;
    while (o->parent_) o = o->parent_;
    return o->transform_;
}

int Transform::childCount() const {
    return static_cast<int>(owner_->children_.size());
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) throw IndexOutOfRangeException("Transform child out of bounds");
    return &owner_->children_[static_cast<size_t>(index)]->transform_;
}

// Looks at direct children only, one path segment per level: "arm/hand" needs a child "arm"
// holding "hand". If the rest is not found there, the next sibling named "arm" is tried.
Transform* Transform::Find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (const auto& child : owner_->children_) {
        if (!child->alive() || child->name() != head) continue;
        if (slash == std::string_view::npos) return &child->transform_;
        if (Transform* t = child->transform_.Find(path.substr(slash + 1))) return t;
    }
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    const auto& list = owner_->parent_ ? owner_->parent_->children_ : owner_->scene_->roots_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == owner_) return static_cast<int>(i);
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    auto& list = owner_->parent_ ? owner_->parent_->children_ : owner_->scene_->roots_;
    int current = GetSiblingIndex();
    auto moved = std::move(list[static_cast<size_t>(current)]);
    list.erase(list.begin() + current);
    // Clamped after the removal, so the huge index from SetAsLastSibling becomes the end of the
    // list. Moving A to 2 in A B C D gives B C A D.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, std::move(moved));
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const SceneObject* o = owner_; o; o = o->parent_)
        if (&o->transform_ == &other) return true;
    return false;
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
    const Vector3 forward = worldPoint - position();
    if (forward.sqrMagnitude() == 0.0f) return;
    SetRotation(Quaternion::LookRotation(forward, worldUp));
}

}  // namespace engine

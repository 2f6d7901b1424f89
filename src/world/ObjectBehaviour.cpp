/*
 * Builds the scene's stage objects into trees and then runs them, with only the roots receiving
 * engine updates and stepping everything below them. Scene start goes through Clear,
 * InitializeStage and InitializeObjects in that order, because each relies on the lists and links
 * the one before it left. On a physics step an object's animation changes its local pose,
 * FollowParent turns that into a world pose from whatever it follows, and FixedSimulate runs last.
 * Growth, visibility, appeal particles and player attachment travel along the same parent and root
 * links. Shared materials sit in a file-wide cache that lives until the next Clear.
 */
#include "world/ObjectBehaviour.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <tuple>

#include "data/AssetList.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/Template.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "foundation/Mathf2.h"
#include "foundation/ShaderID.h"
#include "foundation/SharedMaterialProperty.h"
#include "game/GameMode.h"
#include "game/PlayableGameMode.h"
#include "presentation/SoundEffects.h"
#include "world/DistanceFieldBehaviour.h"
#include "world/LeafBehaviour.h"
#include "world/ObjectSavePlayerAttach.h"
#include "world/TriggerPlayerAttach.h"
#include "world/WeedBehaviour.h"

namespace Tamsel {

using engine::Vector2;
using AnimType = ObjectBehaviour::Animation::Type;

namespace {

constexpr float kDegToRad = 0.017453292f;
// Applied once per level by AddForce, so a push weakens as it climbs: 8 on a grandchild reaches
// its parent as 6 and the grandparent as 4.5.
constexpr float kForcePassOn = 0.75f;
// The colour key holds each offset in 9 bits.
constexpr int32_t kColorOffsetLimit = (1 << 9) - 1;

const ShaderID colorParamID("_ColorParam0");
const ShaderID mapIndexID("_MapIndex");

// Base material's instance, colour key, meta key.
using MaterialKey = std::tuple<uint64_t, uint32_t, uint32_t>;
// Holds the materials made by ApplyMaterialShared, one per key, and keeps them alive until Clear
// even when no renderer uses them.
std::map<MaterialKey, std::shared_ptr<engine::Material>> sharedMaterialTree;

// A float read back from a material, as the integer it stands for (no overflow on junk).
uint32_t FloorBits(float v) {
    // Casting a float outside the int32 range is undefined behaviour, so such values become 0
    // first. NaN fails both comparisons and ends up here as well.
    if (!(v > -2147483648.0f && v < 2147483520.0f)) return 0;
    return static_cast<uint32_t>(static_cast<int32_t>(std::floor(v)));
}

// Adds a share of the difference to a, so the result is not wrapped into a fixed range and is
// exactly a at t = 0.
float LerpAngle(float a, float b, float t) {
    return a + engine::Mathf::DeltaAngle(a, b) * t;
}

// The first enabled stage object on a scene object, if any.
ObjectBehaviour* EnabledObjectOn(const engine::SceneObject& o) {
    // A scene object whose stage objects are all disabled gives null, and the search for a parent
    // then passes over it. InitializeStage therefore has to finish linking before it disables the
    // non-roots.
    for (ObjectBehaviour* b : o.GetComponents<ObjectBehaviour>())
        if (b->enabled()) return b;
    return nullptr;
}

// Runs one object's set-up step; a failing object (a failed Check) is logged and the rest
// of the stage goes on.
template <class F>
void ForEachLive(const std::vector<engine::Ref<ObjectBehaviour>>& list, const char* step, F&& f) {
    // An earlier step may have destroyed an object, which leaves an empty reference to skip. The
    // callback must not add to the list, since that could invalidate the running loop.
    for (const auto& ref : list) {
        ObjectBehaviour* o = ref.get();
        if (!o) continue;
        engine::World::Call(o, step, [&] { f(o); });
    }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Scene start

void ObjectBehaviour::Clear() {
    // InitializeStage only appends to activeObjectList, so objects of the previous stage would
    // stay in the build without this.
    activeObjectList.clear();
    sharedMaterials.clear();
    sharedMaterialTree.clear();
}

// Each pass covers the whole list before the next begins, because the later ones read links of
// other objects: reset, link parents, find roots, list the trees, initialise, flatten.
void ObjectBehaviour::InitializeStage() {
    // Only objects active in the hierarchy: a variation group switched off before the build
    // keeps its objects out of every tree.
    for (ObjectBehaviour* o : engine::FindObjectsOfType<ObjectBehaviour>())
        if (o->enabled()) activeObjectList.emplace_back(o);

    // All links are cleared before any are made, as the next pass writes into the children_ of
    // other objects and a combined loop would erase fresh entries.
    for (const auto& ref : activeObjectList) {
        ref->parent_.reset();
        ref->root_.reset();
        ref->children_.clear();
        ref->updateObjects_.clear();
    }
    for (const auto& ref : activeObjectList) {
        ObjectBehaviour* o = ref.get();
        // Climbs until the first enabled stage object and stops there. Plain grouping objects in
        // between are skipped, so an object two levels below its nearest stage object is still its
        // direct child in the tree.
        for (engine::SceneObject* up = o->gameObject().parent(); up; up = up->parent()) {
            if (ObjectBehaviour* p = EnabledObjectOn(*up)) {
                o->parent_ = p;
                p->children_.emplace_back(o);
                break;
            }
        }
    }

    for (const auto& ref : activeObjectList) {
        ObjectBehaviour* o = ref.get();
        // Starts at the parent and climbs while there is another one above. In a chain of first,
        // second, third, the third starts at the second and ends at the first. A root's own root_
        // stays null, which is why callers use GetRootSafe.
        o->root_ = o->parent_;
        // A disabled component gets no engine updates, so a child is stepped by its root's loops
        // alone and not a second time by itself.
        if (o->parent_) o->SetEnabled(false);
        while (o->root_ && o->root_->parent_) o->root_ = o->root_->parent_;
    }

    for (const auto& ref : activeObjectList) {
        ObjectBehaviour* r = ref.get();
        if (r->parent_) continue;
        // Breadth first puts each parent ahead of its children, which FixedUpdate needs because a
        // child reads the pose its parent wrote in the same step. A root with children one and
        // two, where one has a child three, lists root, one, two, three.
        std::deque<engine::Ref<ObjectBehaviour>> queue{ref};
        while (!queue.empty()) {
            engine::Ref<ObjectBehaviour> first = std::move(queue.front());
            queue.pop_front();
            // The children are queued before the entry is moved into the list, since the
            // moved-from reference can no longer be relied on.
            for (const auto& c : first->children_) queue.push_back(c);
            r->updateObjects_.push_back(std::move(first));
        }
    }

    // Runs while the scene hierarchy is still intact. A failed Check in here destroys its object,
    // so the loops that follow test each reference.
    ForEachLive(activeObjectList, "InitializeObject", [](ObjectBehaviour* o) { o->InitializeObject(); });

    // Flatten: the engine stops propagating transforms through nested stage objects.
    for (const auto& ref : activeObjectList)
        if (ObjectBehaviour* o = ref.get()) o->transform().SetParent(nullptr, true);
    // The authored scale lives on in localScale_, which Awake took from the transform. Resetting
    // waits for a pass of its own so that no stage object still hangs below another one whose
    // scale changes.
    for (const auto& ref : activeObjectList)
        if (ObjectBehaviour* o = ref.get()) o->transform().SetLocalScale(engine::Vector3::one());
}

// Like InitializeStage, this finishes each step for the whole list before starting the next,
// because linking, dynamics and PreSimulate look at other objects in the tree.
void ObjectBehaviour::InitializeObjects() {
    DistanceFieldBehaviour::CreateDistanceFieldAtlas();
    ForEachLive(activeObjectList, "InitializeComponents",
                [](ObjectBehaviour* o) { o->InitializeComponents(); });
    // The link comes first because PreparePath converts its points into the frame of the
    // parentTransform chosen by LinkParentTransform.
    ForEachLive(activeObjectList, "InitializeObjects", [](ObjectBehaviour* o) {
        o->LinkParentTransform();
        o->PreparePath();
    });
    // Begins at the roots and recurses down, so each object learns whether something above it
    // moves. It has to follow PreparePath, which may set an unusable animation to None and so make
    // the object static.
    for (const auto& ref : activeObjectList)
        if (ObjectBehaviour* o = ref.get(); o && o->builtAsRoot()) o->ResolveDynamics(false);
    ForEachLive(activeObjectList, "PreSimulate", [](ObjectBehaviour* o) { o->PreSimulate(); });
}

void ObjectBehaviour::Awake() {
    // Must happen before InitializeStage sets the transform's scale to one. From then on
    // localScale_ is the only record of the size the object was authored with.
    const engine::Vector3 s = transform().lossyScale();
    localScale_ = {s.x, s.y};
    componentsInitialized_ = false;
}

// An object's own colour override wins over the scene's material list. Growth settings come from
// the root unless overrideParentGrow is set.
void ObjectBehaviour::InitializeComponents() {
    const MaterialList* list = MaterialList::main.get();
    if (list && list->overrideColorParam && !overrideColorParam) {
        mapIndex = list->mapIndex;
        colorOffset0 = list->colorOffset0;
        colorOffset1 = list->colorOffset1;
        // Without this the copied colour would only change the render queue.
        overrideColorParam = true;
    }
    // An offset outside the range spills into its neighbour's bits: colorOffset0 = 512 sets the
    // same bit as colorOffset1 = 1, so two different colours could get one key. This only warns
    // and leaves the values as they are.
    if (colorOffset0 < 0 || colorOffset0 > kColorOffsetLimit || colorOffset1 < 0 ||
        colorOffset1 > kColorOffsetLimit)
        engine::Log::Warning(
            "Stage object '{}': colour offsets {} and {} do not fit the colour key (0 to {})", fullName(),
            colorOffset0, colorOffset1, kColorOffsetLimit);

    if (parent_ && root_ && !overrideParentGrow) {
        startFullGrown = root_->startFullGrown;
        growEnabled = root_->growEnabled;
    }
    // With growth off, a root clears startFullGrown throughout its tree. The list is not in tree
    // order, so this also reaches descendants that copied the root's value earlier.
    if (!parent_ && !growEnabled)
        for (const auto& ref : updateObjects_)
            if (ObjectBehaviour* o = ref.get(); o && !o->overrideParentGrow) o->startFullGrown = false;

    triggerPlayerAttach = GetComponent<TriggerPlayerAttach>();
    savePlayerAttach = GetComponent<ObjectSavePlayerAttach>();
    // Points the component back at this object, so that the game mode can be handed the component
    // alone in PropagatePlayerAttach.
    if (savePlayerAttach) savePlayerAttach->targetObject = this;
    componentsInitialized_ = true;
}

// Chooses what the object follows and stores its current pose relative to that. A weed offers one
// segment of one blade, a leaf its single segment, and any other parent is followed itself.
void ObjectBehaviour::LinkParentTransform() {
    parentTransform = nullptr;
    parentSegment_ = nullptr;
    parentIsSegment = false;
    if (ObjectBehaviour* p = parent_.get()) {
        if (auto* weed = dynamic_cast<WeedBehaviour*>(p)) {
            if (!weed->blades.empty()) {
                // Authored indices outside the range settle on the nearest end: with 5 blades,
                // index 9 becomes 4 and -1 becomes 0.
                const int b = std::clamp(bladeIndex, 0, static_cast<int>(weed->blades.size()) - 1);
                const auto& segments = weed->blades[static_cast<size_t>(b)].segments;
                if (!segments.empty()) {
                    const int s = std::clamp(segmentIndex, 0, static_cast<int>(segments.size()) - 1);
                    // A raw pointer into a segment the weed owns. It is reached through
                    // followed(), which first checks that the parent still exists.
                    parentSegment_ = segments[static_cast<size_t>(s)].get();
                }
            }
        } else if (auto* leaf = dynamic_cast<LeafBehaviour*>(p)) {
            parentSegment_ = leaf->segment.get();
        }
        // A weed without blades (or a leaf without its segment) is followed itself.
        parentIsSegment = parentSegment_ != nullptr;
        // The two arms have different pointer types, so one is cast to the shared interface to
        // give the expression a common type.
        parentTransform = parentIsSegment ? static_cast<IDynamicTransformable*>(parentSegment_) : p;
    }
    if (parentTransform) {
        // Projects the offset on the parent's axes. With an unturned parent at (10, 0), an object
        // at (12, 3) gets (2, 3), and FollowParent later reverses exactly this.
        const Vector2 d = position() - parentTransform->position();
        localPosition_ = {Vector2::Dot(d, parentTransform->right()), Vector2::Dot(d, parentTransform->up())};
        localRotation_ = rotation() - parentTransform->rotation();
    } else {
        localPosition_ = position();
        localRotation_ = rotation();
    }
    // The Rotation animation measures its turn from this value, since it overwrites localRotation_
    // on each step.
    baseRotation = localRotation_;
}

// Replaces the authored points with the full path in the followed frame, each point carrying its
// segment's share of the time. It must run once per build, because a second run would treat the
// finished path as authored points and extend it again.
void ObjectBehaviour::PreparePath() {
    Animation& a = animation;
    a.isPlaying = a.playOnAwake;
    if (a.type == AnimType::None) return;
    // A pass of no time cannot be played; NaN fails the test too.
    if (!(a.duration > 0.0f)) {
        a.type = AnimType::None;
        return;
    }
    // A rotation needs no points, as StepAnimation derives its angle from baseRotation and the
    // time.
    if (a.type == AnimType::Rotation) return;
    if (a.points.empty()) {
        a.type = AnimType::None;
        return;
    }
    // Local points are authored relative to the object, so they are first brought to world space
    // like the others. The object's scale is left out.
    if (a.local)
        for (auto& p : a.points) {
            p.position = TransformAnimPosition(p.position);
            p.rotation += rotation();
        }

    std::vector<Animation::Point> path;
    // With n authored points the longest case is PingPong: the start, n points out and n back, or
    // 2n + 1 entries.
    path.reserve(a.points.size() * 2 + 2);
    // The object's own pose becomes the first point, so a single authored point is enough to give
    // a segment.
    path.emplace_back(position(), rotation());
    path.insert(path.end(), a.points.begin(), a.points.end());
    if (a.type == AnimType::PingPong) {
        // Starts at the last but one, so the turning point is not repeated: start, one, two
        // becomes start, one, two, one, start.
        for (int i = static_cast<int>(path.size()) - 2; i >= 0; --i)
            path.push_back(path[static_cast<size_t>(i)]);
    } else if (a.type == AnimType::Loop) {
        // Closes the circle by ending on the start pose, which avoids a jump when the time wraps.
        // A OneShot path is left open at its last authored point.
        path.emplace_back(position(), rotation());
    }

    // The path is stored relative to what the object follows, so it moves along with a moving
    // parent. A root skips this, as its local pose is its world pose.
    if (const IDynamicTransformable* pt = parentTransform) {
        const Vector2 origin = pt->position();
        const Vector2 right = pt->right();
        const Vector2 up = pt->up();
        const float turn = pt->rotation();
        for (auto& p : path) {
            const Vector2 d = p.position - origin;
            p.position = {Vector2::Dot(d, right), Vector2::Dot(d, up)};
            p.rotation -= turn;
        }
    }

    a.totalLength = 0.0f;
    // At least 1, because the start pose and one or more authored points are in the path by now.
    // The division below depends on that.
    const size_t segments = path.size() - 1;
    for (size_t i = 0; i < segments; ++i) {
        path[i].distance = Vector2::Distance(path[i].position, path[i + 1].position);
        a.totalLength += path[i].distance;
    }
    // Lengths 3 and 1 become the shares 0.75 and 0.25, which gives the object constant speed along
    // the path. The last point has no segment after it, and StepAnimation does not read its
    // distance.
    for (size_t i = 0; i < segments; ++i)
        // A path that never moves (only turns) shares the time equally among its segments.
        path[i].distance =
            a.totalLength > 0.0f ? path[i].distance / a.totalLength : 1.0f / static_cast<float>(segments);
    a.points = std::move(path);
}

// An object is dynamic when something above it is, when what it follows moves, or when it is
// animated. The followed thing is asked separately because a plant segment can report movement of
// its own.
void ObjectBehaviour::ResolveDynamics(bool inherited) {
    const IDynamicTransformable* pt = followed();
    isDynamicValue = inherited || (pt && pt->isDynamic()) || hasAnimation();
    for (const auto& c : children_)
        if (ObjectBehaviour* o = c.get()) o->ResolveDynamics(isDynamicValue);
}

// Starting from false does not lose a moving parent, because ResolveDynamics still asks what this
// object follows.
void ObjectBehaviour::ResolveChildrenDynamics() {
    ResolveDynamics(false);
}

// A root without animation sleeps until one of its tree's objects becomes visible. An animated one
// stays on, so its path keeps running while nobody sees it.
void ObjectBehaviour::PreSimulate() {
    if (builtAsRoot() && !hasAnimation()) OnObjectEnabled(false);
    OnObjectVisible(false);
    if (startFullGrown) ShowAppealParticle();
}

// ---------------------------------------------------------------------------------------------
// Stepping

void ObjectBehaviour::Update() {
    // The build fills updateObjects_ for roots alone, so on other objects this loop has nothing to
    // do.
    for (const auto& ref : updateObjects_)
        if (ObjectBehaviour* o = ref.get()) engine::World::Call(o, "Simulate", [o] { o->Simulate(); });
}

// The order inside the call matters: the animation sets the local pose, FollowParent writes the
// world pose from it, and FixedSimulate then works with this step's position.
void ObjectBehaviour::FixedUpdate() {
    const float dt = engine::Time::fixedDeltaTime();
    for (const auto& ref : updateObjects_) {
        ObjectBehaviour* o = ref.get();
        if (!o) continue;
        engine::World::Call(o, "FixedSimulate", [o, dt] {
            if (o->hasAnimation()) o->StepAnimation(dt);
            o->FollowParent();
            o->FixedSimulate();
        });
    }
}

// Moves the playback time by one step and converts it to a local pose. The world pose is left to
// FollowParent.
void ObjectBehaviour::StepAnimation(float dt) {
    Animation& a = animation;
    if (a.type == AnimType::None || !(a.duration > 0.0f)) return;
    float t = animationPlaybackTime;
    const float duration = a.duration;

    // One pass is a full turn. With a duration of 4, a time of 1 and a base of 10, the angle is 10
    // - 90 = -80, or 100 when reversed. Once stopped, rewind runs the time back to 0, while
    // without it the angle holds.
    if (a.type == AnimType::Rotation) {
        if (a.isPlaying)
            t = std::fmod(t + dt, duration);
        else if (a.rewind && t > 0.0f)
            t = std::max(0.0f, t - dt);
        animationPlaybackTime = t;
        const float turn = 360.0f * t / duration;
        localRotation_ = a.reverse ? baseRotation + turn : baseRotation - turn;
        return;
    }

    // Interpolation needs two points, and the unsigned size() - 2 further down would wrap around
    // with fewer.
    if (a.points.size() < 2) return;
    if (a.isPlaying) {
        t += dt;
    } else if (!a.rewind) {
        // Stopped without rewind: the pose stays where it was, so there is nothing to compute.
        return;
    } else if (a.type == AnimType::OneShot) {
        // A one-shot retraces its path backwards and stops at the start.
        t = std::max(0.0f, t - dt);
    } else if (t != 0.0f) {
        // Loop and PingPong finish the pass they are in and rest at the start.
        t += dt;
        // Set to exactly 0, so the comparison above recognises the resting state on the next step.
        if (t >= duration) t = 0.0f;
    }

    if (a.type == AnimType::OneShot) {
        // The time is held at the duration instead of growing, so a later rewind sets off from the
        // end at once.
        if (t >= duration) {
            localPosition_ = a.points.back().position;
            localRotation_ = a.points.back().rotation;
            animationPlaybackTime = duration;
            return;
        }
    } else {
        // Keeps the overshoot, so passes follow each other without losing time: with a duration of
        // 2, a time of 2.01 continues at 0.01.
        t = std::fmod(t, duration);
    }
    animationPlaybackTime = t;

    // Handled apart because the walk below steps over leading segments with a share of 0. If such
    // a segment only turns the object, the start rotation would be missed.
    if (t == 0.0f) {
        localPosition_ = a.points.front().position;
        localRotation_ = a.points.front().rotation;
        return;
    }
    // Walks the shares until the remainder falls inside one. With shares 0.75 and 0.25 and u =
    // 0.8, the first is subtracted, leaving 0.05 of 0.25, so f is 0.2 in the second segment.
    float u = t / duration;
    const size_t last = a.points.size() - 2;
    size_t i = 0;
    float share = a.points[0].distance;
    // Stopping at the last segment keeps a rounding remainder from running past the points;
    // Clamp01 then takes off any excess.
    while (i < last && !(u < share)) {
        u -= share;
        share = a.points[++i].distance;
    }
    // A segment of no length takes no time: it is passed at once, never divided by.
    const float f = share > 0.0f ? engine::Mathf::Clamp01(u / share) : 1.0f;
    const Animation::Point& p0 = a.points[i];
    const Animation::Point& p1 = a.points[i + 1];
    localPosition_ = Vector2::Lerp(p0.position, p1.position, f);
    localRotation_ = LerpAngle(p0.rotation, p1.rotation, f);
}

// Expects a caller that has already found followed() to be non-null, as parent_ is dereferenced
// without a test.
void ObjectBehaviour::ReadFollowedPose(const IDynamicTransformable& pt, Vector2& p, float& r,
                                       Vector2& up) const {
    if (parentSegment_) {
        p = pt.position();
        r = pt.rotation();
        up = pt.up();
        return;
    }
    const ObjectBehaviour& parent = *parent_;
    // The stored pose counts only while the parent's transform still has the stamp recorded after
    // the last write. If something else has moved the parent since, its transform is read instead.
    if (parent.writtenPoseValid_ && parent.writtenStamp_ == parent.transform().changeStamp()) {
        p = parent.writtenPosition_;
        r = parent.writtenRotation_;
    } else {
        p = parent.position();
        r = parent.rotation();
    }
    // As Behaviour2D::up, from the rotation already at hand.
    up = Mathf2::AngleVec(-r * kDegToRad);
}

// Turns the local pose into a world pose and writes it. Static objects leave at once and keep the
// pose they were built with.
void ObjectBehaviour::FollowParent() {
    if (!isDynamicValue) return;
    Vector2 p;
    float r;
    // Not the same as having no parent now. A child whose parent was destroyed is not a root, and
    // treating its local pose as a world pose would make it jump.
    if (builtAsRoot()) {
        p = localPosition_;
        r = localRotation_;
    } else {
        const IDynamicTransformable* pt = followed();
        if (!pt) return;  // the parent is gone: stay where it left us
        Vector2 origin, u;
        float turn;
        ReadFollowedPose(*pt, origin, turn, u);
        // Reverses the projection in LinkParentTransform. The right axis is the up axis turned a
        // quarter, so up (0, 1) gives right (1, 0); origin (10, 0) with local (2, 3) yields (12,
        // 3).
        p = origin + u * localPosition_.y + Vector2(u.y, -u.x) * localPosition_.x;
        r = turn + localRotation_;
    }
    SetPosition(p);
    SetRotation(r);
    writtenPosition_ = p;
    writtenRotation_ = r;
    // Taken after both writes, since a stamp read before them would not match the transform and
    // children could not use the stored pose.
    writtenStamp_ = transform().changeStamp();
    writtenPoseValid_ = true;
}

// Climbs the tree through the parent's own AddForce until it meets a plant segment or an object
// that follows nothing, where the push ends.
void ObjectBehaviour::AddForce(Vector2 force) {
    if (!followed()) return;
    if (parentSegment_)
        parentSegment_->AddForce(force * kForcePassOn);
    else
        parent_->AddForce(force * kForcePassOn);
}

// ---------------------------------------------------------------------------------------------
// Tree and poses

std::string ObjectBehaviour::fullName() const {
    std::string name = gameObject().name();
    for (const ObjectBehaviour* p = parent_.get(); p; p = p->parent_.get())
        name = p->gameObject().name() + "->" + name;
    return name;
}

float ObjectBehaviour::absoluteScale() const {
    return std::max(std::fabs(localScale_.x), std::fabs(localScale_.y));
}

// Between 0 and 1 whatever the signs: a scale of (2, -4) gives 0.5. A zero scale returns 0 instead
// of dividing by it.
float ObjectBehaviour::scaleAspect() const {
    const float x = std::fabs(localScale_.x), y = std::fabs(localScale_.y);
    const float larger = std::max(x, y);
    return larger > 0.0f ? std::min(x, y) / larger : 0.0f;
}

// Scales first, then rotates and moves. UntransformPosition undoes these in the opposite order, so
// the two must change together.
Vector2 ObjectBehaviour::TransformPosition(Vector2 point) const {
    return TransformAnimPosition(Vector2::Scale(point, localScale_));
}

Vector2 ObjectBehaviour::UntransformPosition(Vector2 point) const {
    const Vector2 p = UntransformAnimPosition(point);
    // Both components of localScale_ must be non-zero for this to give a usable point.
    return {p.x / localScale_.x, p.y / localScale_.y};
}

Vector2 ObjectBehaviour::TransformAnimPosition(Vector2 point) const {
    // rotation() is in degrees while the helper is given radians. The sign is opposite to the one
    // in UntransformAnimPosition, which makes the two inverses.
    return Mathf2::Rotate(point, -rotation() * kDegToRad) + position();
}

Vector2 ObjectBehaviour::UntransformAnimPosition(Vector2 point) const {
    return Mathf2::Rotate(point - position(), rotation() * kDegToRad);
}

void ObjectBehaviour::Check(bool condition, const std::string& message) {
    if (condition) return;
    // The text is composed before the object is destroyed, because it needs the object's name and
    // type. After the destruction only this local string is used.
    std::string text = fmt::format("Object '{}' ({}): {}", gameObject().name(), typeName(), message);
    engine::Object::DestroyImmediate(&gameObject());
    throw engine::InvalidDataException(text);
}

// ---------------------------------------------------------------------------------------------
// Growth

bool ObjectBehaviour::isParentFullGrown() const {
    // With nothing to follow, including a parent that has been destroyed, growth is not held back.
    if (!followed()) return true;
    if (parentSegment_) return parentSegment_->isFullGrown;
    return parent_->isFullGrown();
}

// Marks growth as complete without calling OnObjectFullyGrown. PreSimulate shows the appeal
// particle for objects that start this way.
void ObjectBehaviour::StartGrowth(float& progress, bool& fullGrown) {
    if (!growEnabled) startFullGrown = false;
    if (growEnabled && startFullGrown) {
        progress = 1.0f;
        fullGrown = true;
    }
}

ObjectBehaviour::GrowthStep ObjectBehaviour::StepGrowth(float& progress, float& delay, bool& fullGrown,
                                                        float speed) {
    // A grown object also reports Waiting, so FullGrown is returned for just the one step in which
    // growth completes.
    if (!growEnabled || fullGrown || !isParentFullGrown()) return GrowthStep::Waiting;
    const float dt = engine::Time::fixedDeltaTime();
    // The step that uses up the delay does not grow yet, and its remainder is dropped. With a
    // delay of 0.03 and steps of 0.02, growth begins on the third step.
    if (delay > 0.0f) {
        delay -= dt;
        return GrowthStep::Waiting;
    }
    progress += dt * speed;
    if (progress >= 1.0f) {
        // The progress is capped and the flag set before the hook runs, so an override already
        // sees the finished state.
        progress = 1.0f;
        fullGrown = true;
        OnObjectFullyGrown();
        return GrowthStep::FullGrown;
    }
    return GrowthStep::Growing;
}

// Recurses through children_ instead of using updateObjects_, which is empty on non-roots, so it
// works from any object in a tree.
void ObjectBehaviour::SetGrowEnabledRecursive(bool enabled) {
    growEnabled = enabled;
    for (const auto& c : children_)
        if (ObjectBehaviour* o = c.get()) o->SetGrowEnabledRecursive(enabled);
}

void ObjectBehaviour::SetOverrideParentGrowRecursive(bool enabled) {
    overrideParentGrow = enabled;
    for (const auto& c : children_)
        if (ObjectBehaviour* o = c.get()) o->SetOverrideParentGrowRecursive(enabled);
}

void ObjectBehaviour::OnObjectFullyGrown() {
    ShowAppealParticle();
}

// Creates the instance on first use and reuses it afterwards. The object's own template takes
// precedence over the one in the asset list, and with neither nothing is shown.
void ObjectBehaviour::ShowAppealParticle() {
    if (!showAppealParticleOnGrowComplete) return;
    if (!appealParticle) {
        std::shared_ptr<engine::Template> t = overrideGimmickParticles;
        if (!t && AssetList::main) t = AssetList::main->objectAppealParticlesTemplate;
        if (!t) return;
        engine::SceneObject* instance = engine::Instantiate(*t, &gameObject());
        if (!instance) return;
        instance->transform().SetLocalPosition(engine::Vector3::zero());
        instance->transform().SetLocalRotation(engine::Quaternion::identity());
        instance->transform().SetLocalScale(engine::Vector3::one());
        appealParticle = instance;
    }
    appealParticle->SetActive(true);
    if (engine::ParticleSystem* ps = appealParticle->GetComponent<engine::ParticleSystem>()) ps->Play();
    // Recorded on the root, where DisableAppealParticles looks before it goes through the tree.
    GetRootSafe()->childrenContainAppealParticles = true;
}

void ObjectBehaviour::DisableAppealParticles() {
    // Also keeps the sound quiet: it plays for the first attach after particles were shown, and
    // further attaches return here until one is shown again.
    if (!childrenContainAppealParticles) return;
    for (const auto& ref : updateObjects_)
        if (ObjectBehaviour* o = ref.get(); o && o->appealParticle) {
            // A particle effect stops emitting and lets its live particles fade; anything else hides.
            if (engine::ParticleSystem* ps = o->appealParticle->GetComponent<engine::ParticleSystem>())
                ps->Stop(false);
            else
                o->appealParticle->SetActive(false);
        }
    childrenContainAppealParticles = false;
    SoundEffects::PlaySound(SoundEffect::PlayerGripSwitch, 1.0f);
}

// ---------------------------------------------------------------------------------------------
// Visibility

void ObjectBehaviour::OnBecameVisible() {
    // Checking isVisible_ means a repeated call is not counted twice, which keeps the root's
    // visibleElementCount balanced with the calls in OnBecameInvisible.
    if (GameMode::teardown() || isVisible_) return;
    isVisible_ = true;
    OnObjectVisible(true);
    GetRootSafe()->OnChildBecomeVisible();
}

void ObjectBehaviour::OnBecameInvisible() {
    if (GameMode::teardown() || !isVisible_) return;
    isVisible_ = false;
    OnObjectVisible(false);
    GetRootSafe()->OnChildBecomeInvisible();
}

void ObjectBehaviour::OnChildBecomeVisible() {
    // Only the first visible object wakes the tree. An animated root was not put to sleep, so it
    // is only counted.
    if (visibleElementCount == 0 && !hasAnimation()) OnObjectEnabled(true);
    ++visibleElementCount;
}

void ObjectBehaviour::OnChildBecomeInvisible() {
    --visibleElementCount;
    // Tested before the clamp below: an unmatched call takes the count from 0 to -1, which does
    // not switch the tree off a second time and is then set back to 0.
    if (visibleElementCount == 0 && !hasAnimation()) OnObjectEnabled(false);
    if (visibleElementCount < 0) visibleElementCount = 0;
}

void ObjectBehaviour::OnObjectEnabled(bool enabled) {
    if (!builtAsRoot()) return;
    SetEnabled(enabled);
    // Other tree members get the call so that overrides can react. The base version returns at
    // once for them, leaving their components disabled.
    for (const auto& ref : updateObjects_)
        if (ObjectBehaviour* o = ref.get(); o && o != this) o->OnObjectEnabled(enabled);
}

// ---------------------------------------------------------------------------------------------
// Player attach

void ObjectBehaviour::OnPlayerAttached(PlayerBehaviour* player) {
    // The whole chain is told before the particles go, and those are switched off across the
    // entire tree, not just along the chain.
    PropagatePlayerAttach(player, true);
    GetRootSafe()->DisableAppealParticles();
}

void ObjectBehaviour::OnPlayerDetached(PlayerBehaviour* player) {
    PropagatePlayerAttach(player, false);
}

void ObjectBehaviour::PropagatePlayerAttach(PlayerBehaviour* player, bool attached) {
    // Holds a reference instead of a plain pointer because events and triggers can destroy the
    // object being visited. The reference then turns null and the walk ends.
    for (engine::Ref<ObjectBehaviour> o(this); o; o = o->parent_) {
        if (attached) {
            // Attaching fires the events before the trigger and detaching does the reverse, so the
            // two calls nest. Saving comes last, after the object's events and trigger have run.
            for (const ObjectEvent& e : o->onPlayerAttachEvents) e.Fire(false);
            if (!o) break;
            if (o->triggerPlayerAttach) o->triggerPlayerAttach->OnAttached(player);
            if (o && o->savePlayerAttach)
                if (PlayableGameMode* mode = PlayableGameMode::main.get())
                    mode->OnSavePlayerAttachObject(o->savePlayerAttach.get());
        } else {
            if (o->triggerPlayerAttach) o->triggerPlayerAttach->OnDetached(player);
            if (!o) break;
            for (const ObjectEvent& e : o->onPlayerDetachEvents) e.Fire(false);
        }
        // The loop's advance reads o->parent_, so a reference that has become empty must leave
        // before it.
        if (!o) break;
    }
}

void ObjectBehaviour::FirePlayerAttachEvents() {
    for (const ObjectEvent& e : onPlayerAttachEvents) e.Fire(false);
}

// ---------------------------------------------------------------------------------------------
// Materials

uint32_t ObjectBehaviour::colorKey() const {
    // Offsets 3 and 2 with map index 1 give 3 + 1024 + 262144 = 263171. Each offset must stay
    // within its 9 bits for keys to be distinct.
    return static_cast<uint32_t>(colorOffset0) | (static_cast<uint32_t>(colorOffset1) << 9) |
           (static_cast<uint32_t>(mapIndex) << 18);
}

// Builds the same key from the values stored in a material, for objects that do not override the
// colour. It reads x and z because colorParam puts the offsets there, so the two layouts must
// agree.
uint32_t ObjectBehaviour::ColorKeyOf(const engine::Material& material) {
    const engine::Vector4 param = material.GetVector(colorParamID);
    return FloorBits(param.x) | (FloorBits(param.z) << 9) |
           (static_cast<uint32_t>(material.GetInt(mapIndexID)) << 18);
}

engine::Vector4 ObjectBehaviour::colorParam() const {
    return {static_cast<float>(colorOffset0), 0.0f, static_cast<float>(colorOffset1), 0.0f};
}

void ObjectBehaviour::ApplyMaterial(engine::Renderer* renderer,
                                    const std::shared_ptr<engine::Material>& fallback) {
    // Objects are ordered by map and then by first offset: offset 2 on map index 1 is colour layer
    // 34, giving queue 3072 + 136 = 3208.
    ApplyMaterial(renderer, fallback, BaseRenderQueue + 4 * colorLayer());
}

void ObjectBehaviour::ApplyMaterial(engine::Renderer* renderer,
                                    const std::shared_ptr<engine::Material>& fallback, int renderQueue) {
    const std::shared_ptr<engine::Material>& base = materialOverride ? materialOverride : fallback;
    if (!renderer || !base) return;
    // The base goes in first so that the renderer's copy starts from it and not from an earlier
    // material.
    renderer->SetSharedMaterial(base);
    // The renderer's own copy: the shared material never sees per-object values.
    std::shared_ptr<engine::Material> instance = renderer->material();
    if (overrideColorParam) {
        instance->SetVector(colorParamID, colorParam());
        instance->SetInt(mapIndexID, static_cast<int>(mapIndex));
    }
    instance->SetRenderQueue(renderQueue);
}

// Objects with the same base, colour key and meta get one material between them. The layer and the
// properties are not in the key and count only when the material is made, so callers that need
// different ones must pass a different meta.
std::shared_ptr<engine::Material> ObjectBehaviour::ApplyMaterialShared(
    engine::Renderer* renderer, const std::shared_ptr<engine::Material>& fallback, int layer,
    const std::vector<const SharedMaterialProperty*>& properties, uint32_t meta) {
    const std::shared_ptr<engine::Material>& base = materialOverride ? materialOverride : fallback;
    if (!base) return nullptr;
    const MaterialKey key{base->instanceId(), overrideColorParam ? colorKey() : ColorKeyOf(*base), meta};
    // Looking up a new key inserts an empty pointer, which marks the material as still to be made.
    // The reference fills that map entry directly.
    std::shared_ptr<engine::Material>& slot = sharedMaterialTree[key];
    if (!slot) {
        slot = std::make_shared<engine::Material>(*base);
        if (overrideColorParam) {
            slot->SetVector(colorParamID, colorParam());
            slot->SetInt(mapIndexID, static_cast<int>(mapIndex));
        }
        // Equals the queue of ApplyMaterial plus the layer. Neighbouring offsets are 4 apart, so
        // layers 0 to 3 fit between them: layer 1, map index 1 and offset 2 give 3209.
        slot->SetRenderQueue(layer + BaseRenderQueue + 128 * static_cast<int>(mapIndex) + 4 * colorOffset0);
        for (const SharedMaterialProperty* p : properties)
            if (p) p->Apply(slot.get());
        sharedMaterials.push_back(slot);
    }
    // The renderer is optional, so a caller can ask for the shared material alone.
    if (renderer) renderer->SetSharedMaterial(slot);
    return slot;
}

// ---------------------------------------------------------------------------------------------
// Mesh utilities

std::vector<Vector2> ObjectBehaviour::OptimizeMeshCollider(const std::vector<Vector2>& points, Vector2 scale,
                                                           float threshold) {
    if (points.size() < 4) return points;
    std::vector<Vector2> kept = points;
    // The first point is always kept. Since count stays at or below i, kept points can be written
    // over the front of the copy.
    size_t count = 1;
    Vector2 reference = Vector2::Scale(points[0], scale);
    const float limit = threshold * threshold;
    for (size_t i = 1; i < points.size(); ++i) {
        const Vector2 scaled = Vector2::Scale(points[i], scale);
        // Distances are measured on scaled points, but the unscaled ones are returned. Along a
        // line at 0, 0.4, 0.8 and 1.5 with threshold 0.5, only 0.4 goes, because 0.8 is compared
        // with 0, the last point kept.
        if ((scaled - reference).sqrMagnitude() < limit) continue;
        kept[count++] = points[i];
        reference = scaled;
    }
    kept.resize(count);
    return kept;
}

// Moves the sign from the scale into the geometry, leaving the product the same: scale (-2, 3)
// with vertex (1, 1) becomes (2, 3) with (-1, 1). The caller must use the returned scale, or the
// shape is mirrored twice.
Vector2 ObjectBehaviour::EnsurePositiveScale(Vector2 scale, engine::Mesh* mesh,
                                             std::vector<Vector2Array>& pointLists) {
    const float sx = scale.x < 0.0f ? -1.0f : 1.0f;
    const float sy = scale.y < 0.0f ? -1.0f : 1.0f;
    // Nothing to mirror, so the mesh and the lists are not touched.
    if (sx > 0.0f && sy > 0.0f) return scale;
    if (mesh) {
        std::vector<engine::Vector3> vertices = mesh->vertices();
        for (auto& v : vertices) {
            v.x *= sx;
            v.y *= sy;
        }
        mesh->SetVertices(vertices);
        mesh->UploadMeshData(true);
    }
    for (Vector2Array& list : pointLists) {
        if (list.Length() <= 2) continue;
        for (Vector2& p : *list.array) {
            p.x *= sx;
            p.y *= sy;
        }
    }
    return {std::fabs(scale.x), std::fabs(scale.y)};
}

// ---------------------------------------------------------------------------------------------
// Registration

using ObjectAnimation = ObjectBehaviour::Animation;
using ObjectAnimationPoint = ObjectBehaviour::Animation::Point;

// Names and numbers repeat Animation::Type and have to be changed together with it.
ENGINE_REGISTER_ENUM(ObjectBehaviour::Animation::Type,
                     {{"None", 0}, {"Loop", 1}, {"OneShot", 2}, {"PingPong", 3}, {"Rotation", 4}});

ENGINE_REGISTER(ObjectAnimationPoint, void) {
    type.Field("position", &ObjectAnimationPoint::position);
    type.Field("rotation", &ObjectAnimationPoint::rotation);
    type.Field("distance", &ObjectAnimationPoint::distance);
}

// totalLength and isPlaying are left out because PreparePath sets them from the authored fields.
ENGINE_REGISTER(ObjectAnimation, void) {
    type.Field("type", &ObjectAnimation::type);
    type.Field("duration", &ObjectAnimation::duration);
    type.Field("reverse", &ObjectAnimation::reverse);
    type.Field("playOnAwake", &ObjectAnimation::playOnAwake);
    type.Field("rewind", &ObjectAnimation::rewind);
    type.Field("local", &ObjectAnimation::local);
    type.Field("points", &ObjectAnimation::points);
}

// Lists the authored settings only. Links, poses, visibility counts and particle instances are
// worked out at scene start or while running.
ENGINE_REGISTER(ObjectBehaviour, Behaviour2D) {
    type.Field("mapIndex", &ObjectBehaviour::mapIndex);
    type.Field("overrideColorParam", &ObjectBehaviour::overrideColorParam);
    type.Field("colorOffset0", &ObjectBehaviour::colorOffset0);
    type.Field("colorOffset1", &ObjectBehaviour::colorOffset1);
    type.Field("materialOverride", &ObjectBehaviour::materialOverride);
    type.Field("bladeIndex", &ObjectBehaviour::bladeIndex);
    type.Field("segmentIndex", &ObjectBehaviour::segmentIndex);
    type.Field("animation", &ObjectBehaviour::animation);
    type.Field("showAppealParticleOnGrowComplete", &ObjectBehaviour::showAppealParticleOnGrowComplete);
    type.Field("overrideGimmickParticles", &ObjectBehaviour::overrideGimmickParticles);
    type.Field("onPlayerAttachEvents", &ObjectBehaviour::onPlayerAttachEvents);
    type.Field("onPlayerDetachEvents", &ObjectBehaviour::onPlayerDetachEvents);
    type.Field("overrideParentGrow", &ObjectBehaviour::overrideParentGrow);
    type.Field("growEnabled", &ObjectBehaviour::growEnabled);
    type.Field("startFullGrown", &ObjectBehaviour::startFullGrown);
}

}  // namespace Tamsel

#pragma once
// Base of the authored stage objects, static or moving. At scene start the game mode links
// the scene's enabled stage objects into trees (each object's parent is the nearest enabled
// stage object above it), flattens the scene hierarchy and disables every non-root: from
// then on each root steps its whole tree, breadth first, on the frame and the physics step.
// Objects play keyframe paths or a rotation, follow a moving parent (a stage object or a
// plant segment), grow in once their parent is grown, share materials by colour key and
// tell their chain of ancestors when the player attaches.
// The appeal particle plays while an object waits to be gripped: a particle effect starts and
// stops emitting, any other template is shown and hidden.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "foundation/Behaviour2D.h"
#include "foundation/MaterialList.h"
#include "foundation/Vector2Array.h"
#include "world/IPlayerAttach.h"
#include "world/ObjectEvent.h"

namespace engine {
class Material;
class Mesh;
class Renderer;
class SceneObject;
class Template;
}  // namespace engine

namespace Tamsel {

class PlantSegment;
class PlayerBehaviour;
class SharedMaterialProperty;
class TriggerPlayerAttach;
class ObjectSavePlayerAttach;

class ObjectBehaviour : public Behaviour2D, public IPlayerAttach {
public:
    struct Animation {
        enum class Type { None = 0, Loop = 1, OneShot = 2, PingPong = 3, Rotation = 4 };
        struct Point {
            engine::Vector2 position;
            float rotation = 0.0f;
            // After the build: this point's segment length over the path's total length.
            float distance = 0.0f;
            Point() = default;
            Point(engine::Vector2 position, float rotation) : position(position), rotation(rotation) {}
        };
        Type type = Type::None;
        float duration = 0.0f;
        bool reverse = false;  // Rotation only
        bool playOnAwake = false;
        bool rewind = false;
        bool local = false;
        std::vector<Point> points;
        float totalLength = 0.0f;
        bool isPlaying = false;
    };
    enum class RenderLayer { DistanceField = 1 };

    static constexpr int BaseRenderQueue = 3072;

    // Authored colour and material.
    GradationMapIndex mapIndex = GradationMapIndex::Map0;
    bool overrideColorParam = false;
    int32_t colorOffset0 = 0;
    int32_t colorOffset1 = 0;
    std::shared_ptr<engine::Material> materialOverride;
    // Authored: the blade and segment of a parent weed this object hangs on.
    int32_t bladeIndex = 0;
    int32_t segmentIndex = 0;

    // What the object follows: a plant segment or the parent object; null for a root.
    IDynamicTransformable* parentTransform = nullptr;
    bool parentIsSegment = false;

    Animation animation;
    float baseRotation = 0.0f;
    float animationPlaybackTime = 0.0f;

    // Appeal particle shown once the object is grown.
    bool showAppealParticleOnGrowComplete = false;
    std::shared_ptr<engine::Template> overrideGimmickParticles;
    engine::Ref<engine::SceneObject> appealParticle;
    bool childrenContainAppealParticles = false;

    bool isDynamicValue = false;
    std::vector<ObjectEvent> onPlayerAttachEvents;
    std::vector<ObjectEvent> onPlayerDetachEvents;

    bool overrideParentGrow = false;
    bool growEnabled = true;
    bool startFullGrown = true;

    int visibleElementCount = 0;  // on a root

    engine::Ref<TriggerPlayerAttach> triggerPlayerAttach;
    engine::Ref<ObjectSavePlayerAttach> savePlayerAttach;

    // Scene-start steps, called by the game mode in this order.
    static void Clear();
    static void InitializeStage();
    static void InitializeObjects();
    static const std::vector<engine::Ref<ObjectBehaviour>>& activeObjects() { return activeObjectList; }

    // Tree.
    ObjectBehaviour* parent() const { return parent_.get(); }
    ObjectBehaviour* root() const { return root_.get(); }
    const std::vector<engine::Ref<ObjectBehaviour>>& children() const { return children_; }
    // On a root: itself and every descendant, breadth first.
    const std::vector<engine::Ref<ObjectBehaviour>>& updateObjects() const { return updateObjects_; }
    ObjectBehaviour* GetRootSafe() { return root_ ? root_.get() : this; }
    ObjectBehaviour* GetParentSafe() { return parent_ ? parent_.get() : this; }
    // Ancestors' names root first, each followed by "->", then this object's name.
    std::string fullName() const;

    // Pose in the parent transform's frame (world pose for a root); world scale at creation.
    engine::Vector2 localPosition() const { return localPosition_; }
    float localRotation() const { return localRotation_; }
    engine::Vector2 localScale() const { return localScale_; }
    virtual float absoluteScale() const;
    float scaleAspect() const;

    bool hasAnimation() const { return animation.type != Animation::Type::None; }
    bool isDynamic() const override { return isDynamicValue; }
    bool componentsInitialized() const { return componentsInitialized_; }
    bool isVisible() const { return isVisible_; }
    bool isAnyChildVisible() const { return visibleElementCount > 0; }

    // Object space to world and back; the Anim forms leave out the scale.
    engine::Vector2 TransformPosition(engine::Vector2 point) const;
    engine::Vector2 UntransformPosition(engine::Vector2 point) const;
    engine::Vector2 TransformAnimPosition(engine::Vector2 point) const;
    engine::Vector2 UntransformAnimPosition(engine::Vector2 point) const;
    float TransformRotation(float r) const { return rotation() + r; }
    float UntransformRotation(float r) const { return r - rotation(); }

    // Growth.
    virtual bool isFullGrown() const { return growEnabled; }
    bool isParentFullGrown() const;
    void SetGrowEnabledRecursive(bool enabled);
    void SetOverrideParentGrowRecursive(bool enabled);

    // Recomputes the dynamic flags of this object's subtree, starting from false.
    void ResolveChildrenDynamics();

    // Engine hooks. A root steps its tree; the visibility hooks reach disabled objects too.
    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void OnBecameVisible() override;
    void OnBecameInvisible() override;
    void OnChildBecomeVisible();
    void OnChildBecomeInvisible();

    // Stage-object hooks; overrides of Awake, InitializeComponents and PreSimulate run the
    // base first.
    virtual void InitializeObject() {}
    virtual void InitializeComponents();
    virtual void PreSimulate();
    virtual void Simulate() {}
    virtual void FixedSimulate() {}
    // Passes three quarters of the push on to what the object follows.
    virtual void AddForce(engine::Vector2 force);
    void OnPlayerAttached(PlayerBehaviour* player) override;
    void OnPlayerDetached(PlayerBehaviour* player) override;
    // The player touched the object.
    virtual void OnPlayerHit(PlayerBehaviour*) {}
    virtual void OnObjectFullyGrown();
    // On a root: switches the tree's stepping.
    virtual void OnObjectEnabled(bool enabled);
    virtual void OnObjectVisible(bool) {}

    // Attach events without the chain, the trigger or saving (stage restoration).
    void FirePlayerAttachEvents();
    // On a root: switches off every appeal particle of the tree.
    void DisableAppealParticles();

    // Materials. The colour key packs offset 0, offset 1 << 9 and the map index << 18.
    uint32_t colorKey() const;
    static uint32_t ColorKeyOf(const engine::Material& material);
    engine::Vector4 colorParam() const;
    int colorLayer() const { return colorOffset0 + 32 * static_cast<int>(mapIndex); }
    void ApplyMaterial(engine::Renderer* renderer, const std::shared_ptr<engine::Material>& fallback);
    void ApplyMaterial(engine::Renderer* renderer, const std::shared_ptr<engine::Material>& fallback,
                       int renderQueue);
    std::shared_ptr<engine::Material> ApplyMaterialShared(
        engine::Renderer* renderer, const std::shared_ptr<engine::Material>& fallback, int layer,
        const std::vector<const SharedMaterialProperty*>& properties = {}, uint32_t meta = 0);
    static int sharedMaterialCount() { return static_cast<int>(sharedMaterials.size()); }

    // Collider outline thinning: drops points closer than `threshold` to the last kept one.
    static std::vector<engine::Vector2> OptimizeMeshCollider(const std::vector<engine::Vector2>& points,
                                                             engine::Vector2 scale, float threshold);
    static std::vector<engine::Vector2> OptimizeMeshCollider(const std::vector<engine::Vector2>& points,
                                                             float threshold) {
        return OptimizeMeshCollider(points, engine::Vector2::one(), threshold);
    }
    // Mirrors the mesh and the point lists (of three or more points) out of a negative scale.
    static engine::Vector2 EnsurePositiveScale(engine::Vector2 scale, engine::Mesh* mesh,
                                               std::vector<Vector2Array>& pointLists);

protected:
    // When the condition fails: destroys the object at once and throws
    // "Object '<name>' (<class>): <message>".
    void Check(bool condition, const std::string& message);
    template <class T>
    void Check(const std::vector<T>* array, const std::string& message) {
        Check(array != nullptr, message);
    }
    template <class T>
    void Check(const std::vector<T>* array, size_t minLength, const std::string& message) {
        Check(array != nullptr && array->size() >= minLength, message);
    }

    void StepAnimation(float dt);
    void FollowParent();

    // The growth of an object that grows once its parent is full grown; the fields stay on
    // each growing class. At creation: a disabled growth never starts full grown, a full-grown
    // start is complete at once.
    void StartGrowth(float& progress, bool& fullGrown);
    enum class GrowthStep { Waiting, Growing, FullGrown };
    // One physics step: waits out `delay`, then raises `progress` by `speed` per second; on
    // reaching 1 sets `fullGrown` and calls OnObjectFullyGrown.
    GrowthStep StepGrowth(float& progress, float& delay, bool& fullGrown, float speed);

private:
    void LinkParentTransform();
    void PreparePath();
    void ResolveDynamics(bool inherited);
    void PropagatePlayerAttach(PlayerBehaviour* player, bool attached);
    void ShowAppealParticle();

    static inline std::vector<engine::Ref<ObjectBehaviour>> activeObjectList;
    static inline std::vector<std::shared_ptr<engine::Material>> sharedMaterials;

    // The followed pose, or null when there is none or the parent is gone.
    IDynamicTransformable* followed() const { return parent_ ? parentTransform : nullptr; }
    // Built without a parent (a root, or an object made after the build).
    bool builtAsRoot() const { return !parent_.control(); }

    // The followed thing's pose, read once per step.
    void ReadFollowedPose(const IDynamicTransformable& pt, engine::Vector2& position, float& rotation,
                          engine::Vector2& up) const;

    PlantSegment* parentSegment_ = nullptr;
    // The pose this object last wrote while following, good while its transform has not
    // changed since: children read it instead of decoding the transform's rotation.
    engine::Vector2 writtenPosition_;
    float writtenRotation_ = 0.0f;
    uint64_t writtenStamp_ = 0;
    bool writtenPoseValid_ = false;
    engine::Ref<ObjectBehaviour> parent_;
    engine::Ref<ObjectBehaviour> root_;
    std::vector<engine::Ref<ObjectBehaviour>> children_;
    std::vector<engine::Ref<ObjectBehaviour>> updateObjects_;
    engine::Vector2 localPosition_;
    float localRotation_ = 0.0f;
    engine::Vector2 localScale_ = engine::Vector2::one();
    bool componentsInitialized_ = false;
    bool isVisible_ = false;
};

}  // namespace Tamsel

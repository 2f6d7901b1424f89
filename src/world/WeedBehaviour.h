#pragma once
// A grass-like plant of one or more blades. Each blade is a chain of straight segments whose
// bending the native weed world simulates; every segment of a drawn blade carries a native
// capsule on the plant layer that the player anchors to and pushes. Blades grow from the root
// on the weed's grow clock, the game mode's wind sways them, and a weed out of view is posed
// rigidly every 5th physics step instead of being simulated.
//
// The blade mesh is built once (WeedMesh.h): its vertices name a control point, and the weed
// shader places them from the bones the native world writes and the growth weights.

#include <memory>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "foundation/ShaderID.h"
#include "foundation/ValidatableClass.h"
#include "foundation/native/NativePhysics.h"
#include "foundation/native/WeedSystem.h"
#include "world/CrystalPatternSpawnerPlayer.h"
#include "world/ObjectBehaviour.h"
#include "world/PlantSegment.h"

namespace engine {
class Template;
class Material;
class Mesh;
class MeshFilter;
class MeshRenderer;
}  // namespace engine

namespace Tamsel {

class CrystalPatternSpawnerSchedule;
class WeedAsset;
class WeedBehaviour;
struct WeedBlade;

class WeedSegment : public PlantSegment {
public:
    TamselNative::SegmentHandle handle;
    // Empty when the blade is not drawn.
    TamselNative::CapsuleColliderHandle collider;
    WeedBlade* blade = nullptr;
    int index = 0;  // root segment 0
    int subSegmentCount = 1;
    float length = 0.0f;
    float theta = 0.0f;  // radians, rest bend against the previous segment
    float growProgress = 1.0f;
    float stiffnessValue = 0.0f;
    float dampingValue = 0.0f;
    engine::Vector2 initPosition;
    engine::Vector2 localNormal;
    engine::Vector2 worldNormal;

    // The pose lives in the native segment record.
    engine::Vector2 position() const override;
    float rotation() const override;
    void SetPosition(engine::Vector2 p) override;
    void SetRotation(float degrees) override;
    // Hands the push to the blade, which spreads it along its segments.
    void AddForce(engine::Vector2 force) override;
};

struct WeedBlade : public TamselNative::ValidatableClass {
    // Authored.
    float growSpeed = 1.0f;
    float growDelay = 0.0f;
    engine::AnimationCurve growCurve = engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    float dampingValue = 0.0f;
    float dampingDecay = 0.0f;
    float stiffnessMin = 0.0f;
    float stiffnessMax = 0.0f;
    float rho = 0.0f;
    float angle = 0.0f;
    std::vector<engine::Vector2> points;
    bool render = true;
    float widthScale = 1.0f;
    engine::AnimationCurve width;
    // When the growing blade drops crystal patterns at its tip; the tuning's default when none.
    std::shared_ptr<CrystalPatternSpawnerSchedule> crystalSpawnSchedule;

    // Run time.
    std::vector<std::shared_ptr<WeedSegment>> segments;
    std::vector<float> segmentWidths;  // one per control point
    float length = 0.0f;
    bool hasCap = false;
    int subSegmentCount = 0;
    engine::Vector2 rootPosition;
    WeedBehaviour* weedObject = nullptr;
    CrystalPatternSpawnerPlayer crystalSpawnPlayer;
    TamselNative::BladeHandle handle;
    // While growing: the outermost segment with any length, and the grown share of the blade.
    WeedSegment* growTip = nullptr;
    float grownFraction = 0.0f;

    // A push at one segment: the hit segment takes all of it, falling off linearly to the ends.
    void AddForce(const WeedSegment& segment, engine::Vector2 force);
    // The share of a push at segment `hit` that segment `k` of `count` takes.
    static float PushWeight(int hit, int k, int count);
};

class WeedBehaviour : public ObjectBehaviour {
public:
    using Blade = WeedBlade;

    static constexpr float WeedWidthConstant = 0.2f;
    static constexpr int MaxBoneCount = 100;
    static constexpr int CapVertexCount = 8;
    static constexpr int MinSubsegmentCount = 1;
    static constexpr int MaxSubsegmentCount = 30;
    static constexpr float WeedMeshDensity = 3.0f;
    static constexpr int OffscreenUpdateFramerate = 5;
    static constexpr int OffscreenFixedFramerate = 5;
    static constexpr float OffscreenUpdateInterval = 0.2f;
    static constexpr float ColliderRadius = 0.25f;

    // Authored.
    bool executePhysics = true;
    float windForceScale = 1.0f;
    float impactForceScale = 1.0f;
    bool overrideBladeSettings = true;
    float dampingValue = 0.0f;
    float dampingDecay = 0.0f;
    float stiffnessMin = 0.0f;
    float stiffnessMax = 0.0f;
    float rho = 0.0f;
    float widthScale = 1.0f;
    std::shared_ptr<WeedAsset> asset;
    std::vector<Blade> blades;
    bool overrideGrowSettings = true;
    float growSpeed = 1.0f;
    float growDelay = 0.0f;
    engine::AnimationCurve growCurve = engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);

    // Run time.
    TamselNative::WeedHandle handle;
    float growProgress = 0.0f;  // the grow clock, seconds
    bool isObjectFullGrown = false;
    std::vector<engine::Vector4> bones;  // one per control point
    std::vector<float> weights;          // one per control point: 1 hidden, 0 grown
    int totalSegmentCount = 0;
    int controlPointCount = 0;
    bool requireMeshUpdate = false;
    engine::Ref<engine::MeshRenderer> meshRenderer;
    engine::Ref<engine::MeshFilter> meshFilter;
    float offscreenUpdateTimer = 0.0f;
    int offscreenFixedFrame = 0;
    float windAngle = 0.0f;  // degrees, kept within one turn
    bool crystalSpawnEnabled = false;
    std::shared_ptr<engine::Material> uniqueMaterial;
    std::shared_ptr<engine::Mesh> uniqueMesh;
    bool usingNullMaterial = false;

    static const ShaderID boneID;
    static const ShaderID weightID;

    // Makes `blades` as long as the asset's list, keeping what is there.
    void EnsureBladeCount(const WeedAsset* weedAsset);

    bool isFullGrown() const override { return isObjectFullGrown; }
    void Awake() override;
    void InitializeComponents() override;
    void Simulate() override;
    void FixedSimulate() override;
    void OnObjectVisible(bool visible) override;
    void OnDestroy() override;

    // The bones from the native world, the mesh bounds and the bone array of the material.
    void UpdateMeshData();

    // The stand-by material and mesh every waiting weed shows (nothing is drawn).
    static const std::shared_ptr<engine::Material>& nullMaterial();
    static const std::shared_ptr<engine::Mesh>& nullMesh();
    // Drops them, so the next use copies the current weed material again (scene lists, tests).
    static void ResetSharedResources();

private:
    void SetUpBlades();
    void SetUpNative();
    void InitMesh();
    void GrowthStep(float dt);
    void WindStep(float dt);
    void OffscreenPoseStep();
    void SendWeights();
    // A copy of the pattern spawner at the blade's growing tip, turned with the tip segment.
    void SpawnCrystalsAtTip(const WeedSegment& tip, const std::shared_ptr<engine::Template>& spawner);

    float meshReach_ = 0.0f;  // the widest blade width: how far the mesh reaches past the bones
};

}  // namespace Tamsel

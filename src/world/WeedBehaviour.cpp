/*
 * Turns a weed asset into a plant that grows and sways: points become segments, segments get
 * native simulation handles, and one mesh is bent by a bone per control point.
 * InitializeComponents sets this up in a fixed order, because later stages read counts and handles
 * made by earlier ones. FixedSimulate then advances growth and pose and raises requireMeshUpdate,
 * which Simulate consumes by uploading bones. Growth reaches the shader separately, as weights
 * sent on each growth step. Until growth begins, the renderer holds a stand-by material and mesh
 * shared between weeds.
 */
#include "world/WeedBehaviour.h"

#include <algorithm>
#include <cmath>

#include "data/CrystalPatternSpawnerSchedule.h"
#include "data/GameSettings.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/Template.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "foundation/DisallowComponentCombinationAttribute.h"
#include "foundation/Layers.h"
#include "foundation/MaterialList.h"
#include "foundation/Mathf2.h"
#include "game/GameMode.h"
#include "game/PlayableGameMode.h"
#include "presentation/SoundEffects.h"
#include "world/WeedAsset.h"
#include "world/WeedMesh.h"
#include "world/WeedWind.h"

namespace Tamsel {

using engine::Vector2;
using engine::Vector4;
using TamselNative::WeedSystem;

namespace {

constexpr float kDegToRad = 0.017453292f;
constexpr float kRadToDeg = 57.29578f;
// How far the growth front of each later segment starts below zero, per unit of length.
constexpr float kGrowFrontLag = 0.05f;
constexpr float kMinWidth = 0.001f;
constexpr float kMinGrowCurve = 0.001f;
constexpr int kNullQueue = 3068;

// A function-local static is built on first use, so no start-up order matters. The slot is
// returned by reference so that nullMaterial can fill it and ResetSharedResources can empty it.
std::shared_ptr<engine::Material>& NullMaterialSlot() {
    static std::shared_ptr<engine::Material> material;
    return material;
}

std::shared_ptr<engine::Mesh>& NullMeshSlot() {
    static std::shared_ptr<engine::Mesh> mesh;
    return mesh;
}

}  // namespace

const ShaderID WeedBehaviour::boneID("_WeedBones");
const ShaderID WeedBehaviour::weightID("_WeedWeight");

// ---------------------------------------------------------------------------------------------
// Segments and blades

Vector2 WeedSegment::position() const {
    // Before SetUpNative binds a handle, a segment answers with its rest position and a rotation
    // of 0, and the setters below do nothing.
    return handle ? handle.position() : initPosition;
}

float WeedSegment::rotation() const {
    return handle ? handle.rotation() : 0.0f;
}

void WeedSegment::SetPosition(Vector2 p) {
    if (handle) handle.SetPosition(p);
}

void WeedSegment::SetRotation(float degrees) {
    if (handle) handle.SetRotation(degrees);
}

void WeedSegment::AddForce(Vector2 force) {
    if (blade) blade->AddForce(*this, force);
}

// Share of a push that segment k receives when segment hit is struck: 1 at the hit, falling
// linearly to 0 at both ends of the blade. With 5 segments and hit 2 the shares are 0, 0.5, 1,
// 0.5, 0; with hit 0 they are 1, 0.75, 0.5, 0.25, 0. Hits on the first or last segment return
// early, as the general formulas would divide by zero there.
float WeedBlade::PushWeight(int hit, int k, int count) {
    if (count <= 1) return 1.0f;
    const float last = static_cast<float>(count - 1);
    if (hit <= 0) return 1.0f - static_cast<float>(k) / last;
    if (hit >= count - 1) return static_cast<float>(k) / last;
    if (k <= hit) return 1.0f - static_cast<float>(hit - k) / static_cast<float>(hit);
    return 1.0f - static_cast<float>(k - hit) / static_cast<float>(count - 1 - hit);
}

void WeedBlade::AddForce(const WeedSegment& segment, Vector2 force) {
    WeedBehaviour* weed = weedObject;
    if (!weed) return;
    // The qualified call runs the base version on the weed as a whole with the unscaled force.
    // Only the share passed on to the segments is multiplied by impactForceScale.
    weed->ObjectBehaviour::AddForce(force);
    const Vector2 f = force * weed->impactForceScale;
    const int n = static_cast<int>(segments.size());
    for (int k = 0; k < n; ++k) {
        TamselNative::SegmentHandle h = segments[static_cast<size_t>(k)]->handle;
        if (!h) continue;
        // Added to what is already there, so several hits before the next physics update build up.
        h.SetExternalForce(h.externalForce() + f * PushWeight(segment.index, k, n));
    }
}

// ---------------------------------------------------------------------------------------------
// Set-up

void WeedBehaviour::EnsureBladeCount(const WeedAsset* weedAsset) {
    if (!weedAsset) {
        blades.clear();
        return;
    }
    // Existing entries keep their settings; new slots start as fresh blades.
    if (blades.size() != weedAsset->blades.size()) blades.resize(weedAsset->blades.size());
}

void WeedBehaviour::Awake() {
    DisallowComponentCombinationAttribute::CheckComponentCombinations(this);
    ObjectBehaviour::Awake();
}

void WeedBehaviour::InitializeComponents() {
    ObjectBehaviour::InitializeComponents();
    gameObject().SetLayer(Layers::Plant);
    // A weed that waits for growth cannot begin full grown, whatever was authored. Its crystal
    // spawning is also decided here, by the kind of game mode, instead of by the value it had.
    if (!growEnabled) {
        startFullGrown = false;
        crystalSpawnEnabled = dynamic_cast<PlayableGameMode*>(GameMode::main.get()) != nullptr;
    }
    isObjectFullGrown = startFullGrown;

    Check(asset != nullptr, "has no weed asset");
    const std::string problem = asset->Problem();
    Check(problem.empty(), "weed asset '" + asset->assetPath() + "': " + problem);

    // The bones are in the weed's scaled local space: the mesh draws with the creation scale.
    const Vector2 scale = localScale();
    transform().SetLocalScale({scale.x, scale.y, 1.0f});
    meshFilter = AddComponent<engine::MeshFilter>();
    meshRenderer = AddComponent<engine::MeshRenderer>();

    EnsureBladeCount(asset.get());
    // Angle, width curve and points are taken from the asset on each set-up and overwrite what the
    // blade held. The blade's own growth and stiffness settings stay as they are.
    for (size_t i = 0; i < blades.size(); ++i) {
        const BladeAsset& source = asset->blades[i];
        blades[i].angle = source.angle;
        blades[i].width = engine::AnimationCurve(source.widthCurve.keys());
        blades[i].points = source.points;
    }

    SetUpBlades();
    InitMesh();

    // One entry per control point, so the count must be final by now. A weight of 1 means not
    // grown and 0 means fully grown.
    bones.assign(static_cast<size_t>(controlPointCount), Vector4());
    weights.assign(static_cast<size_t>(controlPointCount), startFullGrown ? 0.0f : 1.0f);

    const std::shared_ptr<CrystalPatternSpawnerSchedule> defaultSchedule =
        GameSettings::main ? GameSettings::main->weedBehaviourDefaultCrystalPatternSchedule : nullptr;
    for (Blade& blade : blades) {
        blade.weedObject = this;
        blade.crystalSpawnPlayer.Initialize(blade.crystalSpawnSchedule ? blade.crystalSpawnSchedule
                                                                       : defaultSchedule);
        float front = 0.0f;
        for (const auto& segment : blade.segments) {
            // A raw pointer into the blades vector: resizing that vector after this point would
            // leave the segments pointing at freed memory.
            segment->blade = &blade;
            if (startFullGrown) continue;
            // Staggers the segments so that growth runs from root to tip. Segments of length 1
            // start at -0.05, -0.10 and -0.15; as they all gain the same amount per step, the
            // outer ones reach 1 later.
            front -= kGrowFrontLag * segment->length;
            segment->growProgress = front;
            segment->isFullGrown = false;
        }
    }

    // Must follow the growth fronts above, which it copies into the native segments, and precede
    // UpdateMeshData, which returns at once without a weed handle. The material has to be applied
    // before the weights and bones, since both uploads skip a renderer that has none.
    SetUpNative();

    const MaterialList* materials = MaterialList::main.get();
    ApplyMaterial(meshRenderer.get(), materials ? materials->weedMaterial : nullptr);
    SendWeights();
    UpdateMeshData();

    // Kept before the stand-by pair replaces them below; GrowthStep puts both back on its first
    // run.
    uniqueMaterial = meshRenderer->sharedMaterial() ? meshRenderer->material() : nullptr;
    uniqueMesh = meshFilter->sharedMesh();
    if (growEnabled) {
        usingNullMaterial = false;
    } else {
        // Nothing is drawn until the weed starts growing.
        usingNullMaterial = true;
        meshRenderer->SetSharedMaterial(nullMaterial());
        meshFilter->SetSharedMesh(nullMesh());
    }
}

void WeedBehaviour::SetUpBlades() {
    totalSegmentCount = 0;
    controlPointCount = 0;
    const float weedRotation = rotation();
    for (Blade& blade : blades) {
        if (overrideBladeSettings) {
            blade.dampingValue = dampingValue;
            blade.dampingDecay = dampingDecay;
            blade.stiffnessMin = stiffnessMin;
            blade.stiffnessMax = stiffnessMax;
            blade.rho = rho;
        }
        // Relies on the minimum of two points that Problem tests: the size is unsigned, so an
        // empty list would wrap round to a huge count.
        const size_t count = blade.points.size() - 1;
        blade.segments.clear();
        for (size_t j = 0; j < count; ++j) blade.segments.push_back(std::make_shared<WeedSegment>());
        if (overrideGrowSettings) {
            blade.growSpeed = growSpeed;
            blade.growDelay = growDelay;
            blade.growCurve = growCurve;
        }
        const float a = blade.widthScale * widthScale * WeedWidthConstant;
        // The blade's and the weed's width scales multiply, and a product under 0.001 switches
        // drawing off. Such a blade is still simulated, but SetUpNative gives it no capsules.
        blade.render = blade.render && a >= kMinWidth;

        blade.rootPosition = Mathf2::RotateDeg(blade.points[0], -blade.angle);
        Vector2 p = TransformPosition(blade.rootPosition);
        Vector2 previous = up();
        blade.length = 0.0f;
        float ramp = 0.0f;
        // A single segment has no span to ramp over, so it keeps the values of the root.
        const float rampStep = count > 1 ? 1.0f / static_cast<float>(count - 1) : 0.0f;
        for (size_t j = 0; j < count; ++j) {
            WeedSegment& s = *blade.segments[j];
            const Vector2 e = TransformPosition(Mathf2::RotateDeg(blade.points[j + 1], -blade.angle));
            s.length = Vector2::Distance(p, e);
            s.owner = this;
            s.index = static_cast<int>(j);
            s.initPosition = p;
            blade.length += s.length;
            // A segment of no length keeps the direction of the one before it.
            const Vector2 n = s.length > 0.0f ? (e - p) / s.length : previous;
            // Each angle is relative to the segment before it, the first one to the weed's up
            // axis. OffscreenPoseStep depends on this when it rebuilds the blade by adding up the
            // turns.
            s.theta = Mathf2::AngleBetween(previous, n);
            s.worldNormal = n;
            s.localNormal = Mathf2::RotateDeg(n, weedRotation);
            s.growProgress = 1.0f;
            // The ramp runs from 0 at the root to 1 at the tip. With stiffness from 2 to 10, three
            // segments get 10, 6 and 2; a damping of 4 with a decay of 0.5 gives 4, 3 and 2. A
            // decay above 1 would turn damping negative near the tip, hence the floor at zero.
            s.stiffnessValue = (blade.stiffnessMax - blade.stiffnessMin) * (1.0f - ramp) + blade.stiffnessMin;
            s.dampingValue = std::max(0.0f, blade.dampingValue * (1.0f - ramp * blade.dampingDecay));
            s.subSegmentCount = WeedMesh::SubSegmentCount(s.length, blade.render);
            previous = n;
            p = e;
            ramp += rampStep;
        }
        totalSegmentCount += static_cast<int>(count);
        controlPointCount += static_cast<int>(count) + 1;

        blade.segmentWidths.assign(count + 1, 0.0f);
        float before = 0.0f;
        for (size_t j = 0; j < count; ++j) {
            // The width curve is read by distance along the blade, not by point number: segments
            // of length 1 and 3 sample it at 0 and 0.25, and the tip is read at 1 after the loop.
            // This gives one width more than there are segments.
            const float t = blade.length > 0.0f ? std::clamp(before / blade.length, 0.0f, 1.0f) : 0.0f;
            blade.segmentWidths[j] = a * blade.width.Evaluate(t);
            before += blade.segments[j]->length;
        }
        blade.segmentWidths[count] = a * blade.width.Evaluate(1.0f);
        // The cap closes the tip, so the tip's width decides whether there is one.
        blade.hasCap = blade.render && blade.segmentWidths[count] >= kMinWidth;
        blade.subSegmentCount = 0;
        for (const auto& s : blade.segments) blade.subSegmentCount += s->subSegmentCount;
    }
}

void WeedBehaviour::SetUpNative() {
    std::vector<int> counts;
    counts.reserve(blades.size());
    for (const Blade& b : blades) counts.push_back(static_cast<int>(b.segments.size()));
    const TamselNative::WeedData data = WeedSystem::AllocateWeed(static_cast<int>(blades.size()), counts);
    handle = data.GetWeed();
    handle.SetPosition(position());
    handle.SetRotation(rotation());
    handle.SetLocalScale(localScale());

    // Native segments are numbered straight through the weed, so this index carries on from blade
    // to blade and must follow the order of the counts passed to AllocateWeed.
    int next = 0;
    for (size_t i = 0; i < blades.size(); ++i) {
        Blade& blade = blades[i];
        blade.handle = data.GetBlade(static_cast<int>(i));
        blade.handle.SetDampingValue(blade.dampingValue);
        blade.handle.SetDampingDecay(blade.dampingDecay);
        blade.handle.SetStiffnessMin(blade.stiffnessMin);
        blade.handle.SetStiffnessMax(blade.stiffnessMax);
        blade.handle.SetRho(blade.rho);
        blade.handle.SetRootPosition(blade.rootPosition);
        for (const auto& segment : blade.segments) {
            WeedSegment& s = *segment;
            s.handle = data.GetSegment(next++);
            TamselNative::SegmentHandle h = s.handle;
            h.SetPosition(s.initPosition);
            s.SetUp(s.worldNormal);
            h.SetLength(s.length);
            // Rest angle, current angle and both earlier angles start out equal, so the weed
            // begins at rest without any swing left over from a difference between them.
            h.SetThetaRest(s.theta);
            h.SetThetaPrevPrev(s.theta);
            h.SetThetaPrev(s.theta);
            h.SetTheta(s.theta);
            h.SetGrowProgress(s.growProgress);
            h.SetWorldNormal(s.worldNormal);
            h.SetLocalNormal(s.localNormal);
            if (blade.render) {
                // The capsule is given the segment's raw address. That address stays put because
                // segments are held through shared pointers, and OnDestroy unties the capsule
                // before they go.
                s.collider = TamselNative::NativePhysics::CreateCapsuleCollider(
                    &s, s.initPosition, Mathf2::DirectionAngle(s.worldNormal), ColliderRadius, s.length,
                    Layers::Plant);
                s.collider.SetEnabled(startFullGrown);
                h.BindCollider(s.collider);
            }
            // The drawn length starts at zero and is raised by GrowthStep, while the length set
            // above remains the full one.
            h.SetRelativeLength(startFullGrown ? s.length : 0.0f);
            h.SetStiffnessValue(s.stiffnessValue);
            h.SetDampingValue(s.dampingValue);
        }
    }
}

void WeedBehaviour::InitMesh() {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->SetName(gameObject().name() + " Blades");
    meshFilter->SetMesh(mesh);
    controlPointCount = 0;
    for (const Blade& b : blades) controlPointCount += static_cast<int>(b.segments.size()) + 1;
    const WeedMeshData data = WeedMesh::Build(blades);
    mesh->SetVertices(data.positions);
    mesh->SetUVs(0, data.uvs);
    mesh->SetColors(data.colors);
    // 16-bit indices reach 65535, which covers exactly 65536 vertices. The format is chosen before
    // the triangles are handed over.
    if (data.positions.size() > 65536) mesh->SetIndexFormat(engine::IndexFormat::UInt32);
    // The widest point of any blade, kept so that UpdateMeshData can pad bounds which are computed
    // from centre lines only.
    meshReach_ = 0.0f;
    for (const Blade& blade : blades)
        for (float w : blade.segmentWidths) meshReach_ = std::max(meshReach_, w);
    mesh->SetTriangles(data.triangles);
    // Uploaded once and no longer readable: a readable small mesh would be merged into a batch
    // in world space, which the bone placement cannot survive.
    mesh->UploadMeshData(true);
}

// ---------------------------------------------------------------------------------------------
// Stepping

void WeedBehaviour::FixedSimulate() {
    ObjectBehaviour::FixedSimulate();
    const float dt = engine::Time::fixedDeltaTime();
    if (!isFullGrown() && growEnabled && isParentFullGrown()) GrowthStep(dt);
    // Read after GrowthStep, so the step in which the first blade starts already counts. A weed
    // that has not begun to grow asks for no mesh update.
    const bool meshNeeded = isObjectFullGrown || growProgress > 0.0f;
    // Physics depends on what is visible under the root, while Simulate looks at this weed alone.
    // A weed just off screen therefore keeps swaying while a neighbour in the same tree is seen.
    if (executePhysics && GetRootSafe()->isAnyChildVisible()) {
        WindStep(dt);
    } else {
        // A weed with executePhysics off also comes this way, even on screen. The pose is rebuilt
        // once every OffscreenFixedFramerate steps, and the early return means that the mesh is
        // not marked for an update in the steps between.
        if (++offscreenFixedFrame < OffscreenFixedFramerate) return;
        offscreenFixedFrame -= OffscreenFixedFramerate;
        OffscreenPoseStep();
    }
    requireMeshUpdate = meshNeeded;
}

void WeedBehaviour::GrowthStep(float dt) {
    if (usingNullMaterial) {
        if (meshRenderer) meshRenderer->SetMaterial(uniqueMaterial);
        if (meshFilter) meshFilter->SetMesh(uniqueMesh);
        usingNullMaterial = false;
    }
    size_t base = 0;
    int fullCount = 0;
    bool clockAdvanced = false;
    for (Blade& blade : blades) {
        const size_t n = blade.segments.size();
        if (blade.growDelay > 0.0f) {
            // The authored delay itself is counted down. The step that uses it up still skips the
            // blade, and base has to move past the blade's weights so that the next blade writes
            // to its own.
            blade.growDelay -= dt;
            base += n + 1;
            continue;
        }
        // One grow clock per weed: it advances once per step however many blades grow.
        if (!clockAdvanced) {
            growProgress += dt;
            clockAdvanced = true;
        }
        // growProgress is the time grown so far, in seconds, not a fraction. The floor of 0.001
        // keeps a curve that touches zero from stopping growth for good, as long as growSpeed is
        // positive.
        const float gain =
            std::max(blade.growCurve.Evaluate(growProgress), kMinGrowCurve) * dt * blade.growSpeed;
        float previous = n > 0 ? blade.segments[0]->handle.growProgress() : 1.0f;
        WeedSegment* last = nullptr;
        float grown = 0.0f, total = 0.0f;
        for (size_t j = 0; j < n; ++j) {
            WeedSegment& s = *blade.segments[j];
            TamselNative::SegmentHandle h = s.handle;
            // A segment is counted only from the step after it fills up, so the weed is declared
            // full grown one step after its last segment is.
            if (s.isFullGrown) {
                last = &s;
                ++fullCount;
            } else {
                float progress = h.growProgress() + gain;
                if (progress >= 1.0f) {
                    progress = 1.0f;
                    s.isFullGrown = true;
                    s.collider.SetEnabled(true);
                }
                h.SetGrowProgress(progress);
                s.growProgress = progress;
                // Progress is negative until the front reaches the segment; the clamp holds its
                // length at zero until then.
                h.SetRelativeLength(std::max(0.0f, h.length() * progress));
                if (h.relativeLength() > 0.0f) last = &s;
            }
            // A control point takes the progress of the segment below it; the first one takes
            // segment 0 as it was before this step. If segment 0 goes from 0.5 to 0.6 and segment
            // 1 from 0.1 to 0.2, the weights are 0.5, 0.4 and 0.8. Negative progress gives weights
            // above 1.
            weights[base + j] = 1.0f - previous;
            previous = h.growProgress();
            total += h.length();
            grown += h.relativeLength();
        }
        weights[base + n] = 1.0f - previous;
        base += n + 1;
        blade.growTip = last;
        // A blade of no length counts as grown through its whole schedule.
        blade.grownFraction = total > 0.0f ? std::clamp(grown / total, 0.0f, 1.0f) : 1.0f;
        // The schedule is driven by grown length: of two segments of length 2, one full and one at
        // half, the fraction is 3 / 4 = 0.75. Nothing is evaluated until some segment has length,
        // as there is no tip to spawn at.
        if (crystalSpawnEnabled && last)
            blade.crystalSpawnPlayer.Evaluate(
                blade.grownFraction,
                [this, last](const std::shared_ptr<engine::Template>& t) { SpawnCrystalsAtTip(*last, t); });
    }
    SendWeights();
    // Blades still waiting on their delay add nothing to fullCount, so they hold the weed back
    // from being full grown.
    isObjectFullGrown = fullCount >= totalSegmentCount;
    if (isObjectFullGrown) OnObjectFullyGrown();
}

void WeedBehaviour::SpawnCrystalsAtTip(const WeedSegment& tip,
                                       const std::shared_ptr<engine::Template>& spawner) {
    if (!spawner) return;
    engine::SceneObject* o = engine::Instantiate(*spawner);
    if (!o) return;
    const TamselNative::SegmentHandle h = tip.handle;
    const SegmentImpl& n = *h.impl();
    // A segment's position is its root end, so the tip lies one grown length further along its
    // direction.
    const Vector2 at = tip.position() + Vector2(n.world_normal.x, n.world_normal.y) * h.relativeLength();
    o->transform().SetPosition({at.x, at.y, 0.0f});
    o->transform().SetEulerAngles({0.0f, 0.0f, tip.rotation()});
    SoundEffects::PlaySound(SoundEffect::TrophyGet, 1.0f);
}

void WeedBehaviour::WindStep(float dt) {
    const WeedWind::Push push = WeedWind::Step(windAngle, WeedWind::FromGameMode(), windForceScale, dt);
    // Wind pushes sideways only and is added to the force already on the weed. The native side
    // then gets the current position, rotation and scale before it steps, so a moving weed carries
    // its blades along.
    if (push.pushed) handle.SetExternalForce(handle.externalForce() + Vector2(push.force, 0.0f));
    handle.SetPosition(position());
    handle.SetRotation(rotation());
    handle.SetLocalScale(localScale());
    WeedSystem::UpdateWeedPhysics(handle);
}

void WeedBehaviour::OffscreenPoseStep() {
    const float r = rotation();
    const Vector2 scale = localScale();
    for (Blade& blade : blades) {
        if (blade.segments.empty()) continue;
        const Vector2 root = blade.handle.rootPosition();
        // Mathf2::Rotate turns against the sign of rotation(), hence -r here, and hence a falls by
        // theta below while v is rotated by plus theta. From rotation 0, two segments with a theta
        // of 0.1 end at about -5.7 and -11.5 degrees.
        Vector2 p = position() + Mathf2::Rotate(Vector2::Scale(root, scale), -r * kDegToRad);
        Vector2 v = up();
        float a = r * kDegToRad;
        for (const auto& segment : blade.segments) {
            TamselNative::SegmentHandle h = segment->handle;
            // The grown length, not the full one, so that a half-grown blade stays joined from
            // segment to segment.
            const float length = h.relativeLength();
            const float theta = h.theta();
            // The swing is frozen: simulation resumes from this pose without a jump.
            h.SetThetaPrevPrev(theta);
            h.SetThetaPrev(theta);
            v = Mathf2::Rotate(v, theta);
            h.SetPosition(p);
            a -= theta;
            h.SetRotation(a * kRadToDeg);
            h.SetWorldNormal(v);
            h.SetLocalNormal(Mathf2::RotateDeg(v, r));
            p += v * length;
        }
    }
}

void WeedBehaviour::Simulate() {
    if (!isVisible()) {
        offscreenUpdateTimer += engine::Time::deltaTime();
        if (offscreenUpdateTimer < OffscreenUpdateInterval) return;
        // Subtracting the interval instead of zeroing the timer keeps the remainder, so the
        // average rate holds at uneven frame times.
        offscreenUpdateTimer -= OffscreenUpdateInterval;
    }
    if (!requireMeshUpdate) return;
    requireMeshUpdate = false;
    UpdateMeshData();
}

void WeedBehaviour::OnObjectVisible(bool visible) {
    ObjectBehaviour::OnObjectVisible(visible);
    // Only full-grown segments get their capsules back on return; the rest are enabled by
    // GrowthStep when they fill up.
    for (const Blade& blade : blades)
        for (const auto& s : blade.segments) s->collider.SetEnabled(visible && s->isFullGrown);
}

void WeedBehaviour::OnDestroy() {
    // The native world outlives the weed: its capsules must never report a segment that is gone.
    for (const Blade& blade : blades)
        for (const auto& s : blade.segments) {
            s->collider.SetEnabled(false);
            if (s->handle) s->handle.BindCollider({});
        }
    ObjectBehaviour::OnDestroy();
}

// ---------------------------------------------------------------------------------------------
// Mesh data

void WeedBehaviour::SendWeights() {
    engine::MeshRenderer* r = meshRenderer.get();
    // The stand-by material is shared, so one weed's weights must not be written to it. Nothing is
    // lost, because GrowthStep swaps in the weed's own material before it sends.
    if (!r || !r->sharedMaterial() || usingNullMaterial) return;
    r->material()->SetFloatArray(weightID, weights);
}

void WeedBehaviour::UpdateMeshData() {
    engine::MeshFilter* filter = meshFilter.get();
    if (!filter || !handle) return;
    const Vector4 b = WeedSystem::UpdateWeedBones(handle, bones);
    // The bones are the blade's centre line; the mesh reaches out by the widest blade.
    const float reach = meshReach_;
    // The result holds min x, max x, min y and max y in that order. For (-1, 3, 0, 4) and a reach
    // of 0.5 the centre is (1, 2) and the size 5 by 5. This comes before the stand-by test, so the
    // bounds are up to date when the mesh is swapped in.
    if (uniqueMesh)
        uniqueMesh->SetBounds(engine::Bounds({(b.x + b.y) * 0.5f, (b.z + b.w) * 0.5f, 0.0f},
                                             {b.y - b.x + 2.0f * reach, b.w - b.z + 2.0f * reach, 1.0f}));
    if (usingNullMaterial) return;
    if (engine::MeshRenderer* r = meshRenderer.get(); r && r->sharedMaterial())
        r->material()->SetVectorArray(boneID, bones);
}

const std::shared_ptr<engine::Material>& WeedBehaviour::nullMaterial() {
    std::shared_ptr<engine::Material>& slot = NullMaterialSlot();
    if (!slot) {
        const MaterialList* materials = MaterialList::main.get();
        // Copied from the weed material when there is one, so renaming it and moving its queue
        // leaves the original alone. The choice is made once and holds until ResetSharedResources.
        slot = materials && materials->weedMaterial
                   ? std::make_shared<engine::Material>(*materials->weedMaterial)
                   : std::make_shared<engine::Material>();
        slot->SetName("Weed Stand-by");
        slot->SetRenderQueue(kNullQueue);
        const Vector4 zero;
        const float none = 0.0f;
        slot->SetVectorArray(boneID, {&zero, 1});
        slot->SetFloatArray(weightID, {&none, 1});
    }
    return slot;
}

const std::shared_ptr<engine::Mesh>& WeedBehaviour::nullMesh() {
    std::shared_ptr<engine::Mesh>& slot = NullMeshSlot();
    if (!slot) {
        slot = std::make_shared<engine::Mesh>();
        slot->SetName("Weed Stand-by");
        // Three corners at the origin form a triangle without area, so the renderer has a valid
        // mesh that covers no pixels.
        const engine::Vector3 origin[3] = {};
        const Vector4 uvs[3] = {};
        const engine::Color colors[3] = {engine::Color::clear(), engine::Color::clear(),
                                         engine::Color::clear()};
        const int triangle[3] = {0, 1, 2};
        slot->SetVertices(origin);
        slot->SetUVs(0, uvs);
        slot->SetColors(colors);
        slot->SetTriangles(triangle);
        slot->UploadMeshData(true);
    }
    return slot;
}

void WeedBehaviour::ResetSharedResources() {
    // Drops only the references held here; the next call to nullMaterial or nullMesh builds a new
    // one.
    NullMaterialSlot().reset();
    NullMeshSlot().reset();
}

// ---------------------------------------------------------------------------------------------
// Registration

ENGINE_REGISTER(WeedBlade, void) {
    // Angle, points and width curve are not registered, because InitializeComponents copies them
    // from the asset.
    type.Field("growSpeed", &WeedBlade::growSpeed);
    type.Field("growDelay", &WeedBlade::growDelay);
    type.Field("growCurve", &WeedBlade::growCurve);
    type.Field("dampingValue", &WeedBlade::dampingValue);
    type.Field("dampingDecay", &WeedBlade::dampingDecay);
    type.Field("stiffnessMin", &WeedBlade::stiffnessMin);
    type.Field("stiffnessMax", &WeedBlade::stiffnessMax);
    type.Field("rho", &WeedBlade::rho);
    type.Field("render", &WeedBlade::render);
    type.Field("widthScale", &WeedBlade::widthScale);
    type.Field("crystalSpawnSchedule", &WeedBlade::crystalSpawnSchedule);
}

ENGINE_REGISTER(WeedBehaviour, ObjectBehaviour) {
    // InitializeComponents adds a mesh renderer and a mesh filter itself, so neither belongs on
    // the object beforehand.
    DisallowComponentCombinationAttribute::Declare<WeedBehaviour, engine::MeshRenderer, engine::MeshFilter>();
    type.Field("executePhysics", &WeedBehaviour::executePhysics);
    type.Field("windForceScale", &WeedBehaviour::windForceScale);
    type.Field("impactForceScale", &WeedBehaviour::impactForceScale);
    type.Field("overrideBladeSettings", &WeedBehaviour::overrideBladeSettings);
    type.Field("dampingValue", &WeedBehaviour::dampingValue);
    type.Field("dampingDecay", &WeedBehaviour::dampingDecay);
    type.Field("stiffnessMin", &WeedBehaviour::stiffnessMin);
    type.Field("stiffnessMax", &WeedBehaviour::stiffnessMax);
    type.Field("rho", &WeedBehaviour::rho);
    type.Field("widthScale", &WeedBehaviour::widthScale);
    type.Field("asset", &WeedBehaviour::asset);
    type.Field("blades", &WeedBehaviour::blades);
    type.Field("overrideGrowSettings", &WeedBehaviour::overrideGrowSettings);
    type.Field("growSpeed", &WeedBehaviour::growSpeed);
    type.Field("growDelay", &WeedBehaviour::growDelay);
    type.Field("growCurve", &WeedBehaviour::growCurve);
}

}  // namespace Tamsel

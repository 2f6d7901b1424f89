/*
 * Simulates a leaf as one rigid segment that swings about its begin point on a damped spring.
 * InitializeComponents builds the segment's child object, records its rest angle and its offset
 * from the hinge, and adds a sprite or a distance-field mesh with a trigger collider.
 * FixedSimulate handles growth and, while the plant is in view, turns collected pushes into a new
 * angle and pose. Atlas data has to arrive through Override before InitializeComponents, which
 * otherwise falls back on the asset's own mesh and texture.
 */
#include "world/LeafBehaviour.h"

#include <algorithm>
#include <cmath>

#include "data/GameSettings.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "foundation/DisallowComponentCombinationAttribute.h"
#include "foundation/Layers.h"
#include "foundation/MaterialList.h"
#include "foundation/Mathf2.h"
#include "foundation/SharedMaterialProperty.h"
#include "world/DistanceFieldAsset.h"
#include "world/DistanceFieldBehaviour.h"
#include "world/PropagateObjectEvents.h"

namespace Tamsel {

using engine::Vector2;

namespace {

constexpr float kRadToDeg = 57.29578f;

}  // namespace

// ---------------------------------------------------------------------------------------------
// Segment

Vector2 LeafSegment::position() const {
    // The body's pose wins where there is one; during set-up it is not assigned yet and the scene
    // object answers. With neither, the result is zero.
    if (const engine::Rigidbody2D* b = body.get()) return b->position();
    if (const engine::SceneObject* o = object.get()) {
        const engine::Vector3 p = o->transform().position();
        return {p.x, p.y};
    }
    return {};
}

float LeafSegment::rotation() const {
    if (const engine::Rigidbody2D* b = body.get()) return b->rotation();
    if (const engine::SceneObject* o = object.get()) return o->transform().eulerAngles().z;
    return 0.0f;
}

void LeafSegment::SetPosition(Vector2 p) {
    if (engine::Rigidbody2D* b = body.get())
        b->SetPosition(p);
    else if (engine::SceneObject* o = object.get())
        o->transform().SetPosition({p.x, p.y, 0.0f});
}

void LeafSegment::SetRotation(float degrees) {
    if (engine::Rigidbody2D* b = body.get())
        b->SetRotation(degrees);
    else if (engine::SceneObject* o = object.get())
        o->transform().SetEulerAngles({0.0f, 0.0f, degrees});
}

void LeafSegment::AddForce(Vector2 force) {
    // The base step only: the leaf's own AddForce would count the push on the hinge twice.
    if (leaf) leaf->ObjectBehaviour::AddForce(force);
    externalForce += force;
}

// ---------------------------------------------------------------------------------------------
// Set-up

const std::shared_ptr<DistanceFieldAsset>& LeafBehaviour::distanceFieldAsset() const {
    // Returning a reference needs an object that outlives the call, hence the static empty pointer
    // for sprite leaves.
    static const std::shared_ptr<DistanceFieldAsset> none;
    return mode == Mode::DistanceField ? asset : none;
}

void LeafBehaviour::Override(std::shared_ptr<engine::Mesh> atlasMesh,
                             std::shared_ptr<engine::Texture2D> atlasTexture,
                             std::vector<Vector2Array> outlines) {
    if (mode != Mode::DistanceField) return;
    // Clearing the asset marks the leaf as served: distanceFieldAsset returns null from now on and
    // InitializeComponents skips its fallback.
    asset = nullptr;
    points = std::move(outlines);
    mesh = std::move(atlasMesh);
    texture = std::move(atlasTexture);
}

void LeafBehaviour::Awake() {
    DisallowComponentCombinationAttribute::CheckComponentCombinations(this);
    // BuildCollider reads only points, so a sprite leaf's outline is put there as a single path.
    if (mode == Mode::Sprite) points = {Vector2Array::Of(colliderPoints)};
    ObjectBehaviour::Awake();
}

void LeafBehaviour::InitializeComponents() {
    ObjectBehaviour::InitializeComponents();
    gameObject().SetLayer(Layers::Plant);
    // With growth off the leaf starts ungrown: PreSimulate hides it, and FixedSimulate does not
    // grow it while the flag stays off.
    if (!growEnabled) startFullGrown = false;
    if (mode == Mode::DistanceField && asset) {
        // Not reached by the stage atlas: the leaf draws from its own texture, its colours
        // carrying the edge sharpness as the atlas would have set it.
        mesh = asset->CopyMesh();
        if (mesh) {
            const float antiAlias = GameSettings::main ? GameSettings::main->antiAliasScale : 10.0f;
            std::vector<engine::Color> colors = mesh->colors();
            // With an antiAliasScale of 10 the divisor is 20, so a leaf of scale 2 and asset depth
            // 5 gets a blue value of 0.5.
            for (engine::Color& c : colors) c.b = absoluteScale() * asset->depth / (200.0f / antiAlias);
            mesh->SetColors(colors);
        }
        texture = asset->texture;
        points = Vector2Array::Copy(asset->points);
        asset = nullptr;
    }
    Check(mode == Mode::Sprite || mesh != nullptr, "a distance-field leaf needs a shape asset with a mesh");

    engine::SceneObject* o = engine::SceneObject::Create(gameObject().name() + " Segment", &gameObject());
    o->SetLayer(Layers::Plant);
    o->AddComponent<PropagateObjectEvents>()->target = this;
    auto* body = o->AddComponent<engine::Rigidbody2D>();
    // Kinematic, because PoseSegment sets the pose and physics forces must not move the body as
    // well.
    body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    body->SetSleepMode(engine::RigidbodySleepMode2D::NeverSleep);
    LeafSegment& s = *segment;
    s.object = o;
    s.owner = this;
    s.leaf = this;
    if (!startFullGrown) {
        s.growProgress = 0.0f;
        s.isFullGrown = false;
    }
    o->transform().SetLocalPosition(engine::Vector3::zero());
    o->transform().SetLocalRotation(engine::Quaternion::identity());

    // begin is the hinge and end the far end of the axis; both are taken to world space, so the
    // length is in world units.
    const Vector2 b = TransformPosition(begin);
    const Vector2 e = TransformPosition(end);
    s.length = Vector2::Distance(b, e);
    // Coinciding points give no direction; up stands in and the division by zero is avoided.
    const Vector2 axis = s.length > 0.0f ? (e - b) / s.length : up();
    // Equal past and present angles mean that SpringStep starts without speed.
    s.theta = s.thetaRest = s.thetaPrev = s.thetaPrevPrev = Mathf2::AngleBetween(up(), axis);
    // Cancels the lean of the axis: a theta of 0.5 radians gives about -28.6 degrees, and turning
    // by it in PoseSegment makes the segment's up match the leaf's at rest.
    relativeRotation = s.theta * -kRadToDeg;
    const Vector2 offset = position() - b;
    // Keeps the leaf's origin relative to the hinge in axes that swing with the segment: y along
    // the leaf's axis, x to its right.
    relativeOffset =
        Mathf2::RotateDeg({Vector2::Dot(offset, right()), Vector2::Dot(offset, up())}, relativeRotation);

    if (mode == Mode::Sprite)
        SetUpSprite();
    else
        SetUpDistanceField();
    // Body and scene object start at the rest pose.
    s.body = body;
    PoseSegment(Mathf2::Rotate(up(), s.theta));
}

void LeafBehaviour::SetUpSprite() {
    engine::SceneObject* o = segment->object.get();
    BuildCollider();
    auto* renderer = o->AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(sprite);
    const MaterialList* materials = MaterialList::main.get();
    ApplyMaterial(renderer, materials ? materials->spriteMaterial : nullptr);
    segment->spriteRenderer = renderer;
    const Vector2 scale = localScale();
    o->transform().SetLocalScale({scale.x, scale.y, 1.0f});
    if (!startFullGrown) {
        engine::Color c = renderer->color();
        c.a = 0.0f;
        renderer->SetColor(c);
    }
}

void LeafBehaviour::SetUpDistanceField() {
    engine::SceneObject* o = segment->object.get();
    o->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
    // The fully grown value goes into the shared material, which GrowthStep restores when growth
    // ends. PreSimulate lowers the value for leaves that still have to grow.
    shaderParam.x = DistanceFieldBehaviour::CalculateGrowParam(1.0f);
    auto* renderer = o->AddComponent<engine::MeshRenderer>();
    segment->meshRenderer = renderer;
    const MaterialList* materials = MaterialList::main.get();
    const SharedMaterialTexture mainTex(mainTexID, texture);
    const SharedMaterialVector4 param(param0ID, shaderParam);
    sharedMaterial = ApplyMaterialShared(renderer, materials ? materials->distanceFieldMaterial : nullptr,
                                         static_cast<int>(RenderLayer::DistanceField), {&mainTex, &param},
                                         static_cast<uint32_t>(texture ? texture->instanceId() : 0));
    const Vector2 scale = EnsurePositiveScale(localScale(), mesh.get(), points);
    o->transform().SetLocalScale({scale.x, scale.y, 1.0f});
    // Built after EnsurePositiveScale, which is handed the outlines too, so the collider uses them
    // as that call leaves them.
    BuildCollider();
}

// material() gives the renderer a copy of its own, so one leaf's growth does not show on others
// that use the shared material.
void LeafBehaviour::SendShaderParam() {
    engine::MeshRenderer* r = segment->meshRenderer.get();
    if (r && r->sharedMaterial()) r->material()->SetVector(param0ID, shaderParam);
}

void LeafBehaviour::BuildCollider() {
    engine::SceneObject* o = segment->object.get();
    auto* collider = o->AddComponent<engine::PolygonCollider2D>();
    collider->SetIsTrigger(true);
    collider->SetPathCount(static_cast<int>(points.size()));
    for (size_t i = 0; i < points.size(); ++i) {
        // A copy, so optimising the path leaves the stored outline as it was. Paths of two points
        // or fewer enclose no area and go in unchanged.
        std::vector<Vector2> path = *points[i].array;
        if (path.size() > 2) path = OptimizeMeshCollider(path, localScale(), 1.0f);
        collider->SetPath(static_cast<int>(i), std::move(path));
    }
    // An ungrown leaf has no active collider until GrowthStep switches it on.
    collider->SetEnabled(startFullGrown);
    segment->collider = collider;
}

void LeafBehaviour::PreSimulate() {
    ObjectBehaviour::PreSimulate();
    if (startFullGrown) return;
    if (mode == Mode::Sprite) {
        if (engine::SpriteRenderer* r = segment->spriteRenderer.get()) {
            engine::Color c = r->color();
            c.a = 0.0f;
            r->SetColor(c);
        }
        return;
    }
    // With growth off the null material hides the mesh. The shader value is then not sent, since
    // that would give the renderer a copy of the null material.
    usingNullMaterial = !growEnabled;
    if (usingNullMaterial)
        if (engine::MeshRenderer* r = segment->meshRenderer.get())
            r->SetSharedMaterial(DistanceFieldBehaviour::nullMaterial());
    shaderParam.x = DistanceFieldBehaviour::CalculateGrowParam(0.0f);
    if (!usingNullMaterial) SendShaderParam();
}

// ---------------------------------------------------------------------------------------------
// Stepping

void LeafBehaviour::FixedSimulate() {
    ObjectBehaviour::FixedSimulate();
    const float dt = engine::Time::fixedDeltaTime();
    // Growth waits until the parent is fully grown, and goes on out of view as well.
    if (!isFullGrown() && growEnabled && isParentFullGrown()) GrowthStep(dt);
    // Visibility is asked of the root, so a leaf keeps swinging while another part of its plant is
    // in view.
    if (GetRootSafe()->isAnyChildVisible()) {
        SpringStep(dt);
    } else if (++offscreenFixedFrame > OffscreenFixedFramerate - 1) {
        // Out of view only one step in OffscreenFixedFramerate poses the leaf: with a value of 10,
        // nine pass and the tenth acts.
        offscreenFixedFrame -= OffscreenFixedFramerate;
        OffscreenStep();
    }
}

// Each step adds dt * growSpeed: 0.02 seconds at speed 0.5 adds 0.01, so growth takes about 100
// steps, or two seconds. The delay counts growDelay itself down, and the step that uses it up does
// not grow the leaf yet.
void LeafBehaviour::GrowthStep(float dt) {
    if (growDelay > 0.0f) {
        growDelay -= dt;
        return;
    }
    LeafSegment& s = *segment;
    engine::MeshRenderer* meshRenderer = s.meshRenderer.get();
    // Growth was switched on after PreSimulate had hidden the leaf: the real material returns, set
    // to zero growth before the first progress is added.
    if (usingNullMaterial) {
        if (meshRenderer) meshRenderer->SetSharedMaterial(sharedMaterial);
        usingNullMaterial = false;
        shaderParam.x = DistanceFieldBehaviour::CalculateGrowParam(0.0f);
        SendShaderParam();
    }
    s.growProgress = std::clamp(s.growProgress + dt * growSpeed, 0.0f, 1.0f);
    if (s.growProgress >= 1.0f) {
        s.growProgress = 1.0f;
        s.isFullGrown = true;
        // Only the collider: a leaf's growth is no stage object's growth (no appeal effect).
        if (engine::PolygonCollider2D* c = s.collider.get()) c->SetEnabled(true);
    }
    if (engine::SpriteRenderer* r = s.spriteRenderer.get()) {
        engine::Color c = r->color();
        c.a = s.growProgress;
        r->SetColor(c);
    }
    // Sprite leaves end here, as they have only their alpha to update.
    if (!meshRenderer) return;
    if (s.isFullGrown) {
        // Grown: back on the shared material, the renderer's own copy dropped.
        meshRenderer->SetSharedMaterial(sharedMaterial);
    } else {
        shaderParam.x = DistanceFieldBehaviour::CalculateGrowParam(s.growProgress);
        SendShaderParam();
    }
}

// Advances the angle by Verlet integration, where theta minus thetaPrev stands for the speed. With
// a step of 0.02, stiffness times length of 50, both angles at 0.1, rest at 0 and no push, the new
// angle is 0.1 - 0.0004 * 5 = 0.098, a little closer to rest.
void LeafBehaviour::SpringStep(float dt) {
    LeafSegment& s = *segment;
    // Both force sums are emptied whichever branch runs, so a push acts in one step only and none
    // piles up on a leaf too short to swing.
    const Vector2 f = externalForce;
    externalForce = {};
    const Vector2 u = up();
    Vector2 d;
    if (s.length > MinSpringLength) {
        d = Mathf2::Rotate(u, s.theta);
        const Vector2 g = (f + s.externalForce) * s.length;
        s.externalForce = {};
        // Positive for a push to the right of the axis, zero for one along it. With the factor
        // already in g, the length counts squared.
        const float torque = (d.y * g.x - d.x * g.y) * s.length * 0.5f;
        const float k = stiffnessValue;
        // Negative damping would feed the swing instead of calming it.
        const float c = std::max(0.0f, dampingValue);
        const float theta = s.theta, previous = s.thetaPrev;
        const float next = 2.0f * theta - previous +
                           dt * dt * (k * s.length * (s.thetaRest - theta) + torque) -
                           dt * c * (theta - previous);
        s.thetaPrevPrev = previous;
        s.thetaPrev = theta;
        // A blown-up step (a huge push, a broken setting) returns the leaf to rest.
        if (std::isfinite(next)) {
            s.theta = next;
        } else {
            s.theta = s.thetaPrev = s.thetaPrevPrev = s.thetaRest;
            d = Mathf2::Rotate(u, s.thetaRest);
        }
    } else {
        s.externalForce = {};
        d = Mathf2::Rotate(u, s.thetaRest);
    }
    // d was taken before the integration, so a new angle shows in the next step, while a reset to
    // rest shows at once.
    PoseSegment(d);
}

// Keeps the angle but drops its speed, so the spring resumes from a standstill when the plant is
// back in view. The pose is still refreshed, as the leaf itself may have moved.
void LeafBehaviour::OffscreenStep() {
    LeafSegment& s = *segment;
    s.thetaPrev = s.thetaPrevPrev = s.theta;
    PoseSegment(Mathf2::Rotate(up(), s.theta));
}

// Works outward from the hinge, so begin stays in place on the leaf while the segment turns. With
// d = (1, 0) and a relativeOffset of (0.5, 2), the segment's origin lies 2 units to the right of
// the hinge and 0.5 below it.
void LeafBehaviour::PoseSegment(Vector2 d) {
    const Vector2 b = TransformPosition(begin);
    segment->SetPosition(b + d * relativeOffset.y + Vector2(d.y, -d.x) * relativeOffset.x);
    segment->SetUp(Mathf2::RotateDeg(d, relativeRotation));
}

// The push goes to the base object and also into the sum that SpringStep turns into torque.
void LeafBehaviour::AddForce(Vector2 force) {
    ObjectBehaviour::AddForce(force);
    externalForce += force;
}

void LeafBehaviour::OnObjectVisible(bool visible) {
    ObjectBehaviour::OnObjectVisible(visible);
    // Coming into view must not give a growing leaf its collider early, hence the second
    // condition.
    if (engine::PolygonCollider2D* c = segment->collider.get()) c->SetEnabled(visible && isFullGrown());
}

void LeafBehaviour::OnObjectEnabled(bool enabled) {
    ObjectBehaviour::OnObjectEnabled(enabled);
    // The body is set never to sleep by itself, so disabling the leaf puts it to sleep explicitly.
    if (!enabled)
        if (engine::Rigidbody2D* b = segment->body.get()) b->Sleep();
}

// ---------------------------------------------------------------------------------------------
// Registration

ENGINE_REGISTER_ENUM(LeafBehaviour::Mode, {{"DistanceField", 0}, {"Sprite", 1}});

// The length, rest angle and hinge offset are not listed, because InitializeComponents derives
// them from begin and end.
ENGINE_REGISTER(LeafBehaviour, ObjectBehaviour) {
    type.Field("mode", &LeafBehaviour::mode);
    type.Field("asset", &LeafBehaviour::asset);
    type.Field("sprite", &LeafBehaviour::sprite);
    type.Field("colliderPoints", &LeafBehaviour::colliderPoints);
    type.Field("dampingValue", &LeafBehaviour::dampingValue);
    type.Field("stiffnessValue", &LeafBehaviour::stiffnessValue);
    type.Field("rho", &LeafBehaviour::rho);
    type.Field("begin", &LeafBehaviour::begin);
    type.Field("end", &LeafBehaviour::end);
    type.Field("growSpeed", &LeafBehaviour::growSpeed);
    type.Field("growDelay", &LeafBehaviour::growDelay);
    type.Field("externalForce", &LeafBehaviour::externalForce);
}

}  // namespace Tamsel

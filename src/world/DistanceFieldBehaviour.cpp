/*
 * Prepares, draws and grows distance-field objects. CreateDistanceFieldAtlas comes first and hands
 * each object its mesh, texture and outlines through Override; InitializeComponents then builds
 * the renderer and collider from them, PreSimulate sets the starting look, and FixedSimulate moves
 * growProgress up or down. Objects at rest draw with a shared material, while growing or receding
 * ones write their progress to a material instance of their own. Clearing asset in Override marks
 * a shape as settled, so later set-up does not replace it.
 */
#include "world/DistanceFieldBehaviour.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "data/AssetList.h"
#include "data/GameSettings.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "foundation/DisallowComponentCombinationAttribute.h"
#include "foundation/Layers.h"
#include "foundation/MaterialList.h"
#include "foundation/SharedMaterialProperty.h"
#include "world/DistanceFieldAsset.h"

namespace Tamsel {

namespace {

// The b channel: how sharp the edge is drawn at this object's size.
float EdgeScale(const IDistanceField& object, const DistanceFieldAsset& asset) {
    // Without settings the factor is 10: an absolute scale of 2 and a depth of 1 then give 2 /
    // (200 / 10) = 0.1.
    const float antiAliasScale = GameSettings::main ? GameSettings::main->antiAliasScale : 10.0f;
    return object.absoluteScale() * asset.depth / (200.0f / antiAliasScale);
}

// The interface itself has no name, so this casts across to the component behind it.
std::string NameOf(const IDistanceField& object) {
    if (const auto* c = dynamic_cast<const engine::Component*>(&object)) return c->gameObject().name();
    return "(not a component)";
}

// A copy of the asset's mesh whose colours point into `rect` of the atlas and carry the edge
// scale; null when the asset has no mesh.
std::shared_ptr<engine::Mesh> AtlasMesh(const IDistanceField& object, const DistanceFieldAsset& asset,
                                        const engine::Rect& rect) {
    std::shared_ptr<engine::Mesh> copy = asset.CopyMesh();
    if (!copy) return nullptr;
    std::vector<engine::Color> colors = copy->colors();
    const float b = EdgeScale(object, asset);
    // Red and green go from the texture's own 0..1 range into rect: with x = 0.25 and width = 0.5,
    // a red of 0.5 becomes 0.5 and a red of 1 becomes 0.75. Blue is overwritten and alpha is kept.
    for (engine::Color& c : colors) {
        c.r = rect.x + rect.width * c.r;
        c.g = rect.y + rect.height * c.g;
        c.b = b;
    }
    copy->SetColors(colors);
    return copy;
}

// Without an atlas entry an object draws from its own texture, so it never loses its shape
// or its collider.
void UseOwnShape(IDistanceField& object) {
    // Holds its own reference, because Override may clear the object's asset while its texture and
    // points are still needed here.
    std::shared_ptr<DistanceFieldAsset> asset = object.distanceFieldAsset();
    if (!asset) return;
    // The full 0..1 rectangle leaves the texture coordinates as authored and only adds the edge
    // scale.
    object.Override(AtlasMesh(object, *asset, engine::Rect(0.0f, 0.0f, 1.0f, 1.0f)), asset->texture,
                    Vector2Array::Copy(asset->points));
}

}  // namespace

// MaterialList::main should be set before the first call: whichever material is built then, the
// listed one or the error-shader fallback, is kept for later calls.
const std::shared_ptr<engine::Material>& DistanceFieldBehaviour::nullMaterial() {
    static std::shared_ptr<engine::Material> instance;
    if (!instance) {
        const MaterialList* list = MaterialList::main.get();
        if (list && list->distanceFieldMaterial)
            instance = std::make_shared<engine::Material>(*list->distanceFieldMaterial);
        else
            instance = std::make_shared<engine::Material>(engine::Shader::errorShader());
        instance->SetName("DistanceFieldNull");
        instance->SetRenderQueue(NullMaterialRenderQueue);
        instance->SetTexture("_MainTex", engine::Texture2D::blackTexture());
        instance->SetVector("_Param0", engine::Vector4{});
    }
    return instance;
}

// Gathers the active objects whose textures can be packed, packs them, then overrides each object
// with its rectangle. Objects that have no asset, or whose asset an earlier Override cleared, are
// skipped.
void DistanceFieldBehaviour::CreateDistanceFieldAtlas() {
    const engine::RenderDevice* device = engine::RenderDevice::current();
    const int maxSize = device ? device->maxTextureSize() : 4096;
    std::vector<IDistanceField*> objects;
    std::vector<std::shared_ptr<engine::Texture2D>> textures;
    for (const auto& ref : activeObjects()) {
        auto* o = dynamic_cast<IDistanceField*>(ref.get());
        if (!o || !o->distanceFieldAsset()) continue;
        const std::shared_ptr<engine::Texture2D>& t = o->distanceFieldAsset()->texture;
        // One texture that cannot go in costs only its own objects the atlas.
        if (!t || !t->isReadable() || t->width() > maxSize || t->height() > maxSize) {
            engine::Log::Error("Distance field '{}': its texture {}; drawn on its own", NameOf(*o),
                               !t                 ? "is missing"
                               : !t->isReadable() ? "cannot be read"
                                                  : fmt::format("is larger than {} x {}", maxSize, maxSize));
            UseOwnShape(*o);
            continue;
        }
        // Both lists grow together, so index i means the same object here, in textures and in the
        // returned rects. Objects that share a texture each add an entry.
        objects.push_back(o);
        textures.push_back(t);
    }
    if (objects.empty()) return;

    auto atlas = std::make_shared<engine::Texture2D>(1, 1, engine::TextureFormat::ARGB32, false);
    atlas->SetName("DistanceFieldAtlas");
    atlas->SetFilterMode(engine::FilterMode::Bilinear);
    atlas->SetWrapMode(engine::TextureWrapMode::Clamp);
    const std::vector<engine::Rect> rects = atlas->PackTextures(textures, 0, maxSize, true);

    // Without one rectangle per object the indices no longer match, so no object uses the atlas.
    if (rects.size() != objects.size()) {
        engine::Log::Error(
            "Distance-field atlas: {} rectangles for {} objects; each draws from its own texture",
            rects.size(), objects.size());
        for (IDistanceField* o : objects) {
            engine::Log::Error(
                "Distance field '{}': not in the stage atlas, drawn with its own texture and material",
                NameOf(*o));
            UseOwnShape(*o);
        }
        return;
    }
    engine::Log::Info("Stage atlas: {} x {} for {} distance-field objects", atlas->width(), atlas->height(),
                      objects.size());
    for (size_t i = 0; i < objects.size(); ++i) {
        IDistanceField* o = objects[i];
        // A copy of the pointer rather than a reference: Override clears the member it came from.
        std::shared_ptr<DistanceFieldAsset> asset = o->distanceFieldAsset();
        o->Override(AtlasMesh(*o, *asset, rects[i]), atlas, Vector2Array::Copy(asset->points));
    }
}

// Takes over the final shape. It has to run before InitializeComponents, which reads these members
// to build the renderer and the collider.
void DistanceFieldBehaviour::Override(std::shared_ptr<engine::Mesh> newMesh,
                                      std::shared_ptr<engine::Texture2D> newTexture,
                                      std::vector<Vector2Array> newPoints) {
    asset = nullptr;
    points = std::move(newPoints);
    mesh = std::move(newMesh);
    texture = std::move(newTexture);
}

// Settles the shape first, then the growth state, the renderer, the scale and last the collider,
// since each later step reads what the earlier ones set.
void DistanceFieldBehaviour::InitializeComponents() {
    PhysicsObject::InitializeComponents();
    // Built after the atlas (an object the atlas did not reach) draws from its own texture.
    if (asset) UseOwnShape(*this);
    gameObject().SetLayer(colliderType == ColliderType::Rock ? Layers::Rock : Layers::Plant);

    // Switched-off growth overrides startFullGrown, so such an object begins ungrown and
    // PreSimulate hides it.
    if (!growEnabled) {
        startFullGrown = false;
    } else if (startFullGrown) {
        growProgress = 1.0f;
        isObjectFullGrown = true;
    }

    if (!mesh) {
        engine::Log::Warning("Distance field '{}': no shape to draw (no asset or no mesh)", fullName());
    } else {
        auto* filter = gameObject().AddComponent<engine::MeshFilter>();
        filter->SetSharedMesh(mesh);
        meshFilter = filter;
        auto* renderer = gameObject().AddComponent<engine::MeshRenderer>();
        meshRenderer = renderer;
        // 0 is the fully grown value, CalculateGrowParam(1). The shared material carries it, so a
        // grown object needs no material of its own.
        shaderParam.x = 0.0f;
        const MaterialList* list = MaterialList::main.get();
        const SharedMaterialTexture mainTex(mainTexID, texture);
        const SharedMaterialVector4 param(param0ID, shaderParam);
        const uint64_t textureId = texture ? texture->instanceId() : 0;
        sharedMaterial = ApplyMaterialShared(renderer, list ? list->distanceFieldMaterial : nullptr,
                                             static_cast<int>(RenderLayer::DistanceField), {&mainTex, &param},
                                             static_cast<uint32_t>(textureId));
    }

    // Comes before the collider is built, because the thinning below reads points and
    // localScale().
    const engine::Vector2 scale = EnsurePositiveScale(localScale(), mesh.get(), points);
    gameObject().transform().SetLocalScale({scale.x, scale.y, 1.0f});

    // polygonCollider stays null from here on, which SetColliderEnabled accepts.
    if (!generateCollider) return;
    auto* collider = gameObject().AddComponent<engine::PolygonCollider2D>();
    polygonCollider = collider;
    // Built switched off: it comes on once the object is grown and seen. PreSimulate reports
    // every object unseen, which would switch a grown one off again at once; building it off
    // spares the physics world thousands of shapes made and dropped at scene start.
    collider->SetEnabled(false);
    collider->SetIsTrigger(colliderType == ColliderType::Plant);
    int path = 0;
    for (const Vector2Array& outline : points) {
        std::vector<engine::Vector2> thinned = OptimizeMeshCollider(*outline.array, localScale(), 1.0f);
        // path advances only for outlines that are kept, so the paths have no gaps: if the second
        // of three is dropped, the others become paths 0 and 1 and the count is 2.
        if (thinned.size() < 3) continue;  // no area: nothing to stand on
        collider->SetPath(path++, std::move(thinned));
    }
    collider->SetPathCount(path);
    if (colliderType == ColliderType::Rock && rockType == RockType::Bouncy) {
        // A new material per object, because bounciness is set per object; only friction and the
        // name come from the default.
        auto material = std::make_shared<engine::PhysicsMaterial2D>();
        if (AssetList::main && AssetList::main->defaultPhysicsMaterial) {
            material->friction = AssetList::main->defaultPhysicsMaterial->friction;
            material->SetName(AssetList::main->defaultPhysicsMaterial->name());
        }
        material->bounciness = bounciness;
        collider->SetSharedMaterial(std::move(material));
    }
}

void DistanceFieldBehaviour::PreSimulate() {
    PhysicsObject::PreSimulate();
    // A full-grown object already shows the shared material with the grown value, so nothing needs
    // resetting.
    if (startFullGrown) return;
    usingNullMaterial = !growEnabled;
    if (usingNullMaterial) ShowShared(nullMaterial());
    shaderParam.x = CalculateGrowParam(0.0f);
    // Skipped for the null material: it is shared, and SendShaderParam would give this renderer an
    // instance of it.
    if (!usingNullMaterial) SendShaderParam();
}

// Runs one fixed step of growing or receding, depending on growEnabled. Both directions work on
// growProgress, so switching midway carries on from the current value.
void DistanceFieldBehaviour::FixedSimulate() {
    const float dt = engine::Time::fixedDeltaTime();
    if (growEnabled) {
        if (usingNullMaterial) {
            // The material is swapped before the parameter is sent, because ShowShared drops the
            // instance that the parameter is written to.
            ShowShared(sharedMaterial);
            usingNullMaterial = false;
            shaderParam.x = CalculateGrowParam(growProgress);
            SendShaderParam();
        }
        if (isObjectFullGrown || !isParentFullGrown()) return;
        // The step that uses up the delay does not grow yet: a delay of 0.05 at 0.02 per step
        // takes three steps, and growth starts on the fourth. The delay is used up for good, so an
        // object that receded and grows again does not wait.
        if (growDelay > 0.0f) {
            growDelay -= dt;
            return;
        }
        // A speed of 0 or below grows at once rather than never.
        growProgress = growSpeed > 0.0f ? growProgress + dt * growSpeed : 1.0f;
        // With a speed of 2 and steps of 0.02, progress gains 0.04 a step and gets here after
        // about 25 steps.
        if (growProgress >= 1.0f) {
            growProgress = 1.0f;
            isObjectFullGrown = true;
            OnObjectFullyGrown();
            SetColliderEnabled(true);
            // Goes back to the shared material, whose parameter is already 0, and gives up the
            // instance used while growing.
            ShowShared(sharedMaterial);
            return;
        }
        shaderParam.x = CalculateGrowParam(growProgress);
        SendShaderParam();
        return;
    }

    // The collider goes off at the first receding step, while the shape is still almost fully
    // drawn.
    if (isObjectFullGrown) {
        isObjectFullGrown = false;
        SetColliderEnabled(false);
    }
    if (growProgress > 0.0f) {
        // Held at 0 so the parameter never passes 1; a speed of 0 or below vanishes in a single
        // step.
        growProgress = growSpeed > 0.0f ? std::max(0.0f, growProgress - dt * growSpeed) : 0.0f;
        shaderParam.x = CalculateGrowParam(growProgress);
        SendShaderParam();
        // Reached once per recession: with progress at 0 the enclosing test fails on later steps.
        if (growProgress <= 0.0f) {
            ShowShared(nullMaterial());
            usingNullMaterial = true;
        }
    }
}

// Becoming visible is not enough: an object still growing keeps its collider off.
void DistanceFieldBehaviour::OnObjectVisible(bool visible) {
    SetColliderEnabled(visible && isObjectFullGrown);
}

void DistanceFieldBehaviour::SetColliderEnabled(bool enabled) {
    if (engine::PolygonCollider2D* c = polygonCollider.get()) c->SetEnabled(enabled);
}

void DistanceFieldBehaviour::ShowShared(const std::shared_ptr<engine::Material>& material) {
    if (engine::MeshRenderer* r = meshRenderer.get()) r->SetSharedMaterial(material);
}

void DistanceFieldBehaviour::SendShaderParam() {
    engine::MeshRenderer* r = meshRenderer.get();
    // Writes through material() rather than sharedMaterial(), so other objects drawing with the
    // shared one keep their grown look.
    if (r && r->sharedMaterial()) r->material()->SetVector(param0ID, shaderParam);
}

ENGINE_REGISTER_ENUM(DistanceFieldBehaviour::ColliderType, {{"Plant", 0}, {"Rock", 1}});
ENGINE_REGISTER_ENUM(DistanceFieldBehaviour::RockType, {{"Grippable", 0}, {"Bouncy", 1}, {"Solid", 2}});

ENGINE_REGISTER(DistanceFieldBehaviour, PhysicsObject) {
    // InitializeComponents adds a renderer and a filter itself, so the object must not bring its
    // own.
    DisallowComponentCombinationAttribute::Declare<DistanceFieldBehaviour, engine::MeshRenderer,
                                                   engine::MeshFilter>();
    // Only authored settings are registered; mesh, texture, points and growth progress are filled
    // in at run time.
    type.Field("asset", &DistanceFieldBehaviour::asset);
    type.Field("generateCollider", &DistanceFieldBehaviour::generateCollider);
    type.Field("colliderType", &DistanceFieldBehaviour::colliderType);
    type.Field("rockType", &DistanceFieldBehaviour::rockType);
    type.Field("bounciness", &DistanceFieldBehaviour::bounciness);
    type.Field("growSpeed", &DistanceFieldBehaviour::growSpeed);
    type.Field("growDelay", &DistanceFieldBehaviour::growDelay);
}

}  // namespace Tamsel

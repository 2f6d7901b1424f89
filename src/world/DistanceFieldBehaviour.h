#pragma once
// Rocks, ink blots and grippable plant-like shapes drawn from a signed-distance-field texture
// on an authored mesh. At scene start every such object's texture goes into one stage atlas
// and each object's own mesh copy points into it, so all of them draw with one shared
// material per colour setting. Each gets a kinematic rigid body and, from its outlines, a
// polygon collider: solid on the rock layer or a trigger on the plant layer. Objects grow in
// through the shader's "_Param0".x (1 - growth), recede when growth is switched off, and
// switch their collider with growth and visibility.

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "foundation/ShaderID.h"
#include "foundation/Vector2Array.h"
#include "world/IDistanceField.h"
#include "world/PhysicsObject.h"

namespace engine {
class Material;
class Mesh;
class MeshFilter;
class MeshRenderer;
class PolygonCollider2D;
class Texture2D;
}  // namespace engine

namespace Tamsel {

class DistanceFieldAsset;

class DistanceFieldBehaviour : public PhysicsObject, public IDistanceField {
public:
    enum class ColliderType { Plant = 0, Rock = 1 };
    enum class RockType { Grippable = 0, Bouncy = 1, Solid = 2 };

    static constexpr int NullMaterialRenderQueue = 3067;

    std::shared_ptr<DistanceFieldAsset> asset;
    std::vector<Vector2Array> points;
    std::shared_ptr<engine::Mesh> mesh;
    std::shared_ptr<engine::Texture2D> texture;
    bool generateCollider = true;
    ColliderType colliderType = ColliderType::Rock;
    RockType rockType = RockType::Grippable;
    float bounciness = 1.0f;
    engine::Ref<engine::MeshFilter> meshFilter;
    engine::Ref<engine::MeshRenderer> meshRenderer;
    engine::Vector4 shaderParam;
    std::shared_ptr<engine::Material> sharedMaterial;
    engine::Ref<engine::PolygonCollider2D> polygonCollider;
    float growSpeed = 1.0f;
    float growDelay = 0.0f;
    float growProgress = 0.0f;
    bool isObjectFullGrown = false;
    bool usingNullMaterial = false;

    // The shader value for a growth progress.
    static float CalculateGrowParam(float grow) { return 1.0f - grow; }
    // Shown by objects that are not there yet and do not grow: the material list's
    // distance-field material with a black texture, "_Param0" zero and queue 3067. Made on
    // first use and kept for the run.
    static const std::shared_ptr<engine::Material>& nullMaterial();
    // Packs the distance-field textures of the stage's objects into one atlas and gives every
    // object its atlas-ready mesh (once per scene start, before the objects' set-up).
    static void CreateDistanceFieldAtlas();

    // IDistanceField.
    const std::shared_ptr<DistanceFieldAsset>& distanceFieldAsset() const override { return asset; }
    void Override(std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<engine::Texture2D> texture,
                  std::vector<Vector2Array> points) override;
    float absoluteScale() const override { return ObjectBehaviour::absoluteScale(); }

    bool isFullGrown() const override { return isObjectFullGrown; }
    void InitializeComponents() override;
    void PreSimulate() override;
    void FixedSimulate() override;
    void OnObjectVisible(bool visible) override;

protected:
    void SetColliderEnabled(bool enabled);
    // The renderer shows `material` as its shared one (dropping its own instance).
    void ShowShared(const std::shared_ptr<engine::Material>& material);
    // Writes "_Param0" to the renderer's own material instance.
    void SendShaderParam();

    ShaderID param0ID{"_Param0"};
    ShaderID mainTexID{"_MainTex"};
};

}  // namespace Tamsel

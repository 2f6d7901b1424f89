#pragma once
// A leaf: one rigid blade hinged at `begin`, pointing to `end`, that swings on an angular
// spring when pushed and settles back to its rest bend. Its moving piece is a LeafSegment on a
// scene object of its own under the leaf, which carries the picture, a kinematic body and the
// trigger outline the player grips. A leaf out of view is posed at its current bend every 5th
// physics step without integrating. A leaf is drawn from a distance-field shape (packed into
// the stage atlas like the rocks, growing in through "_Param0".x on its own material copy) or
// from a sprite, which fades in as it grows.

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "foundation/ShaderID.h"
#include "foundation/Vector2Array.h"
#include "world/IDistanceField.h"
#include "world/ObjectBehaviour.h"
#include "world/PlantSegment.h"

namespace engine {
class Material;
class Mesh;
class MeshRenderer;
class PolygonCollider2D;
class Rigidbody2D;
class SceneObject;
class Sprite;
class SpriteRenderer;
class Texture2D;
}  // namespace engine

namespace Tamsel {

class LeafBehaviour;

class LeafSegment : public PlantSegment {
public:
    float theta = 0.0f;  // radians: current bend
    float thetaRest = 0.0f;
    float thetaPrev = 0.0f;
    float thetaPrevPrev = 0.0f;
    float length = 0.0f;
    float growProgress = 1.0f;
    engine::Ref<engine::SceneObject> object;
    engine::Ref<engine::Rigidbody2D> body;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Ref<engine::MeshRenderer> meshRenderer;
    engine::Ref<engine::PolygonCollider2D> collider;
    LeafBehaviour* leaf = nullptr;
    // Pushes gathered since the last spring step.
    engine::Vector2 externalForce;

    // The pose of the segment's body (of its scene object before the body exists).
    engine::Vector2 position() const override;
    float rotation() const override;
    void SetPosition(engine::Vector2 p) override;
    void SetRotation(float degrees) override;
    // The leaf passes its share on to what it hangs on; the hinge takes the whole push.
    void AddForce(engine::Vector2 force) override;
};

class LeafBehaviour : public ObjectBehaviour, public IDistanceField {
public:
    enum class Mode { DistanceField = 0, Sprite = 1 };
    static constexpr int OffscreenFixedFramerate = 5;
    // Below this axis length a leaf never integrates: it stays at its rest bend.
    static constexpr float MinSpringLength = 0.001f;

    // Authored.
    Mode mode = Mode::DistanceField;
    std::shared_ptr<DistanceFieldAsset> asset;
    std::shared_ptr<engine::Sprite> sprite;
    std::vector<engine::Vector2> colliderPoints;
    float dampingValue = 1.679f;
    float stiffnessValue = 20.0f;
    float rho = 0.01f;
    engine::Vector2 begin;
    engine::Vector2 end;
    float growSpeed = 1.0f;
    float growDelay = 0.0f;
    // A push on the whole leaf, used once by the next spring step.
    engine::Vector2 externalForce;

    // Run time.
    std::vector<Vector2Array> points;
    std::shared_ptr<engine::Mesh> mesh;  // from the atlas
    std::shared_ptr<engine::Texture2D> texture;
    std::shared_ptr<LeafSegment> segment = std::make_shared<LeafSegment>();
    engine::Vector2 relativeOffset;
    float relativeRotation = 0.0f;
    engine::Vector4 shaderParam;  // x: the grow parameter
    std::shared_ptr<engine::Material> sharedMaterial;
    int offscreenFixedFrame = 0;
    bool usingNullMaterial = false;

    // IDistanceField: the shape in distance-field mode, none for a sprite leaf.
    const std::shared_ptr<DistanceFieldAsset>& distanceFieldAsset() const override;
    // Takes the atlas data in distance-field mode; a sprite leaf keeps what it has.
    void Override(std::shared_ptr<engine::Mesh> atlasMesh, std::shared_ptr<engine::Texture2D> atlasTexture,
                  std::vector<Vector2Array> outlines) override;
    float absoluteScale() const override { return ObjectBehaviour::absoluteScale(); }

    bool isFullGrown() const override { return segment->isFullGrown; }
    void Awake() override;
    void InitializeComponents() override;
    void PreSimulate() override;
    void FixedSimulate() override;
    void OnObjectVisible(bool visible) override;
    void OnObjectEnabled(bool enabled) override;
    // A push that lands on the leaf object itself (the player's plant ray reports the leaf)
    // bends the hinge too, besides passing its share on.
    void AddForce(engine::Vector2 force) override;

    // One Verlet step of the hinge, then the segment is posed.
    void SpringStep(float dt);
    // The swing frozen at its current bend, the segment posed.
    void OffscreenStep();

private:
    void GrowthStep(float dt);
    void SetUpSprite();
    void SetUpDistanceField();
    // "_Param0" on the renderer's own material copy: the shared one never sees a leaf's growth.
    void SendShaderParam();

    ShaderID param0ID{"_Param0"};
    ShaderID mainTexID{"_MainTex"};
    void PoseSegment(engine::Vector2 direction);
    void BuildCollider();
};

}  // namespace Tamsel

#pragma once
// The plant seed: fills with pollen (its mesh's fill shader shows how far), holds full for a
// while, blinking ever faster, then loses pollen again step by step unless the flying player
// opens it. Opening counts it with the stage, holds the player a moment, fires the seed's
// filled events and fades the seed out.

#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "foundation/IUnique.h"
#include "foundation/IntHash.h"
#include "foundation/ShaderID.h"
#include "foundation/native/NativePhysics.h"
#include "game/PlayableGameMode.h"
#include "world/SeedBase.h"

namespace engine {
class Mesh;
class MeshRenderer;
}  // namespace engine

namespace Tamsel {

class SeedAsset;

class SeedBehaviour : public SeedBase, public IUnique {
public:
    // Edge vertices move in by up to this much in world units, whatever the scale.
    static constexpr float EdgeInset = 0.1f;
    static constexpr int RenderQueue = 3070;

    std::shared_ptr<SeedAsset> asset;
    IntHash id;
    std::shared_ptr<engine::Mesh> mesh;
    engine::Ref<engine::MeshRenderer> meshRenderer;
    // x fill, y blink, z unused, w visibility: the shader's "_Param0".
    engine::Vector4 shaderParam;
    TamselNative::CircleColliderHandle colliderHandle;
    float currentFillValue = 0.0f;
    bool reducePollenEnabled = false;
    bool reducePollenLocked = false;
    float lockDuration = 0.0f;
    float reducePollenBaseTime = 0.0f;
    float reducePollenLockTime = 0.0f;
    float blinkBoostAccel = 0.0f;
    PlayableGameMode::SeedPollenReduce pollenReduceValue;

    IntHash uniqueID() const override { return id; }
    void SetUniqueID(IntHash value) override { id = value; }
    std::string GetName() const override;

    // Fills the seed at once and holds it full for `duration` seconds.
    void SetPollenFull(float duration);
    // The shader's fill parameter for a fill fraction.
    static float CalculateGrowParam(float grow);

    void OnSeedPollenConsume() override;
    void OnSeedFill() override;
    void OnSeedActivate(PlayerBehaviour* player) override;
    void ResetBlink() override;

    void InitializeComponents() override;
    void Simulate() override;
    void FixedSimulate() override;

private:
    void BuildMesh();
    void StartHold(float duration);
    void UpdateDecay();
    void SendShaderParam();
    engine::Routine FadeOut(float delay, float duration);

    ShaderID param0ID{"_Param0"};
};

}  // namespace Tamsel

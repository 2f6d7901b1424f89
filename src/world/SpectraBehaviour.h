#pragma once
// The stage's goal: a seed that may stay hidden until a grow event reveals it, then fills
// with pollen, glows when full and wins the stage when the flying player touches it. After
// the touch it becomes a plant the player can grip.

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "foundation/ShaderID.h"
#include "foundation/native/NativePhysics.h"
#include "world/SeedBase.h"

namespace engine {
class SpriteRenderer;
}

namespace Tamsel {

class PlantCollider;

class SpectraBehaviour : public SeedBase {
public:
    // The plant grip comes back this long after the pick-up.
    static constexpr float PlantGripDelay = 5.5f;

    std::vector<engine::Ref<engine::SpriteRenderer>> spriteRenderers;
    engine::Ref<engine::SpriteRenderer> glowRenderer;
    engine::Ref<engine::SpriteRenderer> fillRenderer;
    engine::Ref<PlantCollider> plantCollider;
    float glow = 0.0f;
    bool glowEnabled = false;
    TamselNative::CircleColliderHandle colliderHandle;
    float growSpeed = 1.0f;
    float growDelay = 0.0f;
    float growProgress = 0.0f;
    bool isObjectFullGrown = false;

    SpectraBehaviour() { sizeCategory = 3; }

    bool isFullGrown() const override { return isObjectFullGrown; }
    // Shown as already taken.
    void SetPickedUp();
    float fillShown() const { return fillValue; }

    void InitializeComponents() override;
    void OnSeedFinalize() override;
    void FixedSimulate() override;
    void Simulate() override;
    void OnSeedPollenConsume() override;
    void OnSeedFill() override;
    void OnSeedActivate(PlayerBehaviour* player) override;

private:
    void Disable();
    void SetFade(float value);
    void SetFill(float value);
    engine::Routine EnablePlantCollider(float delay);

    ShaderID fadeID{"_Fade"};
    ShaderID fillID{"_Fill"};
    float fillValue = 0.0f;
};

}  // namespace Tamsel

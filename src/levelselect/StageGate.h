#pragma once
// The gate of one garden slot: its petals count the attempts left, its tint is the
// variation's colour, and a tap on it (a touch that began on its collider, ending anywhere)
// fills the stage selection and hands over to the level-select UI, which plays the tap
// animation and then opens the spice panel or enters the stage.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "foundation/Behaviour2D.h"
#include "foundation/MaterialList.h"

namespace engine {
class Animator;
class SceneObject;
class Template;
}  // namespace engine

namespace Tamsel {

class LevelState;
class StageProfile;

class StageGate : public Behaviour2D {
public:
    static constexpr int executionOrder = 0;

    LevelState* levelState = nullptr;
    std::shared_ptr<StageProfile> stageProfile;
    int slotIndex = -1;
    int stageVariation = 0;
    engine::Ref<engine::Animator> stageGateAnimation;
    std::vector<engine::Ref<engine::Animator>> leafAnimations;
    engine::Ref<engine::SceneObject> glowAnim;
    engine::Ref<engine::SceneObject> nameObject;

    const std::string& spawnScenePath() const { return spawnScenePathValue; }
    int currentSpectraCollected() const { return currentSpectraCollectedValue; }

    void ApplyColor(engine::Color color);
    void SetPetalsEnabled(int count);
    void PlayPetalAnimation(int index);
    void ActivateGlow();
    void SetupStageInfo(const std::shared_ptr<engine::Template>& nameTemplate);
    void SetAppearance(GradationMapIndex mapIndex, float mapOffset);
    void ActivateStageGate();
    // Fires a trigger of the gate's animation, when it has one.
    void SetTrigger(const char* name);

    void Start() override;
    void OnPointerUp(bool overCollider) override;

private:
    std::string spawnScenePathValue;
    int currentSpectraCollectedValue = 0;
};

}  // namespace Tamsel

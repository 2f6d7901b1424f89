#pragma once
// The swaying plant that carries the spice panel: a strip of 30 rows drawn by a UI element of
// its own whose shader bends it between two bones ("_WeedBones"), the root below the panel
// and the panel's own place. Each frame the panel's rectangle swings on the plant's tip, in
// unscaled time (the panel is open while the game is paused).

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "foundation/ShaderID.h"

namespace engine {
class CanvasMeshRenderer;
class Material;
class Mesh;
class RectTransform;
}  // namespace engine

namespace Tamsel {

class AbilitySelectRenderer : public engine::Behaviour {
public:
    static constexpr int Rows = 30;
    static constexpr float StemLength = 250.0f;

    engine::Ref<engine::CanvasMeshRenderer> canvasRenderer;
    std::shared_ptr<engine::Mesh> mesh;
    std::shared_ptr<engine::Material> material;
    engine::Ref<engine::RectTransform> abilitySelect;
    float weedWidth = 3.0f;
    float swayAngle = 0.1f;
    float swayAmplitude = 0.6f;
    ShaderID boneID{"_WeedBones"};

    // The two bones last given to the material: root, then the panel's place and direction.
    const engine::Vector4* bones() const { return bones_; }

    void Start() override;
    void Update() override;

private:
    void Step();

    std::shared_ptr<engine::Material> instance_;
    engine::Vector4 bones_[2];
};

}  // namespace Tamsel

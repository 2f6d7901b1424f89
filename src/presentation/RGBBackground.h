#pragma once
// The feedback pair without artwork: its camera renders into A, after each render A is copied
// into B, and the quad, every renderer of `renderTargets` and the global texture
// "_RGBBackgroundTexture" show B; a fade pulse darkens it through the global "_RGBBGSubstract".

#include <array>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "foundation/ShaderID.h"

namespace engine {
class Camera;
class MeshRenderer;
class Renderer;
class RenderTexture;
class Texture;
}  // namespace engine

namespace Tamsel {

class RGBBackground : public engine::Behaviour {
public:
    static constexpr int TextureSize = 256;

    std::shared_ptr<engine::Texture> currentTexture;
    std::array<std::shared_ptr<engine::RenderTexture>, 2> textures;
    engine::Ref<engine::Camera> cameraComponent;
    engine::Ref<engine::MeshRenderer> meshRenderer;
    std::vector<engine::Ref<engine::Renderer>> renderTargets;
    ShaderID substractId{"_RGBBGSubstract"};
    ShaderID textureId{"_RGBBackgroundTexture"};
    float fadeStrength = 0.003f;
    float fadeInterval = 0.05f;

    void Awake() override;
    void OnPostRender(engine::Camera& camera) override;
    void OnDestroy() override;

private:
    engine::Routine FadePulse();
    bool live_ = false;
};

}  // namespace Tamsel

#pragma once
// A background the player paints by moving: a brush in front of a feedback quad (the touch,
// or the flying player with `usePlayerPosition`) leaves strokes that add up in the picture,
// each stroke in the next of `paintColors`, while a fade pulse darkens the picture a little
// about twenty times a second whatever the time scale.

#include <array>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "foundation/ShaderID.h"

namespace engine {
class Camera;
class MeshRenderer;
class Renderer;
class RenderTexture;
class SceneObject;
class Texture;
}  // namespace engine

namespace Tamsel {

class RevealBackground : public engine::Behaviour {
public:
    static constexpr int TextureSize = 256;
    // Where the brush waits between strokes: below the quad, out of view.
    static constexpr engine::Vector2 Parked{0.0f, -2.0f};

    engine::Ref<engine::Camera> cameraComponent;
    engine::Ref<engine::MeshRenderer> meshRenderer;
    engine::Ref<engine::SceneObject> paintBrushTransform;
    engine::Ref<engine::Renderer> renderTarget;
    // Brush speed, quad units per second.
    float distanceStep = 0.1f;
    float fadeStrength = 0.003f;
    // Seconds of real time between fade frames.
    float fadeInterval = 0.05f;
    ShaderID substractId{"_PerFrameSubstract"};
    bool usePlayerPosition = false;
    std::vector<engine::Color> paintColors{engine::Color(1, 0, 0, 1), engine::Color(0, 1, 0, 1),
                                           engine::Color(0, 0, 1, 1)};
    int colorIndex = 0;
    engine::Ref<engine::Renderer> paintBrushRenderer;
    engine::Vector2 inputPos = Parked;
    engine::Vector2 currentPos = Parked;
    bool isPressed = false;
    std::shared_ptr<engine::Texture> currentTexture;
    std::array<std::shared_ptr<engine::RenderTexture>, 2> textures;

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnPostRender(engine::Camera& camera) override;
    void OnDestroy() override;

private:
    engine::Routine FadePulse();
    bool live_ = false;
};

}  // namespace Tamsel

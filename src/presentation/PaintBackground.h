#pragma once
// The warp grid on a feedback picture without a separate target: a press and drag smears the
// picture under the finger every second physics step, and the feedback pair keeps the smear.
// The camera's size follows the object's scale.

#include <array>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Camera;
class Mesh;
class MeshFilter;
class MeshRenderer;
class RenderTexture;
class Texture;
}  // namespace engine

namespace Tamsel {

class PaintBackground : public engine::Behaviour {
public:
    static constexpr int VertexCount = 20;
    static constexpr float Radius = 3.0f;
    static constexpr float Weight = 0.2f;
    static constexpr int TextureSize = 256;

    engine::Ref<engine::Camera> cameraComponent;
    engine::Ref<engine::MeshRenderer> meshRenderer;
    engine::Ref<engine::MeshFilter> meshFilter;
    std::shared_ptr<engine::Mesh> mesh;
    std::vector<engine::Color> colors;
    std::shared_ptr<engine::Texture> currentTexture;
    std::array<std::shared_ptr<engine::RenderTexture>, 2> textures;
    int frameInterval = 0;
    bool isDragging = false;
    engine::Vector2 lastPos;

    void Awake() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnPostRender(engine::Camera& camera) override;
    void OnDestroy() override;

private:
    bool live_ = false;
};

}  // namespace Tamsel

#pragma once
// A feedback picture seen through a deformable grid: dragging (or the flying player with
// `usePlayerPosition`) pushes the grid's vertex offsets along the motion every second physics
// step, the feedback pair keeps what was smeared, and three seconds after the last stroke the
// material's "_BlendWeight" rises to 1 over two seconds (the art blends back to its picture).

#include <array>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "foundation/ShaderID.h"

namespace engine {
class Camera;
class Mesh;
class MeshFilter;
class MeshRenderer;
class Renderer;
class RenderTexture;
class Texture;
}  // namespace engine

namespace Tamsel {

class WarpBackground : public engine::Behaviour {
public:
    static constexpr int VertexCount = 20;
    static constexpr float Radius = 3.0f;
    static constexpr float Weight = 0.2f;
    static constexpr int TextureSize = 256;

    engine::Ref<engine::Camera> cameraComponent;
    engine::Ref<engine::MeshRenderer> meshRenderer;
    engine::Ref<engine::MeshFilter> meshFilter;
    std::shared_ptr<engine::Mesh> mesh;
    engine::Ref<engine::Renderer> renderTarget;
    float resetInterval = 3.0f;
    float resetTimer = 0.0f;
    float resetSpeed = 0.5f;
    bool usePlayerPosition = false;
    std::vector<engine::Color> colors;
    std::shared_ptr<engine::Texture> currentTexture;
    std::array<std::shared_ptr<engine::RenderTexture>, 2> textures;
    ShaderID blendWeightID{"_BlendWeight"};
    int frameInterval = 0;
    bool isDragging = false;
    engine::Vector2 lastPos;

    // The blend weight for a reset timer (0 until resetInterval, then rising by resetSpeed).
    float BlendWeight() const;

    void Awake() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnPostRender(engine::Camera& camera) override;
    void OnDestroy() override;

private:
    bool live_ = false;
};

}  // namespace Tamsel

#pragma once
// The live camera picture as 64 horizontal strips, each one camera frame older than the strip
// below it: a ring of 65 pictures turns by one on every new camera frame (by moving
// references, never pixels), the newest goes into slot 0, and strip i reads slots i and i + 1.

#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "foundation/Behaviour2D.h"
#include "foundation/ShaderID.h"

namespace engine {
class Material;
class Mesh;
class MeshRenderer;
class RenderTexture;
}  // namespace engine

namespace Tamsel {

class TimeSliceBackground : public Behaviour2D {
public:
    static constexpr int TextureCount = 64;
    static constexpr int TextureSize = 320;

    std::vector<std::shared_ptr<engine::RenderTexture>> renderTextures;
    engine::Ref<engine::MeshRenderer> meshRenderer;
    // The strip material; each strip draws with its own copy.
    std::shared_ptr<engine::Material> material;
    ShaderID tex0ID{"_Tex0"}, tex1ID{"_Tex1"};

    // The 64 strips as one mesh of 64 sub-meshes.
    static std::shared_ptr<engine::Mesh> BuildMesh();
    // One camera frame: the ring turns, slot 0 takes the feed's square copy, the strips rebind.
    void RecordFrame();

    void Awake() override;
    void Update() override;

private:
    std::vector<std::shared_ptr<engine::Material>> strips_;
};

}  // namespace Tamsel

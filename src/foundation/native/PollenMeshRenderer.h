#pragma once
// The one "Pollen Mesh" of the process: every live grain as a quad of one dynamic mesh. The arrays
// only grow, by doubling up to 8192 quads, and are reused from step to step; indices are rewritten
// only for quads that changed count.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "foundation/native/PollenMesh.h"

namespace engine {
class Material;
class Mesh;
class MeshRenderer;
}  // namespace engine

namespace TamselNative {

class PollenMeshRenderer;

// Lives on the "Pollen Mesh" object: once a frame, copies what the physics steps handed over
// into the engine mesh its MeshRenderer draws, so the GPU sees at most one upload a frame.
class PollenMeshPresenter : public engine::Behaviour {
public:
    void LateUpdate() override;

    PollenMeshRenderer* source = nullptr;
    std::shared_ptr<engine::Mesh> mesh;
    engine::MeshRenderer* meshRenderer = nullptr;
    uint64_t presentedVersion = 0;
    uint64_t presentedIndexVersion = 0;
    bool presentedOnce = false;
};

class PollenMeshRenderer {
public:
    static constexpr int kInitialQuads = 1024;
    static constexpr int kMaxQuads = 8192;
    static constexpr const char* kObjectName = "Pollen Mesh";

    PollenMeshRenderer(std::shared_ptr<engine::Material> material, int renderLayer);
    ~PollenMeshRenderer();
    PollenMeshRenderer(const PollenMeshRenderer&) = delete;
    PollenMeshRenderer& operator=(const PollenMeshRenderer&) = delete;

    // Makes sure the scene object exists (kept across scene loads, hidden from the hierarchy).
    void EnsureObject();
    // Room for n quads, within the 8192 limit; new arrays start with every quad degenerate.
    void EnsureRoom(int n);
    // Writes quad k (four vertices) when k is below the room; the caller counts activePollen.
    void SetQuad(int k, const engine::Vector3 (&corners)[4], const engine::Color (&colors)[4]);
    // Switches the renderer, rewrites the indices that changed and hands the arrays to the mesh.
    void Apply(engine::Vector2 visionCoord);

    engine::Ref<engine::SceneObject> object;
    engine::Ref<PollenMeshPresenter> presenter;
    std::shared_ptr<engine::Material> material;
    int renderLayer = 0;
    bool rendererEnabled = false;
    PollenMesh mesh;

    std::vector<engine::Vector3> vertexBuffer;
    std::vector<engine::Color> colorBuffer;
    std::vector<int32_t> indices;
    int bufferSize = 0;         // quads the arrays hold
    int renderPollenCount = 0;  // quads whose indices are written
    int activePollen = 0;       // quads filled this step

private:
    void Allocate(int quads);
};

}  // namespace TamselNative

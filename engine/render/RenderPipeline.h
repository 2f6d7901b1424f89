#pragma once
// What happens between the scene and the device: the once-per-frame visibility pass, and
// per camera the draw list, its order (render queue, sorting order, hierarchy order) and
// the batching of neighbours that share a material and a texture.

#include <memory>
#include <span>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/RenderDevice.h"

namespace engine {

class Camera;
class Material;
class Mesh;
class Renderer;
class RenderTexture;
class Texture;

// World-space box around a local box under a matrix.
Bounds TransformBounds(const Bounds& local, const Matrix4x4& m);

struct SpriteQuad {
    Vector3 corners[4];  // bottom left, bottom right, top right, top left
    Vector4 uv[4];
    Color color;
};

class DrawList {
public:
    struct Item {
        int queue;
        int sortingOrder;
        int order;  // hierarchy order of the renderer
        int sub;    // sub-mesh, for a stable order within a renderer
        Material* material;
        Texture* mainTexture;  // a sprite's texture, drawn as "_MainTex"
        Mesh* mesh;            // null for a sprite quad
        int subMesh;
        int quad;    // index into quads() for a sprite
        int matrix;  // index into matrices() for a mesh
        int loose;   // index into looseRanges() for world-space triangles (trails)
    };
    // World-space triangles of one item in the loose arrays; indices count from its first vertex.
    struct LooseRange {
        int firstVertex, vertexCount, firstIndex, indexCount;
    };

    void AddQuad(const SpriteQuad& q, Material& material, Texture* texture, int sortingOrder, int order);
    void AddMesh(Mesh& mesh, int subMesh, const Matrix4x4& m, Material& material, int sortingOrder,
                 int order);
    // Triangles already in world space, copied into the list and batched like sprites.
    void AddTriangles(std::span<const Vector3> positions, std::span<const Vector4> uv0,
                      std::span<const Color> colors, std::span<const uint32_t> indices, Material& material,
                      Texture* texture, int sortingOrder, int order);
    void Clear();
    void Sort();
    const std::vector<Item>& items() const { return items_; }
    const std::vector<SpriteQuad>& quads() const { return quads_; }
    const std::vector<Matrix4x4>& matrices() const { return matrices_; }
    const std::vector<LooseRange>& looseRanges() const { return looseRanges_; }
    const std::vector<Vector3>& loosePositions() const { return loosePositions_; }
    const std::vector<Vector4>& looseUVs() const { return looseUVs_; }
    const std::vector<Color>& looseColors() const { return looseColors_; }
    const std::vector<uint32_t>& looseIndices() const { return looseIndices_; }

    // Meshes up to this many vertices are merged into batches.
    static constexpr int kBatchMeshVertices = 300;
    static constexpr int kMaxBatchVertices = 65536;

private:
    std::vector<Item> items_;
    std::vector<SpriteQuad> quads_;
    std::vector<Matrix4x4> matrices_;  // apart from the items, which stay small to sort
    std::vector<LooseRange> looseRanges_;
    std::vector<Vector3> loosePositions_;
    std::vector<Vector4> looseUVs_;
    std::vector<Color> looseColors_;
    std::vector<uint32_t> looseIndices_;
};

class RenderPipeline {
public:
    // The visibility pass: every renderer against every enabled camera, with the callbacks.
    static void UpdateVisibility();
    // Renders every enabled camera by depth, then the screen's stand-in target onto the screen.
    static void RenderFrame();
    // One camera into its target (or `targetOverride`), with its image and post-render hooks.
    static void RenderCamera(Camera& camera, RenderTexture* targetOverride);

    static Camera* currentCamera();
    // Where "the screen" is drawn this frame: null, or a smaller texture when the render
    // scale is below 1.
    static RenderTexture* screenTarget();

    // Submits a list to the device, batching neighbours.
    static void Submit(const DrawList& list, RenderDevice& device);

    static std::shared_ptr<Material> errorMaterial();
    static std::shared_ptr<Material> blitMaterial();

    // Drops per-frame state (tests, shutdown).
    static void Reset();

    // After every camera of the frame, before the screen stand-in is shown: UI canvases draw here.
    static inline Event<> afterCameras;
};

}  // namespace engine

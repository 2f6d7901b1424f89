/*
 * Builds quads in reusable CPU arrays and passes them to an engine mesh in two stages. In a step
 * the caller uses EnsureRoom, then SetQuad for each quad, then Apply, which updates the indices
 * and raises the version. The presenter compares versions in LateUpdate and copies what changed.
 * The mesh holds spans into these vectors, so once Allocate has replaced their contents, Apply has
 * to run before the presenter reads them again.
 */
#include "foundation/native/PollenMeshRenderer.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace TamselNative {

PollenMeshRenderer::PollenMeshRenderer(std::shared_ptr<engine::Material> material_, int renderLayer_)
    : material(std::move(material_)), renderLayer(renderLayer_) {
    Allocate(kInitialQuads);
    EnsureObject();
}

PollenMeshRenderer::~PollenMeshRenderer() {
    // The scene object can outlive this renderer; with source cleared, the presenter's LateUpdate
    // returns at once instead of reading freed memory.
    if (presenter) presenter->source = nullptr;
}

void PollenMeshRenderer::EnsureObject() {
    if (object) return;
    engine::SceneObject* o = engine::SceneObject::Create(kObjectName);
    o->SetLayer(renderLayer);
    o->SetHidden(true);
    engine::DontDestroyOnLoad(o);
    auto* filter = o->AddComponent<engine::MeshFilter>();
    auto* drawn = o->AddComponent<engine::MeshRenderer>();
    // Nothing is drawn until LateUpdate copies the rendererEnabled flag that Apply sets.
    drawn->SetEnabled(false);
    if (material) drawn->SetSharedMaterial(material);
    auto* p = o->AddComponent<PollenMeshPresenter>();
    p->source = this;
    p->mesh = filter->mesh();
    p->mesh->MarkDynamic();
    p->mesh->SetIndexFormat(engine::IndexFormat::UInt32);
    p->meshRenderer = drawn;
    presenter = p;
    object = o;
}

void PollenMeshPresenter::LateUpdate() {
    if (!source || !meshRenderer) return;
    if (source->material && meshRenderer->sharedMaterial() != source->material)
        meshRenderer->SetSharedMaterial(source->material);
    meshRenderer->SetEnabled(source->rendererEnabled);
    const PollenMesh& m = source->mesh;
    // Three steps in one frame may raise the version from 4 to 7, yet only the newest data is
    // copied, once.
    if (!source->rendererEnabled || m.version() == presentedVersion) return;
    presentedVersion = m.version();
    // The bounds are fixed by the renderer, and the indices change only with the quad count: only
    // what changed goes to the mesh (and from there to the device).
    mesh->SetVertices(m.vertices(), m.bounds());
    mesh->SetColors(m.colors());
    if (!presentedOnce || m.indexVersion() != presentedIndexVersion) {
        mesh->SetTriangles(m.indices());
        presentedIndexVersion = m.indexVersion();
        presentedOnce = true;
    }
}

// Discards quads already written, so growth must come before the first SetQuad of a step. Zeroing
// renderPollenCount makes the next Apply write the indices again from quad 0.
void PollenMeshRenderer::Allocate(int quads) {
    bufferSize = quads;
    vertexBuffer.assign(static_cast<size_t>(quads) * 4, engine::Vector3{});
    colorBuffer.assign(static_cast<size_t>(quads) * 4, engine::Color{});
    indices.assign(static_cast<size_t>(quads) * 6, 0);
    renderPollenCount = 0;
    mesh.IndicesChanged();
}

void PollenMeshRenderer::EnsureRoom(int n) {
    if (bufferSize >= n || bufferSize >= kMaxQuads) return;
    // Starts from at least 1, since doubling 0 would never end. From 1024, a request for 3000
    // stops at 4096 and one for 10000 stops at 8192.
    int quads = std::max(bufferSize, 1);
    while (quads < n && quads < kMaxQuads) quads = std::min(quads * 2, kMaxQuads);
    Allocate(quads);
}

void PollenMeshRenderer::SetQuad(int k, const engine::Vector3 (&corners)[4],
                                 const engine::Color (&colors)[4]) {
    if (k < 0 || k >= bufferSize) return;
    const size_t v = static_cast<size_t>(k) * 4;
    for (size_t i = 0; i < 4; ++i) {
        vertexBuffer[v + i] = corners[i];
        colorBuffer[v + i] = colors[i];
    }
}

void PollenMeshRenderer::Apply(engine::Vector2 visionCoord) {
    // The written indices and their count are kept, so a later step with the same number of quads
    // rewrites none.
    if (activePollen == 0) {
        rendererEnabled = false;
        return;
    }
    rendererEnabled = true;
    // SetQuad ignores quads beyond the room, so a caller's count may exceed it; the clamp keeps
    // the index writes below inside the array.
    activePollen = std::min(activePollen, bufferSize);
    if (renderPollenCount != activePollen) {
        // Shrinking from 5 quads to 3 zeroes indices 18 to 29, so those triangles collapse onto
        // vertex 0.
        if (activePollen < renderPollenCount) {
            // Quads no longer filled become degenerate: nothing drawn.
            std::fill(indices.begin() + static_cast<ptrdiff_t>(activePollen) * 6,
                      indices.begin() + static_cast<ptrdiff_t>(renderPollenCount) * 6, 0);
        } else {
            for (int k = renderPollenCount; k < activePollen; ++k) {
                // Quad 2 owns vertices 8 to 11 and becomes triangles 8, 10, 9 and 10, 11, 9, which
                // share the edge between 9 and 10.
                const int32_t b = k * 4;
                int32_t* q = &indices[static_cast<size_t>(k) * 6];
                q[0] = b;
                q[1] = b + 2;
                q[2] = b + 1;
                q[3] = b + 2;
                q[4] = b + 3;
                q[5] = b + 1;
            }
        }
        renderPollenCount = activePollen;
        mesh.IndicesChanged();
    }
    mesh.SetData(vertexBuffer, colorBuffer, indices);
    // Fixed bounds around the vision point, so the mesh is never culled while the camera looks there.
    mesh.SetBounds(engine::Bounds({visionCoord.x, visionCoord.y, 0.0f}, {1.0f, 1.0f, 1.0f}));
    mesh.Upload();
}

}  // namespace TamselNative

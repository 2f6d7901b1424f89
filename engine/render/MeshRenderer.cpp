/*
 * Turns the mesh of the neighbouring MeshFilter into draw list entries, one per sub-mesh that has
 * a material slot. The mesh is looked up anew on each call, so swapping it on the filter takes
 * effect without telling the renderer.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderPipeline.h"

namespace engine {

Mesh* MeshRenderer::CurrentMesh() const {
    MeshFilter* f = GetComponent<MeshFilter>();
    return f ? f->sharedMesh().get() : nullptr;
}

bool MeshRenderer::hasContent() const {
    Mesh* m = CurrentMesh();
    // Uses the stored count, as vertices() may be empty once the CPU copy is dropped.
    return m && m->vertexCount() > 0;
}

Bounds MeshRenderer::bounds() const {
    Mesh* m = CurrentMesh();
    // Without a mesh the box has no size and sits at the object's position.
    if (!m) return Bounds(transform().position(), Vector3::zero());
    return TransformBounds(m->bounds(), transform().localToWorldMatrix());
}

void MeshRenderer::CollectDraws(DrawList& list, int hierarchyOrder) {
    Mesh* mesh = CurrentMesh();
    if (!mesh || mesh->vertexCount() == 0) return;
    const Matrix4x4& w = transform().localToWorldMatrix();
    for (int s = 0; s < mesh->subMeshCount(); ++s) {
        // Sub-meshes past the materials are not drawn; an empty slot draws in the stand-in colour.
        if (s >= static_cast<int>(materials_.size())) break;
        Material* m = MaterialFor(s);
        if (!m) m = RenderPipeline::errorMaterial().get();
        list.AddMesh(*mesh, s, w, *m, sortingOrder(), hierarchyOrder);
    }
}

ENGINE_REGISTER(MeshRenderer, Renderer) {}

}  // namespace engine

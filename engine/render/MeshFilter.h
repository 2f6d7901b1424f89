#pragma once
// Holds the mesh a MeshRenderer on the same object draws.

#include <memory>

#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshFilter : public Component {
public:
    ENGINE_COMPONENT_KIND(MeshFilter, kKindMeshFilter)
    MeshFilter() { AddKind(kComponentKind); }
    const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
    void SetSharedMesh(std::shared_ptr<Mesh> m) { mesh_ = std::move(m); }
    // The mesh to build into: a new empty one when there is none (no copy is made of a set mesh).
    const std::shared_ptr<Mesh>& mesh();
    void SetMesh(std::shared_ptr<Mesh> m) { mesh_ = std::move(m); }

    static void Describe(TypeBuilder<MeshFilter>& type);

private:
    std::shared_ptr<Mesh> mesh_;
};

}  // namespace engine

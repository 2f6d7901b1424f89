/*
 * Gives a MeshFilter an empty mesh, named after its object, when one is first asked for, and
 * registers the mesh field for reflection.
 */
#include "engine/render/MeshFilter.h"

#include "engine/core/SceneObject.h"

namespace engine {

const std::shared_ptr<Mesh>& MeshFilter::mesh() {
    if (!mesh_) {
        mesh_ = std::make_shared<Mesh>();
        mesh_->SetName(gameObject().name() + " Mesh");
    }
    return mesh_;
}

void MeshFilter::Describe(TypeBuilder<MeshFilter>& type) {
    type.Field("mesh", &MeshFilter::mesh_);
}

ENGINE_REGISTER(MeshFilter, Component) {
    MeshFilter::Describe(type);
}

}  // namespace engine

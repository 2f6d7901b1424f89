/*
 * Checks the authored vertex, colour and triangle lists and builds engine meshes from them.
 * OnAfterLoad makes the asset's own mesh through CopyMesh, and later callers get a separate copy
 * they can recolour.
 */
#include "world/DistanceFieldAsset.h"

#include "engine/core/Log.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture2D.h"

namespace Tamsel {

// Requires whole triangles, one colour per vertex and indices that stay inside the vertex list, so
// CopyMesh can pass the lists on unchecked.
bool DistanceFieldAsset::valid() const {
    if (vertices.empty() || triangles.empty() || triangles.size() % 3 != 0) return false;
    if (colors.size() != vertices.size()) return false;
    for (int i : triangles)
        if (i < 0 || i >= static_cast<int>(vertices.size())) return false;
    return true;
}

std::shared_ptr<engine::Mesh> DistanceFieldAsset::CopyMesh() const {
    if (!valid()) return nullptr;
    auto m = std::make_shared<engine::Mesh>();
    std::vector<engine::Vector3> v;
    v.reserve(vertices.size());
    for (const engine::Vector2& p : vertices) v.push_back({p.x, p.y, 0.0f});
    std::vector<engine::Color> c;
    c.reserve(colors.size());
    for (const engine::Vector4& q : colors) c.push_back({q.x, q.y, q.z, q.w});
    // 16-bit indices cannot reach beyond vertex 65535, so larger meshes need the wide format.
    if (vertices.size() > 65535) m->SetIndexFormat(engine::IndexFormat::UInt32);
    m->SetVertices(v);
    m->SetColors(c);
    m->SetTriangles(triangles);
    return m;
}

bool DistanceFieldAsset::OnAfterLoad() {
    mesh = CopyMesh();
    if (!mesh)
        engine::Log::Error(
            "Distance-field asset '{}': the mesh lists do not match ({} vertices, {} colours, {} indices)",
            assetPath(), vertices.size(), colors.size(), triangles.size());
    if (!texture) engine::Log::Error("Distance-field asset '{}': no texture", assetPath());
    // Returns true even when the mesh or texture is missing, so users of the asset must check both
    // for null.
    return true;
}

ENGINE_REGISTER(DistanceFieldAsset, engine::Asset) {
    type.Field("points", &DistanceFieldAsset::points);
    type.Field("texture", &DistanceFieldAsset::texture);
    type.Field("depth", &DistanceFieldAsset::depth);
    type.Field("vertices", &DistanceFieldAsset::vertices);
    type.Field("colors", &DistanceFieldAsset::colors);
    type.Field("triangles", &DistanceFieldAsset::triangles);
}

}  // namespace Tamsel

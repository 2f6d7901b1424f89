/*
 * Checks the stored mesh lists and builds engine meshes from them. Valid is the single test behind
 * valid(), CreateMesh and the load check, so the three agree on what is usable.
 */
#include "world/SeedAsset.h"

#include "engine/core/Log.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Mesh.h"

namespace Tamsel {

namespace {

bool Valid(const SeedAsset& a) {
    if (a.vertices.empty() || a.triangles.empty() || a.triangles.size() % 3 != 0) return false;
    if (a.colors.size() != a.vertices.size()) return false;
    // With 4 vertices the indices 0 to 3 pass; -1 or 4 rejects the whole asset.
    for (int i : a.triangles)
        if (i < 0 || i >= static_cast<int>(a.vertices.size())) return false;
    return true;
}

}  // namespace

bool SeedAsset::valid() const {
    return Valid(*this);
}

std::shared_ptr<engine::Mesh> SeedAsset::CreateMesh() const {
    if (!Valid(*this)) return nullptr;
    auto m = std::make_shared<engine::Mesh>();
    std::vector<engine::Vector3> v;
    v.reserve(vertices.size());
    // The outline is flat, so z is 0; colours are copied unchanged, as they hold directions and
    // weights.
    for (const engine::Vector2& p : vertices) v.push_back({p.x, p.y, 0.0f});
    std::vector<engine::Color> c;
    c.reserve(colors.size());
    for (const engine::Vector4& q : colors) c.push_back({q.x, q.y, q.z, q.w});
    m->SetVertices(v);
    m->SetColors(c);
    m->SetTriangles(triangles);
    m->RecalculateBounds();
    return m;
}

bool SeedAsset::OnAfterLoad() {
    // Only reports: loading still succeeds, and CreateMesh repeats the test and returns null.
    if (!Valid(*this))
        engine::Log::Error(
            "Seed asset '{}': the mesh lists do not match ({} vertices, {} colours, {} indices)", assetPath(),
            vertices.size(), colors.size(), triangles.size());
    return true;
}

ENGINE_REGISTER(SeedAsset, engine::Asset) {
    type.Field("points", &SeedAsset::points);
    type.Field("vertices", &SeedAsset::vertices);
    type.Field("colors", &SeedAsset::colors);
    type.Field("triangles", &SeedAsset::triangles);
}

}  // namespace Tamsel

/*
 * Builds a unit quad as a ladder of vertex pairs joined by triangles. BuildQuadMesh checks the
 * subdivision, fills positions, uvs and indices and picks the index width; GenerateQuadMesh then
 * uploads the result and gives up its CPU copy.
 */
#include "foundation/Static.h"

#include <string>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/render/Mesh.h"

namespace Tamsel {

std::shared_ptr<engine::Mesh> Static::BuildQuadMesh(int subdiv) {
    if (subdiv < 0) throw engine::ArgumentException("Subdiv cannot be less than 0");
    // Far beyond any beam; keeps the row count and the vertex indices inside 32 bits.
    if (subdiv > MaxSubdiv)
        throw engine::ArgumentException("Subdiv cannot be more than " + std::to_string(MaxSubdiv));
    // One more row than there are strips: subdiv 0 gives 2 rows and 4 vertices, subdiv 3 gives 5
    // rows and 10.
    const int rows = subdiv + 2;
    std::vector<engine::Vector3> vertices;
    std::vector<engine::Vector2> uvs;
    vertices.reserve(static_cast<size_t>(rows) * 2);
    uvs.reserve(static_cast<size_t>(rows) * 2);
    for (int r = 0; r < rows; ++r) {
        // The last row lands exactly on 1.
        const float v = static_cast<float>(r) / static_cast<float>(subdiv + 1);
        vertices.emplace_back(-0.5f, v - 0.5f, 0.0f);
        vertices.emplace_back(0.5f, v - 0.5f, 0.0f);
        uvs.emplace_back(0.0f, v);
        uvs.emplace_back(1.0f, v);
    }
    std::vector<int> triangles;
    triangles.reserve(static_cast<size_t>(subdiv + 1) * 6);
    for (int k = 0; k <= subdiv; ++k) {
        const int i = 2 * k;
        // Rows store left then right, so strip k starts at vertex 2k: k = 1 gives 2, 4, 3 and 3,
        // 4, 5, both wound the same way.
        triangles.insert(triangles.end(), {i, i + 2, i + 1, i + 1, i + 2, i + 3});
    }
    auto mesh = std::make_shared<engine::Mesh>();
    // 16-bit indices reach 65535, so subdiv 32766 with its 65536 vertices still fits and 32767
    // switches to 32 bits.
    if (vertices.size() > 65536) mesh->SetIndexFormat(engine::IndexFormat::UInt32);
    mesh->SetVertices(vertices);
    mesh->SetUVs(0, uvs);
    mesh->SetTriangles(triangles);
    return mesh;
}

std::shared_ptr<engine::Mesh> Static::GenerateQuadMesh(int subdiv) {
    auto mesh = BuildQuadMesh(subdiv);
    mesh->UploadMeshData(true);
    return mesh;
}

}  // namespace Tamsel

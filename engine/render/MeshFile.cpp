// Loader of mesh files ("*.mesh.json"): small fixed meshes that content names (quads, bands).
//
//   {"vertices": [[x, y, z], ...], "uv": [[u, v], ...], "uv1": [[u, v], ...],
//    "colors": [[r, g, b, a], ...], "triangles": [0, 1, 2, ...]}
// "uv", "uv1" and "colors" are optional and, when given, have one entry per vertex.

#include <filesystem>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/JsonFile.h"
#include "engine/core/Log.h"
#include "engine/data/Assets.h"
#include "engine/render/Mesh.h"

namespace engine {
namespace {

// Each entry a list of `size` numbers (missing ones 0, or 1 for a fourth one); false otherwise.
bool ReadRows(const nlohmann::json& j, size_t size, std::vector<Vector4>& out) {
    if (!j.is_array()) return false;
    for (const auto& row : j) {
        if (!row.is_array() || row.size() < 2 || row.size() > size) return false;
        float f[4] = {0, 0, 0, 1};
        for (size_t i = 0; i < row.size(); ++i) {
            if (!row[i].is_number()) return false;
            f[i] = row[i].get<float>();
        }
        out.emplace_back(f[0], f[1], f[2], f[3]);
    }
    return true;
}

std::shared_ptr<Asset> LoadMesh(const std::string& path) {
    auto text = Assets::ReadText(path);
    if (!text) {
        Log::Error("{}: cannot read the mesh", path);
        return nullptr;
    }
    auto doc = ParseJson(*text, path);
    if (!doc || !doc->is_object()) {
        Log::Error("{}: a mesh file is a JSON object", path);
        return nullptr;
    }
    const nlohmann::json& j = *doc;
    std::vector<Vector4> positions, uv0, uv1, colors;
    if (!j.contains("vertices") || !ReadRows(j["vertices"], 3, positions) || positions.empty()) {
        Log::Error("{}: \"vertices\" must be a list of [x, y, z]", path);
        return nullptr;
    }
    auto optional = [&](const char* key, size_t size, std::vector<Vector4>& out) {
        if (!j.contains(key)) return true;
        if (ReadRows(j[key], size, out) && out.size() == positions.size()) return true;
        Log::Error("{}: \"{}\" needs one entry per vertex", path, key);
        return false;
    };
    if (!optional("uv", 4, uv0) || !optional("uv1", 4, uv1) || !optional("colors", 4, colors)) return nullptr;
    std::vector<int> triangles;
    if (j.contains("triangles") && j["triangles"].is_array())
        for (const auto& t : j["triangles"])
            if (t.is_number_integer()) triangles.push_back(t.get<int>());
    auto mesh = std::make_shared<Mesh>();
    mesh->SetName(std::filesystem::path(path).stem().stem().string());
    std::vector<Vector3> v;
    for (const Vector4& p : positions) v.emplace_back(p.x, p.y, p.z);
    mesh->SetVertices(v);
    if (!uv0.empty()) mesh->SetUVs(0, uv0);
    if (!uv1.empty()) mesh->SetUVs(1, uv1);
    if (!colors.empty()) {
        std::vector<Color> c;
        for (const Vector4& p : colors) c.emplace_back(p.x, p.y, p.z, p.w);
        mesh->SetColors(c);
    }
    if (!mesh->SetTriangles(triangles)) Log::Error("{}: the triangles do not fit the vertices", path);
    return mesh;
}

const bool registered = [] {
    Assets::RegisterLoader(".mesh.json", LoadMesh);
    return true;
}();

}  // namespace
}  // namespace engine

/*
 * Keeps a mesh's CPU arrays and tracks changes at two levels: MarkChanged for new data of either
 * sort, and indexVersion_ for indices, sub-meshes or index format alone. The setters copy the
 * caller's spans, and positions must come before indices because SetIndices checks against
 * vertices_. UploadMeshData hands the mesh to the current device, which calls OnUploaded back;
 * that may empty the arrays, while vertexCount_, bounds_ and the sub-mesh ranges stay.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/RenderDevice.h"

namespace engine {

Mesh::Mesh() {
    // At least one sub-mesh exists at all times (SetSubMeshCount and Clear keep to this too), so
    // the default sub-mesh 0 is a valid target.
    subMeshes_.resize(1);
}

void Mesh::SetVertices(std::span<const Vector3> vertices) {
    // The old bounds only fill the parameter; the real ones can be computed only after vertices_
    // holds the new positions.
    SetVertices(vertices, bounds_);
    RecalculateBounds();
}

void Mesh::SetVertices(std::span<const Vector3> vertices, const Bounds& bounds) {
    // The highest 16-bit index is 65535, so 65536 vertices still fit and 65537 switch the format.
    if (indexFormat_ == IndexFormat::UInt16 && vertices.size() > 65536) {
        Log::Warning("Mesh '{}': {} vertices need 32-bit indices; switching the index format", name(),
                     vertices.size());
        indexFormat_ = IndexFormat::UInt32;
        ++indexVersion_;
    }
    vertices_.assign(vertices.begin(), vertices.end());
    vertexCount_ = static_cast<int>(vertices_.size());
    readable_ = true;
    bounds_ = bounds;
    MarkChanged();
}

void Mesh::SetUVs(int channel, std::span<const Vector2> uvs) {
    // A channel other than 1 lands in uv0_, as in the uvs() getter.
    std::vector<Vector4>& dst = channel == 1 ? uv1_ : uv0_;
    dst.resize(uvs.size());
    for (size_t i = 0; i < uvs.size(); ++i) dst[i] = Vector4(uvs[i].x, uvs[i].y, 0.0f, 0.0f);
    MarkChanged();
}

void Mesh::SetUVs(int channel, std::span<const Vector4> uvs) {
    std::vector<Vector4>& dst = channel == 1 ? uv1_ : uv0_;
    dst.assign(uvs.begin(), uvs.end());
    MarkChanged();
}

void Mesh::SetColors(std::span<const Color> colors) {
    colors_.assign(colors.begin(), colors.end());
    MarkChanged();
}

void Mesh::SetColors(std::span<const Color32> colors) {
    colors_.resize(colors.size());
    for (size_t i = 0; i < colors.size(); ++i) colors_[i] = colors[i];
    MarkChanged();
}

void Mesh::SetIndexFormat(IndexFormat f) {
    if (f == IndexFormat::UInt16 && vertices_.size() > 65536) {
        Log::Error("Mesh '{}': {} vertices cannot use 16-bit indices", name(), vertices_.size());
        return;
    }
    indexFormat_ = f;
    ++indexVersion_;
    MarkChanged();
}

void Mesh::SetSubMeshCount(int count) {
    subMeshes_.resize(static_cast<size_t>(std::max(1, count)));
    ++indexVersion_;
    MarkChanged();
}

bool Mesh::SetIndices(std::span<const uint32_t> indices, int subMesh) {
    if (subMesh < 0 || subMesh >= subMeshCount()) {
        Log::Error("Mesh '{}': sub-mesh {} out of range (count {})", name(), subMesh, subMeshCount());
        return false;
    }
    if (indices.size() % 3 != 0) {
        Log::Error("Mesh '{}': {} indices are not whole triangles", name(), indices.size());
        return false;
    }
    uint32_t range = 0;
    // Indices {0, 1, 2, 2, 1, 3} give range 4, so at least 4 vertices must be set.
    for (uint32_t i : indices) range = std::max(range, i + 1);
    if (range > vertices_.size()) {
        Log::Error("Mesh '{}': triangles refer to vertex {} of {}", name(), range - 1, vertices_.size());
        return false;
    }
    // Nothing is written before the checks pass, so a rejected call leaves the old indices and the
    // version as they were.
    SubMesh& sm = subMeshes_[subMesh];
    sm.indices.assign(indices.begin(), indices.end());
    sm.range = range;
    ++indexVersion_;
    MarkChanged();
    return true;
}

bool Mesh::SetTriangles(std::span<const int> triangles, int subMesh) {
    std::vector<uint32_t> indices(triangles.size());
    for (size_t i = 0; i < triangles.size(); ++i) {
        // The sign is tested before the cast, which would turn -1 into 4294967295.
        if (triangles[i] < 0) {
            Log::Error("Mesh '{}': negative triangle index {}", name(), triangles[i]);
            return false;
        }
        indices[i] = static_cast<uint32_t>(triangles[i]);
    }
    return SetIndices(indices, subMesh);
}

const std::vector<uint32_t>& Mesh::GetIndices(int subMesh) const {
    // Static, so the returned reference outlives the call.
    static const std::vector<uint32_t> empty;
    if (subMesh < 0 || subMesh >= subMeshCount()) return empty;
    return subMeshes_[subMesh].indices;
}

uint32_t Mesh::indexRange(int subMesh) const {
    if (subMesh < 0 || subMesh >= subMeshCount()) return 0;
    return subMeshes_[subMesh].range;
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = Bounds();
        return;
    }
    Vector3 mn = vertices_[0], mx = vertices_[0];
    for (const Vector3& v : vertices_) {
        mn = {std::min(mn.x, v.x), std::min(mn.y, v.y), std::min(mn.z, v.z)};
        mx = {std::max(mx.x, v.x), std::max(mx.y, v.y), std::max(mx.z, v.z)};
    }
    bounds_.SetMinMax(mn, mx);
}

void Mesh::UploadMeshData(bool markNoLongerReadable) {
    // Set before PrepareMesh, because the device may call OnUploaded inside that call. With no
    // device the flag waits for a later upload.
    dropAfterUpload_ = markNoLongerReadable;
    if (RenderDevice* device = RenderDevice::current()) device->PrepareMesh(*this);
}

void Mesh::OnUploaded() {
    // The request holds for one upload. MarkChanged is not called here, since the emptied arrays
    // are not new content to upload.
    if (!dropAfterUpload_) return;
    dropAfterUpload_ = false;
    readable_ = false;
    // The bounds and index ranges stay: culling and draws still need them.
    vertices_ = {};
    uv0_ = {};
    uv1_ = {};
    colors_ = {};
    for (SubMesh& sm : subMeshes_) sm.indices = {};
}

void Mesh::Clear() {
    vertices_.clear();
    uv0_.clear();
    uv1_.clear();
    colors_.clear();
    vertexCount_ = 0;
    // One empty sub-mesh replaces them all; the index format and the dynamic flag keep their
    // values.
    subMeshes_.assign(1, SubMesh{});
    bounds_ = Bounds();
    readable_ = true;
    ++indexVersion_;
    MarkChanged();
}

}  // namespace engine

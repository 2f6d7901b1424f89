#pragma once
// A mesh built on the CPU: float3 positions, float4 uv0 and uv1, float4 colours, sub-meshes
// of 16- or 32-bit triangle indices. The device uploads it when drawn after a change.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Math.h"
#include "engine/render/DeviceResource.h"

namespace engine {

enum class IndexFormat { UInt16 = 0, UInt32 = 1 };

class Mesh : public Asset, public DeviceResourceSlot {
public:
    Mesh();

    // Kept when the CPU copy is dropped.
    int vertexCount() const { return vertexCount_; }
    const std::vector<Vector3>& vertices() const { return vertices_; }
    // Replaces the positions and recomputes the bounds. Attribute arrays of another length
    // are dropped at draw time (a missing attribute reads as zero, colours as white).
    void SetVertices(std::span<const Vector3> vertices);
    // The same with bounds the caller already knows (no pass over the positions to find them).
    void SetVertices(std::span<const Vector3> vertices, const Bounds& bounds);

    // Channel 0 or 1.
    const std::vector<Vector4>& uvs(int channel) const { return channel == 1 ? uv1_ : uv0_; }
    void SetUVs(int channel, std::span<const Vector2> uvs);
    void SetUVs(int channel, std::span<const Vector4> uvs);
    const std::vector<Color>& colors() const { return colors_; }
    void SetColors(std::span<const Color> colors);
    void SetColors(std::span<const Color32> colors);

    IndexFormat indexFormat() const { return indexFormat_; }
    // 16-bit indices address at most 65536 vertices; larger meshes need UInt32.
    void SetIndexFormat(IndexFormat f);
    int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
    // At least 1; new sub-meshes start empty, dropped ones lose their indices.
    void SetSubMeshCount(int count);
    // Triangle list of one sub-mesh. Rejected with a log line when an index is negative or
    // not below the vertex count, or the count is not a multiple of 3.
    bool SetTriangles(std::span<const int> triangles, int subMesh = 0);
    bool SetIndices(std::span<const uint32_t> indices, int subMesh = 0);
    const std::vector<uint32_t>& GetIndices(int subMesh = 0) const;
    // Largest index of a sub-mesh plus one (0 when empty): what the vertices must cover.
    uint32_t indexRange(int subMesh) const;

    // Bounds of the positions in local space, kept up to date by SetVertices.
    const Bounds& bounds() const { return bounds_; }
    // Overrides the computed bounds until the positions are set again.
    void SetBounds(const Bounds& b) { bounds_ = b; }
    void RecalculateBounds();

    // A dynamic mesh changes often; the device keeps it in a stream buffer.
    void MarkDynamic() { dynamic_ = true; }
    bool isDynamic() const { return dynamic_; }

    // Uploads now when a device is set up (else at first draw); with
    // `markNoLongerReadable` the CPU arrays are dropped once uploaded.
    void UploadMeshData(bool markNoLongerReadable);
    bool isReadable() const { return readable_; }
    bool dropAfterUpload() const { return dropAfterUpload_; }
    // Called by the device once uploaded.
    void OnUploaded();
    // Rises only when the indices, sub-meshes or index format change, so a device can keep the
    // uploaded indices of a mesh whose vertices alone changed.
    uint64_t indexVersion() const { return indexVersion_; }

    // Removes vertices, attributes and indices (one empty sub-mesh stays).
    void Clear();

private:
    struct SubMesh {
        std::vector<uint32_t> indices;
        uint32_t range = 0;
    };

    std::vector<Vector3> vertices_;
    std::vector<Vector4> uv0_, uv1_;
    std::vector<Color> colors_;
    std::vector<SubMesh> subMeshes_;
    IndexFormat indexFormat_ = IndexFormat::UInt16;
    Bounds bounds_;
    int vertexCount_ = 0;
    bool dynamic_ = false;
    bool readable_ = true;
    bool dropAfterUpload_ = false;
    uint64_t indexVersion_ = 1;
};

}  // namespace engine

#pragma once
// The pollen's dynamic quad mesh as the CPU holds it: the renderer's position, colour and index
// arrays, fixed bounds and a version that rises each time new data is handed over. The arrays stay
// the renderer's, so handing them over copies nothing; whoever draws the mesh uploads it when the
// version changed, at most once a frame however many physics steps ran.

#include <cstdint>
#include <span>

#include "engine/core/Math.h"

namespace TamselNative {

class PollenMesh {
public:
    void SetData(std::span<const engine::Vector3> vertices, std::span<const engine::Color> colors,
                 std::span<const int32_t> indices) {
        vertices_ = vertices;
        colors_ = colors;
        indices_ = indices;
    }
    void SetBounds(const engine::Bounds& bounds) { bounds_ = bounds; }
    // Marks the data as changed; it stays readable on the CPU.
    void Upload() { ++version_; }
    // Marks the indices as changed too (they are rewritten only when the quad count changes).
    void IndicesChanged() { ++indexVersion_; }
    uint64_t indexVersion() const { return indexVersion_; }

    std::span<const engine::Vector3> vertices() const { return vertices_; }
    std::span<const engine::Color> colors() const { return colors_; }
    std::span<const int32_t> indices() const { return indices_; }
    const engine::Bounds& bounds() const { return bounds_; }
    // Marked for frequent updates.
    bool dynamic() const { return true; }
    uint64_t version() const { return version_; }

private:
    std::span<const engine::Vector3> vertices_;
    std::span<const engine::Color> colors_;
    std::span<const int32_t> indices_;
    engine::Bounds bounds_;
    uint64_t version_ = 0;
    uint64_t indexVersion_ = 0;
};

}  // namespace TamselNative

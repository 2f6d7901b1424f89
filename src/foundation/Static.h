#pragma once
// Shared render helpers: the generated quad strip used for beams.

#include <memory>

namespace engine {
class Mesh;
}

namespace Tamsel {

class Static {
public:
    static constexpr int MaxSubdiv = 1 << 20;

    Static() = delete;

    // A unit square centred on the origin, split into subdiv + 1 horizontal strips, uploaded
    // and no longer readable. A negative subdiv raises "Subdiv cannot be less than 0".
    static std::shared_ptr<engine::Mesh> GenerateQuadMesh(int subdiv);
    // The same mesh before upload, with its CPU arrays.
    static std::shared_ptr<engine::Mesh> BuildQuadMesh(int subdiv);
};

}  // namespace Tamsel

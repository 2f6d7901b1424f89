#pragma once
// Shared render helpers: the shader parameters every stage object sets, and the generated
// quad strip used for beams.

#include <memory>

#include "foundation/ShaderID.h"

namespace engine {
class Mesh;
}

namespace Tamsel {

class Static {
public:
    static constexpr int MaxSubdiv = 1 << 20;

    Static() = delete;

    // Per-object shader parameters of stage objects, seeds, leaves, rocks, trails and menus.
    static inline const ShaderID Param0{"_Param0"};
    static inline const ShaderID Param1{"_Param1"};
    static inline const ShaderID Param2{"_Param2"};
    static inline const ShaderID Param3{"_Param3"};
    static inline const ShaderID MainTex{"_MainTex"};

    // A unit square centred on the origin, split into subdiv + 1 horizontal strips, uploaded
    // and no longer readable. A negative subdiv raises "Subdiv cannot be less than 0".
    static std::shared_ptr<engine::Mesh> GenerateQuadMesh(int subdiv);
    // The same mesh before upload, with its CPU arrays.
    static std::shared_ptr<engine::Mesh> BuildQuadMesh(int subdiv);
};

}  // namespace Tamsel

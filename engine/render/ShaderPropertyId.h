#pragma once
// Shader property names map to small integer handles once; materials, globals and the
// device then work with the handles.

#include <string>
#include <string_view>

namespace engine {

class ShaderPropertyId {
public:
    // The handle of a name; the same name always gives the same handle (never 0 or negative).
    static int Get(std::string_view name);
    // The name of a handle; empty for one never handed out.
    static const std::string& Name(int id);
    // How many times Get was called (lets tests check that callers cache handles).
    static long lookupCount();
};

}  // namespace engine

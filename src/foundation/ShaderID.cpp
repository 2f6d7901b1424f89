/*
 * Turns a shader property name into its integer handle on first conversion, caching it in a
 * mutable field so that const objects can resolve too.
 */
#include "foundation/ShaderID.h"

#include "engine/reflect/Registry.h"
#include "engine/render/Shader.h"

namespace Tamsel {

ShaderID::operator int32_t() const {
    // Changing the name after this has no effect on the handle.
    if (idx_ == Unresolved) idx_ = engine::Shader::PropertyToID(name);
    return idx_;
}

std::vector<ShaderID> ShaderID::MakeArray(const std::string& prefix, int count) {
    std::vector<ShaderID> out;
    if (count <= 0) return out;
    out.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) out.emplace_back(prefix + std::to_string(i));
    return out;
}

}  // namespace Tamsel

using Tamsel::ShaderID;
ENGINE_REGISTER(ShaderID, void) {
    type.Field("name", &ShaderID::name);
}

/*
 * Pushes named textures, floats and vectors into the engine's global shader state, and registers
 * the asset with its entry types. Entries check themselves before setting anything, so an
 * incomplete one is skipped and the rest still apply.
 */
#include "foundation/ShaderGlobals.h"

#include "engine/reflect/Registry.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace Tamsel {

void ShaderGlobals::ShaderTexture::Apply() const {
    // A missing texture does not clear the global: whatever was set under that name before stays.
    if (!name.empty() && texture) engine::Shader::SetGlobalTexture(name, texture);
}

void ShaderGlobals::ShaderFloat::Apply() const {
    // Only the name is checked, so a value of 0 is still sent.
    if (!name.empty()) engine::Shader::SetGlobalFloat(name, value);
}

void ShaderGlobals::ShaderVector::Apply() const {
    if (!name.empty()) engine::Shader::SetGlobalVector(name, value);
}

void ShaderGlobals::Apply() const {
    // Order matters for repeated names: of two entries in one list with the same name, the later
    // one wins.
    for (const ShaderTexture& t : shaderTextures) t.Apply();
    for (const ShaderFloat& f : shaderFloats) f.Apply();
    for (const ShaderVector& v : shaderVectors) v.Apply();
}

}  // namespace Tamsel

using Tamsel::ShaderGlobals;
ENGINE_REGISTER(ShaderGlobals::ShaderTexture, void) {
    type.Field("name", &ShaderGlobals::ShaderTexture::name);
    type.Field("texture", &ShaderGlobals::ShaderTexture::texture);
}
ENGINE_REGISTER(ShaderGlobals::ShaderFloat, void) {
    type.Field("name", &ShaderGlobals::ShaderFloat::name);
    type.Field("value", &ShaderGlobals::ShaderFloat::value);
}
ENGINE_REGISTER(ShaderGlobals::ShaderVector, void) {
    type.Field("name", &ShaderGlobals::ShaderVector::name);
    type.Field("value", &ShaderGlobals::ShaderVector::value);
}
ENGINE_REGISTER(ShaderGlobals, engine::Asset) {
    type.Field("shaderTextures", &ShaderGlobals::shaderTextures);
    type.Field("shaderFloats", &ShaderGlobals::shaderFloats);
    type.Field("shaderVectors", &ShaderGlobals::shaderVectors);
}

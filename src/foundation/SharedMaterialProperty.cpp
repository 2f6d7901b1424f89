/*
 * Sets a stored value on a material under a stored handle, with an override per value type so
 * mixed properties can be applied through the base class.
 */
#include "foundation/SharedMaterialProperty.h"

#include "engine/render/Material.h"

namespace Tamsel {

void SharedMaterialFloat::Apply(engine::Material* material) const {
    if (material) material->SetFloat(id, value);
}

void SharedMaterialTexture::Apply(engine::Material* material) const {
    if (material) material->SetTexture(id, value);
}

void SharedMaterialVector4::Apply(engine::Material* material) const {
    if (material) material->SetVector(id, value);
}

}  // namespace Tamsel

#pragma once
// One shader property to set on a material; stage objects pass lists of them to the shared
// material cache, which applies them to each new material it makes.

#include <cstdint>
#include <memory>

#include "engine/core/Math.h"
#include "foundation/ValidatableClass.h"

namespace engine {
class Material;
class Texture;
}  // namespace engine

namespace Tamsel {

class SharedMaterialProperty : public TamselNative::ValidatableClass {
public:
    int32_t id = 0;  // a resolved shader property handle

    virtual ~SharedMaterialProperty() = default;
    // Sets the property on the material; nothing for a null material.
    virtual void Apply(engine::Material* material) const = 0;

protected:
    explicit SharedMaterialProperty(int32_t id) : id(id) {}
};

class SharedMaterialFloat : public SharedMaterialProperty {
public:
    float value = 0.0f;
    SharedMaterialFloat(int32_t id, float value) : SharedMaterialProperty(id), value(value) {}
    void Apply(engine::Material* material) const override;
};

class SharedMaterialTexture : public SharedMaterialProperty {
public:
    std::shared_ptr<engine::Texture> value;
    SharedMaterialTexture(int32_t id, std::shared_ptr<engine::Texture> value)
        : SharedMaterialProperty(id), value(std::move(value)) {}
    void Apply(engine::Material* material) const override;
};

class SharedMaterialVector4 : public SharedMaterialProperty {
public:
    engine::Vector4 value;
    SharedMaterialVector4(int32_t id, const engine::Vector4& value)
        : SharedMaterialProperty(id), value(value) {}
    void Apply(engine::Material* material) const override;
};

}  // namespace Tamsel

/*
 * Stores shader values by id, each with a type tag. The setters go through Slot, which raises the
 * version and readies the entry, and then fill the member that belongs to the type.
 */
#include "engine/render/PropertySheet.h"

#include "engine/render/Texture.h"

namespace engine {

ShaderPropertyValue& PropertySheet::Slot(int id, ShaderPropertyType type) {
    // Raised even when the new value equals the old one, as no comparison is made.
    ++version_;
    ShaderPropertyValue& v = values_[id];
    // A change of type starts from a fresh value, so a former texture or array does not linger.
    if (v.type != type) {
        v = ShaderPropertyValue();
        v.type = type;
    }
    return v;
}

void PropertySheet::SetFloat(int id, float v) {
    Slot(id, ShaderPropertyType::Float).vector = Vector4(v, 0, 0, 0);
}

void PropertySheet::SetInt(int id, int v) {
    ShaderPropertyValue& s = Slot(id, ShaderPropertyType::Int);
    s.intValue = v;
    // The number is kept as a float too: 3 gives intValue 3 and vector (3, 0, 0, 0).
    s.vector = Vector4(static_cast<float>(v), 0, 0, 0);
}

void PropertySheet::SetVector(int id, const Vector4& v) {
    Slot(id, ShaderPropertyType::Vector).vector = v;
}

void PropertySheet::SetMatrix(int id, const Matrix4x4& m) {
    Slot(id, ShaderPropertyType::Matrix).matrix = m;
}

void PropertySheet::SetTexture(int id, std::shared_ptr<Texture> t) {
    Slot(id, ShaderPropertyType::Texture).texture = std::move(t);
}

void PropertySheet::SetFloatArray(int id, std::span<const float> values) {
    Slot(id, ShaderPropertyType::FloatArray).floats.assign(values.begin(), values.end());
}

void PropertySheet::SetVectorArray(int id, std::span<const Vector4> values) {
    Slot(id, ShaderPropertyType::VectorArray).vectors.assign(values.begin(), values.end());
}

const ShaderPropertyValue* PropertySheet::Find(int id) const {
    auto it = values_.find(id);
    return it == values_.end() ? nullptr : &it->second;
}

void PropertySheet::Remove(int id) {
    // Removing an absent id leaves the version unchanged.
    if (values_.erase(id)) ++version_;
}

void PropertySheet::Clear() {
    values_.clear();
    ++version_;
}

}  // namespace engine

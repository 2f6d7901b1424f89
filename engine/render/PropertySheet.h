#pragma once
// Typed shader property values by handle: what a material holds, and the global values.

#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Texture;

enum class ShaderPropertyType { Float, Int, Vector, Matrix, Texture, FloatArray, VectorArray };

struct ShaderPropertyValue {
    ShaderPropertyType type = ShaderPropertyType::Float;
    Vector4 vector;  // Float in x; Vector and colours in all four
    int intValue = 0;
    Matrix4x4 matrix;
    std::shared_ptr<Texture> texture;
    std::vector<float> floats;
    std::vector<Vector4> vectors;
};

class PropertySheet {
public:
    void SetFloat(int id, float v);
    void SetInt(int id, int v);
    void SetVector(int id, const Vector4& v);
    void SetMatrix(int id, const Matrix4x4& m);
    void SetTexture(int id, std::shared_ptr<Texture> t);
    void SetFloatArray(int id, std::span<const float> values);
    void SetVectorArray(int id, std::span<const Vector4> values);

    const ShaderPropertyValue* Find(int id) const;
    bool Has(int id) const { return Find(id) != nullptr; }
    void Remove(int id);
    void Clear();
    const std::unordered_map<int, ShaderPropertyValue>& values() const { return values_; }
    // Grows on every change; batching and devices compare it.
    uint64_t version() const { return version_; }

private:
    ShaderPropertyValue& Slot(int id, ShaderPropertyType type);

    std::unordered_map<int, ShaderPropertyValue> values_;
    uint64_t version_ = 1;
};

}  // namespace engine

#pragma once
// A shader with its property values, keywords and render queue. Copying makes an
// independent material; renderers share one unless an instance is taken explicitly.

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/render/PropertySheet.h"
#include "engine/render/Shader.h"

namespace engine {

class Texture;

class Material : public Asset {
public:
    Material();
    explicit Material(std::shared_ptr<Shader> shader);
    // A copy: shader, properties, keywords and queue; the name gains nothing.
    Material(const Material& other);
    Material& operator=(const Material&) = delete;

    // Never null: a missing shader is the stand-in.
    const std::shared_ptr<Shader>& shader() const { return shader_; }
    void SetShader(std::shared_ptr<Shader> shader);

    // The material's own queue, or the shader's while it is -1.
    int renderQueue() const { return renderQueue_ >= 0 ? renderQueue_ : shader_->renderQueue(); }
    int rawRenderQueue() const { return renderQueue_; }
    void SetRenderQueue(int q) { renderQueue_ = q < -1 ? -1 : q; }
    int passCount() const { return shader_->passCount(); }
    int FindPass(std::string_view name) const { return shader_->FindPass(name); }

    void SetFloat(int id, float v) { props_.SetFloat(id, v); }
    void SetInt(int id, int v) { props_.SetInt(id, v); }
    void SetVector(int id, const Vector4& v) { props_.SetVector(id, v); }
    void SetColor(int id, const Color& c) { props_.SetVector(id, c); }
    void SetMatrix(int id, const Matrix4x4& m) { props_.SetMatrix(id, m); }
    void SetTexture(int id, std::shared_ptr<Texture> t) { props_.SetTexture(id, std::move(t)); }
    void SetFloatArray(int id, std::span<const float> v) { props_.SetFloatArray(id, v); }
    void SetVectorArray(int id, std::span<const Vector4> v) { props_.SetVectorArray(id, v); }
    void SetFloat(std::string_view name, float v) { SetFloat(Shader::PropertyToID(name), v); }
    void SetInt(std::string_view name, int v) { SetInt(Shader::PropertyToID(name), v); }
    void SetVector(std::string_view name, const Vector4& v) { SetVector(Shader::PropertyToID(name), v); }
    void SetColor(std::string_view name, const Color& c) { SetColor(Shader::PropertyToID(name), c); }
    void SetTexture(std::string_view name, std::shared_ptr<Texture> t) {
        SetTexture(Shader::PropertyToID(name), std::move(t));
    }
    void SetFloatArray(std::string_view name, std::span<const float> v) {
        SetFloatArray(Shader::PropertyToID(name), v);
    }
    void SetVectorArray(std::string_view name, std::span<const Vector4> v) {
        SetVectorArray(Shader::PropertyToID(name), v);
    }

    // The material's value, else the shader's default, else zero (white for a colour, null
    // for a texture, empty for an array).
    float GetFloat(int id) const;
    int GetInt(int id) const;
    Vector4 GetVector(int id) const;
    Color GetColor(int id) const;
    std::shared_ptr<Texture> GetTexture(int id) const;
    std::vector<float> GetFloatArray(int id) const;
    std::vector<Vector4> GetVectorArray(int id) const;
    float GetFloat(std::string_view name) const { return GetFloat(Shader::PropertyToID(name)); }
    int GetInt(std::string_view name) const { return GetInt(Shader::PropertyToID(name)); }
    Vector4 GetVector(std::string_view name) const { return GetVector(Shader::PropertyToID(name)); }
    Color GetColor(std::string_view name) const { return GetColor(Shader::PropertyToID(name)); }
    std::shared_ptr<Texture> GetTexture(std::string_view name) const {
        return GetTexture(Shader::PropertyToID(name));
    }
    // Set on the material or declared by its shader.
    bool HasProperty(int id) const;
    bool HasProperty(std::string_view name) const { return HasProperty(Shader::PropertyToID(name)); }

    // "_MainTex" and "_Color".
    std::shared_ptr<Texture> mainTexture() const;
    void SetMainTexture(std::shared_ptr<Texture> t);
    Color color() const;
    void SetColor(const Color& c);
    // Scale and offset of a texture, kept in "<name>_ST" as (sx, sy, ox, oy).
    void SetTextureScale(std::string_view name, Vector2 scale);
    void SetTextureOffset(std::string_view name, Vector2 offset);

    void EnableKeyword(const std::string& k);
    void DisableKeyword(const std::string& k);
    bool IsKeywordEnabled(std::string_view k) const;
    // Sorted, without duplicates.
    const std::vector<std::string>& shaderKeywords() const { return keywords_; }
    void SetShaderKeywords(std::vector<std::string> keywords);

    // Takes the other material's properties and keywords (not its shader or queue).
    void CopyPropertiesFromMaterial(const Material& other);
    const PropertySheet& properties() const { return props_; }

    // The variant of a pass for the enabled keywords.
    ShaderVariant* GetVariant(int pass) const { return shader_->GetVariant(pass, keywords_); }

    static int mainTexId();
    static int colorId();

private:
    std::shared_ptr<Shader> shader_;
    PropertySheet props_;
    std::vector<std::string> keywords_;
    int renderQueue_ = -1;
};

}  // namespace engine

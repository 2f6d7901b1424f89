/*
 * Keeps a material's own property values and keywords on top of a shared shader. Reads go through
 * Lookup, which tries the material's sheet and then the shader's defaults; the setters here write
 * only to the material, so other users of the shader are unaffected. The keyword list must stay
 * sorted and free of duplicates, since the keyword methods search it by halving.
 */
#include "engine/render/Material.h"

#include <algorithm>

#include "engine/render/Texture.h"

namespace engine {

// The id is looked up on the first call and kept in the static for later ones.
int Material::mainTexId() {
    static const int id = Shader::PropertyToID("_MainTex");
    return id;
}

int Material::colorId() {
    static const int id = Shader::PropertyToID("_Color");
    return id;
}

Material::Material() : shader_(Shader::errorShader()) {}

Material::Material(std::shared_ptr<Shader> shader)
    : shader_(shader ? std::move(shader) : Shader::errorShader()) {
    // Reads the name through shader_, because the parameter may have been moved from by now.
    SetName(shader_->name());
}

// The Asset base starts fresh instead of being copied, so the name is carried over by hand.
Material::Material(const Material& other)
    : Asset(),
      shader_(other.shader_),
      props_(other.props_),
      keywords_(other.keywords_),
      renderQueue_(other.renderQueue_) {
    SetName(other.name());
}

// Property values and keywords stay, so those set for the old shader apply to the new one too.
void Material::SetShader(std::shared_ptr<Shader> shader) {
    shader_ = shader ? std::move(shader) : Shader::errorShader();
}

namespace {
const ShaderPropertyValue* Lookup(const PropertySheet& own, const Shader& shader, int id) {
    // Tests for an entry, not its value: a stored zero still hides the shader's default.
    if (const ShaderPropertyValue* v = own.Find(id)) return v;
    return shader.defaults().Find(id);
}
}  // namespace

float Material::GetFloat(int id) const {
    const ShaderPropertyValue* v = Lookup(props_, *shader_, id);
    return v ? v->vector.x : 0.0f;
}

int Material::GetInt(int id) const {
    const ShaderPropertyValue* v = Lookup(props_, *shader_, id);
    if (!v) return 0;
    // A value not stored as Int is cut toward zero, so 2.7 reads as 2 and -2.7 as -2.
    return v->type == ShaderPropertyType::Int ? v->intValue : static_cast<int>(v->vector.x);
}

Vector4 Material::GetVector(int id) const {
    const ShaderPropertyValue* v = Lookup(props_, *shader_, id);
    return v ? v->vector : Vector4();
}

Color Material::GetColor(int id) const {
    const ShaderPropertyValue* v = Lookup(props_, *shader_, id);
    if (!v) return Color::white();
    return {v->vector.x, v->vector.y, v->vector.z, v->vector.w};
}

std::shared_ptr<Texture> Material::GetTexture(int id) const {
    const ShaderPropertyValue* v = Lookup(props_, *shader_, id);
    return v ? v->texture : nullptr;
}

std::vector<float> Material::GetFloatArray(int id) const {
    const ShaderPropertyValue* v = Lookup(props_, *shader_, id);
    return v ? v->floats : std::vector<float>{};
}

std::vector<Vector4> Material::GetVectorArray(int id) const {
    const ShaderPropertyValue* v = Lookup(props_, *shader_, id);
    return v ? v->vectors : std::vector<Vector4>{};
}

bool Material::HasProperty(int id) const {
    return Lookup(props_, *shader_, id) != nullptr;
}

std::shared_ptr<Texture> Material::mainTexture() const {
    return GetTexture(mainTexId());
}
void Material::SetMainTexture(std::shared_ptr<Texture> t) {
    SetTexture(mainTexId(), std::move(t));
}
Color Material::color() const {
    return GetColor(colorId());
}
void Material::SetColor(const Color& c) {
    SetColor(colorId(), c);
}

void Material::SetTextureScale(std::string_view name, Vector2 scale) {
    int id = Shader::PropertyToID(std::string(name) + "_ST");
    // Only the material's own entry is taken as the start, so z and w keep an earlier offset:
    // offset (0.5, 0) followed by scale (2, 2) gives (2, 2, 0.5, 0).
    Vector4 st = props_.Has(id) ? props_.Find(id)->vector : Vector4(1, 1, 0, 0);
    SetVector(id, Vector4(scale.x, scale.y, st.z, st.w));
}

void Material::SetTextureOffset(std::string_view name, Vector2 offset) {
    int id = Shader::PropertyToID(std::string(name) + "_ST");
    Vector4 st = props_.Has(id) ? props_.Find(id)->vector : Vector4(1, 1, 0, 0);
    SetVector(id, Vector4(st.x, st.y, offset.x, offset.y));
}

void Material::EnableKeyword(const std::string& k) {
    auto it = std::lower_bound(keywords_.begin(), keywords_.end(), k);
    // Inserting at the lower bound keeps the order; a keyword already there is left alone.
    if (it == keywords_.end() || *it != k) keywords_.insert(it, k);
}

void Material::DisableKeyword(const std::string& k) {
    auto it = std::lower_bound(keywords_.begin(), keywords_.end(), k);
    if (it != keywords_.end() && *it == k) keywords_.erase(it);
}

bool Material::IsKeywordEnabled(std::string_view k) const {
    return std::binary_search(keywords_.begin(), keywords_.end(), k, std::less<>());
}

void Material::SetShaderKeywords(std::vector<std::string> keywords) {
    std::sort(keywords.begin(), keywords.end());
    // unique drops only neighbouring repeats, so the sort must come first: {B, A, B} becomes {A,
    // B, B}, then {A, B}.
    keywords.erase(std::unique(keywords.begin(), keywords.end()), keywords.end());
    keywords_ = std::move(keywords);
}

// Replaces both sets instead of merging, so values set only on this material are lost.
void Material::CopyPropertiesFromMaterial(const Material& other) {
    props_ = other.props_;
    keywords_ = other.keywords_;
}

}  // namespace engine

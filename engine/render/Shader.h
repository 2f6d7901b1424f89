#pragma once
// A shader file under assets/shaders/: GLSL ES 3.00 code for one or more passes, declared
// keywords (each enabled set becomes a cached variant with #defines), property defaults,
// render state per pass and the default render queue. The global shader values live here.
//
//   #shader Sprite                    name (default: the file name)
//   #queue Transparent                number or Background/Geometry/AlphaTest/Transparent/Overlay
//   #keywords TINT_ON GRAY_ON         declared keywords; others are ignored
//   #property _MainTex texture white  defaults: float v, int v, vector x y z w, color r g b a,
//                                     texture white|black
//   #blend SrcAlpha OneMinusSrcAlpha  render state before the first pass applies to every pass:
//   #zwrite off   #ztest lequal   #cull off
//   #common                           code shared by every stage of every pass
//   #pass Main                        a pass, with its own state lines and stages:
//   #vertex  ...  #fragment  ...
//
// Every stage gets the built-in uniforms (_ObjectToWorld, _MatrixV, _MatrixP, _MatrixVP,
// _Time, _ScreenParams) and the vertex stage the attributes a_position (vec3), a_uv0,
// a_uv1, a_color (vec4).

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/render/DeviceResource.h"
#include "engine/render/PropertySheet.h"

namespace engine {

class Texture;

enum class BlendFactor {
    Zero,
    One,
    SrcColor,
    OneMinusSrcColor,
    SrcAlpha,
    OneMinusSrcAlpha,
    DstColor,
    OneMinusDstColor,
    DstAlpha,
    OneMinusDstAlpha
};
enum class CompareFunction { Never, Less, Equal, LessEqual, Greater, NotEqual, GreaterEqual, Always };
enum class CullMode { Off, Front, Back };

struct RenderState {
    bool blend = false;
    BlendFactor srcColor = BlendFactor::One, dstColor = BlendFactor::Zero;
    BlendFactor srcAlpha = BlendFactor::One, dstAlpha = BlendFactor::Zero;
    bool zWrite = true;
    CompareFunction zTest = CompareFunction::LessEqual;
    CullMode cull = CullMode::Off;
    bool operator==(const RenderState&) const = default;
};

namespace RenderQueue {
inline constexpr int Background = 1000;
inline constexpr int Geometry = 2000;
inline constexpr int AlphaTest = 2450;
inline constexpr int Transparent = 3000;
inline constexpr int Overlay = 4000;
}  // namespace RenderQueue

struct ShaderPass {
    std::string name;
    RenderState state;
    std::string vertex, fragment;
    int line = 1;                          // file line of the pass
    int vertexLine = 1, fragmentLine = 1;  // file line of each stage's first code line
};

class Shader;

// One compiled form of a pass: the pass with a set of the shader's keywords defined.
class ShaderVariant : public DeviceResourceSlot {
public:
    const Shader* shader = nullptr;
    int pass = 0;
    std::vector<std::string> keywords;  // defined, sorted
    std::string vertexSource, fragmentSource;
    // Set by a device whose compile failed; it then draws with the stand-in shader.
    bool failed = false;
};

class Shader : public Asset {
public:
    Shader();
    ~Shader() override;

    // Reads a shader file's text; on errors logs "path:line: message" and returns the
    // stand-in shader under the file's name, so whatever uses it draws visibly wrong.
    static std::shared_ptr<Shader> Parse(std::string_view text, const std::string& path);
    // A shader loaded by name: by file under "shaders/" (Find("Sprite") loads shaders/Sprite.shader)
    // or one already loaded with that #shader name. Null with a log line when none.
    static std::shared_ptr<Shader> Find(const std::string& name);
    // The magenta stand-in, always available.
    static std::shared_ptr<Shader> errorShader();
    // True when this is the stand-in (parse failure or the missing shader itself).
    bool isErrorShader() const { return isError_; }
    const std::string& sourcePath() const { return sourcePath_; }

    int renderQueue() const { return renderQueue_; }
    int passCount() const { return static_cast<int>(passes_.size()); }
    const ShaderPass& pass(int i) const { return passes_[i]; }
    // -1 when there is no pass of that name.
    int FindPass(std::string_view name) const;
    const std::vector<std::string>& keywords() const { return keywords_; }
    bool DeclaresKeyword(std::string_view k) const;
    const PropertySheet& defaults() const { return defaults_; }

    // The variant of a pass for a material's keywords (only declared ones count), made once.
    ShaderVariant* GetVariant(int pass, std::span<const std::string> enabledKeywords) const;
    int variantCount() const { return static_cast<int>(variants_.size()); }

    // Global values, by handle or name; a material's own value wins over a global one.
    static int PropertyToID(std::string_view name);
    static void SetGlobalFloat(int id, float v);
    static void SetGlobalInt(int id, int v);
    static void SetGlobalVector(int id, const Vector4& v);
    static void SetGlobalColor(int id, const Color& c) { SetGlobalVector(id, c); }
    static void SetGlobalMatrix(int id, const Matrix4x4& m);
    static void SetGlobalTexture(int id, std::shared_ptr<Texture> t);
    static void SetGlobalFloatArray(int id, std::span<const float> v);
    static void SetGlobalVectorArray(int id, std::span<const Vector4> v);
    static void SetGlobalFloat(std::string_view name, float v) { SetGlobalFloat(PropertyToID(name), v); }
    static void SetGlobalInt(std::string_view name, int v) { SetGlobalInt(PropertyToID(name), v); }
    static void SetGlobalVector(std::string_view name, const Vector4& v) {
        SetGlobalVector(PropertyToID(name), v);
    }
    static void SetGlobalColor(std::string_view name, const Color& c) {
        SetGlobalVector(PropertyToID(name), c);
    }
    static void SetGlobalTexture(std::string_view name, std::shared_ptr<Texture> t) {
        SetGlobalTexture(PropertyToID(name), std::move(t));
    }
    static float GetGlobalFloat(int id);
    static int GetGlobalInt(int id);
    static Vector4 GetGlobalVector(int id);
    static std::shared_ptr<Texture> GetGlobalTexture(int id);
    static const PropertySheet& globals();
    static void ClearGlobals();

private:
    struct Builder;
    std::string sourcePath_;
    int renderQueue_ = RenderQueue::Geometry;
    std::vector<ShaderPass> passes_;
    std::vector<std::string> keywords_;
    PropertySheet defaults_;
    bool isError_ = false;
    mutable std::vector<std::pair<uint64_t, std::unique_ptr<ShaderVariant>>> variants_;
};

}  // namespace engine

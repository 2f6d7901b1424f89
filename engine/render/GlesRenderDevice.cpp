/*
 * Draws meshes and vertex streams through OpenGL ES 3, creating GL objects on first use and
 * refreshing them when a resource's version moves on. A draw readies its geometry, picks or builds
 * the program, applies render state, sets uniforms and textures, and then issues the call. The GL
 * objects are owned by the resources they belong to and hold a weak reference to the device's
 * token, which tells whether that device still exists. The device remembers the current program
 * and state to skip repeated GL calls, and uses one scratch buffer for both uniform arrays and
 * vertex packing, so the order of steps inside a draw matters.
 */
#include "engine/render/GlesRenderDevice.h"

#include <GLES3/gl3.h>

#include <cstring>
#include <regex>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ShaderPropertyId.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {

// Interleave and SetupInterleavedAttributes both depend on this layout and must change together
// with it. With 4-byte floats the stride is 60 bytes.
constexpr int kFloatsPerVertex = 15;  // position 3, uv0 4, uv1 4, colour 4
constexpr GLsizei kStride = kFloatsPerVertex * sizeof(float);

// The GL side of a Texture2D, owned by that texture through its device resource slot.
class GlTexture : public TextureResource {
public:
    explicit GlTexture(std::weak_ptr<int> t) : token(std::move(t)) {}
    ~GlTexture() override {
        // An expired token means the device that made the name is gone, so no GL call may be made
        // for it.
        if (!token.expired() && name) glDeleteTextures(1, &name);
    }
    std::weak_ptr<int> token;
    GLuint name = 0;
    // The sampler version last applied to the GL texture; filter and wrap are set again only when
    // the texture's own version differs.
    uint64_t samplerVersion = 0;
    // Size and mipmap state of the last upload, from which PrepareTexture decides whether the
    // storage can be overwritten in place.
    int width = 0, height = 0;
    bool mipmaps = false;
};

// The GL side of a RenderTexture: a frame buffer with its colour texture and, if the texture asks
// for depth, a depth buffer. They are created together and freed together, and a name of 0 means
// that part was never made.
class GlTarget : public TextureResource {
public:
    explicit GlTarget(std::weak_ptr<int> t) : token(std::move(t)) {}
    ~GlTarget() override {
        if (token.expired()) return;
        if (fbo) glDeleteFramebuffers(1, &fbo);
        if (color) glDeleteTextures(1, &color);
        if (depth) glDeleteRenderbuffers(1, &depth);
    }
    std::weak_ptr<int> token;
    GLuint fbo = 0, color = 0, depth = 0;
    uint64_t samplerVersion = 0;
};

// The GL side of a Mesh. One vertex array object remembers the attribute layout and the index
// buffer, so a draw needs to bind only that.
class GlMesh : public DeviceResource {
public:
    explicit GlMesh(std::weak_ptr<int> t) : token(std::move(t)) {}
    ~GlMesh() override {
        if (token.expired()) return;
        if (vao) glDeleteVertexArrays(1, &vao);
        if (vbo) glDeleteBuffers(1, &vbo);
        if (ibo) glDeleteBuffers(1, &ibo);
    }
    std::weak_ptr<int> token;
    GLuint vao = 0, vbo = 0, ibo = 0;
    // Has to match how the index buffer was last packed, as glDrawElements reads the bytes by this
    // type.
    GLenum indexType = GL_UNSIGNED_SHORT;
    int vertexCount = 0;
    // Size of the vertex buffer's storage; an upload of exactly this size can reuse it.
    size_t vertexBytes = 0;
    // Index changes are followed apart from vertex changes, so a mesh that only moves its vertices
    // does not upload its indices again.
    uint64_t uploadedIndexVersion = 0;
    // The slice of the shared index buffer that one sub-mesh draws. A count of 0 marks a sub-mesh
    // that is skipped.
    struct Range {
        size_t offset;  // bytes
        GLsizei count;
    };
    std::vector<Range> subMeshes;
};

GLenum BlendFactorGl(BlendFactor f) {
    switch (f) {
        case BlendFactor::Zero:
            return GL_ZERO;
        case BlendFactor::One:
            return GL_ONE;
        case BlendFactor::SrcColor:
            return GL_SRC_COLOR;
        case BlendFactor::OneMinusSrcColor:
            return GL_ONE_MINUS_SRC_COLOR;
        case BlendFactor::SrcAlpha:
            return GL_SRC_ALPHA;
        case BlendFactor::OneMinusSrcAlpha:
            return GL_ONE_MINUS_SRC_ALPHA;
        case BlendFactor::DstColor:
            return GL_DST_COLOR;
        case BlendFactor::OneMinusDstColor:
            return GL_ONE_MINUS_DST_COLOR;
        case BlendFactor::DstAlpha:
            return GL_DST_ALPHA;
        case BlendFactor::OneMinusDstAlpha:
            return GL_ONE_MINUS_DST_ALPHA;
    }
    // A value that matches no case acts as GL_ONE.
    return GL_ONE;
}

GLenum CompareGl(CompareFunction f) {
    switch (f) {
        case CompareFunction::Never:
            return GL_NEVER;
        case CompareFunction::Less:
            return GL_LESS;
        case CompareFunction::Equal:
            return GL_EQUAL;
        case CompareFunction::LessEqual:
            return GL_LEQUAL;
        case CompareFunction::Greater:
            return GL_GREATER;
        case CompareFunction::NotEqual:
            return GL_NOTEQUAL;
        case CompareFunction::GreaterEqual:
            return GL_GEQUAL;
        case CompareFunction::Always:
            return GL_ALWAYS;
    }
    return GL_ALWAYS;
}

// Records the layout in the vertex array object bound at the time, reading from the buffer bound
// to GL_ARRAY_BUFFER, so both must be bound first. Locations 0 to 3 are position, uv0, uv1 and
// colour, at byte offsets 0, 12, 28 and 44; vertex shaders have to use the same locations.
void SetupInterleavedAttributes() {
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<void*>(7 * sizeof(float)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<void*>(11 * sizeof(float)));
}

// Interleaves the attributes; a missing or short array reads as zero (colours as white).
void Interleave(std::span<const Vector3> pos, std::span<const Vector4> uv0, std::span<const Vector4> uv1,
                std::span<const Color> colors, std::vector<float>& out) {
    size_t n = pos.size();
    out.resize(n * kFloatsPerVertex);
    // An array counts only when its length equals the vertex count exactly, so a longer one is
    // ignored as well as a shorter one.
    bool hasUv0 = uv0.size() == n, hasUv1 = uv1.size() == n, hasColor = colors.size() == n;
    float* f = out.data();
    for (size_t i = 0; i < n; ++i, f += kFloatsPerVertex) {
        f[0] = pos[i].x;
        f[1] = pos[i].y;
        f[2] = pos[i].z;
        if (hasUv0)
            std::memcpy(f + 3, &uv0[i], 4 * sizeof(float));
        else
            f[3] = f[4] = f[5] = f[6] = 0.0f;
        if (hasUv1)
            std::memcpy(f + 7, &uv1[i], 4 * sizeof(float));
        else
            f[7] = f[8] = f[9] = f[10] = 0.0f;
        if (hasColor)
            std::memcpy(f + 11, &colors[i], 4 * sizeof(float));
        else
            f[11] = f[12] = f[13] = f[14] = 1.0f;
    }
}

// "0:12(5): error: ..." (Mesa) or "ERROR: 0:12: ..." become "file:12: ...".
void LogCompileErrors(const std::string& file, const char* stage, const std::string& log) {
    // The first group is the line number and the second the message; the leading source string
    // number and the column are dropped. "0:12(5): error: x" yields 12 and "error: x".
    static const std::regex lineRe(R"(^(?:ERROR:\s*)?\d+:(\d+)(?:\(\d+\))?:\s*(.*)$)");
    std::istringstream in(log);
    std::string line;
    bool any = false;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        std::smatch m;
        if (std::regex_match(line, m, lineRe))
            Log::Error("{}:{}: {} shader: {}", file, m[1].str(), stage, m[2].str());
        else
            Log::Error("{}: {} shader: {}", file, stage, line);
        any = true;
    }
    // Some failures come with an empty log; this makes sure at least one line names the file.
    if (!any) Log::Error("{}: the {} shader did not compile", file, stage);
}

// Returns the shader's name, or 0 after logging the errors and deleting the shader, so the caller
// has nothing to free on failure.
GLuint Compile(GLenum type, const std::string& source, const std::string& file, const char* stage) {
    GLuint s = glCreateShader(type);
    const char* src = source.c_str();
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // The length GL reports includes the closing null and may be 0, hence the minimum of one
        // byte. Passing c_str() on then cuts the text at the first null.
        std::string log(static_cast<size_t>(len > 0 ? len : 1), '\0');
        glGetShaderInfoLog(s, len, nullptr, log.data());
        LogCompileErrors(file, stage, log.c_str());
        glDeleteShader(s);
        return 0;
    }
    return s;
}

struct BuiltinIds {
    int objectToWorld = ShaderPropertyId::Get("_ObjectToWorld");
    int matrixV = ShaderPropertyId::Get("_MatrixV");
    int matrixP = ShaderPropertyId::Get("_MatrixP");
    int matrixVP = ShaderPropertyId::Get("_MatrixVP");
    int time = ShaderPropertyId::Get("_Time");
    int screenParams = ShaderPropertyId::Get("_ScreenParams");
};

// Built on the first call, so the names are registered when a program is first made and not during
// static initialisation.
const BuiltinIds& Builtins() {
    static BuiltinIds ids;
    return ids;
}

// A resource made by this device (not by an earlier device or the null one).
template <class T>
T* Ours(DeviceResource* r, const std::shared_ptr<int>& token) {
    // The cast gives null for a missing resource or one of another type. The token comparison then
    // rejects objects of an earlier device, whose GL names mean nothing here, and the caller makes
    // new ones.
    auto* t = dynamic_cast<T*>(r);
    if (!t || t->token.expired() || t->token.lock() != token) return nullptr;
    return t;
}

}  // namespace

// A linked program together with the list of uniforms to fill, worked out once when it is built so
// that a draw does no name lookups.
struct GlesRenderDevice::Program : public DeviceResource {
    explicit Program(std::weak_ptr<int> t) : token(std::move(t)) {}
    ~Program() override {
        if (!token.expired() && id) glDeleteProgram(id);
    }
    // Where a uniform's value comes from: the material and its fallbacks, the device's own
    // matrices, time and size, or facts derived from a texture.
    enum class Source {
        Property,
        ObjectToWorld,
        MatrixV,
        MatrixP,
        MatrixVP,
        Time,
        ScreenParams,
        TexelSize,
        ST
    };
    struct Uniform {
        int prop = 0;  // the property read (for TexelSize and ST: the texture's)
        Source source = Source::Property;
        GLenum type = 0;
        // Number of array elements the shader uses, 1 for a plain uniform.
        GLint size = 1;
        GLint location = -1;
        // Texture unit given to a sampler; stays -1 for everything else.
        int unit = -1;
    };
    std::weak_ptr<int> token;
    GLuint id = 0;
    std::vector<Uniform> uniforms;
};

// Needs a current GL context. It makes the one vertex array and buffer pair that every DrawStream
// call refills.
GlesRenderDevice::GlesRenderDevice() : token_(std::make_shared<int>(0)) {
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    // ES 3.0 promises at least 2048.
    maxTextureSize_ = maxSize >= 2048 ? maxSize : 2048;
    glGenVertexArrays(1, &streamVao_);
    glGenBuffers(1, &streamVbo_);
    glGenBuffers(1, &streamIbo_);
    glBindVertexArray(streamVao_);
    glBindBuffer(GL_ARRAY_BUFFER, streamVbo_);
    // The index buffer binding is stored in the vertex array object, so it must be made while
    // streamVao_ is bound. DrawStream counts on this and never binds the index buffer itself.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, streamIbo_);
    SetupInterleavedAttributes();
    glBindVertexArray(0);
}

// Frees only the device's own objects, so the context must still be current. Textures, meshes and
// programs belong to their resources and may live longer.
GlesRenderDevice::~GlesRenderDevice() {
    for (void*& fence : frameFences_) {
        if (fence) glDeleteSync(static_cast<GLsync>(fence));
        fence = nullptr;
    }
    glDeleteVertexArrays(1, &streamVao_);
    glDeleteBuffers(1, &streamVbo_);
    glDeleteBuffers(1, &streamIbo_);
    // From here on every weak token is expired, so resources destroyed later leave GL alone.
    token_.reset();
}

void GlesRenderDevice::BeginFrame() {
    RenderDevice::BeginFrame();
    // Other code (debug overlay, UI) may have changed GL state since the last frame.
    stateKnown_ = false;
    // No linked program is called 0, so the next UseProgram is sure to bind its program again.
    currentProgram_ = 0;
    lastVariant_ = nullptr;
    lastMaterial_ = nullptr;
    // Scissoring would also limit glClear, which must cover the whole target.
    glDisable(GL_SCISSOR_TEST);
    // Rows are tightly packed; GL's default alignment of 4 would suit RGBA8 too, but other code
    // may have left something else.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
}

void GlesRenderDevice::EndFrame() {
    RenderDevice::EndFrame();
    // Two slots take turns, so the slot holds the fence of the frame before last: frame 2 waits
    // for frame 0, frame 3 for frame 1. This limits how far the CPU runs ahead of the GPU.
    void*& slot = frameFences_[frameCount_++ & 1u];
    if (slot) {
        // A second is far beyond any frame; past it the frame is let go rather than hang the game.
        constexpr GLuint64 kTimeout = 1000000000ull;
        // The flush bit sends pending commands off first; otherwise the wait could be for a fence
        // the GPU was never given.
        const GLenum waited =
            glClientWaitSync(static_cast<GLsync>(slot), GL_SYNC_FLUSH_COMMANDS_BIT, kTimeout);
        if (waited == GL_TIMEOUT_EXPIRED || waited == GL_WAIT_FAILED)
            Log::Warning("The frame before last had not finished after a second");
        glDeleteSync(static_cast<GLsync>(slot));
    }
    // Placed after all of this frame's commands, so it signals only when the whole frame is done.
    slot = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

// Null selects the screen, and so does a target whose frame buffer can't be prepared. The viewport
// is left as it was, so callers set it separately.
void GlesRenderDevice::SetRenderTarget(RenderTexture* target) {
    GLuint fbo = 0;
    if (target && PrepareRenderTexture(*target))
        fbo = static_cast<GlTarget*>(target->deviceResource())->fbo;
    else
        target = nullptr;
    if (target != target_) ++stats_.targetChanges;
    target_ = target;
    // Bound even when the target is the same, since preparing textures or other code may have
    // changed the binding.
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    if (target) target->ClearDiscardFlag();
}

void GlesRenderDevice::SetViewport(int x, int y, int width, int height) {
    glViewport(x, y, width, height);
}

// Clears the whole target, as glClear does not heed the viewport.
void GlesRenderDevice::Clear(bool color, bool depth, const Color& c) {
    if (!color && !depth) return;
    GLbitfield bits = 0;
    if (color) {
        // glClear obeys the write masks, so a mask left off would quietly leave old contents
        // standing. The depth mask below is opened for the same reason.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(c.r, c.g, c.b, c.a);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    if (depth) {
        glDepthMask(GL_TRUE);
        glClearDepthf(1.0f);
        bits |= GL_DEPTH_BUFFER_BIT;
        // The depth mask may now differ from the remembered state, so the next draw has to apply
        // its state in full.
        stateKnown_ = false;
    }
    glClear(bits);
    ++stats_.clears;
}

// Sets blending, depth and culling for a pass, skipping the work when the same state is known to
// be in force. Code that changes any of these elsewhere must reset stateKnown_.
void GlesRenderDevice::ApplyState(const RenderState& s) {
    if (stateKnown_ && s == state_) return;
    if (s.blend) {
        glEnable(GL_BLEND);
        glBlendFuncSeparate(BlendFactorGl(s.srcColor), BlendFactorGl(s.dstColor), BlendFactorGl(s.srcAlpha),
                            BlendFactorGl(s.dstAlpha));
    } else {
        glDisable(GL_BLEND);
    }
    // GL writes no depth while the depth test is off, so the test may be disabled only if the pass
    // doesn't write. An Always pass that writes keeps it enabled.
    if (s.zTest == CompareFunction::Always && !s.zWrite) {
        glDisable(GL_DEPTH_TEST);
    } else {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(CompareGl(s.zTest));
    }
    glDepthMask(s.zWrite ? GL_TRUE : GL_FALSE);
    if (s.cull == CullMode::Off) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        glCullFace(s.cull == CullMode::Back ? GL_BACK : GL_FRONT);
    }
    state_ = s;
    stateKnown_ = true;
}

// Returns the program for the material's pass, bound and with its render state applied, building
// it on first use. Null means that nothing can be drawn, not even with the error shader.
GlesRenderDevice::Program* GlesRenderDevice::UseProgram(const DrawParams& params) {
    ShaderVariant* variant = params.material->GetVariant(params.pass);
    if (!variant) return nullptr;
    // A variant that failed before is replaced by the error shader at once, without being compiled
    // again for each draw.
    if (variant->failed) {
        std::shared_ptr<Shader> error = Shader::errorShader();
        variant = error->GetVariant(0, {});
        if (variant->failed) return nullptr;
    }
    auto* program = Ours<Program>(variant->deviceResource(), token_);
    if (!program) {
        const std::string& file = variant->shader->sourcePath();
        GLuint vs = Compile(GL_VERTEX_SHADER, variant->vertexSource, file, "vertex");
        // Skipped when the vertex shader failed, so one broken shader reports one stage at a time.
        GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, variant->fragmentSource, file, "fragment") : 0;
        GLuint id = 0;
        if (vs && fs) {
            id = glCreateProgram();
            glAttachShader(id, vs);
            glAttachShader(id, fs);
            glLinkProgram(id);
            GLint ok = 0;
            glGetProgramiv(id, GL_LINK_STATUS, &ok);
            if (!ok) {
                GLint len = 0;
                glGetProgramiv(id, GL_INFO_LOG_LENGTH, &len);
                std::string log(static_cast<size_t>(len > 0 ? len : 1), '\0');
                glGetProgramInfoLog(id, len, nullptr, log.data());
                Log::Error("{}: the shader did not link: {}", file, log.c_str());
                glDeleteProgram(id);
                id = 0;
            }
        }
        // An attached shader is only marked here and lives on until its program is deleted, so
        // this is right after success as well as failure.
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        if (!id) {
            // Draw with the stand-in from now on; the log says why.
            variant->failed = true;
            // The second pass finds the failed flag and takes the error shader. If that one fails
            // to build too, this returns null, which ends the recursion.
            return variant->shader->isErrorShader() ? nullptr : UseProgram(params);
        }
        auto p = std::make_unique<Program>(token_);
        p->id = id;
        GLint count = 0;
        glGetProgramiv(id, GL_ACTIVE_UNIFORMS, &count);
        // glUniform1i below acts on the program in use, so the new program has to be bound before
        // the sampler units are handed out.
        glUseProgram(id);
        int unit = 0;
        const BuiltinIds& b = Builtins();
        for (GLint i = 0; i < count; ++i) {
            char name[256];
            GLsizei len = 0;
            Program::Uniform u;
            glGetActiveUniform(id, static_cast<GLuint>(i), sizeof(name), &len, &u.size, &u.type, name);
            std::string n(name, static_cast<size_t>(len));
            u.location = glGetUniformLocation(id, n.c_str());
            if (u.location < 0) continue;  // a member of a uniform block
            // GL reports an array as "name[0]", while properties are stored under the bare name.
            if (n.size() > 3 && n.ends_with("[0]")) n.resize(n.size() - 3);
            u.prop = ShaderPropertyId::Get(n);
            if (u.prop == b.objectToWorld)
                u.source = Program::Source::ObjectToWorld;
            else if (u.prop == b.matrixV)
                u.source = Program::Source::MatrixV;
            else if (u.prop == b.matrixP)
                u.source = Program::Source::MatrixP;
            else if (u.prop == b.matrixVP)
                u.source = Program::Source::MatrixVP;
            else if (u.prop == b.time)
                u.source = Program::Source::Time;
            else if (u.prop == b.screenParams)
                u.source = Program::Source::ScreenParams;
            else if (n.ends_with("_TexelSize")) {
                u.source = Program::Source::TexelSize;
                // The suffix is 10 characters long, so "_MainTex_TexelSize" leaves "_MainTex", the
                // texture whose size is to be read.
                u.prop = ShaderPropertyId::Get(n.substr(0, n.size() - 10));
            } else if (n.ends_with("_ST")) {
                // The property id stays that of the full name including "_ST", so SetUniforms
                // looks it up like any other vector.
                u.source = Program::Source::ST;
                // The material's own "<tex>_ST" wins; the texture's name is for the default.
            }
            // Units are numbered from 0 in the order the samplers are reported. The assignment is
            // stored in the program, so it is made only once.
            if (u.type == GL_SAMPLER_2D) {
                u.unit = unit++;
                glUniform1i(u.location, u.unit);
            }
            p->uniforms.push_back(u);
        }
        program = p.get();
        variant->SetDeviceResource(std::move(p));
        ++stats_.programsBuilt;
        // Already bound above, so the check below must not bind it again.
        currentProgram_ = id;
    }
    if (currentProgram_ != program->id) {
        glUseProgram(program->id);
        currentProgram_ = program->id;
    }
    if (variant != lastVariant_ || params.material != lastMaterial_) {
        ++stats_.passChanges;
        lastVariant_ = variant;
        lastMaterial_ = params.material;
    }
    // Taken from the variant in use, so the error shader draws with its own state and not that of
    // the shader it replaces.
    ApplyState(variant->shader->pass(variant->pass).state);
    return program;
}

// Puts a texture on a unit, uploading or creating its GL side first if need be. Null, an unknown
// kind or a texture that can't be prepared gives the white texture, so a sampler still has
// something to read.
void GlesRenderDevice::BindTexture(int unit, Texture* texture) {
    // Must come first: the prepare methods bind textures to whichever unit is active and would
    // otherwise disturb another sampler's unit.
    glActiveTexture(GL_TEXTURE0 + unit);
    GLuint name = 0;
    if (auto* t2 = dynamic_cast<Texture2D*>(texture)) {
        if (PrepareTexture(*t2)) name = static_cast<GlTexture*>(t2->deviceResource())->name;
    } else if (auto* rt = dynamic_cast<RenderTexture*>(texture)) {
        if (PrepareRenderTexture(*rt)) {
            auto* res = static_cast<GlTarget*>(rt->deviceResource());
            name = res->color;
            // Filter and wrap are part of the GL texture, so they are written only when the
            // settings changed.
            if (res->samplerVersion != rt->samplerVersion()) {
                glBindTexture(GL_TEXTURE_2D, name);
                GLint filter = rt->filterMode() == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
                GLint wrap = rt->wrapMode() == TextureWrapMode::Repeat   ? GL_REPEAT
                             : rt->wrapMode() == TextureWrapMode::Mirror ? GL_MIRRORED_REPEAT
                                                                         : GL_CLAMP_TO_EDGE;
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
                res->samplerVersion = rt->samplerVersion();
            }
        }
    }
    if (!name) {
        Texture2D& white = *Texture2D::whiteTexture();
        if (PrepareTexture(white)) name = static_cast<GlTexture*>(white.deviceResource())->name;
    }
    glBindTexture(GL_TEXTURE_2D, name);
}

// Fills every uniform of the program, which must be in use. It may overwrite scratch_, so vertices
// can't be waiting there.
void GlesRenderDevice::SetUniforms(Program& program, const DrawParams& params) {
    const Material& m = *params.material;
    const Shader& shader = *m.shader();
    const PropertySheet& globals = Shader::globals();
    auto lookup = [&](int id) -> const ShaderPropertyValue* {
        // Unity-like precedence: the material's value, the shader's declared default, then a global.
        if (const ShaderPropertyValue* v = m.properties().Find(id)) return v;
        if (const ShaderPropertyValue* v = shader.defaults().Find(id)) return v;
        return globals.Find(id);
    };
    auto textureOf = [&](int id) -> Texture* {
        // A texture given with the draw replaces the material's main texture, both for sampling
        // and for its texel size.
        if (params.mainTexture && id == Material::mainTexId()) return params.mainTexture;
        const ShaderPropertyValue* v = lookup(id);
        // A property of another type counts as no texture, and BindTexture then uses white.
        return v && v->type == ShaderPropertyType::Texture ? v->texture.get() : nullptr;
    };
    // View is applied first, then projection, and the product is the same for all uniforms of this
    // draw.
    Matrix4x4 vp = projection_ * view_;
    for (const Program::Uniform& u : program.uniforms) {
        switch (u.source) {
            case Program::Source::ObjectToWorld:
                glUniformMatrix4fv(u.location, 1, GL_FALSE, &params.objectToWorld.m[0][0]);
                continue;
            case Program::Source::MatrixV:
                glUniformMatrix4fv(u.location, 1, GL_FALSE, &view_.m[0][0]);
                continue;
            case Program::Source::MatrixP:
                glUniformMatrix4fv(u.location, 1, GL_FALSE, &projection_.m[0][0]);
                continue;
            case Program::Source::MatrixVP:
                glUniformMatrix4fv(u.location, 1, GL_FALSE, &vp.m[0][0]);
                continue;
            case Program::Source::Time: {
                float t = Time::time();
                // One clock at four speeds: at 20 seconds the shader sees 1, 20, 40 and 60.
                glUniform4f(u.location, t / 20.0f, t, t * 2.0f, t * 3.0f);
                continue;
            }
            case Program::Source::ScreenParams: {
                float w = static_cast<float>(target_ ? target_->width() : screenWidth_);
                float h = static_cast<float>(target_ ? target_->height() : screenHeight_);
                // Size of the target being drawn to, then 1 plus one texel: 800 by 400 gives 800,
                // 400, 1.00125 and 1.0025.
                glUniform4f(u.location, w, h, 1.0f + 1.0f / w, 1.0f + 1.0f / h);
                continue;
            }
            case Program::Source::TexelSize: {
                Texture* t = textureOf(u.prop);
                // Without a texture the size counts as 1 by 1, which avoids a division by zero and
                // suits the white fallback.
                float w = t ? static_cast<float>(t->width()) : 1.0f,
                      h = t ? static_cast<float>(t->height()) : 1.0f;
                glUniform4f(u.location, 1.0f / w, 1.0f / h, w, h);
                continue;
            }
            case Program::Source::ST: {
                const ShaderPropertyValue* v = lookup(u.prop);
                // Scale 1 and offset 0 by default, which leaves texture coordinates unchanged.
                Vector4 st = v ? v->vector : Vector4(1, 1, 0, 0);
                glUniform4f(u.location, st.x, st.y, st.z, st.w);
                continue;
            }
            case Program::Source::Property:
                break;
        }
        if (u.type == GL_SAMPLER_2D) {
            BindTexture(u.unit, textureOf(u.prop));
            continue;
        }
        const ShaderPropertyValue* v = lookup(u.prop);
        // Uniforms keep their last value in the program, so a property found nowhere is still
        // written, using a default-constructed value, lest an earlier material's value show
        // through.
        static const ShaderPropertyValue zero;
        if (!v) v = &zero;
        switch (u.type) {
            case GL_FLOAT:
                // Sends no more elements than both sides have. With 8 in the shader and 3 in the
                // property, the first 3 are set and the rest keep what they held.
                if (v->type == ShaderPropertyType::FloatArray && !v->floats.empty())
                    glUniform1fv(u.location, std::min<GLint>(u.size, static_cast<GLint>(v->floats.size())),
                                 v->floats.data());
                else
                    glUniform1f(u.location, v->type == ShaderPropertyType::Int
                                                ? static_cast<float>(v->intValue)
                                                : v->vector.x);
                break;
            case GL_FLOAT_VEC2:
            case GL_FLOAT_VEC3:
            case GL_FLOAT_VEC4: {
                int comps = u.type == GL_FLOAT_VEC2 ? 2 : u.type == GL_FLOAT_VEC3 ? 3 : 4;
                if (v->type == ShaderPropertyType::VectorArray && !v->vectors.empty()) {
                    GLint n = std::min<GLint>(u.size, static_cast<GLint>(v->vectors.size()));
                    if (comps == 4) {
                        glUniform4fv(u.location, n, &v->vectors[0].x);
                    } else {
                        // GL expects vec2 and vec3 arrays tightly packed, while the property
                        // stores four floats per element, so the wanted components are gathered
                        // first.
                        scratch_.resize(static_cast<size_t>(n) * comps);
                        for (GLint i = 0; i < n; ++i)
                            for (int c = 0; c < comps; ++c) scratch_[i * comps + c] = v->vectors[i][c];
                        if (comps == 2)
                            glUniform2fv(u.location, n, scratch_.data());
                        else
                            glUniform3fv(u.location, n, scratch_.data());
                    }
                } else if (comps == 2)
                    glUniform2f(u.location, v->vector.x, v->vector.y);
                else if (comps == 3)
                    glUniform3f(u.location, v->vector.x, v->vector.y, v->vector.z);
                else
                    glUniform4f(u.location, v->vector.x, v->vector.y, v->vector.z, v->vector.w);
                break;
            }
            case GL_INT:
            case GL_BOOL:
                // Anything but an integer property is cut towards zero, so 2.7 arrives as 2.
                glUniform1i(u.location,
                            v->type == ShaderPropertyType::Int ? v->intValue : static_cast<int>(v->vector.x));
                break;
            case GL_FLOAT_MAT4:
                glUniformMatrix4fv(u.location, 1, GL_FALSE, &v->matrix.m[0][0]);
                break;
            default:
                break;
        }
    }
}

// Draws one sub-mesh. A missing material, a mesh that can't be uploaded, an index out of range or
// an empty sub-mesh draws nothing and adds nothing to the draw count.
void GlesRenderDevice::DrawMesh(Mesh& mesh, int subMesh, const DrawParams& params) {
    if (!params.material || !PrepareMesh(mesh)) return;
    auto* res = static_cast<GlMesh*>(mesh.deviceResource());
    if (subMesh < 0 || subMesh >= static_cast<int>(res->subMeshes.size())) return;
    const GlMesh::Range& range = res->subMeshes[subMesh];
    if (range.count == 0) return;
    Program* program = UseProgram(params);
    if (!program) return;
    SetUniforms(*program, params);
    glBindVertexArray(res->vao);
    // With an index buffer bound, the last argument is a byte offset into that buffer, not an
    // address.
    glDrawElements(GL_TRIANGLES, range.count, res->indexType, reinterpret_cast<void*>(range.offset));
    // Unbinding keeps later index buffer bindings from being recorded in this mesh's vertex array
    // object.
    glBindVertexArray(0);
    ++stats_.drawCalls;
    // Counts the vertices of the whole mesh, even when only one of its sub-meshes is drawn.
    stats_.vertices += res->vertexCount;
    stats_.triangles += range.count / 3;
}

// Draws geometry supplied for this call alone, uploading all of it each time through the shared
// stream buffers.
void GlesRenderDevice::DrawStream(const VertexStream& stream, const DrawParams& params) {
    if (!params.material || stream.positions.empty() || stream.indices.empty()) return;
    // An index past the end would make the GPU read outside the buffer, so a single bad one drops
    // the whole stream.
    for (uint32_t i : stream.indices)
        if (i >= stream.positions.size()) {
            Log::Error("A vertex stream refers to vertex {} of {}; not drawn", i, stream.positions.size());
            return;
        }
    Program* program = UseProgram(params);
    if (!program) return;
    SetUniforms(*program, params);
    // Has to follow SetUniforms, which may use scratch_ for vector arrays and would overwrite the
    // packed vertices.
    Interleave(stream.positions, stream.uv0, stream.uv1, stream.colors, scratch_);
    glBindVertexArray(streamVao_);
    // Needed although the vertex array is bound, because the GL_ARRAY_BUFFER binding is not part
    // of it. The index buffer is, so it needs no such call.
    glBindBuffer(GL_ARRAY_BUFFER, streamVbo_);
    // New storage for each draw lets the driver leave earlier draws their data instead of waiting
    // for them to finish.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch_.size() * sizeof(float)), scratch_.data(),
                 GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(stream.indices.size() * sizeof(uint32_t)),
                 stream.indices.data(), GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(stream.indices.size()), GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    ++stats_.drawCalls;
    stats_.vertices += static_cast<int>(stream.positions.size());
    stats_.triangles += static_cast<int>(stream.indices.size() / 3);
}

// Reads from the frame buffer bound at present, four bytes per pixel, with the bottom row first as
// GL delivers it. It waits for the GPU to finish drawing, so it is costly in the middle of a
// frame.
bool GlesRenderDevice::ReadPixels(int x, int y, int width, int height, std::vector<uint8_t>& rgba) {
    if (width <= 0 || height <= 0) return false;
    // Widened before multiplying, so the byte count of a large area doesn't overflow an int.
    rgba.resize(static_cast<size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    ++stats_.readBacks;
    GLenum err = glGetError();
    if (err != GL_NO_ERROR) {
        Log::Error("Reading pixels failed (GL error 0x{:x})", err);
        return false;
    }
    return true;
}

// Makes sure the render texture has a frame buffer of its present version. A new version gets
// wholly new GL objects, so the old pixels are not carried over.
bool GlesRenderDevice::PrepareRenderTexture(const RenderTexture& rt) {
    auto* res = Ours<GlTarget>(rt.deviceResource(), token_);
    if (res && res->uploadedVersion == rt.version()) return true;
    auto r = std::make_unique<GlTarget>(token_);
    r->uploadedVersion = rt.version();
    glGenTextures(1, &r->color);
    glBindTexture(GL_TEXTURE_2D, r->color);
    if (rt.format() == RenderTextureFormat::RGB565)
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB565, rt.width(), rt.height(), 0, GL_RGB, GL_UNSIGNED_SHORT_5_6_5,
                     nullptr);
    else
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rt.width(), rt.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
    // GL's default minifying filter wants mipmaps, and without them the texture would be
    // incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &r->fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, r->fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, r->color, 0);
    if (rt.depth() > 0) {
        glGenRenderbuffers(1, &r->depth);
        glBindRenderbuffer(GL_RENDERBUFFER, r->depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, rt.width(), rt.height());
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, r->depth);
    }
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // Back to whatever was bound, so preparing a texture mid-frame changes nothing.
    GLuint bound = 0;
    // The current target's frame buffer is bound again. If rt itself is the target, its new frame
    // buffer doesn't belong to it yet and is bound at the end instead.
    if (target_ && target_ != &rt && target_->deviceResource())
        bound = static_cast<GlTarget*>(target_->deviceResource())->fbo;
    glBindFramebuffer(GL_FRAMEBUFFER, bound);
    // On failure the unique_ptr frees the new objects, and rt keeps whatever device resource it
    // had before.
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("RenderTexture '{}' ({}x{}): the frame buffer is incomplete (0x{:x})", rt.name(),
                   rt.width(), rt.height(), status);
        return false;
    }
    // This destroys the old objects, which is why it waits until the new ones have proved
    // complete.
    rt.SetDeviceResource(std::move(r));
    if (target_ == &rt) glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GlTarget*>(rt.deviceResource())->fbo);
    return true;
}

// Brings the mesh's buffers up to date and returns whether they can be drawn. Vertices are
// uploaded on any version change, indices only if they or the vertex count changed.
bool GlesRenderDevice::PrepareMesh(Mesh& mesh) {
    auto* res = Ours<GlMesh>(mesh.deviceResource(), token_);
    if (res && res->uploadedVersion == mesh.version()) return true;
    // The vertex data can't be read any more, so an earlier upload goes on being used; without one
    // the mesh can't be drawn.
    if (!mesh.isReadable()) return res != nullptr;
    if (!res) {
        auto r = std::make_unique<GlMesh>(token_);
        glGenVertexArrays(1, &r->vao);
        glGenBuffers(1, &r->vbo);
        glGenBuffers(1, &r->ibo);
        // The buffers are bound while the vertex array is, so it records the index buffer and,
        // through the attribute pointers, the vertex buffer.
        glBindVertexArray(r->vao);
        glBindBuffer(GL_ARRAY_BUFFER, r->vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, r->ibo);
        SetupInterleavedAttributes();
        glBindVertexArray(0);
        res = r.get();
        mesh.SetDeviceResource(std::move(r));
    }
    Interleave(mesh.vertices(), mesh.uvs(0), mesh.uvs(1), mesh.colors(), scratch_);
    GLenum usage = mesh.isDynamic() ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
    // Also selects this mesh's index buffer for the glBufferData call further down.
    glBindVertexArray(res->vao);
    glBindBuffer(GL_ARRAY_BUFFER, res->vbo);
    const size_t vertexBytes = scratch_.size() * sizeof(float);
    // A buffer of the same size is rewritten in place rather than made anew.
    if (vertexBytes == res->vertexBytes && vertexBytes > 0) {
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertexBytes), scratch_.data());
    } else {
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexBytes), scratch_.data(), usage);
        res->vertexBytes = vertexBytes;
    }
    // Which sub-meshes can be drawn depends on the vertex count too.
    const bool sameCount = res->vertexCount == mesh.vertexCount();
    // The old count must be compared before this line replaces it.
    res->vertexCount = mesh.vertexCount();
    res->uploadedVersion = mesh.version();
    ++stats_.meshUploads;
    // Indices that did not change since the last upload stay as they are.
    if (sameCount && res->uploadedIndexVersion == mesh.indexVersion()) {
        glBindVertexArray(0);
        mesh.OnUploaded();
        return true;
    }
    res->uploadedIndexVersion = mesh.indexVersion();
    ++stats_.meshIndexUploads;
    bool wide = mesh.indexFormat() == IndexFormat::UInt32;
    res->indexType = wide ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT;
    res->subMeshes.clear();
    std::vector<uint8_t> indexBytes;
    size_t elem = wide ? 4 : 2;
    // All sub-meshes are packed one after another into one buffer. With 16-bit indices, a first
    // sub-mesh of 6 takes 12 bytes, so the second starts at offset 12.
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        const std::vector<uint32_t>& idx = mesh.GetIndices(s);
        // Indices past the vertices (the positions shrank after the triangles were set) skip the sub-mesh.
        bool valid = mesh.indexRange(s) <= static_cast<uint32_t>(mesh.vertexCount());
        // Pushed for invalid sub-meshes too, with count 0, so that positions in the list still
        // match sub-mesh numbers.
        GlMesh::Range range{indexBytes.size(), valid ? static_cast<GLsizei>(idx.size()) : 0};
        if (valid) {
            size_t at = indexBytes.size();
            indexBytes.resize(at + idx.size() * elem);
            if (wide) {
                std::memcpy(&indexBytes[at], idx.data(), idx.size() * 4);
            } else {
                for (size_t i = 0; i < idx.size(); ++i) {
                    // Keeps the low 16 bits only, so a mesh with an index above 65535 has to use
                    // the UInt32 format.
                    uint16_t v = static_cast<uint16_t>(idx[i]);
                    std::memcpy(&indexBytes[at + i * 2], &v, 2);
                }
            }
        } else {
            Log::Error("Mesh '{}': sub-mesh {} refers to vertices it no longer has; not drawn", mesh.name(),
                       s);
        }
        res->subMeshes.push_back(range);
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexBytes.size()), indexBytes.data(),
                 usage);
    glBindVertexArray(0);
    // Called last, once nothing more is read from the mesh's arrays.
    mesh.OnUploaded();
    return true;
}

// Uploads the pixels if they changed and applies sampler settings if those changed. On success the
// texture is left bound to the active unit, and false means there is neither a GL texture nor
// pixels to make one from.
bool GlesRenderDevice::PrepareTexture(Texture2D& texture) {
    auto* res = Ours<GlTexture>(texture.deviceResource(), token_);
    bool upload = !res || res->uploadedVersion != texture.version();
    // Pixels that can no longer be read can't be sent again, so the existing GL texture stays in
    // use.
    if (upload && !texture.isReadable() && res) upload = false;
    if (!res) {
        if (!texture.isReadable()) return false;
        auto r = std::make_unique<GlTexture>(token_);
        glGenTextures(1, &r->name);
        res = r.get();
        texture.SetDeviceResource(std::move(r));
    }
    glBindTexture(GL_TEXTURE_2D, res->name);
    if (upload) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // Same size and no mipmaps so far means the storage can be overwritten. A new GL texture
        // has width and height 0 and takes the other branch, which allocates.
        if (res->width == texture.width() && res->height == texture.height() && !res->mipmaps)
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, texture.width(), texture.height(), GL_RGBA,
                            GL_UNSIGNED_BYTE, texture.rawData());
        else
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, texture.rawData());
        res->width = texture.width();
        res->height = texture.height();
        res->mipmaps = texture.mipChain();
        if (res->mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
        res->uploadedVersion = texture.version();
        // The upload may have added or removed mipmaps, on which the minifying filter depends, so
        // any nonzero sampler version is applied again below.
        res->samplerVersion = 0;
        ++stats_.textureUploads;
        texture.OnUploaded();
    }
    if (res->samplerVersion != texture.samplerVersion()) {
        GLint mag = texture.filterMode() == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
        GLint min = mag;
        // Only minifying can use mipmaps. Point and bilinear take the nearest level, and the
        // remaining mode blends between two levels.
        if (res->mipmaps)
            min = texture.filterMode() == FilterMode::Point      ? GL_NEAREST_MIPMAP_NEAREST
                  : texture.filterMode() == FilterMode::Bilinear ? GL_LINEAR_MIPMAP_NEAREST
                                                                 : GL_LINEAR_MIPMAP_LINEAR;
        GLint wrap = texture.wrapMode() == TextureWrapMode::Repeat   ? GL_REPEAT
                     : texture.wrapMode() == TextureWrapMode::Mirror ? GL_MIRRORED_REPEAT
                                                                     : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        res->samplerVersion = texture.samplerVersion();
    }
    return true;
}

}  // namespace engine

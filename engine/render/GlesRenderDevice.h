#pragma once
// The OpenGL ES 3.0 device. Needs a current context (the window's); every GL name it makes
// belongs to a resource object and is deleted with it while the context lives.

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderDevice.h"
#include "engine/render/Shader.h"

namespace engine {

class GlesRenderDevice : public RenderDevice {
public:
    GlesRenderDevice();
    ~GlesRenderDevice() override;

    const char* name() const override { return "gles3"; }
    bool drawsPixels() const override { return true; }
    int maxTextureSize() const override { return maxTextureSize_; }

    void BeginFrame() override;
    // Fences the frame and waits for the frame before last: at most two frames are ever queued, so a
    // renderer that queues without bound (Mesa's software one, when nothing waits) stays bounded.
    void EndFrame() override;
    void SetRenderTarget(RenderTexture* target) override;
    void SetViewport(int x, int y, int width, int height) override;
    void Clear(bool color, bool depth, const Color& c) override;
    void DrawMesh(Mesh& mesh, int subMesh, const DrawParams& params) override;
    void DrawStream(const VertexStream& stream, const DrawParams& params) override;
    bool ReadPixels(int x, int y, int width, int height, std::vector<uint8_t>& rgba) override;
    bool PrepareRenderTexture(const RenderTexture& rt) override;
    bool PrepareMesh(Mesh& mesh) override;
    bool PrepareTexture(Texture2D& texture) override;

    struct Program;

private:
    Program* UseProgram(const DrawParams& params);
    void ApplyState(const RenderState& s);
    void BindTexture(int unit, Texture* texture);
    void SetUniforms(Program& program, const DrawParams& params);

    // Alive while this device is; resources check it before deleting GL names.
    std::shared_ptr<int> token_;
    int maxTextureSize_ = 2048;
    unsigned streamVao_ = 0, streamVbo_ = 0, streamIbo_ = 0;
    std::vector<float> scratch_;
    std::vector<uint32_t> scratchIndices_;
    RenderState state_;
    bool stateKnown_ = false;
    unsigned currentProgram_ = 0;
    const ShaderVariant* lastVariant_ = nullptr;
    const Material* lastMaterial_ = nullptr;
    // The fences of the last two frames (GLsync), the older one in the slot the next frame reuses.
    void* frameFences_[2] = {nullptr, nullptr};
    unsigned frameCount_ = 0;
};

}  // namespace engine

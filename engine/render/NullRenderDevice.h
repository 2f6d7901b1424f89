#pragma once
// A device that draws nothing and counts every request. Read-back gives the colour the
// current target was last cleared to, so tests can follow clears and blits by colour.

#include <map>

#include "engine/render/RenderDevice.h"

namespace engine {

class ShaderVariant;

class NullRenderDevice : public RenderDevice {
public:
    const char* name() const override { return "null"; }
    bool drawsPixels() const override { return false; }
    // A small limit lets tests reach what a phone's smaller textures would.
    int maxTextureSize() const override { return maxTextureSize_; }
    void SetMaxTextureSize(int size) { maxTextureSize_ = size > 0 ? size : 4096; }

    // Also forgets the previous frame's draw records.
    void BeginFrame() override;
    void SetRenderTarget(RenderTexture* target) override;
    void SetViewport(int x, int y, int width, int height) override;
    void Clear(bool color, bool depth, const Color& c) override;
    void DrawMesh(Mesh& mesh, int subMesh, const DrawParams& params) override;
    void DrawStream(const VertexStream& stream, const DrawParams& params) override;
    bool ReadPixels(int x, int y, int width, int height, std::vector<uint8_t>& rgba) override;
    bool PrepareRenderTexture(const RenderTexture& rt) override;
    bool PrepareMesh(Mesh& mesh) override;
    bool PrepareTexture(Texture2D& texture) override;

    // The draws since the frame began, in order (tests look at the sequence).
    struct DrawRecord {
        const Material* material;
        int pass;
        const Texture* mainTexture;
        const RenderTexture* target;
        int vertices;
        int indices;
        ShaderVariant* variant;
    };
    std::vector<DrawRecord> draws;
    bool recordDraws = true;

private:
    void Count(const DrawParams& params, int vertices, int indices);
    std::map<const RenderTexture*, Color> clearColors_;
    const Material* lastMaterial_ = nullptr;
    ShaderVariant* lastVariant_ = nullptr;

private:
    int maxTextureSize_ = 4096;
};

}  // namespace engine

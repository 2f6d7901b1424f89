#pragma once
// The drawing back end. The GLES 3 device draws; the null device only counts, for tests
// that need no pixels. Everything above it (cameras, renderers, materials, batching) is
// shared, so both see the same requests.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Material;
class Mesh;
class RenderTexture;
class Texture;
class Texture2D;

// What a device was asked to do, per frame.
struct DeviceStats {
    int drawCalls = 0;
    int vertices = 0;
    int triangles = 0;
    int passChanges = 0;    // a different shader variant or material than the previous draw
    int targetChanges = 0;  // render target switches
    int clears = 0;
    int meshUploads = 0;
    int meshIndexUploads = 0;  // uploads that also sent the indices
    int textureUploads = 0;
    int readBacks = 0;
    int programsBuilt = 0;
};

// One draw: a material pass and the object's placement. A sprite batch passes its texture
// as "_MainTex" here instead of through the material.
struct DrawParams {
    Material* material = nullptr;
    int pass = 0;
    Matrix4x4 objectToWorld;
    Texture* mainTexture = nullptr;
};

// Vertices drawn straight from CPU memory (batches, blits, immediate meshes).
struct VertexStream {
    std::span<const Vector3> positions;
    std::span<const Vector4> uv0;
    std::span<const Vector4> uv1;
    std::span<const Color> colors;
    std::span<const uint32_t> indices;
};

class RenderDevice {
public:
    virtual ~RenderDevice();

    // The device the engine draws with; null when none is set up.
    static RenderDevice* current() { return current_; }
    static void SetCurrent(RenderDevice* device) { current_ = device; }

    virtual const char* name() const = 0;
    // False for the null device.
    virtual bool drawsPixels() const = 0;
    // The largest texture side the device takes.
    virtual int maxTextureSize() const { return 4096; }

    virtual void BeginFrame();
    virtual void EndFrame();
    const DeviceStats& stats() const { return stats_; }
    // The counts of the last finished frame.
    const DeviceStats& lastFrameStats() const { return lastFrame_; }
    void ResetStats() { stats_ = {}; }

    // The screen's size in pixels (the back buffer).
    virtual void SetScreenSize(int width, int height) {
        screenWidth_ = width;
        screenHeight_ = height;
    }
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }

    // Null target: the screen.
    virtual void SetRenderTarget(RenderTexture* target) = 0;
    RenderTexture* renderTarget() const { return target_; }
    // Pixels of the current target, origin bottom left.
    virtual void SetViewport(int x, int y, int width, int height) = 0;
    virtual void Clear(bool color, bool depth, const Color& c) = 0;
    virtual void SetViewProjection(const Matrix4x4& view, const Matrix4x4& projection);

    virtual void DrawMesh(Mesh& mesh, int subMesh, const DrawParams& params) = 0;
    virtual void DrawStream(const VertexStream& stream, const DrawParams& params) = 0;

    // Reads a block of the current target as RGBA rows bottom first.
    virtual bool ReadPixels(int x, int y, int width, int height, std::vector<uint8_t>& rgba) = 0;

    // Upload or create when the CPU side changed since the last time.
    virtual bool PrepareRenderTexture(const RenderTexture& rt) = 0;
    virtual bool PrepareMesh(Mesh& mesh) = 0;
    virtual bool PrepareTexture(Texture2D& texture) = 0;

protected:
    DeviceStats stats_;
    DeviceStats lastFrame_;
    RenderTexture* target_ = nullptr;
    Matrix4x4 view_, projection_;
    int screenWidth_ = 1, screenHeight_ = 1;

private:
    static inline RenderDevice* current_ = nullptr;
};

}  // namespace engine

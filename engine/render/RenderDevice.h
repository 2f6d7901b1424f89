#pragma once
// The drawing back end. The GLES 3 device draws; the null device only counts, for tests
// that need no pixels. Everything above it (cameras, renderers, materials) is shared.

namespace engine {

class Mesh;
class RenderTexture;

class RenderDevice {
public:
    virtual ~RenderDevice();

    // The device the engine draws with; null when none is set up.
    static RenderDevice* current() { return current_; }
    static void SetCurrent(RenderDevice* device) { current_ = device; }

    // Makes the GPU side of a render texture if it has none (or it is out of date).
    virtual bool PrepareRenderTexture(const RenderTexture& rt) = 0;
    // Uploads a mesh whose content changed since its last upload.
    virtual bool PrepareMesh(Mesh& mesh) = 0;

private:
    static inline RenderDevice* current_ = nullptr;
};

}  // namespace engine

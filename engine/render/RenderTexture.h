#pragma once
// A texture the GPU draws into. Declared on the CPU (size, format, depth, sampling); the
// device makes the GPU side on Create() or at first use. Temporary textures come from a
// pool keyed by size, depth and format.

#include <memory>

#include "engine/render/Texture.h"

namespace engine {

enum class RenderTextureFormat {
    Default = 0,  // the engine's default colour format: 8-bit RGBA
    ARGB32 = 1,   // 8 bits per channel with alpha
    RGB565 = 2,   // 16-bit colour without alpha
};

class RenderTexture : public Texture, public std::enable_shared_from_this<RenderTexture> {
public:
    // `depth` is 0 (no depth buffer) or 16; other values round to the nearer of the two.
    RenderTexture(int width, int height, int depth = 0,
                  RenderTextureFormat format = RenderTextureFormat::Default);
    ~RenderTexture() override;

    int depth() const { return depth_; }
    RenderTextureFormat format() const { return format_; }
    // Size and format changes take effect when the texture is (re)created; changing them on a
    // created texture releases its GPU side first.
    void SetWidth(int w);
    void SetHeight(int h);
    void SetDepth(int depth);
    void SetFormat(RenderTextureFormat f);
    bool hasAlpha() const { return format_ != RenderTextureFormat::RGB565; }

    // Makes the GPU side now (needs a device); true when it exists afterwards.
    bool Create();
    // Drops the GPU side; it is made again at next use.
    void Release();
    bool IsCreated() const;
    // The content is undefined from here (lets tiled GPUs skip a load).
    void DiscardContents() { discarded_ = true; }
    bool contentsDiscarded() const { return discarded_; }
    void ClearDiscardFlag() { discarded_ = false; }

    // The target that read-back and drawing without a camera use; null is the screen.
    // This texture as a shared pointer; null when it is not owned by one.
    std::shared_ptr<RenderTexture> shared() { return weak_from_this().lock(); }

    static std::shared_ptr<RenderTexture> active();
    static void SetActive(std::shared_ptr<RenderTexture> rt);

    // A texture from the pool (made when none is free): the same size, depth and format and
    // not in use. Filter and wrap are reset to bilinear and clamp.
    static std::shared_ptr<RenderTexture> GetTemporary(
        int width, int height, int depth = 0, RenderTextureFormat format = RenderTextureFormat::Default);
    // Returns it to the pool; releasing one that is not from the pool is ignored with a warning.
    static void ReleaseTemporary(const std::shared_ptr<RenderTexture>& rt);
    // Frees pooled textures unused for `frames` calls of this function (the renderer calls it
    // once per frame).
    static void CollectTemporaries(int frames = 15);
    static int temporaryPoolSize();
    static void ClearTemporaryPool();

private:
    int depth_;
    RenderTextureFormat format_;
    bool discarded_ = false;
    bool isTemporary_ = false;
};

}  // namespace engine

#pragma once
// Drawing outside cameras: copies between textures, plain or through a material pass.

#include <memory>

namespace engine {

class Material;
class RenderDevice;
class RenderTexture;
class Texture;

class Graphics {
public:
    // Copies `source` into `dest` (null: the screen), stretched over the whole target.
    static void Blit(Texture* source, RenderTexture* dest);
    // Draws a full-target quad with `material`, `source` bound as "_MainTex"; pass -1 draws
    // every pass in order. Afterwards `dest` is the active render texture.
    static void Blit(Texture* source, RenderTexture* dest, Material* material, int pass = -1);
    static void Blit(const std::shared_ptr<Texture>& source, const std::shared_ptr<RenderTexture>& dest) {
        Blit(source.get(), dest.get());
    }
    static void Blit(const std::shared_ptr<Texture>& source, const std::shared_ptr<RenderTexture>& dest,
                     const std::shared_ptr<Material>& material, int pass = -1) {
        Blit(source.get(), dest.get(), material.get(), pass);
    }

    // Engine side: a unit quad over the current viewport (the caller sets target and matrices).
    static void DrawFullQuad(RenderDevice& device, Texture* source, Material& material, int pass);
};

}  // namespace engine

/*
 * Draws a source texture over a whole render target, or the screen, as one unit quad. The short
 * Blit passes a null material and pass -1 to the full one, which picks the material and target,
 * sets viewport and matrices on the current device, then calls DrawFullQuad per pass. DrawFullQuad
 * sets no target or matrices, so they must be in place first.
 */
#include "engine/render/Graphics.h"

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTexture.h"

namespace engine {

void Graphics::DrawFullQuad(RenderDevice& device, Texture* source, Material& material, int pass) {
    static const Vector3 positions[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    static const Vector4 uvs[4] = {{0, 0, 0, 0}, {1, 0, 0, 0}, {1, 1, 0, 0}, {0, 1, 0, 0}};
    static const Color colors[4] = {Color::white(), Color::white(), Color::white(), Color::white()};
    // Two triangles sharing the diagonal from corner 0 to corner 2.
    static const uint32_t indices[6] = {0, 1, 2, 0, 2, 3};
    VertexStream stream{positions, uvs, {}, colors, indices};
    device.DrawStream(stream, {&material, pass, Matrix4x4::identity(), source});
}

void Graphics::Blit(Texture* source, RenderTexture* dest) {
    Blit(source, dest, nullptr, -1);
}

void Graphics::Blit(Texture* source, RenderTexture* dest, Material* material, int pass) {
    RenderDevice* device = RenderDevice::current();
    if (!device) return;
    Material& m = material ? *material : *RenderPipeline::blitMaterial();
    // Checked before the device is touched, so a bad pass leaves target, viewport and matrices as
    // they were.
    if (pass >= m.passCount()) {
        Log::Error("Blit: material '{}' has no pass {}", m.name(), pass);
        return;
    }
    RenderTexture* target = dest ? dest : RenderPipeline::screenTarget();
    device->SetRenderTarget(target);
    device->SetViewport(0, 0, target ? target->width() : device->screenWidth(),
                        target ? target->height() : device->screenHeight());
    // Maps x and y from 0..1 onto the full viewport, which is why the quad's corners are 0 and 1.
    device->SetViewProjection(Matrix4x4::identity(), Matrix4x4::Ortho(0, 1, 0, 1, -1, 1));
    if (pass < 0) {
        for (int p = 0; p < m.passCount(); ++p) DrawFullQuad(*device, source, m, p);
    } else {
        DrawFullQuad(*device, source, m, pass);
    }
    // Uses dest, not target: after a draw to the screen the active texture is null even if
    // screenTarget() gave one.
    RenderTexture::SetActive(dest ? dest->shared() : nullptr);
}

}  // namespace engine

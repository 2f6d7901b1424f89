/*
 * Sets up, refreshes and releases the pair through static methods that keep no state, so the
 * caller holds the textures and the returned artwork between calls. Begin has to run before
 * CopyBack has anything to copy, and End gives both temporaries back.
 */
#include "presentation/FeedbackPair.h"

#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"

namespace Tamsel {

std::shared_ptr<engine::Texture> FeedbackPair::Begin(int size, engine::Camera* camera, engine::Renderer* quad,
                                                     engine::Renderer* target, Textures& textures) {
    for (auto& t : textures) t = engine::RenderTexture::GetTemporary(size, size, 0);
    std::shared_ptr<engine::Texture> artwork;
    if (quad && quad->sharedMaterial()) {
        std::shared_ptr<engine::Material> m = quad->material();
        artwork = m->mainTexture();
        // The artwork is copied before the quad's texture is swapped, so the first picture fed
        // back is the artwork itself.
        if (artwork)
            engine::Graphics::Blit(artwork.get(), textures[0].get());
        else
            textures[0]->DiscardContents();
        m->SetMainTexture(textures[0]);
    }
    if (camera) camera->SetTargetTexture(textures[1]);
    if (target && target->sharedMaterial()) target->material()->SetMainTexture(textures[0]);
    return artwork;
}

void FeedbackPair::CopyBack(Textures& textures, int from, int to) {
    engine::RenderTexture* source = textures[static_cast<size_t>(from)].get();
    engine::RenderTexture* dest = textures[static_cast<size_t>(to)].get();
    if (!source || !dest) return;
    dest->DiscardContents();
    engine::Graphics::Blit(source, dest);
}

void FeedbackPair::End(Textures& textures) {
    for (auto& t : textures) {
        if (t) engine::RenderTexture::ReleaseTemporary(t);
        // An emptied slot makes a second End, or a CopyBack after it, do nothing.
        t.reset();
    }
}

}  // namespace Tamsel

/*
 * Sets up a camera that draws into one texture while everything on show reads the other, so no
 * renderer samples the texture being drawn. Awake builds the pair, connects it and starts the fade
 * routine; OnPostRender carries each finished picture across, and OnDestroy takes the connections
 * down.
 */
#include "presentation/RGBBackground.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "presentation/FeedbackPair.h"

namespace Tamsel {

ENGINE_REGISTER(RGBBackground, engine::Behaviour) {
    type.Field("cameraComponent", &RGBBackground::cameraComponent);
    type.Field("meshRenderer", &RGBBackground::meshRenderer);
    type.Field("renderTargets", &RGBBackground::renderTargets);
    type.Field("fadeStrength", &RGBBackground::fadeStrength);
    type.Field("fadeInterval", &RGBBackground::fadeInterval);
}

void RGBBackground::Awake() {
    live_ = true;
    if (!cameraComponent) cameraComponent = GetComponent<engine::Camera>();
    if (!meshRenderer) meshRenderer = GetComponent<engine::MeshRenderer>();
    // The pair the other way round, and no artwork: both start empty.
    for (auto& t : textures) {
        t = engine::RenderTexture::GetTemporary(TextureSize, TextureSize, 0);
        t->DiscardContents();
    }
    if (engine::Camera* camera = cameraComponent.get()) camera->SetTargetTexture(textures[0]);
    auto show = [this](engine::Renderer* r) {
        // Renderers that are gone or have no material are skipped.
        if (r && r->sharedMaterial()) r->material()->SetMainTexture(textures[1]);
    };
    show(meshRenderer.get());
    for (const auto& r : renderTargets) show(r.get());
    engine::Shader::SetGlobalTexture(textureId, textures[1]);
    StartRoutine(FadePulse());
}

void RGBBackground::OnDestroy() {
    // If Awake never ran, there is no pair to end.
    if (!live_) return;
    // The global is cleared only while it still holds this pair's texture, so one set by another
    // object since then stays in place.
    if (engine::Shader::GetGlobalTexture(textureId) == textures[1])
        engine::Shader::SetGlobalTexture(textureId, nullptr);
    FeedbackPair::End(textures);
}

void RGBBackground::OnPostRender(engine::Camera& camera) {
    // Other cameras' renders are ignored, as only this one fills texture 0.
    if (&camera == cameraComponent.get()) FeedbackPair::CopyBack(textures, 0, 1);
}

engine::Routine RGBBackground::FadePulse() {
    for (;;) {
        // The strength holds for a single frame and then returns to 0. With an interval of 0.05
        // that gives at most about twenty pulses a second.
        engine::Shader::SetGlobalFloat(substractId, fadeStrength);
        co_await engine::WaitForEndOfFrame{};
        engine::Shader::SetGlobalFloat(substractId, 0.0f);
        co_await engine::WaitForSecondsRealtime{fadeInterval};
    }
}

}  // namespace Tamsel

/*
 * Animates just the alpha of the renderer's material and leaves the rest of its colour alone.
 * Start clears it and launches FadeIn, which waits, then raises it along a smooth curve.
 */
#include "ui/SpriteFadeIn.h"

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace Tamsel {

void SpriteFadeIn::SetAlpha(float a) {
    engine::MeshRenderer* r = sprite.get();
    if (!r) return;
    if (std::shared_ptr<engine::Material> m = r->material()) {
        engine::Color c = m->color();
        c.a = a;
        m->SetColor(c);
    }
}

void SpriteFadeIn::Start() {
    if (!sprite) return;
    SetAlpha(0.0f);
    StartRoutine(FadeIn());
}

engine::Routine SpriteFadeIn::FadeIn() {
    if (delay > 0.0f) co_await engine::WaitForSeconds{delay};
    // Shows the sprite at once and keeps the division below away from zero.
    if (duration <= 0.0f) {
        SetAlpha(1.0f);
        co_return;
    }
    float progress = 0.0f;
    const float step = 1.0f / duration;
    while (progress < 1.0f) {
        // A duration of 2 gives a step of 0.5, so a frame of 0.5 s adds 0.25.
        progress += engine::Time::deltaTime() * step;
        SetAlpha(engine::Mathf::SmoothStep(0.0f, 1.0f, progress));
        co_await engine::WaitForEndOfFrame{};
    }
}

ENGINE_REGISTER(SpriteFadeIn, engine::Behaviour) {
    type.Field("sprite", &SpriteFadeIn::sprite);
    type.Field("delay", &SpriteFadeIn::delay);
    type.Field("duration", &SpriteFadeIn::duration);
}

}  // namespace Tamsel

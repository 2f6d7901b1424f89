#pragma once
// The full-screen overlay image that fades scenes in and out and flashes white. Every fade
// holds its start value for three frames first (so the hitch of a scene's first frames stays
// hidden), then waits its delay and runs in real time, so it works while the game is paused.
// One routine runs at a time: each call stops the running one.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Image;
}

namespace Tamsel {

class OverlayControl : public engine::Behaviour {
public:
    static inline engine::Ref<OverlayControl> main;

    // The image on the same object, taken at creation.
    engine::Ref<engine::Image> image;
    // The image's colour at creation: the colour every fade uses.
    engine::Color defaultColor = engine::Color::black();

    // Opaque to clear.
    void FadeIn(float duration) { FadeIn(0.0f, duration); }
    void FadeIn(float delay, float duration);
    // Clear to opaque.
    void FadeOut(float duration) { FadeOut(0.0f, duration); }
    void FadeOut(float delay, float duration);
    // Opaque white fading to clear; the image stays white until the next fade.
    void Flash(float duration);
    // Keeps the colour, sets the alpha clamped to 0..1, and shows the image only from an alpha
    // of 0.0001 (before clamping) up.
    void SetAlpha(float alpha);

    void Awake() override;

private:
    engine::Routine FadeRoutine(float delay, float duration, bool fadeIn);
    engine::Routine FlashRoutine(float duration);
};

}  // namespace Tamsel

#pragma once
// The full-screen fade overlay.
// Stand-in: records the fade it was asked for; drawing comes with the overlay work.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Tamsel {

class OverlayControl : public engine::Behaviour {
public:
    static inline engine::Ref<OverlayControl> main;

    // Fades to opaque (out) or clear (in) after `delay` seconds of real time.
    void FadeOut(float delay, float duration);
    void FadeIn(float delay, float duration);

    // 1 once faded out, 0 once faded in (the value the last fade heads for).
    float targetAlpha() const { return targetAlphaValue; }
    int fadeCount() const { return fadeCountValue; }

    void Awake() override;

private:
    float targetAlphaValue = 0.0f;
    int fadeCountValue = 0;
};

}  // namespace Tamsel

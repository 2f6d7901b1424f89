/*
 * Shows or hides an icon's front image and runs a quarter-second light-up, whose running flag the
 * counting panel polls before it goes on to the next icon.
 */
#include "ui/ResultDataSpectraIcon.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/Image.h"
#include "presentation/SoundEffects.h"

namespace Tamsel {

void ResultDataSpectraIcon::Awake() {
    SetIsCollected(false);
    animated_ = false;
}

void ResultDataSpectraIcon::SetIsCollected(bool collected) {
    if (engine::Image* front = iconFront.get()) front->gameObject().SetActive(collected);
}

void ResultDataSpectraIcon::StartAnimation() {
    if (animated_) return;
    // Raised before the routine starts, so the caller can wait on isAnimated() straight after this
    // call.
    animated_ = true;
    // An inactive icon cannot run the light-up; it still lights.
    if (!gameObject().activeInHierarchy()) {
        SetIsCollected(true);
        SoundEffects::PlaySound(SoundEffect::PlayerHitSpectra);
        // Cleared at once, or a caller waiting on isAnimated() would never go on.
        animated_ = false;
        return;
    }
    StartRoutine(LightUp());
}

engine::Routine ResultDataSpectraIcon::LightUp() {
    SetIsCollected(true);
    SoundEffects::PlaySound(SoundEffect::PlayerHitSpectra);
    co_await engine::WaitForSecondsRealtime{0.25f};
    animated_ = false;
}

ENGINE_REGISTER(ResultDataSpectraIcon, engine::Behaviour) {
    type.Field("iconFront", &ResultDataSpectraIcon::iconFront);
}

}  // namespace Tamsel

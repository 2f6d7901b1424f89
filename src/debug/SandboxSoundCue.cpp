/*
 * Plays the listed effects in order, one each time the timer runs out, and does nothing while the
 * list is empty.
 */
#include "debug/SandboxSoundCue.h"

#include "engine/core/Time.h"
#include "engine/reflect/Registry.h"
#include "presentation/SoundEffects.h"

namespace Tamsel {

void SandboxSoundCue::Update() {
    if (effects.empty()) return;
    timer -= engine::Time::deltaTime();
    if (timer > 0.0f) return;
    timer += interval > 0.05f ? interval : 0.05f;
    // With three effects, the fourth play takes 3 % 3 = 0, the first again.
    SoundEffects::PlaySound(static_cast<SoundEffect>(effects[next % effects.size()]), 1.0f);
    ++next;
}

ENGINE_REGISTER(SandboxSoundCue, engine::Behaviour) {
    type.Field("effects", &SandboxSoundCue::effects);
    type.Field("interval", &SandboxSoundCue::interval);
}

}  // namespace Tamsel

#include "presentation/SoundEffects.h"

#include <algorithm>

#include "engine/reflect/Registry.h"
#include "foundation/Utility.h"

namespace Tamsel {

void SoundEffects::Awake() {
    main = Utility::EnsureInstance(main, this);
}

void SoundEffects::SetVolume(float volume) {
    volumeValue = std::clamp(volume, 0.0f, 1.0f);
}

void SoundEffects::PlaySound(SoundEffect, float) {}

void SoundEffects::PlaySoundDelayed(SoundEffect, float, float) {}

void SoundEffects::EnableSoundLoop(SoundEffect effect, bool on) {
    SoundEffects* player = main.get();
    const int index = static_cast<int>(effect);
    if (!player || index < 0 || index >= kSoundEffectCount) return;
    player->loopEnabled[static_cast<size_t>(index)] = on;
}

bool SoundEffects::IsLoopEnabled(SoundEffect effect) const {
    const int index = static_cast<int>(effect);
    return index >= 0 && index < kSoundEffectCount && loopEnabled[static_cast<size_t>(index)];
}

ENGINE_REGISTER(SoundEffects, engine::Behaviour) {}

}  // namespace Tamsel

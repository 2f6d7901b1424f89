/*
 * Registers the clip list with reflection, so the engine's registry knows it as "audioClips".
 */
#include "data/SoundEffectsList.h"

#include "engine/audio/AudioClip.h"
#include "engine/reflect/Registry.h"

namespace Tamsel {

ENGINE_REGISTER(SoundEffectsList, engine::Asset) {
    type.Field("audioClips", &SoundEffectsList::audioClips);
}

}  // namespace Tamsel

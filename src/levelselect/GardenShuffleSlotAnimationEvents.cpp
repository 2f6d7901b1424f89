/*
 * Plays the shuffle's power-on sound when the animation event calls in; the handler is registered
 * by name and keeps no state.
 */
#include "levelselect/GardenShuffleSlotAnimationEvents.h"

#include "engine/reflect/Registry.h"
#include "presentation/SoundEffects.h"

namespace Tamsel {

void GardenShuffleSlotAnimationEvents::OnAnimationEventPowerOn() {
    SoundEffects::PlaySound(SoundEffect::ShufflePowerOn);
}

ENGINE_REGISTER(GardenShuffleSlotAnimationEvents, engine::Behaviour) {
    type.Method("OnAnimationEventPowerOn", &GardenShuffleSlotAnimationEvents::OnAnimationEventPowerOn);
}

}  // namespace Tamsel

/*
 * Swaps the sprite of a pause button when the paused state it is given differs from the one it
 * holds.
 */
#include "ui/PauseButton.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace Tamsel {

void PauseButton::SetPausedState(bool state) {
    // While pauseState is still false, a call with false returns here, so the image keeps whatever
    // sprite it already has.
    if (state == pauseState) return;
    pauseState = state;
    if (engine::Image* i = image.get()) i->sprite = pauseState ? playSprite : pauseSprite;
}

ENGINE_REGISTER(PauseButton, engine::Behaviour) {
    type.Field("image", &PauseButton::image);
    type.Field("button", &PauseButton::button);
    type.Field("pauseSprite", &PauseButton::pauseSprite);
    type.Field("playSprite", &PauseButton::playSprite);
    type.Field("pauseState", &PauseButton::pauseState);
    type.Method("SetPausedState", &PauseButton::SetPausedState);
}

}  // namespace Tamsel

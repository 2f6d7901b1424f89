#pragma once
// The HUD's pause button face: the pause sprite while the game runs, the play sprite while
// it is paused.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class Image;
class Sprite;
}  // namespace engine

namespace Tamsel {

class PauseButton : public engine::Behaviour {
public:
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Button> button;
    std::shared_ptr<engine::Sprite> pauseSprite;
    std::shared_ptr<engine::Sprite> playSprite;
    bool pauseState = false;

    // Only a change of state changes the face.
    void SetPausedState(bool state);
};

}  // namespace Tamsel

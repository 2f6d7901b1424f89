#pragma once
// Plays a clip through the video player on its object and shows the picture in a raw image:
// the player's own play-on-awake is taken over, so it only plays once the clip is prepared.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class RawImage;
class VideoClip;
class VideoPlayer;
}  // namespace engine

namespace Tamsel {

class VideoBufferComponent : public engine::Behaviour {
public:
    std::shared_ptr<engine::VideoClip> clip;
    engine::Ref<engine::RawImage> target;
    engine::Ref<engine::VideoPlayer> player;
    bool playOnAwake = false;

    void Awake() override;

private:
    engine::Routine PrepareAndPlay();
};

}  // namespace Tamsel

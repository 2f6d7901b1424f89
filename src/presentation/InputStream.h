#pragma once
// The device-camera feed.
// Stand-in: whether the feed was asked to start; the feed itself comes with the camera-feed
// work.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Tamsel {

class InputStream : public engine::Behaviour {
public:
    static inline engine::Ref<InputStream> main;

    // The first call starts the feed; later calls do nothing.
    void Play() { playing = true; }
    bool isPlaying() const { return playing; }

private:
    bool playing = false;
};

}  // namespace Tamsel

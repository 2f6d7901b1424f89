#pragma once
// The device-camera feed (InputStream::main, the first live one). Its picture comes from a
// CameraFeedSource: a generated picture until the device camera work replaces it.
// Stand-in: Play only records that the feed was asked to start, and CopyRect samples the
// source on the CPU instead of copying through a material on the graphics side.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Texture2D;
}

namespace Tamsel {

class CameraFeedSource;

class InputStream : public engine::Behaviour {
public:
    static inline engine::Ref<InputStream> main;

    // The picture's source; a generated picture when none is set.
    std::shared_ptr<CameraFeedSource> source;

    // The first call starts the feed; later calls do nothing.
    void Play() { playing = true; }
    bool isPlaying() const { return playing; }
    // A picture is there to copy.
    bool cameraValid() const;

    // A new readable texture of texWidth x texHeight holding the part `rect` of the square
    // picture (which spans 0..1 on both axes), sampled at each texel's centre; rows bottom
    // first. None for a size below 1, a size past 4096, or no picture.
    std::shared_ptr<engine::Texture2D> CopyRect(engine::Rect rect, int texWidth, int texHeight) const;

    void Awake() override;
    void OnDestroy() override;

private:
    bool playing = false;
};

}  // namespace Tamsel

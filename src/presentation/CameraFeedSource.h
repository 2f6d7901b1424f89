#pragma once
// Where the camera feed's image comes from: the square copy of the device camera's picture,
// sampled in 0..1 on both axes (origin bottom left). The device camera comes later; until
// then the feed shows GeneratedCameraFeed, a made-up picture that is the same on every run.

#include "engine/core/Math.h"

namespace Tamsel {

class CameraFeedSource {
public:
    virtual ~CameraFeedSource() = default;
    // False while there is no picture (no camera, no permission, no frame yet).
    virtual bool valid() const = 0;
    // The colour at (u, v) of the square picture; points outside it are black.
    virtual engine::Color Sample(engine::Vector2 uv) const = 0;
};

// Soft bright blobs of changing hue on a dim ground, three across: most circles flown over it
// hold bright and dim parts, as a real room does.
class GeneratedCameraFeed : public CameraFeedSource {
public:
    bool valid() const override { return true; }
    engine::Color Sample(engine::Vector2 uv) const override;
};

}  // namespace Tamsel

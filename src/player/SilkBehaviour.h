#pragma once
// The visible silk thread of one swing, from the anchor to the player.
// Stand-in: what the player calls (placing, the time-out blink flag, the trail mode and the
// snap, which here simply removes the rope); the drawn rope and its snapping strands come
// with the rope work.

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "foundation/Behaviour2D.h"
#include "foundation/ITransformable.h"
#include "player/TrailBehaviour.h"

namespace Tamsel {

class SilkBehaviour : public Behaviour2D {
public:
    engine::Ref<TrailBehaviour> trail;
    bool indicateTimeout = false;
    bool isSnapped = false;

    // The rope's origin follows `parent` at `offset` in the host's frame.
    void SetParent(TamselNative::ITransformable* parent, engine::Vector2 offset);
    void Snap(engine::Vector2 velocity);

    void Awake() override;

private:
    TamselNative::ITransformable* parentHost = nullptr;
    engine::Vector2 parentOffset;
};

}  // namespace Tamsel

#pragma once
// The bombing trail that follows the player while it bombs and while its silk is extended.
// Stand-in: the three values the player hands it; the trail renderers come with the trails work.

#include "foundation/Behaviour2D.h"

namespace Tamsel {

class PlayerTrailBehaviour : public Behaviour2D {
public:
    float widthMultiplier = 1.0f;
    float trailOffset = 0.0f;
    float alpha = 1.0f;

    void SetWidthMultiplier(float w) { widthMultiplier = w; }
    void SetTrailOffset(float offset) { trailOffset = offset; }
    void SetAlpha(float a) { alpha = a; }
};

}  // namespace Tamsel

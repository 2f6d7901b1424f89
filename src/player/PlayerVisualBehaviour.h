#pragma once
// The player's look: faces the way it jumps, stands along the surface it grips, blinks after
// a hit.
// Stand-in: the facing, the up direction, the blink and the two step calls the player makes;
// the spin, the mandible springs and the character dressing come with the look.

#include "engine/core/Math.h"
#include "foundation/Behaviour2D.h"

namespace Tamsel {

class PlayerVisualBehaviour : public Behaviour2D {
public:
    // 1 or -1; any other value stores -1.
    int jumpDirection() const { return jumpDirectionValue; }
    void SetJumpDirection(int direction) { jumpDirectionValue = direction == 1 ? 1 : -1; }
    // Turns the look so that its up points along `direction`.
    void SetUpDirection(engine::Vector2 direction);
    void BlinkSprite(float duration);
    void SetSparks() { sparkFrames = 2; }
    // Called by the player every frame, respectively every physics step.
    void Simulate();
    void FixedSimulate() {}

    float spriteBlinkDuration = 0.0f;
    int sparkFrames = 0;

private:
    int jumpDirectionValue = 1;
};

}  // namespace Tamsel

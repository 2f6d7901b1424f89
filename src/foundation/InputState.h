#pragma once
// The four-step press cycle of the single tracked finger.

namespace Tamsel {

enum class InputState {
    Idle = 0,      // no finger tracked
    Pressed = 1,   // the tracked finger touched down this frame
    Held = 2,      // still down
    Released = 3,  // gone this frame
};

}  // namespace Tamsel

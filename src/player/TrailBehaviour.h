#pragma once
// The swing trail on the rope's object.
// Stand-in: the mode the player switches; the wedge comes with the trails work.

#include "foundation/Behaviour2D.h"

namespace Tamsel {

class TrailBehaviour : public Behaviour2D {
public:
    enum class Mode { Default = 0, Radar = 1, Trigger = 2 };
    Mode mode = Mode::Default;
    void SetRadarEnabled() {
        if (mode == Mode::Default) mode = Mode::Radar;
    }
    void SetTriggerEnabled() {
        if (mode == Mode::Default) mode = Mode::Trigger;
    }
};

}  // namespace Tamsel

#pragma once
// The result screen's taps and waits, all in real time so they run while the game is paused.
// A tap is the screen-wide button's report (consumed when read) or a press of the primary
// pointer that does not land on a UI element.

#include <string>

#include "engine/core/Routine.h"

namespace Tamsel {

class LocalizableBase;

class ResultUtility {
public:
    static constexpr float DefaultTapTimeout = 3.0f;
    static constexpr float DefaultTapDelay = 0.25f;

    // An on-screen tap has been reported and not yet consumed.
    static inline bool m_ui_tap = false;

    static void setUITap() { m_ui_tap = true; }
    static bool IsTap();

    // Ends once `min` seconds have passed and then at a tap or at `max` seconds.
    static engine::Routine WaitSecondsOrTap(float min, float max);
    // Forgets earlier taps, waits `delay`, then ends at a tap or after `timeout` (0: never).
    static engine::Routine WaitTap(float delay, float timeout);
    static engine::Routine WaitTap() { return WaitTap(DefaultTapDelay, DefaultTapTimeout); }

    // The running game mode's language (0 without one).
    static int Language();
    // Applies `text` with "$1" = value.
    static void ApplyNumber(LocalizableBase* text, int value);

private:
    static bool getUITap() {
        const bool tap = m_ui_tap;
        m_ui_tap = false;
        return tap;
    }
};

}  // namespace Tamsel

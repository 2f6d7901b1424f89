#pragma once
// Switches the debug console can flip.
// Stand-in: the console comes with the debug tools.

namespace Tamsel {

class DebugSettings {
public:
    // The stage timer runs only while this is true.
    static inline bool timeLimitEnabled = true;
    // The HUD shows only while this is true.
    static inline bool hudVisible = true;
    // The player's combo counts float over it while this is true.
    static inline bool comboVisible = false;
};

}  // namespace Tamsel

#pragma once
// Switches the debug console can flip.
// Stand-in: the console comes with the debug tools.

namespace Tamsel {

class DebugSettings {
public:
    // The stage timer runs only while this is true.
    static inline bool timeLimitEnabled = true;
};

}  // namespace Tamsel

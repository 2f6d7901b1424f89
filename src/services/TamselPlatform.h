#pragma once
// Questions the game may ask the operating system.

namespace Tamsel {

class TamselPlatform {
public:
    // The default sound output's volume as a fraction of its maximum. A failure (no sound
    // server) reaches the caller as engine::SystemVolumeError with the reason.
    static float systemVolume();
};

}  // namespace Tamsel

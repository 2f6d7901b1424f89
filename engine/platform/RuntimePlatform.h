#pragma once
// The platforms the game can run on; content names them to switch objects per platform.

namespace engine {

enum class RuntimePlatform {
    LinuxDesktop = 0,
    WindowsDesktop = 1,
    MacDesktop = 2,
    Android = 3,
    IPhone = 4,
};

// The platform of this build: the Linux desktop.
RuntimePlatform CurrentPlatform();

}  // namespace engine

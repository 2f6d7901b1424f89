#pragma once
// One rendering of the main camera read back into a new texture (the photo-share menu's
// picture). Runs outside time, so it works while the game is paused.

#include <memory>

namespace engine {
class Texture2D;
}

namespace Tamsel {

class ScreenCapture {
public:
    // A new screen-sized 24-bit RGB texture holding the main camera's picture; blank when
    // there is no main camera. The caller owns it.
    static std::shared_ptr<engine::Texture2D> Capture();
};

}  // namespace Tamsel

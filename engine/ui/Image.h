#pragma once
// A screen-space image: a coloured rectangle drawn over every camera's picture, after the
// cameras (where the UI draws), in the order the images were enabled. Until canvases and rect
// transforms exist an image fills the whole screen, which is what full-screen fades need.
// Only enabled images of active objects draw; a clear one (alpha 0) is still a draw call, so
// callers disable what they do not show.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/reflect/Registry.h"

namespace engine {

class Image : public Behaviour {
public:
    Color color = Color::white();

    void OnEnable() override;
    void OnDisable() override;

    // The images that draw this frame.
    static int drawnCount();
};

}  // namespace engine

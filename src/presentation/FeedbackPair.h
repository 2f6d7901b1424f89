#pragma once
// The feedback pair of the painted backgrounds: an object's own small camera renders its quad
// (showing the previous picture) and whatever is in front of it into one texture, and after
// every render that texture is copied back into the one the quad shows, so marks add up from
// frame to frame. Two 256 x 256 temporaries, held from the first activation to destruction.

#include <array>
#include <memory>

namespace engine {
class Camera;
class Renderer;
class RenderTexture;
class Texture;
}  // namespace engine

namespace Tamsel {

class FeedbackPair {
public:
    using Textures = std::array<std::shared_ptr<engine::RenderTexture>, 2>;

    // A and B, the quad's artwork copied into A (returned), the quad shows A, the camera
    // renders into B, and `target` (when given) shows A too.
    static std::shared_ptr<engine::Texture> Begin(int size, engine::Camera* camera, engine::Renderer* quad,
                                                  engine::Renderer* target, Textures& textures);
    // After each render of the camera: A's contents discarded, B copied into A.
    static void CopyBack(Textures& textures, int from = 1, int to = 0);
    static void End(Textures& textures);
};

}  // namespace Tamsel

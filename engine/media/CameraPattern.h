#pragma once
// The picture a camera shows with `--camera pattern`: soft bright blobs of turning hue on a
// dim ground, three across, drifting a little with every frame (20 a second), as a room
// seen by a camera has bright and dim parts. The same frame number gives the same picture.

#include <cstdint>
#include <vector>

namespace engine {

class CameraPattern {
public:
    static constexpr int Width = 640;
    static constexpr int Height = 480;
    static constexpr double FrameRate = 20.0;

    // RGBA rows bottom first, Width x Height.
    static void Draw(int frame, std::vector<uint8_t>& rgba);
};

}  // namespace engine

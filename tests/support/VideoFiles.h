#pragma once
// Video files written by tests (YUV4MPEG2, 4:4:4, so flat colours survive the trip through
// YUV), and stepping a world until the media worker has answered.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace testing_support {

class TestWorld;

// Frame f's pixel (x, y), y counted from the bottom.
using PixelFunction = std::function<engine::Color32(int frame, int x, int y)>;

// Writes `frames` frames of width x height at `fps` frames a second; false when the file
// cannot be written.
bool WriteY4m(const std::string& path, int width, int height, int frames, int fps,
              const PixelFunction& pixel);
// Every frame one colour: frame f is colours[f].
bool WriteY4m(const std::string& path, int width, int height, int fps,
              const std::vector<engine::Color32>& colours);

// Steps frames (giving the worker a moment of real time between them) until `done` holds or
// `maxFrames` passed; true when it held.
bool StepUntil(TestWorld& world, const std::function<bool()>& done, int maxFrames = 600);

}  // namespace testing_support

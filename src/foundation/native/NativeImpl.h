#pragma once
// Scene-level frame of the native bindings, and the colour-array helpers that palette blending and
// the stage's colour-over-time use.

#include <vector>

#include "engine/core/Math.h"

namespace TamselNative {

class NativeImpl {
public:
    // The game mode calls Init when a scene starts, before the other native set-up, and Cleanup when it
    // is destroyed. Neither has work of its own today.
    static void Init() {}
    static void Cleanup() {}

    // Ends the process at once (a debug action).
    static void Abort();

    // buffer[i] = dst[i] - src[i] for i below length, per channel. Never resizes buffer. Every array
    // must hold at least length colours and none may be empty, else the index error is raised and
    // nothing is written.
    static void ColorLerpDelta(std::vector<engine::Color>& buffer, const std::vector<engine::Color>& src,
                               const std::vector<engine::Color>& dst, int length);
    // buffer[i] = src[i] + delta[i] * lerp for i below length, per channel; the same rules.
    static void ColorLerp(std::vector<engine::Color>& buffer, const std::vector<engine::Color>& src,
                          const std::vector<engine::Color>& delta, float lerp, int length);
    // Copies src to the front of dst. Nothing for an empty src; a shorter dst is replaced by a new
    // array of src's length; a longer one keeps its tail.
    static void ColorCopy(std::vector<engine::Color>& dst, const std::vector<engine::Color>& src);
};

}  // namespace TamselNative

#pragma once
// Circles and capsules as debug lines, for the overlay's world view (--debug overlay).

#include <array>

#include "engine/core/Math.h"

namespace Tamsel {

class DebugHelper {
public:
    DebugHelper() = delete;

    static constexpr int CircleSegments = 63;

    // 64 points on the unit circle, clockwise from (0, 1); the last one is the first again.
    // Made on first use: the sine table may not be set up before then.
    static const std::array<engine::Vector2, CircleSegments + 1>& circleCoords();

    static void DrawCircle(engine::Vector2 position, float radius, engine::Color color);
    // The lines stay for `duration` seconds of game time.
    static void DrawCircle(engine::Vector2 position, float radius, engine::Color color, float duration);
    static void DrawCapsule(engine::Vector2 from, engine::Vector2 to, float radius, engine::Color color);
    static void DrawCapsule(engine::Vector2 from, engine::Vector2 to, float radius, engine::Color color,
                            float duration);
};

}  // namespace Tamsel

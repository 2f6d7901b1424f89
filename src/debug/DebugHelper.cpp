/*
 * Builds round outlines from straight debug lines. A circle is 63 chords through one shared table
 * of unit points, scaled by the radius and moved to the centre; a capsule is two whole circles
 * joined by two side lines. The overloads without a duration pass 0.
 */
#include "debug/DebugHelper.h"

#include "foundation/DebugLines.h"
#include "foundation/Trigonometrics.h"

namespace Tamsel {

namespace {

constexpr float kTwoPi = 6.28318530718f;

engine::Vector3 At(engine::Vector2 p) {
    return {p.x, p.y, 0.0f};
}

}  // namespace

const std::array<engine::Vector2, DebugHelper::CircleSegments + 1>& DebugHelper::circleCoords() {
    static const auto coords = [] {
        std::array<engine::Vector2, CircleSegments + 1> points{};
        for (int k = 0; k <= CircleSegments; ++k) {
            const float a = kTwoPi * static_cast<float>(k) / static_cast<float>(CircleSegments);
            points[static_cast<size_t>(k)] = {Trigonometrics::Sin(a), Trigonometrics::Cos(a)};
        }
        // Closed exactly, whatever the table's last step gives.
        points[CircleSegments] = points[0];
        return points;
    }();
    return coords;
}

void DebugHelper::DrawCircle(engine::Vector2 position, float radius, engine::Color color) {
    DrawCircle(position, radius, color, 0.0f);
}

void DebugHelper::DrawCircle(engine::Vector2 position, float radius, engine::Color color, float duration) {
    const auto& c = circleCoords();
    // The last chord reads entry 63, the table's extra closing point, so the index needs no
    // wrapping.
    for (int k = 0; k < CircleSegments; ++k)
        DebugLines::DrawLine(At(position + c[static_cast<size_t>(k)] * radius),
                             At(position + c[static_cast<size_t>(k + 1)] * radius), color, duration);
}

void DebugHelper::DrawCapsule(engine::Vector2 from, engine::Vector2 to, float radius, engine::Color color) {
    DrawCapsule(from, to, radius, color, 0.0f);
}

void DebugHelper::DrawCapsule(engine::Vector2 from, engine::Vector2 to, float radius, engine::Color color,
                              float duration) {
    const engine::Vector2 d = (to - from).normalized();
    // The direction turned a quarter clockwise, at the length of the radius. From (0, 0) to (0, 2)
    // with radius 1, d is (0, 1) and n is (1, 0), so the side lines run at x = -1 and x = 1.
    const engine::Vector2 n = engine::Vector2(d.y, -d.x) * radius;
    DrawCircle(from, radius, color, duration);
    DebugLines::DrawLine(At(from - n), At(to - n), color, duration);
    DrawCircle(to, radius, color, duration);
    DebugLines::DrawLine(At(from + n), At(to + n), color, duration);
}

}  // namespace Tamsel

#pragma once
// Planar splines through control points, parameterised by arc length: a position can be
// asked for by the fraction of the total length.

#include "engine/core/Math.h"

namespace Tamsel {

enum class SplineType { Linear = 0, CatmullRom = 1 };

// One control point and the segment that starts at it.
struct SplineNode {
    engine::Vector2 pos;
    engine::Vector2 ofs;  // next control point minus this one; zero on the last node
    float len = 0.0f;     // length of the segment that starts here; zero on the last node
};

class Spline {
public:
    virtual ~Spline() = default;
    // The point at the fraction a_time of the total length.
    virtual engine::Vector2 GetPosByTime(float a_time) const = 0;
    // Draws the curve, shifted by a_pos, as debug lines (seen only in development views).
    virtual void DebugDraw(engine::Vector2 a_pos, engine::Color a_color) const = 0;
};

}  // namespace Tamsel

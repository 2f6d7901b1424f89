#pragma once
// The game's angle and vector maths. Angles are measured clockwise from +Y, in radians
// (degrees in the ...Deg forms), so the direction of angle a is (sin a, cos a). Sines and
// cosines come from the shared table.

#include "engine/core/Math.h"

namespace Tamsel {

class Mathf2 {
public:
    static constexpr float PI2 = 2.0f * engine::Mathf::PI;

    Mathf2() = delete;

    static engine::Vector2 AngleVec(float angleRad);
    static engine::Vector2 AngleVecDeg(float angleDeg);
    // vec turned clockwise by the angle.
    static engine::Vector2 Rotate(engine::Vector2 vec, float angleRad);
    static engine::Vector2 RotateDeg(engine::Vector2 vec, float angleDeg);

    // Angle of vec from +Y in (-pi, pi]; a vector too short to normalise gives pi/2.
    static float VectorAngle(engine::Vector2 vec);
    static float VectorAngleDeg(engine::Vector2 vec);
    // As VectorAngle, for a vector already of unit length.
    static float DirectionAngle(engine::Vector2 vec);
    static float DirectionAngleDeg(engine::Vector2 vec);
    // Signed angle from lhs to rhs, positive when rhs lies clockwise of lhs.
    static float AngleBetween(engine::Vector2 lhs, engine::Vector2 rhs);

    // The floating remainder of f by m moved into [0, m).
    static float ModAbs(float f, float m);
    // current + add limited to [-max, max], but only in the direction of the addition: a value
    // already beyond the limit is never pulled back, it just stops growing.
    static float AddClamped(float current, float add, float max);
    static engine::Vector2 AddClamped(engine::Vector2 current, engine::Vector2 add, engine::Vector2 max);
    static engine::Vector3 AddClamped(engine::Vector3 current, engine::Vector3 add, engine::Vector3 max);

    // Cubic Bezier point.
    static engine::Vector2 CubicCurve(engine::Vector2 p0, engine::Vector2 p1, engine::Vector2 p2,
                                      engine::Vector2 p3, float t);

    static float Clamp0(float f) { return f < 0.0f ? 0.0f : f; }
    static int Clamp0(int i) { return i < 0 ? 0 : i; }
};

}  // namespace Tamsel

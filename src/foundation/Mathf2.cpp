/*
 * Converts between angles and directions, turns vectors and does clamped arithmetic. Angles become
 * vectors through the sine and cosine table, while the way back takes std::acos of y and the sign
 * from x. The Vector forms normalise first and hand over to the Direction forms.
 */
#include "foundation/Mathf2.h"

#include <cmath>

#include "foundation/Trigonometrics.h"

namespace Tamsel {

using engine::Vector2;
using engine::Vector3;

namespace {
// Rounding can push a unit vector's component or a dot product just past 1, where acos would give
// NaN.
float ClampUnit(float v) {
    return v < -1.0f ? -1.0f : (v > 1.0f ? 1.0f : v);
}
}  // namespace

Vector2 Mathf2::AngleVec(float angleRad) {
    return {Trigonometrics::Sin(angleRad), Trigonometrics::Cos(angleRad)};
}

Vector2 Mathf2::AngleVecDeg(float angleDeg) {
    return {Trigonometrics::SinDeg(angleDeg), Trigonometrics::CosDeg(angleDeg)};
}

// The negated angle makes the usual counter-clockwise matrix turn clockwise: (0, 1) by pi/2 has s
// = -1, c = 0 and gives (1, 0).
Vector2 Mathf2::Rotate(Vector2 vec, float angleRad) {
    const float s = Trigonometrics::Sin(-angleRad);
    const float c = Trigonometrics::Cos(-angleRad);
    return {vec.x * c - vec.y * s, vec.x * s + vec.y * c};
}

Vector2 Mathf2::RotateDeg(Vector2 vec, float angleDeg) {
    const float s = Trigonometrics::SinDeg(-angleDeg);
    const float c = Trigonometrics::CosDeg(-angleDeg);
    return {vec.x * c - vec.y * s, vec.x * s + vec.y * c};
}

float Mathf2::VectorAngle(Vector2 vec) {
    return DirectionAngle(vec.normalized());
}

float Mathf2::VectorAngleDeg(Vector2 vec) {
    return DirectionAngleDeg(vec.normalized());
}

// acos covers only [0, pi], so the sign of x picks the side: (-1, 0) gives -pi/2.
float Mathf2::DirectionAngle(Vector2 vec) {
    const float a = std::acos(ClampUnit(vec.y));
    // x = 0 and NaN count as the positive side.
    return vec.x < 0.0f ? -a : a;
}

float Mathf2::DirectionAngleDeg(Vector2 vec) {
    const float a = std::acos(ClampUnit(vec.y));
    return vec.x < 0.0f ? a * -engine::Mathf::Rad2Deg : a * engine::Mathf::Rad2Deg;
}

float Mathf2::AngleBetween(Vector2 lhs, Vector2 rhs) {
    lhs = lhs.normalized();
    rhs = rhs.normalized();
    const float a = std::acos(ClampUnit(Vector2::Dot(lhs, rhs)));
    // (lhs.y, -lhs.x) is lhs turned a quarter clockwise: lhs (0, 1) and rhs (1, 0) give side 1, so
    // +pi/2.
    const float side = Vector2::Dot(rhs, Vector2(lhs.y, -lhs.x));
    return side < 0.0f ? -a : a;
}

float Mathf2::ModAbs(float f, float m) {
    // fmod keeps the sign of f: -1 by 4 leaves -1, which becomes 3. This needs a positive m.
    const float r = std::fmod(f, m);
    return r < 0.0f ? r + m : r;
}

float Mathf2::AddClamped(float current, float add, float max) {
    // With max 5, 4 + 3 stops at 5, 7 + 1 stays 7 and 7 - 1 gives 6.
    if (add < 0.0f && current > -max) {
        current += add;
        if (current < -max) current = -max;
    }
    if (add > 0.0f && current < max) {
        current += add;
        if (current > max) current = max;
    }
    return current;
}

Vector2 Mathf2::AddClamped(Vector2 current, Vector2 add, Vector2 max) {
    return {AddClamped(current.x, add.x, max.x), AddClamped(current.y, add.y, max.y)};
}

Vector3 Mathf2::AddClamped(Vector3 current, Vector3 add, Vector3 max) {
    return {AddClamped(current.x, add.x, max.x), AddClamped(current.y, add.y, max.y),
            AddClamped(current.z, add.z, max.z)};
}

Vector2 Mathf2::CubicCurve(Vector2 p0, Vector2 p1, Vector2 p2, Vector2 p3, float t) {
    const float u = 1.0f - t;
    return p0 * (u * u * u) + p1 * (3.0f * u * u * t) + p2 * (3.0f * u * t * t) + p3 * (t * t * t);
}

}  // namespace Tamsel

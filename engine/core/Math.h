/*
 * Does the engine's 2D and 3D arithmetic on plain values, and nothing here keeps shared state. The
 * scalar helpers in Mathf serve the vector, colour and quaternion types, and Matrix4x4::TRS joins
 * a position, a rotation and a scale into one transform. Angles are passed in and handed back in
 * degrees and turned into radians inside. Quaternion and matrix products both apply the right-hand
 * operand first. Vectors, colours and quaternions compare with a tolerance, while Color32 and Rect
 * compare exactly.
 */
#pragma once
// Small value types of the engine: vectors, quaternion, matrix, colour, rect and bounds.
// Semantics follow what game code expects of a 2D game engine (normalising to zero
// below a small length, approximate equality, clamped interpolation).

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {

namespace Mathf {
inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
// "Float epsilon" of the game: the smallest positive float.
inline constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
inline constexpr float Infinity = std::numeric_limits<float>::infinity();

// Expects lo <= hi. NaN fails both tests and comes back unchanged.
inline float Clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
inline int Clamp(int v, int lo, int hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
inline float Clamp01(float v) {
    return Clamp(v, 0.0f, 1.0f);
}
// Clamping t means the result cannot overshoot: Lerp(10, 20, 1.5) gives 20, where LerpUnclamped
// gives 25.
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
inline float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
// Also works on a descending range: InverseLerp(10, 0, 2.5) is -7.5 / -10 = 0.75. Equal ends
// return 0 instead of dividing by zero.
inline float InverseLerp(float a, float b, float v) {
    return a != b ? Clamp01((v - a) / (b - a)) : 0.0f;
}
// Zero counts as positive, so the result is never 0.
inline float Sign(float v) {
    return v >= 0.0f ? 1.0f : -1.0f;
}
// Returning target itself on the last step makes the value land exactly, with no jitter around it.
// From 10 towards 4 with a step of 2.5 it goes 7.5, 5, 4. A negative maxDelta moves away from the
// target.
inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}
// The tolerance grows with the larger operand but has a floor near zero. Around 1000 it is about
// 0.001; around 0 it is about 9.5e-7, because a purely relative test would fail there.
inline bool Approximately(float a, float b) {
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)),
                                       std::numeric_limits<float>::epsilon() * 8.0f);
}
// Rounds half to even.
inline float Round(float v) {
    // Relies on the default floating-point rounding mode: 2.5 becomes 2 and 3.5 becomes 4.
    return std::nearbyint(v);
}
inline int RoundToInt(float v) {
    return static_cast<int>(std::nearbyint(v));
}
// Differs from a plain cast below zero: -0.5 gives -1, while a cast would give 0. The floored
// value must fit in an int, since the conversion is undefined otherwise.
inline int FloorToInt(float v) {
    return static_cast<int>(std::floor(v));
}
inline int CeilToInt(float v) {
    return static_cast<int>(std::ceil(v));
}
// Using floor instead of fmod keeps negative input in range: Repeat(-30, 360) is -30 + 360 = 330.
// The clamp catches rounding that would land just outside the range. The length must not be zero.
inline float Repeat(float t, float length) {
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}
// Folds a sawtooth of twice the length into a triangle wave. With length 3, t = 4 stays 4 after
// Repeat and gives 3 - |4 - 3| = 2, on the way back down.
inline float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}
// Here t is the blend fraction, not a value between from and to. The cubic 3t² - 2t³ is flat at
// both ends, so motion starts and stops gently; t = 0.25 blends by 0.15625.
inline float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}
// Gives the signed shortest turn, from just above -180 up to 180. From 350 to 10 the difference
// -340 repeats to 20; from 10 to 350 it is 340, which becomes -20.
inline float DeltaAngle(float current, float target) {
    float d = Repeat(target - current, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return d;
}
}  // namespace Mathf

struct Vector2 {
    float x = 0.0f, y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 one() { return {1.0f, 1.0f}; }
    static constexpr Vector2 up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 left() { return {-1.0f, 0.0f}; }
    static constexpr Vector2 right() { return {1.0f, 0.0f}; }

    // Index 0 is x and every other index is y; there is no bounds check.
    float& operator[](int i) { return i == 0 ? x : y; }
    float operator[](int i) const { return i == 0 ? x : y; }

    float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // Lengths up to 1e-5 give the zero vector, which avoids dividing by almost nothing. Callers
    // therefore cannot assume that the result has length 1.
    Vector2 normalized() const {
        float m = magnitude();
        return m > 1e-5f ? Vector2(x / m, y / m) : zero();
    }
    void Normalize() { *this = normalized(); }

    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return Vector2(a.x - b.x, a.y - b.y).magnitude(); }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        t = Mathf::Clamp01(t);
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
        Vector2 d(target.x - current.x, target.y - current.y);
        float sq = d.sqrMagnitude();
        // The zero test prevents a division by zero below. The sign test is needed because
        // squaring would hide a negative step, which is meant to move away from the target rather
        // than snap to it.
        if (sq == 0.0f || (maxDistanceDelta >= 0.0f && sq <= maxDistanceDelta * maxDistanceDelta))
            return target;
        float m = std::sqrt(sq);
        return {current.x + d.x / m * maxDistanceDelta, current.y + d.y / m * maxDistanceDelta};
    }
    // Comparing squares saves the square root for vectors already short enough. (3, 4) limited to
    // 2 has square 25 > 4 and becomes (1.2, 1.6).
    static Vector2 ClampMagnitude(Vector2 v, float maxLength) {
        float sq = v.sqrMagnitude();
        if (sq > maxLength * maxLength) {
            float m = std::sqrt(sq);
            return {v.x / m * maxLength, v.y / m * maxLength};
        }
        return v;
    }
    static Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static Vector2 Min(Vector2 a, Vector2 b) { return {std::min(a.x, b.x), std::min(a.y, b.y)}; }
    static Vector2 Max(Vector2 a, Vector2 b) { return {std::max(a.x, b.x), std::max(a.y, b.y)}; }
    // A quarter turn counter-clockwise with y up: right (1, 0) becomes up (0, 1).
    static Vector2 Perpendicular(Vector2 v) { return {-v.y, v.x}; }
    // The normal must have unit length, or the result is scaled wrongly. For dir (1, -1) and
    // normal (0, 1), Dot is -1, f is 2 and the result is (1, 1).
    static Vector2 Reflect(Vector2 dir, Vector2 normal) {
        float f = -2.0f * Dot(normal, dir);
        return {f * normal.x + dir.x, f * normal.y + dir.y};
    }

    Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    Vector2 operator-() const { return {-x, -y}; }
    Vector2 operator*(float s) const { return {x * s, y * s}; }
    Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vector2& operator-=(Vector2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    Vector2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    Vector2& operator/=(float s) {
        x /= s;
        y /= s;
        return *this;
    }
    // Approximate equality, as game code compares positions.
    bool operator==(Vector2 o) const { return (*this - o).sqrMagnitude() < 1e-10f; }
    // Defined through operator== so that both share one tolerance, a distance below 1e-5. Such
    // equality is not transitive: a may equal b and b equal c while a differs from c.
    bool operator!=(Vector2 o) const { return !(*this == o); }
};
inline Vector2 operator*(float s, Vector2 v) {
    return {v.x * s, v.y * s};
}

struct Vector3 {
    float x = 0.0f, y = 0.0f, z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
    // This and the conversion below are implicit, so 2D and 3D vectors mix freely. Going to
    // Vector2 drops z, and coming back sets it to 0: (1, 2, 5) returns as (1, 2, 0).
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}
    constexpr operator Vector2() const { return {x, y}; }

    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }

    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    Vector3 normalized() const {
        float m = magnitude();
        return m > 1e-5f ? Vector3(x / m, y / m, z / m) : zero();
    }
    static float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Order matters, since swapping the operands flips the sign. Cross(right, up) is forward: (1,
    // 0, 0) and (0, 1, 0) give (0, 0, 1).
    static Vector3 Cross(const Vector3& a, const Vector3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(const Vector3& a, const Vector3& b) { return (a - b).magnitude(); }
    static Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
        t = Mathf::Clamp01(t);
        return a + (b - a) * t;
    }
    static Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
        Vector3 d = target - current;
        float m = d.magnitude();
        // The second test matters only for a negative maxDelta, where equal points would otherwise
        // reach the division by zero below.
        if (m <= maxDelta || m == 0.0f) return target;
        return current + d / m * maxDelta;
    }

    Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vector3 operator-() const { return {-x, -y, -z}; }
    Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(const Vector3& o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vector3& operator-=(const Vector3& o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    Vector3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    bool operator==(const Vector3& o) const { return (*this - o).sqrMagnitude() < 1e-10f; }
    bool operator!=(const Vector3& o) const { return !(*this == o); }
};
inline Vector3 operator*(float s, const Vector3& v) {
    return v * s;
}

struct Vector4 {
    float x = 0.0f, y = 0.0f, z = 0.0f, w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_ = 0.0f, float w_ = 0.0f) : x(x_), y(y_), z(z_), w(w_) {}
    // The w value decides how a matrix treats the vector: 1 makes it a point that translation
    // moves, and the default 0 makes it a direction.
    constexpr Vector4(const Vector3& v, float w_ = 0.0f) : x(v.x), y(v.y), z(v.z), w(w_) {}

    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
    Vector4 operator+(const Vector4& o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
    Vector4 operator-(const Vector4& o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
    Vector4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
    bool operator==(const Vector4& o) const {
        Vector4 d = *this - o;
        return d.x * d.x + d.y * d.y + d.z * d.z + d.w * d.w < 1e-10f;
    }
    bool operator!=(const Vector4& o) const { return !(*this == o); }
};

struct Color {
    // Alpha starts at 1, so a default Color is opaque black; clear() is the transparent one.
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }

    static Color Lerp(const Color& a, const Color& b, float t) {
        t = Mathf::Clamp01(t);
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
    Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Alpha is scaled along with the other channels, and nothing is clamped, so results may leave
    // 0 to 1 until they are converted to Color32.
    Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    bool operator==(const Color& o) const {
        // Each channel is tested on its own, unlike the vectors, which compare the squared length
        // of the difference.
        return std::fabs(r - o.r) < 1e-5f && std::fabs(g - o.g) < 1e-5f && std::fabs(b - o.b) < 1e-5f &&
               std::fabs(a - o.a) < 1e-5f;
    }
    bool operator!=(const Color& o) const { return !(*this == o); }
    operator Vector4() const { return {r, g, b, a}; }
};

// 8-bit colour, as pixels are stored.
struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 255;
    constexpr Color32() = default;
    constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_ = 255) : r(r_), g(g_), b(b_), a(a_) {}
    // Clamping comes first because a value outside 0 to 255 would wrap in the cast to 8 bits.
    // Rounding picks the nearest step: 0.5 is 127.5 and is stored as 128, which reads back as
    // about 0.502.
    Color32(const Color& c)
        : r(static_cast<uint8_t>(std::lround(Mathf::Clamp01(c.r) * 255.0f))),
          g(static_cast<uint8_t>(std::lround(Mathf::Clamp01(c.g) * 255.0f))),
          b(static_cast<uint8_t>(std::lround(Mathf::Clamp01(c.b) * 255.0f))),
          a(static_cast<uint8_t>(std::lround(Mathf::Clamp01(c.a) * 255.0f))) {}
    operator Color() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
    bool operator==(const Color32&) const = default;
};

struct Quaternion {
    // The default is the identity rotation, not all zeros. The rotation code below expects unit
    // length.
    float x = 0.0f, y = 0.0f, z = 0.0f, w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion identity() { return {0, 0, 0, 1}; }

    // Rotation by Euler angles in degrees, applied z, then x, then y (the usual game-engine order).
    static Quaternion Euler(float ex, float ey, float ez) {
        // Quaternions hold the sine and cosine of half the angle. A turn of 90 degrees about z
        // uses 45 degrees and gives about (0, 0, 0.707, 0.707).
        float hx = ex * Mathf::Deg2Rad * 0.5f, hy = ey * Mathf::Deg2Rad * 0.5f,
              hz = ez * Mathf::Deg2Rad * 0.5f;
        float cx = std::cos(hx), sx = std::sin(hx);
        float cy = std::cos(hy), sy = std::sin(hy);
        float cz = std::cos(hz), sz = std::sin(hz);
        Quaternion qx(sx, 0, 0, cx), qy(0, sy, 0, cy), qz(0, 0, sz, cz);
        // The rightmost factor acts first, so this order yields z, then x, then y. eulerAngles()
        // is derived from the same order, and the two must change together.
        return qy * qx * qz;
    }
    static Quaternion Euler(const Vector3& e) { return Euler(e.x, e.y, e.z); }
    // The rotation whose forward (+z) points along `forward` and whose up leans towards `up`;
    // identity for a zero forward. Defined after Vector3's cross product below.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::up());
    // The axis may have any length above 1e-5, as it is normalised here; a shorter one becomes
    // zero and leaves no axis to turn about.
    static Quaternion AngleAxis(float degrees, const Vector3& axis) {
        Vector3 n = axis.normalized();
        float h = degrees * Mathf::Deg2Rad * 0.5f, s = std::sin(h);
        return {n.x * s, n.y * s, n.z * s, std::cos(h)};
    }

    // Euler angles in degrees, each in [0, 360).
    Vector3 eulerAngles() const {
        // Inverse of Euler(): R = Ry * Rx * Rz.
        float sinX = 2.0f * (w * x - y * z);
        // Rounding can push the sine slightly past 1, and asin would then return NaN.
        sinX = Mathf::Clamp(sinX, -1.0f, 1.0f);
        float ex, ey, ez;
        // With x near 90 or -90 degrees, y and z turn about the same axis and cannot be told
        // apart. The whole turn is given to y and z is set to 0, so the angles can differ from
        // those passed to Euler() while describing nearly the same rotation.
        if (std::fabs(sinX) > 0.9999f) {
            ex = std::copysign(Mathf::PI / 2.0f, sinX);
            ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
            ez = 0.0f;
        } else {
            ex = std::asin(sinX);
            ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
            ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
        }
        auto wrap = [](float rad) {
            float d = rad * Mathf::Rad2Deg;
            d = std::fmod(d, 360.0f);
            if (d < 0.0f) d += 360.0f;
            // Adding 360 to a tiny negative angle such as -1e-6 rounds to exactly 360 in a float;
            // this step brings it back to 0.
            if (d >= 360.0f) d -= 360.0f;
            return d;
        };
        return {wrap(ex), wrap(ey), wrap(ez)};
    }

    Quaternion normalized() const {
        float m = std::sqrt(x * x + y * y + z * z + w * w);
        // Only a length of exactly zero falls back to identity; there is no small-length cutoff as
        // in the vectors.
        return m > 0.0f ? Quaternion(x / m, y / m, z / m, w / m) : identity();
    }
    // Negating x, y and z gives the conjugate, which equals the inverse only for a unit
    // quaternion.
    static Quaternion Inverse(const Quaternion& q) { return {-q.x, -q.y, -q.z, q.w}; }
    static float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static Quaternion Slerp(Quaternion a, Quaternion b, float t) {
        t = Mathf::Clamp01(t);
        float d = Dot(a, b);
        // q and -q are the same rotation. Flipping b when the dot product is negative makes the
        // blend take the shorter arc.
        if (d < 0.0f) {
            b = {-b.x, -b.y, -b.z, -b.w};
            d = -d;
        }
        // For nearly equal rotations sin(th) approaches zero and the weights below would lose
        // precision or divide by zero. A straight blend is close enough there, but it shortens the
        // quaternion, hence the normalising.
        if (d > 0.9995f) {
            return Quaternion(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                              a.w + (b.w - a.w) * t)
                .normalized();
        }
        float th = std::acos(d), s = std::sin(th);
        float wa = std::sin((1.0f - t) * th) / s, wb = std::sin(t * th) / s;
        return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
    }

    // Composes two rotations: (a * b) * v equals a * (b * v), so b is applied first. Swapping the
    // operands generally gives a different rotation.
    Quaternion operator*(const Quaternion& q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y + y * q.w + z * q.x - x * q.z,
                w * q.z + z * q.w + x * q.y - y * q.x, w * q.w - x * q.x - y * q.y - z * q.z};
    }
    Vector3 operator*(const Vector3& v) const {
        // v' = q v q^-1, expanded.
        float tx = 2.0f * (y * v.z - z * v.y), ty = 2.0f * (z * v.x - x * v.z),
              tz = 2.0f * (x * v.y - y * v.x);
        // With t = 2 (q.xyz × v), the result is v + w t + q.xyz × t, which holds for unit
        // quaternions. Turning (1, 0, 0) by 90 degrees about z gives t = (0, 1.414, 0) and the
        // result (0, 1, 0).
        return {v.x + w * tx + (y * tz - z * ty), v.y + w * ty + (z * tx - x * tz),
                v.z + w * tz + (x * ty - y * tx)};
    }
    // The absolute value makes q and -q equal. For unit quaternions the dot product is the cosine
    // of half the angle between them, so rotations less than about 0.16 degrees apart count as
    // equal.
    bool operator==(const Quaternion& o) const { return std::fabs(Dot(*this, o)) > 1.0f - 1e-6f; }
    bool operator!=(const Quaternion& o) const { return !(*this == o); }
};

// Column-major 4x4 matrix (m[column][row]), as GL expects.
struct Matrix4x4 {
    // Starts as identity, and Ortho and Perspective rely on this by writing only the entries that
    // differ.
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    static Matrix4x4 identity() { return {}; }
    static Matrix4x4 TRS(const Vector3& t, const Quaternion& r, const Vector3& s) {
        Matrix4x4 out;
        // The first three columns are where the scaled x, y and z axes end up after rotation, and
        // the last is the translation. A point is thus scaled, then rotated, then moved.
        Vector3 cx = r * Vector3(s.x, 0, 0), cy = r * Vector3(0, s.y, 0), cz = r * Vector3(0, 0, s.z);
        out.m[0][0] = cx.x;
        out.m[0][1] = cx.y;
        out.m[0][2] = cx.z;
        out.m[0][3] = 0;
        out.m[1][0] = cy.x;
        out.m[1][1] = cy.y;
        out.m[1][2] = cy.z;
        out.m[1][3] = 0;
        out.m[2][0] = cz.x;
        out.m[2][1] = cz.y;
        out.m[2][2] = cz.z;
        out.m[2][3] = 0;
        out.m[3][0] = t.x;
        out.m[3][1] = t.y;
        out.m[3][2] = t.z;
        out.m[3][3] = 1;
        return out;
    }
    // Maps the box to -1..1 on each axis, with the view looking down -z, so z = -zNear becomes -1.
    // For left 0 and right 800, x = 800 gives 2 - 1 = 1. Opposite bounds must differ, or the
    // divisions are by zero.
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
        Matrix4x4 o;
        o.m[0][0] = 2.0f / (right - left);
        o.m[1][1] = 2.0f / (top - bottom);
        o.m[2][2] = -2.0f / (zFar - zNear);
        o.m[3][0] = -(right + left) / (right - left);
        o.m[3][1] = -(top + bottom) / (top - bottom);
        o.m[3][2] = -(zFar + zNear) / (zFar - zNear);
        return o;
    }
    static Matrix4x4 Perspective(float fovDegrees, float aspect, float zNear, float zFar) {
        Matrix4x4 o;
        float f = 1.0f / std::tan(fovDegrees * Mathf::Deg2Rad * 0.5f);
        o.m[0][0] = f / aspect;
        o.m[1][1] = f;
        o.m[2][2] = (zFar + zNear) / (zNear - zFar);
        // Puts -z into w, so the later division by w shrinks distant points. It also needs m[3][3]
        // cleared below, because the identity default would add 1 to w.
        o.m[2][3] = -1.0f;
        o.m[3][2] = 2.0f * zFar * zNear / (zNear - zFar);
        o.m[3][3] = 0.0f;
        return o;
    }
    Matrix4x4 operator*(const Matrix4x4& b) const {
        // Written to a separate matrix because every output entry reads a full row and column;
        // storing into an operand would corrupt later sums.
        Matrix4x4 o;
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r) {
                float s = 0.0f;
                for (int k = 0; k < 4; ++k) s += m[k][r] * b.m[c][k];
                o.m[c][r] = s;
            }
        return o;
    }
    Vector4 operator*(const Vector4& v) const {
        Vector4 o;
        for (int r = 0; r < 4; ++r) o[r] = m[0][r] * v.x + m[1][r] * v.y + m[2][r] * v.z + m[3][r] * v.w;
        return o;
    }
    Vector3 MultiplyPoint(const Vector3& p) const {
        Vector4 v = *this * Vector4(p, 1.0f);
        // An affine matrix keeps w at 1 and needs no division; a perspective one does. A w of 0
        // has no finite point, so the coordinates are returned undivided.
        if (v.w != 0.0f && v.w != 1.0f) return {v.x / v.w, v.y / v.w, v.z / v.w};
        return {v.x, v.y, v.z};
    }
    Vector3 MultiplyVector(const Vector3& d) const {
        // With w = 0 the translation column drops out, so directions are rotated and scaled but
        // not moved. The length is not normalised.
        Vector4 v = *this * Vector4(d, 0.0f);
        return {v.x, v.y, v.z};
    }
    Matrix4x4 inverse() const;
};

struct Rect {
    // x and y hold the minimum corner as long as width and height are not negative; the tests
    // below assume that.
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}

    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 position() const { return {x, y}; }
    Vector2 size() const { return {width, height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // The lower edges are inside and the upper ones outside, so two rects sharing an edge never
    // both contain a point on it. A rect of zero width or height contains nothing.
    bool Contains(Vector2 p) const { return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax(); }
    bool Overlaps(const Rect& o) const {
        // Strict comparisons mean that rects which merely touch do not overlap.
        return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
    }
    bool operator==(const Rect& o) const {
        return x == o.x && y == o.y && width == o.width && height == o.height;
    }
};

// Axis-aligned box given by centre and half size.
struct Bounds {
    Vector3 center;
    Vector3 extents;

    constexpr Bounds() = default;
    // Takes the full size and stores half: size 4 gives extents 2.
    Bounds(const Vector3& c, const Vector3& size) : center(c), extents(size * 0.5f) {}

    Vector3 size() const { return extents * 2.0f; }
    void SetSize(const Vector3& s) { extents = s * 0.5f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    void SetMinMax(const Vector3& mn, const Vector3& mx) {
        // Extents must be set first, since the centre is computed from them. Corners 2 and 6 on an
        // axis give extents 2 and centre 4.
        extents = (mx - mn) * 0.5f;
        center = mn + extents;
    }
    void Encapsulate(const Vector3& p) {
        // Both corners are read before SetMinMax overwrites the fields. A default Bounds is a
        // point at the origin, so growing one from there always includes the origin; start from
        // the first point to avoid that.
        Vector3 mn = min(), mx = max();
        SetMinMax({std::min(mn.x, p.x), std::min(mn.y, p.y), std::min(mn.z, p.z)},
                  {std::max(mx.x, p.x), std::max(mx.y, p.y), std::max(mx.z, p.z)});
    }
    void Encapsulate(const Bounds& b) {
        // The minimum and maximum corners are enough, because the other six lie between them on
        // each axis.
        Encapsulate(b.min());
        Encapsulate(b.max());
    }
    // The amount is added to the full size, so each face moves by half of it: Expand(2) pushes
    // every side out by 1.
    void Expand(float amount) { extents += Vector3(amount, amount, amount) * 0.5f; }
    bool Contains(const Vector3& p) const {
        Vector3 mn = min(), mx = max();
        return p.x >= mn.x && p.x <= mx.x && p.y >= mn.y && p.y <= mx.y && p.z >= mn.z && p.z <= mx.z;
    }
    bool Intersects(const Bounds& b) const {
        Vector3 a0 = min(), a1 = max(), b0 = b.min(), b1 = b.max();
        // Touching boxes count as intersecting, unlike Rect::Overlaps. A gap on any one axis is
        // enough to separate them.
        return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
    }
    bool operator==(const Bounds& o) const { return center == o.center && extents == o.extents; }
};

}  // namespace engine

// Small maths helpers shared by the worlds of the library.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

#include "native_impl.h"

namespace nativeimpl {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;
};

inline Vec2 ToVec2(NativeVector2 v) {
    return {v.x, v.y};
}
inline NativeVector2 ToNative(Vec2 v) {
    return {v.x, v.y};
}

inline Vec2 operator+(Vec2 a, Vec2 b) {
    return {a.x + b.x, a.y + b.y};
}
inline Vec2 operator-(Vec2 a, Vec2 b) {
    return {a.x - b.x, a.y - b.y};
}
inline Vec2 operator*(Vec2 a, float s) {
    return {a.x * s, a.y * s};
}
inline float Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}
inline float LengthSquared(Vec2 a) {
    return a.x * a.x + a.y * a.y;
}
// Positive when b lies clockwise of a: the sign convention of the game's angles.
inline float CrossClockwise(Vec2 a, Vec2 b) {
    return a.y * b.x - a.x * b.y;
}
inline bool IsFinite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// v turned clockwise by an angle given as its sine and cosine.
inline Vec2 TurnClockwise(Vec2 v, float s, float c) {
    return {v.x * c + v.y * s, v.y * c - v.x * s};
}
inline Vec2 TurnCounterClockwise(Vec2 v, float s, float c) {
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

struct SinCos {
    float s;
    float c;
};

// Sine and cosine together, within a few float ulps for |x| up to a few thousand radians, and several
// times faster than the library calls. Quadrant reduction, then short minimax polynomials on
// [-pi/4, pi/4].
inline SinCos FastSinCos(float x) {
    constexpr float kTwoOverPi = 0.636619772f;
    constexpr float kPiOver2Hi = 1.57079601287841796875f;
    constexpr float kPiOver2Lo = 3.13916473e-07f;
    const float qf = x * kTwoOverPi;
    const int32_t q = static_cast<int32_t>(qf + (qf >= 0.0f ? 0.5f : -0.5f));
    const float r = (x - static_cast<float>(q) * kPiOver2Hi) - static_cast<float>(q) * kPiOver2Lo;
    const float z = r * r;
    const float sinR = ((-1.9515295891e-4f * z + 8.3321608736e-3f) * z - 1.6666654611e-1f) * z * r + r;
    const float cosR =
        ((2.443315711809948e-5f * z - 1.388731625493765e-3f) * z + 4.166664568298827e-2f) * z * z - 0.5f * z +
        1.0f;
    // Pick and sign by quadrant without branches: the quadrant of a drifting grain is random, and a
    // mispredicted jump costs more than the polynomials.
    const uint32_t odd = 0u - static_cast<uint32_t>(q & 1);
    const uint32_t sinBits = std::bit_cast<uint32_t>(sinR);
    const uint32_t cosBits = std::bit_cast<uint32_t>(cosR);
    const uint32_t s = ((sinBits & ~odd) | (cosBits & odd)) ^ (static_cast<uint32_t>(q & 2) << 30);
    const uint32_t c = ((cosBits & ~odd) | (sinBits & odd)) ^ (static_cast<uint32_t>((q + 1) & 2) << 30);
    return {std::bit_cast<float>(s), std::bit_cast<float>(c)};
}

// FastSinCos over an array, four lanes at a time, with the same operations in the same order, so
// every lane gives exactly what FastSinCos gives.
inline __attribute__((always_inline)) void FastSinCosArray(const float* x, float* sines, float* cosines,
                                                           int32_t n) {
    using F4 = float __attribute__((vector_size(16)));
    using I4 = int32_t __attribute__((vector_size(16)));
    int32_t i = 0;
    for (; i + 4 <= n; i += 4) {
        F4 v;
        __builtin_memcpy(&v, x + i, sizeof v);
        const F4 qf = v * 0.636619772f;
        // Round half away from zero, as the scalar form does (NaN included).
        const I4 negative = ~(qf >= 0.0f);
        const F4 half = reinterpret_cast<F4>((reinterpret_cast<I4>(F4{} + 0.5f) & ~negative) |
                                             (reinterpret_cast<I4>(F4{} - 0.5f) & negative));
        const I4 q = __builtin_convertvector(qf + half, I4);
        const F4 qq = __builtin_convertvector(q, F4);
        const F4 r = (v - qq * 1.57079601287841796875f) - qq * 3.13916473e-07f;
        const F4 z = r * r;
        const F4 sinR = ((-1.9515295891e-4f * z + 8.3321608736e-3f) * z - 1.6666654611e-1f) * z * r + r;
        const F4 cosR =
            ((2.443315711809948e-5f * z - 1.388731625493765e-3f) * z + 4.166664568298827e-2f) * z * z -
            0.5f * z + 1.0f;
        const I4 odd = -(q & 1);
        const I4 sinBits = reinterpret_cast<I4>(sinR);
        const I4 cosBits = reinterpret_cast<I4>(cosR);
        const I4 sBits = ((sinBits & ~odd) | (cosBits & odd)) ^ ((q & 2) << 30);
        const I4 cBits = ((cosBits & ~odd) | (sinBits & odd)) ^ (((q + 1) & 2) << 30);
        __builtin_memcpy(sines + i, &sBits, sizeof sBits);
        __builtin_memcpy(cosines + i, &cBits, sizeof cBits);
    }
    for (; i < n; ++i) {
        const SinCos sc = FastSinCos(x[i]);
        sines[i] = sc.s;
        cosines[i] = sc.c;
    }
}

// A smooth sine-shaped wave (two parabola arcs, within 0.06 of sin x), for motion that only needs
// to look like a sine. Rounds with the 1.5 * 2^23 trick, exact for |x| below a few million.
inline float SineWave(float x) {
    constexpr float kInverseTwoPi = 0.159154943f;
    constexpr float kRound = 12582912.0f;
    float u = x * kInverseTwoPi;
    u -= (u + kRound) - kRound;  // now in [-0.5, 0.5]
    return 8.0f * u * (1.0f - 2.0f * std::fabs(u));
}

// Angle wrapped into (-pi, pi].
inline float WrapAngle(float a) {
    constexpr float kPi = 3.14159265f;
    constexpr float kTwoPi = 6.28318531f;
    if (a > kPi || a <= -kPi) a -= kTwoPi * std::floor((a + kPi) / kTwoPi);
    if (a <= -kPi) a += kTwoPi;
    return a;
}

inline float Clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}

}  // namespace nativeimpl

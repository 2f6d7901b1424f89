#pragma once
// Sine and cosine from one shared table of 32768 entries over a full turn. Every direction
// the game derives from an angle goes through here, so results are identical on every
// platform and cheap: one multiply, one truncation, one mask and one read.

#include <array>
#include <cstdint>

namespace Tamsel {

class Trigonometrics {
public:
    static constexpr int32_t Accuracy = 32768;  // entries per full turn
    static constexpr int32_t Half = 16384;      // entries per half turn
    static constexpr int32_t Quarter = 8192;    // entries per quarter turn: the cosine offset
    static constexpr int32_t Mask = 32767;
    static constexpr float HalfPi = 5215.18896484375f;    // entries per radian, 32768 / 2pi
    static constexpr float HalfDeg = 91.02222442626953f;  // entries per degree, 32768 / 360
    // Angle of one entry: the single-precision value of 2pi / 32768.
    static constexpr float Step = 1.917476e-4f;

    Trigonometrics() = delete;

    // f in radians.
    static float Sin(float f) { return table_[SinIndex(Steps(f * HalfPi))]; }
    static float Cos(float f) { return table_[CosIndex(Steps(f * HalfPi))]; }
    // f in degrees.
    static float SinDeg(float f) { return table_[SinIndex(Steps(f * HalfDeg))]; }
    static float CosDeg(float f) { return table_[CosIndex(Steps(f * HalfDeg))]; }
    // The sine or cosine mapped from [-1, 1] onto [min, max].
    static float SinRange(float f, float min, float max) {
        return (max - min) * ((Sin(f) + 1.0f) * 0.5f) + min;
    }
    static float CosRange(float f, float min, float max) {
        return (max - min) * ((Cos(f) + 1.0f) * 0.5f) + min;
    }

    // Entry i is the single-precision sine of i x Step.
    static float Table(int32_t index) { return table_[index & Mask]; }

    // Truncation toward zero that saturates outside the 32-bit range (NaN reads as the lowest value).
    static int32_t Steps(float v) {
        v = v > -2147483648.0f ? v : -2147483648.0f;
        v = v < 2147483648.0f ? v : 2147483648.0f;
        const int64_t w = static_cast<int64_t>(v);
        return static_cast<int32_t>(w < INT32_MAX ? w : INT32_MAX);
    }
    // n modulo 32768 taken non-negative, which two's complement masking gives directly.
    static uint32_t SinIndex(int32_t n) { return static_cast<uint32_t>(n) & Mask; }
    // The cosine is even by construction: it reads from |n|.
    static uint32_t CosIndex(int32_t n) {
        const uint32_t u = static_cast<uint32_t>(n);
        const uint32_t a = n < 0 ? 0u - u : u;
        return (a + Quarter) & Mask;
    }

private:
    static std::array<float, Accuracy> BuildTable();
    // Filled before any ordinary static initialiser runs (see the .cpp), never written again.
    static const std::array<float, Accuracy> table_;
};

}  // namespace Tamsel

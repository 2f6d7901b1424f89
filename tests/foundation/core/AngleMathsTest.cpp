/*
 * Pins down the table-driven trigonometry and the 2D helpers built on it, often to the exact table
 * entry. Angles become whole steps of a 32768-step turn, so many checks name the entry a call must
 * read instead of a rounded sine. The vector tests reuse that table under one convention: angle 0
 * points up and positive angles turn clockwise. Tests that draw random numbers seed the shared
 * engine generator first, which makes them repeatable.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "engine/core/Random.h"
#include "foundation/Mathf2.h"
#include "foundation/Random2.h"
#include "foundation/Swizzle.h"
#include "foundation/Trigonometrics.h"

using engine::Vector2;
using engine::Vector3;
using Tamsel::Mathf2;
using Tamsel::Trigonometrics;

namespace {
constexpr float kPi = 3.1415927f;

// Compares representations, not values, so 0.0f and -0.0f differ here although == calls them
// equal. It also separates 0.0f from the half-turn entry -8.742278e-8f, which a tolerance would
// blur together.
bool SameBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof(float)) == 0;
}
}  // namespace

TEST(SineTable, NamedEntriesHoldTheExactValues) {
    // A quarter turn is 8192 steps, so these four entries are the sine at 0, 90, 180 and 270
    // degrees.
    EXPECT_EQ(Trigonometrics::Table(0), 0.0f);
    EXPECT_EQ(Trigonometrics::Table(8192), 1.0f);
    EXPECT_EQ(Trigonometrics::Table(16384), -8.742278e-8f);  // single-precision sine of pi
    EXPECT_FLOAT_EQ(Trigonometrics::Table(24576), -1.0f);
    // Every entry is the platform's single-precision sine at its step.
    for (int i = 0; i < Trigonometrics::Accuracy; i += 97)
        ASSERT_TRUE(SameBits(Trigonometrics::Table(i), std::sin(static_cast<float>(i) * 1.917476e-4f))) << i;
}

TEST(SineTable, LookupsReadTheTruncatedIndex) {
    struct Case {
        float angle;
        int sinIndex;
        int cosIndex;
    };
    // Sine cuts the angle in steps to an integer and masks it to 15 bits; cosine takes that
    // integer's magnitude plus 8192 before masking. For -100 the integer is -521518, so sine reads
    // entry 2770 and cosine (521518 + 8192) & 32767 = 5422.
    const Case cases[] = {
        {0.0f, 0, 8192},
        {kPi / 2.0f, 8192, 16384},
        {kPi, 16384, 24576},
        {-1e-5f, 0, 8192},            // truncates toward zero onto index 0
        {-kPi / 2.0f, 24576, 16384},  // sine mirrors, cosine stays even
        {3.0f * kPi, 16384, 24576},   // wraps past a full turn
        {-100.0f, (-521518 & 32767), (521518 + 8192) & 32767},
        {1e30f, 32767, (32767 + 8192) & 32767},  // saturates at the top of the integer range
        {-1e30f, 0, 8192},                       // and at the bottom
    };
    // The two huge angles need a saturating conversion, since a plain C++ cast of an out-of-range
    // float is undefined. INT32_MAX masks to 32767 and INT32_MIN to 0.
    for (const Case& c : cases) {
        EXPECT_TRUE(SameBits(Trigonometrics::Sin(c.angle), Trigonometrics::Table(c.sinIndex))) << c.angle;
        EXPECT_TRUE(SameBits(Trigonometrics::Cos(c.angle), Trigonometrics::Table(c.cosIndex))) << c.angle;
    }
    EXPECT_EQ(Trigonometrics::Sin(0.0f), 0.0f);
    EXPECT_EQ(Trigonometrics::Cos(0.0f), 1.0f);
    EXPECT_EQ(Trigonometrics::Sin(kPi / 2.0f), 1.0f);
    EXPECT_EQ(Trigonometrics::Cos(kPi / 2.0f), -8.742278e-8f);
}

TEST(SineTable, CosineIsEvenAndSineReadsTheMirror) {
    engine::Random::InitState(3);
    for (int i = 0; i < 5000; ++i) {
        const float f = engine::Random::Range(-50.0f, 50.0f);
        // HalfPi serves as the scale from radians to table steps, about 5215.19 per radian, not as
        // pi / 2. Angles within 50 stay below about 261000 steps, so this plain cast is well
        // defined.
        const int32_t n = static_cast<int32_t>(f * Trigonometrics::HalfPi);
        ASSERT_TRUE(SameBits(Trigonometrics::Cos(-f), Trigonometrics::Cos(f))) << f;
        // The mirrored entry is expected, not -Sin(f). For pi, n is 16384 and -16384 & 32767 is
        // 16384 again, so Sin(-pi) has the same sign as Sin(pi).
        ASSERT_TRUE(SameBits(Trigonometrics::Sin(-f), Trigonometrics::Table((-n) & Trigonometrics::Mask)))
            << f;
        // The table is one step of a turn per entry, so it stays within a step of the true sine.
        ASSERT_NEAR(Trigonometrics::Sin(f), std::sin(f), 2.0e-4f) << f;
        // Truncation drops less than 1.917e-4 radians and the slope is at most 1, so 2.0e-4 leaves
        // only a sliver for rounding.
        ASSERT_NEAR(Trigonometrics::Cos(f), std::cos(f), 2.0e-4f) << f;
    }
}

TEST(SineTable, DegreeFormsAndRanges) {
    EXPECT_EQ(Trigonometrics::SinDeg(90.0f), 1.0f);
    EXPECT_EQ(Trigonometrics::CosDeg(90.0f), -8.742278e-8f);
    // 180 degrees is 16384 steps and cosine adds 8192, giving 24576.
    EXPECT_TRUE(SameBits(Trigonometrics::CosDeg(180.0f), Trigonometrics::Table(24576)));
    EXPECT_TRUE(SameBits(Trigonometrics::SinDeg(-45.0f), Trigonometrics::Table(-4096 & 32767)));
    // 30 degrees is 2730.67 steps and truncates to 2730, so the result is about 0.49989 and needs
    // the loose tolerance.
    EXPECT_NEAR(Trigonometrics::SinDeg(30.0f), 0.5f, 2e-4f);

    // The range forms stretch -1..1 onto min..max, so a sine of 0 lands on the midpoint, 3 for the
    // range 2..4.
    EXPECT_EQ(Trigonometrics::SinRange(kPi / 2.0f, 2.0f, 4.0f), 4.0f);
    EXPECT_EQ(Trigonometrics::SinRange(0.0f, 2.0f, 4.0f), 3.0f);
    EXPECT_EQ(Trigonometrics::CosRange(0.0f, -1.0f, 5.0f), 5.0f);
    EXPECT_NEAR(Trigonometrics::CosRange(kPi, -1.0f, 5.0f), -1.0f, 1e-6f);
}

TEST(Mathf2, AngleVectorsAndRotation) {
    EXPECT_EQ(Mathf2::AngleVec(0.0f), Vector2(0.0f, 1.0f));
    const Vector2 right = Mathf2::AngleVecDeg(90.0f);
    EXPECT_EQ(right.x, 1.0f);
    EXPECT_EQ(right.y, -8.742278e-8f);

    // Clockwise: up turned by a quarter turn points right.
    const Vector2 r = Mathf2::RotateDeg(Vector2(0.0f, 1.0f), 90.0f);
    EXPECT_EQ(r.x, 1.0f);
    EXPECT_EQ(r.y, -8.742278e-8f);
    // Rotation works as x cos + y sin for x and y cos - x sin for y, so right turned by a quarter
    // turn becomes (0, -1), down.
    const Vector2 r2 = Mathf2::Rotate(Vector2(1.0f, 0.0f), kPi / 2.0f);
    EXPECT_NEAR(r2.x, 0.0f, 1e-6f);
    EXPECT_NEAR(r2.y, -1.0f, 1e-6f);
    const Vector2 r3 = Mathf2::Rotate(Vector2(2.0f, 3.0f), -kPi);
    EXPECT_NEAR(r3.x, -2.0f, 1e-3f);
    EXPECT_NEAR(r3.y, -3.0f, 1e-3f);
}

TEST(Mathf2, VectorAngleSignsAndTheZeroVector) {
    struct Case {
        Vector2 vec;
        float angle;
    };
    // The angle is the arccos of the normalised y, made negative when x is below zero. (-2, -2)
    // has y = -0.7071, which gives 3 pi / 4, and its negative x turns that into -3 pi / 4.
    const Case cases[] = {
        {{0.0f, 1.0f}, 0.0f},
        {{1.0f, 0.0f}, kPi / 2.0f},
        {{-1.0f, 0.0f}, -kPi / 2.0f},
        {{0.0f, -1.0f}, kPi},
        {{0.0f, 0.0f}, kPi / 2.0f},   // normalises to zero: arccos 0, positive
                                      // side
        {{1e-6f, 0.0f}, kPi / 2.0f},  // too short to normalise
        {{-0.0f, 1.0f}, 0.0f},
        {{3.0f, 3.0f}, kPi / 4.0f},
        {{-2.0f, -2.0f}, -3.0f * kPi / 4.0f},
        {{0.0f, 5.0f}, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Mathf2::VectorAngle(c.vec), c.angle, 1e-6f) << c.vec.x << "," << c.vec.y;
        EXPECT_NEAR(Mathf2::VectorAngleDeg(c.vec), c.angle * 57.29578f, 1e-4f) << c.vec.x << "," << c.vec.y;
    }
    // The near checks above cannot tell -0.0f from 0.0f, so the sign bit is tested apart: an x of
    // -0.0f has to count as the positive side.
    EXPECT_FALSE(std::signbit(Mathf2::VectorAngle(Vector2(-0.0f, 1.0f))));
    // The direction forms take the vector as given: (0.5, 0.5) is not normalised first.
    EXPECT_NEAR(Mathf2::DirectionAngle(Vector2(0.5f, 0.5f)), std::acos(0.5f), 1e-6f);
    // The arccos of the raw 0.5 is 60 degrees and the negative x flips it; normalising first would
    // give -45.
    EXPECT_NEAR(Mathf2::DirectionAngleDeg(Vector2(-0.5f, 0.5f)), -60.0f, 1e-4f);
    EXPECT_NEAR(Mathf2::DirectionAngle(Vector2(0.0f, 2.0f)), 0.0f, 1e-6f);  // clamped before arccos
    EXPECT_NEAR(Mathf2::DirectionAngle(Vector2(0.0f, -2.0f)), kPi, 1e-6f);
}

TEST(Mathf2, AngleBetweenIsPositiveClockwise) {
    struct Case {
        Vector2 lhs, rhs;
        float angle;
    };
    const Case cases[] = {
        {{0, 1}, {1, 0}, kPi / 2.0f},   {{1, 0}, {0, 1}, -kPi / 2.0f},
        {{0, 1}, {0, -1}, kPi},  // sign test gives 0, which counts as positive
        {{0, 1}, {-1, 0}, -kPi / 2.0f}, {{0, 0}, {1, 0}, kPi / 2.0f},  // a zero vector: dot 0
        {{0, 2}, {3, 3}, kPi / 4.0f},   {{1, 1}, {1, 1}, 0.0f},
    };
    // The tolerance is wider than in the other angle tests because arccos is steep near 1: a dot
    // product of 1 - 6e-8 already yields about 3.5e-4 for (1, 1) against itself.
    for (const Case& c : cases)
        EXPECT_NEAR(Mathf2::AngleBetween(c.lhs, c.rhs), c.angle, 1e-3f)
            << c.lhs.x << "," << c.lhs.y << " -> " << c.rhs.x << "," << c.rhs.y;
}

TEST(Mathf2, ModAbs) {
    struct Case {
        float f, m, result;
    };
    // std::fmod(-1, 360) would keep the sign and give -1, while here the result is 359. An exact
    // negative multiple such as -720 has to give 0, not 360.
    const Case cases[] = {{-1, 360, 359},  {725, 360, 5},    {360, 360, 0}, {-720, 360, 0},
                          {5.5f, 2, 1.5f}, {-0.5f, 2, 1.5f}, {0, 7, 0}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(Mathf2::ModAbs(c.f, c.m), c.result) << c.f << " mod " << c.m;
}

TEST(Mathf2, AddClampedOnlyLimitsInTheDirectionOfTheAddition) {
    struct Case {
        float current, add, max, result;
    };
    const Case cases[] = {
        {5, 1, 3, 5},     // already beyond: stops growing, not pulled back
        {2, 5, 3, 3},     // limited at max
        {2, -9, 3, -3},   // limited at -max
        {-5, -1, 3, -5},  // already beyond on the other side
        {5, -1, 3, 4},    // moving back toward the range is free
        {-5, 1, 3, -4},  {1, 1, 3, 2}, {1, 0, 3, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Mathf2::AddClamped(c.current, c.add, c.max), c.result)
            << c.current << " + " << c.add << " within " << c.max;

    // Each component is limited on its own: x is already past 3 and stays at 5, while y goes from
    // 2 towards 7 and stops at 3.
    const Vector2 v = Mathf2::AddClamped(Vector2(5, 2), Vector2(1, 5), Vector2(3, 3));
    EXPECT_EQ(v, Vector2(5, 3));
    const Vector3 w = Mathf2::AddClamped(Vector3(2, 2, 0), Vector3(-9, 0.5f, 1), Vector3(3, 3, 0.5f));
    EXPECT_EQ(w, Vector3(-3, 2.5f, 0.5f));
}

TEST(Mathf2, CubicCurveAndClamp0) {
    const Vector2 p0(0, 0), p1(0, 1), p2(1, 1), p3(1, 0);
    EXPECT_EQ(Mathf2::CubicCurve(p0, p1, p2, p3, 0.0f), p0);
    EXPECT_EQ(Mathf2::CubicCurve(p0, p1, p2, p3, 1.0f), p3);
    // At the midpoint the weights are 1/8, 3/8, 3/8 and 1/8, so x = 3/8 + 1/8 = 0.5 and y = 3/8 +
    // 3/8 = 0.75.
    EXPECT_EQ(Mathf2::CubicCurve(p0, p1, p2, p3, 0.5f), Vector2(0.5f, 0.75f));
    EXPECT_EQ(Mathf2::Clamp0(-2.5f), 0.0f);
    EXPECT_EQ(Mathf2::Clamp0(2.5f), 2.5f);
    EXPECT_EQ(Mathf2::Clamp0(-3), 0);
    EXPECT_EQ(Mathf2::Clamp0(3), 3);
}

TEST(Random2, DirectionsAndUnitVectors) {
    engine::Random::InitState(11);
    // With 1000 fair draws the standard deviation is about 16, so a floor of 400 is roughly six
    // deviations from the mean of 500.
    int plus = 0, minus = 0;
    for (int i = 0; i < 1000; ++i) {
        const int d = Tamsel::Random2::randomDirection();
        ASSERT_TRUE(d == 1 || d == -1);
        (d == 1 ? plus : minus)++;
    }
    EXPECT_GT(plus, 400);
    EXPECT_GT(minus, 400);

    engine::Random::InitState(5);
    const Vector2 v = Tamsel::Random2::randomUnitVector();
    // Seeding again with 5 replays the draw, so the angle below is the one the call used. This
    // ties the unit vector to a first draw of Range(-pi, pi) and to the table's values.
    engine::Random::InitState(5);
    const float a = engine::Random::Range(-kPi, kPi);
    EXPECT_EQ(v.x, Trigonometrics::Sin(a));
    EXPECT_EQ(v.y, Trigonometrics::Cos(a));
    EXPECT_NEAR(v.magnitude(), 1.0f, 1e-3f);
}

TEST(Swizzle, ConversionsAndReplacements) {
    using S = Tamsel::Swizzle;
    // The components differ from one another in the conversions and setters, so a swapped or
    // misplaced one cannot pass unnoticed.
    EXPECT_EQ(S::Vec2(Vector3(1, 2, 3)), Vector2(1, 2));
    EXPECT_EQ(S::Vec2(4.0f), Vector2(4, 4));
    EXPECT_EQ(S::Vec3(4.0f), Vector3(4, 4, 4));
    EXPECT_EQ(S::Vec3(Vector2(1, 2), 3.0f), Vector3(1, 2, 3));
    EXPECT_EQ(S::Vec3(1.0f, Vector2(2, 3)), Vector3(1, 2, 3));
    EXPECT_EQ(S::Vec3(Vector2(1, 2)), Vector3(1, 2, 0));
    EXPECT_EQ(S::SetX(Vector2(1, 2), 9), Vector2(9, 2));
    EXPECT_EQ(S::SetY(Vector2(1, 2), 9), Vector2(1, 9));
    EXPECT_EQ(S::SetX(Vector3(1, 2, 3), 9), Vector3(9, 2, 3));
    EXPECT_EQ(S::SetY(Vector3(1, 2, 3), 9), Vector3(1, 9, 3));
    EXPECT_EQ(S::SetZ(Vector3(1, 2, 3), 9), Vector3(1, 2, 9));
    EXPECT_EQ(S::SetXY(Vector3(1, 2, 3), Vector2(7, 8)), Vector3(7, 8, 3));
    EXPECT_EQ(S::SetYZ(Vector3(1, 2, 3), Vector2(7, 8)), Vector3(1, 7, 8));
    const engine::Color c(0.1f, 0.2f, 0.3f, 0.4f);
    EXPECT_EQ(S::SetR(c, 1), engine::Color(1, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(S::SetG(c, 1), engine::Color(0.1f, 1, 0.3f, 0.4f));
    EXPECT_EQ(S::SetB(c, 1), engine::Color(0.1f, 0.2f, 1, 0.4f));
    EXPECT_EQ(S::SetA(c, 1), engine::Color(0.1f, 0.2f, 0.3f, 1));
    // Given a colour and one number, the first three channels stay and the number lands in the
    // fourth, the same effect as SetA.
    EXPECT_EQ(S::SetRGB(c, 0.9f), engine::Color(0.1f, 0.2f, 0.3f, 0.9f));
    EXPECT_EQ(S::SetRGB(0.5f, 0.6f, 0.7f, 0.8f), engine::Color(0.5f, 0.6f, 0.7f, 0.8f));
}

// The colour-array helpers and the record base.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Errors.h"
#include "foundation/ValidatableClass.h"
#include "foundation/native/NativeImpl.h"

namespace {

using engine::Color;
using TamselNative::NativeImpl;

TEST(NativeImplTest, ColorCopy) {
    // keep is a colour neither a nor b matches, so an element left untouched can be told from a
    // copied one.
    const Color a{0.1f, 0.2f, 0.3f, 0.4f}, b{0.5f, 0.6f, 0.7f, 0.8f}, keep{9, 9, 9, 9};
    struct Case {
        const char* name;
        std::vector<Color> dst;
        std::vector<Color> src;
        std::vector<Color> expected;
    };
    const std::vector<Case> cases = {
        {"longer destination keeps its tail", {keep, keep, keep}, {a, b}, {a, b, keep}},
        {"shorter destination is replaced", {keep}, {a, b}, {a, b}},
        {"empty destination gets the source's length", {}, {a, b}, {a, b}},
        {"empty source changes nothing", {keep, keep}, {}, {keep, keep}},
        {"equal lengths", {keep, keep}, {b, a}, {b, a}},
    };
    // Taken by value because ColorCopy writes to its destination, and may change its length, while
    // the table is const.
    for (Case c : cases) {
        SCOPED_TRACE(c.name);
        NativeImpl::ColorCopy(c.dst, c.src);
        EXPECT_EQ(c.dst, c.expected);
    }
}

TEST(NativeImplTest, LerpDeltaThenLerpWalksFromSourceToDestination) {
    // The third pair lies past the length of 2 passed below, so its slot in the outputs must keep
    // the 5s it starts with.
    const std::vector<Color> src = {{0, 0, 0, 1}, {1, 1, 1, 1}, {7, 7, 7, 7}};
    const std::vector<Color> dst = {{1, 0.5f, 0, 0}, {0, 0, 0, 1}, {7, 7, 7, 7}};
    std::vector<Color> delta(3, Color{5, 5, 5, 5});
    NativeImpl::ColorLerpDelta(delta, src, dst, 2);
    // The delta is destination minus source for each channel, so alpha going from 1 to 0 gives -1.
    // Nothing is clamped to the colour range.
    EXPECT_EQ(delta[0], Color(1, 0.5f, 0, -1));
    EXPECT_EQ(delta[1], Color(-1, -1, -1, 0));
    EXPECT_EQ(delta[2], Color(5, 5, 5, 5)) << "only the first length entries";

    std::vector<Color> out(3, Color{5, 5, 5, 5});
    NativeImpl::ColorLerp(out, src, delta, 0.5f, 2);
    // Source plus delta times the fraction: green is 0 + 0.5 * 0.5 = 0.25 and alpha is 1 - 1 * 0.5
    // = 0.5.
    EXPECT_EQ(out[0], Color(0.5f, 0.25f, 0, 0.5f));
    EXPECT_EQ(out[1], Color(0.5f, 0.5f, 0.5f, 1));
    NativeImpl::ColorLerp(out, src, delta, 1.0f, 2);
    // At a fraction of 1 the result must equal the destination that the delta was made from.
    EXPECT_EQ(out[0], dst[0]);
    EXPECT_EQ(out.size(), 3u);
}

// An empty array is refused even at length 0, where no element would be read.
TEST(NativeImplTest, EmptyOrShortArraysAreIndexErrors) {
    const std::vector<Color> two(2), none;
    std::vector<Color> buffer(2, Color{3, 3, 3, 3});
    EXPECT_THROW(NativeImpl::ColorLerpDelta(buffer, none, two, 0), engine::IndexOutOfRangeException);
    EXPECT_THROW(NativeImpl::ColorLerp(buffer, two, none, 0.5f, 0), engine::IndexOutOfRangeException);
    std::vector<Color> empty;
    EXPECT_THROW(NativeImpl::ColorLerp(empty, two, two, 0.5f, 0), engine::IndexOutOfRangeException);
    // Longer than an array: refused before anything is written.
    EXPECT_THROW(NativeImpl::ColorLerpDelta(buffer, two, std::vector<Color>(3), 3),
                 engine::IndexOutOfRangeException);
    // Still the starting value, so the lengths are compared before the loop and not during it.
    EXPECT_EQ(buffer[0], Color(3, 3, 3, 3));
}

// Its single int lets the size check below show that the base brings neither fields nor a virtual
// table.
struct Palette : TamselNative::ValidatableClass {
    int colours = 3;
};

TEST(NativeImplTest, ARecordConvertsToFalseExactlyWhenNull) {
    Palette palette;
    // A typed null pointer, so that the check sees a Palette and not a bare nullptr.
    const Palette* none = nullptr;
    EXPECT_TRUE(TamselNative::IsValid(&palette));
    EXPECT_FALSE(TamselNative::IsValid(none));
    EXPECT_TRUE(TamselNative::IsValid(std::make_shared<Palette>()));
    EXPECT_FALSE(TamselNative::IsValid(std::shared_ptr<Palette>()));
    EXPECT_FALSE(TamselNative::IsValid(std::unique_ptr<Palette>()));
    static_assert(sizeof(Palette) == sizeof(int), "the base adds no fields");
}

}  // namespace

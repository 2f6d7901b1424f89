// The triangulation binding: what reaches the library and how its buffer is read back.
#include <gtest/gtest.h>

#include <set>

#include "FakeNativeLibrary.h"
#include "foundation/native/Triangulate.h"

namespace {

using TamselNative::Triangulate;

// Shared by the tests in this file, so a test that checks it first sets it back to 0.
int g_calls = 0;
// Triangles spaced 16 bytes apart, as a library with padded records would give them.
struct PaddedTriangle {
    // Has to stay the first member, because a record's start is read as the start of its triangle.
    Triangle t;
    int32_t padding;
};
PaddedTriangle g_padded[3];
// The fake returns this object's address, so it needs static storage to be still there when the
// binding reads it.
NativeBuffer g_buffer;
NativeBuffer* FakeTriangulate(const NativeVector2*, int32_t, int32_t) {
    ++g_calls;
    return &g_buffer;
}

TEST(TriangulateBindingTest, TooFewPointsNeverReachTheLibrary) {
    native_test::FakeNativeLibrary library;
    library.Set("triangulate_points", &FakeTriangulate);
    g_calls = 0;
    EXPECT_TRUE(Triangulate::FromPoints({{0, 0}, {1, 0}}, true).empty());
    EXPECT_TRUE(Triangulate::FromPoints({}, false).empty());
    EXPECT_EQ(g_calls, 0);
    // Not even the symbol is looked up: the check on the number of points comes before the library
    // is asked for anything.
    EXPECT_EQ(library.lookups["triangulate_points"], 0);
}

TEST(TriangulateBindingTest, SquareOutlineGivesTwoTrianglesOverItsCorners) {
    native_test::FakeNativeLibrary library;
    library.UseRealLibrary();
    const std::vector<Triangle> t = Triangulate::FromPoints({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, true);
    ASSERT_EQ(t.size(), 2u);
    std::set<int> used;
    for (const Triangle& tri : t) {
        for (int i : {tri.p0, tri.p1, tri.p2}) {
            EXPECT_GE(i, 0);
            EXPECT_LT(i, 4);
            used.insert(i);
        }
    }
    // Two triangles carry six indices, so four distinct ones mean every corner is used. Which
    // diagonal splits the square is left open.
    EXPECT_EQ(used.size(), 4u);
}

TEST(TriangulateBindingTest, ReadsTheBufferAtItsStrideAndDropsBadIndices) {
    native_test::FakeNativeLibrary library;
    library.Set("triangulate_points", &FakeTriangulate);
    g_padded[0] = {{0, 1, 2}, -7};
    g_padded[1] = {{2, 3, 0}, -7};
    g_padded[2] = {{0, 1, 9}, -7};  // 9 is not a point
    // The stride is 16, not the 12 bytes of a bare triangle. Read 12 apart, the second record
    // would come out as {-7, 2, 3}.
    g_buffer = {3, 3, static_cast<int32_t>(sizeof(PaddedTriangle)), g_padded};
    const std::vector<Triangle> t = Triangulate::FromPoints({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, false);
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[1].p0, 2);
    EXPECT_EQ(t[1].p1, 3);
    EXPECT_EQ(t[1].p2, 0);
}

}  // namespace

// Triangulation at its C interface: outlines of either winding, point sets, degenerate input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "native_impl.h"

namespace {

// Runs one triangulation and copies the result out of the returned buffer, so each test holds
// plain values whatever later becomes of that buffer. The tests hand those triangles, as indices
// into the very point list passed in, to the area and containment helpers below. A triangle list
// must therefore be checked against the same list in the same order: reversing an outline
// renumbers every point.
std::vector<Triangle> Triangulate(const std::vector<NativeVector2>& points, bool constrained) {
    const NativeBuffer* buffer =
        triangulate_points(points.data(), static_cast<int32_t>(points.size()), constrained);
    std::vector<Triangle> out;
    const char* base = static_cast<const char*>(buffer->ptr);
    for (int i = 0; i < buffer->size; ++i) {
        // Elements are found by the buffer's own stride in bytes rather than by Triangle pointer
        // arithmetic, so the walk follows the layout the library reports. The index is widened
        // first, which keeps the byte offset out of int arithmetic.
        out.push_back(*reinterpret_cast<const Triangle*>(base + static_cast<ptrdiff_t>(i) * buffer->stride));
    }
    return out;
}

// Half the absolute cross product of two sides, so the triangle's winding does not matter. Corners
// (0,0), (1,0), (1,1) give |1*1 - 0*1| / 2 = 0.5. Coordinates are widened to double before they
// are subtracted, which keeps results for small integer coordinates exact; the pinched and petal
// tests compare such sums with equality. The indices are used unchecked.
double TriangleArea(const std::vector<NativeVector2>& p, const Triangle& t) {
    const NativeVector2 a = p[static_cast<size_t>(t.p0)], b = p[static_cast<size_t>(t.p1)],
                        c = p[static_cast<size_t>(t.p2)];
    return 0.5 * std::fabs((static_cast<double>(b.x) - a.x) * (static_cast<double>(c.y) - a.y) -
                           (static_cast<double>(b.y) - a.y) * (static_cast<double>(c.x) - a.x));
}

// Sums a signed trapezoid per edge and drops the sign at the end, so either winding gives the same
// area. For the unit square the only non-zero term is the edge (1,0) to (1,1): (1 + 1) * (0 - 1) =
// -2, giving area 1. Where loops turn opposite ways their areas cancel.
double PolygonArea(const std::vector<NativeVector2>& p) {
    double sum = 0;
    // j trails i by one and starts at the last point, so the closing edge is included without a
    // modulo. For an empty list j wraps round, but the loop body never runs.
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
        sum += (static_cast<double>(p[j].x) + p[i].x) * (static_cast<double>(p[j].y) - p[i].y);
    }
    return std::fabs(sum) * 0.5;
}

// Even-odd test: casts a ray towards larger x and flips the answer at each edge it meets, so an
// odd number of crossings means inside. It works for either winding.
bool InsidePolygon(const std::vector<NativeVector2>& p, double x, double y) {
    bool inside = false;
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
        // The strict comparison on both ends counts a vertex lying exactly at height y with one
        // side only, so two edges meeting there are not both counted by mistake. It also rejects
        // horizontal edges before the division by their zero height.
        if ((p[i].y > y) != (p[j].y > y) &&
            x < (p[j].x - p[i].x) * (y - p[i].y) / (p[j].y - p[i].y) + p[i].x) {
            inside = !inside;
        }
    }
    return inside;
}

// Two checks work together: each triangle's centroid must lie inside the outline, and the areas
// must add up to the outline's. The first catches triangles laid across a notch, the second
// catches gaps and overlaps. It returns void because the fatal assertions need that, and a failed
// one leaves only this helper, not the calling test.
void ExpectCoversOutline(const std::vector<NativeVector2>& outline, const std::vector<Triangle>& triangles) {
    double area = 0;
    for (const Triangle& t : triangles) {
        for (int32_t i : {t.p0, t.p1, t.p2}) {
            // The range checks are fatal because the same indices are used to read the outline
            // just below.
            ASSERT_GE(i, 0);
            ASSERT_LT(i, static_cast<int32_t>(outline.size()));
        }
        area += TriangleArea(outline, t);
        const auto& a = outline[static_cast<size_t>(t.p0)];
        const auto& b = outline[static_cast<size_t>(t.p1)];
        const auto& c = outline[static_cast<size_t>(t.p2)];
        // The centroid is strictly inside any triangle with area, so a correct triangle sharing
        // edges with the outline is never judged by a point on the border, where the even-odd test
        // could go either way.
        EXPECT_TRUE(InsidePolygon(outline, (a.x + b.x + c.x) / 3.0, (a.y + b.y + c.y) / 3.0))
            << "triangle " << t.p0 << "," << t.p1 << "," << t.p2 << " lies outside the outline";
    }
    // The tolerance scales with the area but does not shrink below 1e-6. The L shape, with area 3,
    // gets 3e-6.
    EXPECT_NEAR(area, PolygonArea(outline), 1e-6 * std::max(1.0, PolygonArea(outline)));
}

// Takes its argument by value, so the caller's outline keeps its order and only the copy is turned
// round.
std::vector<NativeVector2> Reversed(std::vector<NativeVector2> p) {
    std::reverse(p.begin(), p.end());
    return p;
}

TEST(TriangulateTest, OutlinesOfEitherWinding) {
    struct Case {
        const char* name;
        std::vector<NativeVector2> outline;
        // A simple outline of n corners splits into n - 2 triangles: 4 corners give 2, the L
        // shape's 6 give 4, the comb's 12 give 10.
        size_t triangles;
    };
    const std::vector<Case> cases = {
        {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 2},
        {"L shape", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 4},
        {"comb",
         {{0, 0}, {5, 0}, {5, 3}, {4, 3}, {4, 1}, {3, 1}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}},
         10},
    };
    for (const Case& c : cases) {
        for (bool reverse : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (reverse ? " clockwise" : " counter-clockwise"));
            const std::vector<NativeVector2> outline = reverse ? Reversed(c.outline) : c.outline;
            const std::vector<Triangle> triangles = Triangulate(outline, true);
            EXPECT_EQ(triangles.size(), c.triangles);
            ExpectCoversOutline(outline, triangles);
        }
    }
}

TEST(TriangulateTest, LargeOutlineUsesEveryPointAndStaysInside) {
    // A wobbly star of 1000 points: many reflex corners, and the z-order index is in use.
    std::vector<NativeVector2> outline;
    for (int i = 0; i < 1000; ++i) {
        const double a = 6.283185307179586 * i / 1000.0;
        // The two waves add at most 4 to the base radius of 10, so r stays between 6 and 14. With
        // a positive radius and a steadily growing angle the outline cannot cross itself, which
        // the n - 2 count below relies on.
        const double r = 10.0 + 3.0 * std::sin(a * 17.0) + 1.0 * std::sin(a * 91.0);
        outline.push_back({static_cast<float>(r * std::cos(a)), static_cast<float>(r * std::sin(a))});
    }
    for (bool reverse : {false, true}) {
        SCOPED_TRACE(reverse ? "clockwise" : "counter-clockwise");
        const std::vector<NativeVector2> o = reverse ? Reversed(outline) : outline;
        const std::vector<Triangle> triangles = Triangulate(o, true);
        // 1000 points must give 998 triangles. Skipping a corner would lower the count even where
        // the lost area is too small for the area check to notice.
        EXPECT_EQ(triangles.size(), o.size() - 2);
        ExpectCoversOutline(o, triangles);
    }
}

TEST(TriangulateTest, PointSetsCoverTheirConvexHull) {
    // Square with a centre point: the hull is the square, and the centre is used.
    const std::vector<NativeVector2> square = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0.5f, 0.5f}};
    const std::vector<Triangle> t = Triangulate(square, false);
    // A full triangulation of n points with h of them on the hull has 2n - h - 2 triangles, here
    // 10 - 4 - 2 = 4. Ignoring the centre would give 2 with the same area, so the area alone would
    // not tell.
    EXPECT_EQ(t.size(), 4u);
    double area = 0;
    for (const Triangle& tri : t) area += TriangleArea(square, tri);
    EXPECT_NEAR(area, 1.0, 1e-6);

    // Random points: the area equals that of the hull (Andrew's monotone chain here).
    std::mt19937 rng(7);
    // The engine's sequence is fixed by the standard but the distribution's mapping is not, so
    // another standard library may yield other points. The checks below therefore rest on
    // properties of any such cloud, not on particular coordinates.
    std::uniform_real_distribution<float> coord(-5, 5);
    std::vector<NativeVector2> cloud(300);
    for (NativeVector2& p : cloud) p = {coord(rng), coord(rng)};
    std::vector<NativeVector2> sorted = cloud;
    // The chain needs its points ordered by x and then by y, since it builds the hull in one sweep
    // each way. The cloud itself keeps its order because the triangles index into it.
    std::sort(sorted.begin(), sorted.end(),
              [](auto a, auto b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    // Room for both passes before anything is trimmed: the first pushes at most n points and the
    // second at most n - 1.
    std::vector<NativeVector2> hull(2 * sorted.size());
    size_t k = 0;
    // Positive when the path from o over a to b turns left, zero when the three are in line.
    auto cross = [](NativeVector2 o, NativeVector2 a, NativeVector2 b) {
        return (static_cast<double>(a.x) - o.x) * (b.y - o.y) -
               (static_cast<double>(a.y) - o.y) * (b.x - o.x);
    };
    // Lower hull, left to right. The last point is dropped while it fails to make a strict left
    // turn towards the new one. With (0,0), (1,1) on the stack and (2,0) arriving, the cross
    // product is 1*0 - 1*2 = -2, so (1,1) goes. Points in line are dropped too.
    for (size_t i = 0; i < sorted.size(); ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], sorted[i]) <= 0) --k;
        hull[k++] = sorted[i];
    }
    // Upper hull, right to left. The test decrements i before the body runs, so the walk begins at
    // the second last point; the last one already ends the lower hull. The bound in lower keeps
    // this pass from popping any point of the finished lower hull.
    for (size_t i = sorted.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], sorted[i]) <= 0) --k;
        hull[k++] = sorted[i];
    }
    // The second pass ends by pushing the leftmost point again, so the final entry is a duplicate
    // of the first and is cut off.
    hull.resize(k - 1);
    const std::vector<Triangle> ct = Triangulate(cloud, false);
    area = 0;
    std::vector<bool> used(cloud.size());
    for (const Triangle& tri : ct) {
        area += TriangleArea(cloud, tri);
        // A flat triangle adds nothing to the total, so the area comparison would let it through;
        // each triangle is checked on its own.
        EXPECT_GT(TriangleArea(cloud, tri), 0.0);
        used[static_cast<size_t>(tri.p0)] = used[static_cast<size_t>(tri.p1)] =
            used[static_cast<size_t>(tri.p2)] = true;
    }
    EXPECT_NEAR(area, PolygonArea(hull), 1e-4);
    // Every one of the 300 points must be a corner of some triangle. Leaving out an interior point
    // would not change the covered area, so it has to be counted separately.
    EXPECT_EQ(std::count(used.begin(), used.end(), true), static_cast<long>(cloud.size()));
}

TEST(TriangulateTest, DegenerateInputNeverBreaks) {
    struct Case {
        const char* name;
        std::vector<NativeVector2> points;
        // The area to be covered, the same for outline and point set. A negative value, as for the
        // bow tie, means that no area is expected and only the index ranges are checked.
        double area;
    };
    const std::vector<Case> cases = {
        {"collinear", {{0, 0}, {1, 1}, {2, 2}, {3, 3}}, 0},
        {"one point repeated", {{1, 1}, {1, 1}, {1, 1}}, 0},
        {"square with repeated corners", {{0, 0}, {0, 0}, {1, 0}, {1, 1}, {1, 1}, {0, 1}}, 1},
        {"square with a point on an edge", {{0, 0}, {0.5f, 0}, {1, 0}, {1, 1}, {0, 1}}, 1},
        {"closed with the first point repeated at the end", {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}, 1},
        {"bow tie", {{0, 0}, {1, 1}, {1, 0}, {0, 1}}, -1},
    };
    for (const Case& c : cases) {
        // Each input goes through both modes, since each has to cope with repeated and collinear
        // points.
        for (bool constrained : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (constrained ? " outline" : " point set"));
            const std::vector<Triangle> triangles = Triangulate(c.points, constrained);
            double area = 0;
            for (const Triangle& t : triangles) {
                for (int32_t i : {t.p0, t.p1, t.p2}) {
                    ASSERT_GE(i, 0);
                    ASSERT_LT(i, static_cast<int32_t>(c.points.size()));
                }
                area += TriangleArea(c.points, t);
            }
            if (c.area >= 0) {
                EXPECT_NEAR(area, c.area, 1e-6);
            }
        }
    }
}

// Outlines far below or above a unit scale: the grids they are hashed into must not overflow.
TEST(TriangulateTest, ExtremeScalesNameOnlyInputPoints) {
    // 1e-39 is below the smallest normal float, and the squares of the other radii leave float's
    // range: 1e-30 underflows and 1e30 overflows. At 1.5e38 the diameter of 3e38 still fits below
    // the float maximum of about 3.4e38. Only index ranges are checked, so an empty result passes.
    for (float radius : {1e-39f, 1e-30f, 1e30f, 1.5e38f}) {
        for (int count : {100, 1100}) {
            SCOPED_TRACE(testing::Message() << "radius " << radius << ", " << count << " points");
            std::vector<NativeVector2> circle;
            for (int i = 0; i < count; ++i) {
                const double a = 6.283185307179586 * i / count;
                circle.push_back(
                    {static_cast<float>(radius * std::cos(a)), static_cast<float>(radius * std::sin(a))});
            }
            for (bool constrained : {true, false}) {
                for (const Triangle& t : Triangulate(circle, constrained)) {
                    for (int32_t i : {t.p0, t.p1, t.p2}) {
                        ASSERT_GE(i, 0);
                        ASSERT_LT(i, count);
                    }
                }
            }
        }
    }
}

TEST(TriangulateTest, TooFewOrBadPointsGiveNothing) {
    const std::vector<NativeVector2> two = {{0, 0}, {1, 0}};
    // A rejected input still returns a buffer that can be read, with size 0, rather than a null
    // pointer; these lines depend on that.
    EXPECT_EQ(triangulate_points(two.data(), 2, 1)->size, 0);
    EXPECT_EQ(triangulate_points(nullptr, 5, 1)->size, 0);
    // A single NaN coordinate makes the whole input void in both modes, even though the other two
    // points are fine.
    const std::vector<NativeVector2> bad = {{0, 0}, {NAN, 0}, {1, 1}};
    EXPECT_EQ(triangulate_points(bad.data(), 3, 1)->size, 0);
    EXPECT_EQ(triangulate_points(bad.data(), 3, 0)->size, 0);
}

}  // namespace

namespace {

// Like PolygonArea but keeps the sign: positive for counter-clockwise. The unit square's only
// non-zero term is its top edge, (1 - 0) * (1 + 1) = 2, giving +1. The tests below use the sign to
// tell whether two loops turn the same way.
double SignedArea(const std::vector<NativeVector2>& p) {
    double sum = 0;
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
        sum += (static_cast<double>(p[j].x) - p[i].x) * (static_cast<double>(p[j].y) + p[i].y);
    }
    return sum * 0.5;
}

// Whether two segments cross at a point inside both (touching at an end is not crossing).
bool ProperlyCross(NativeVector2 a, NativeVector2 b, NativeVector2 c, NativeVector2 d) {
    // Tells on which side of the line from o through p the point q lies: 1 for left, -1 for right,
    // 0 for on it. Reducing to a sign lets the products below be compared without overflow or
    // scale.
    auto side = [](NativeVector2 o, NativeVector2 p, NativeVector2 q) {
        const double v = (static_cast<double>(p.x) - o.x) * (static_cast<double>(q.y) - o.y) -
                         (static_cast<double>(p.y) - o.y) * (static_cast<double>(q.x) - o.x);
        return (v > 0) - (v < 0);
    };
    // Each segment's ends must lie on opposite sides of the other. For (0,0)-(2,2) against
    // (0,2)-(2,0) the signs are 1, -1 and -1, 1, so both products are -1. An end touching the
    // other segment gives a 0 and does not count.
    const int s1 = side(a, b, c), s2 = side(a, b, d), s3 = side(c, d, a), s4 = side(c, d, b);
    if (s1 * s2 < 0 && s3 * s4 < 0) return true;
    // Collinear overlap of more than a point also breaks the outline.
    if (s1 == 0 && s2 == 0) {
        auto along = [&](NativeVector2 p) {
            return (static_cast<double>(p.x) - a.x) * (b.x - a.x) +
                   (static_cast<double>(p.y) - a.y) * (b.y - a.y);
        };
        // Positions along the first segment in units of its squared length. For (0,0)-(4,0) and
        // (3,0)-(6,0), len is 16 and the other ends are at 12 and 24, so 12 to 16 is shared.
        // Starting at (4,0) instead leaves 16 to 16, a mere touch. A segment of zero length shares
        // nothing either.
        const double len = along(b), t0 = along(c), t1 = along(d);
        const double lo = std::max(0.0, std::min(t0, t1)), hi = std::min(len, std::max(t0, t1));
        return hi > lo;
    }
    return false;
}

}  // namespace

// A star polygon on the integer grid with one vertex moved onto another one that is not its
// neighbour: the outline then touches itself there. Kept when nothing crosses and both loops keep
// the outline's turn, so the covered area is the sum of the loops'.
TEST(TriangulateTest, PinchedStarOutlinesCoverTheirArea) {
    std::mt19937 rng(21);
    std::uniform_int_distribution<int> count(6, 30);
    std::uniform_int_distribution<int> radius(2, 12);
    int checked = 0;
    for (int shape = 0; shape < 6000; ++shape) {
        const int n = count(rng);
        std::vector<NativeVector2> outline;
        for (int i = 0; i < n; ++i) {
            const double a = 6.283185307179586 * i / n;
            const double r = radius(rng);
            outline.push_back({static_cast<float>(std::round(r * std::cos(a))),
                               static_cast<float>(std::round(r * std::sin(a)))});
        }
        const int i = std::uniform_int_distribution<int>(0, n - 1)(rng);
        // An offset from 2 to n - 2 keeps j away from i and from both its neighbours, also across
        // the wrap: with n = 6, i = 5 and offset 2, j is 1. The minimum of 6 points keeps the
        // range valid.
        const int j = (i + std::uniform_int_distribution<int>(2, n - 2)(rng)) % n;
        outline[static_cast<size_t>(j)] = outline[static_cast<size_t>(i)];
        const int lo = std::min(i, j), hi = std::max(i, j);
        // The shared point splits the outline into two closed loops, each holding it once. With n
        // = 8 and the pinch at 2 and 6, the first loop is 2 to 5 and the second is 6, 7, 0, 1.
        std::vector<NativeVector2> first(outline.begin() + lo, outline.begin() + hi);
        std::vector<NativeVector2> second(outline.begin() + hi, outline.end());
        second.insert(second.end(), outline.begin(), outline.begin() + lo);
        const double a1 = SignedArea(first), a2 = SignedArea(second);
        // Loops that are flat or turn opposite ways are skipped, because the expected value is the
        // plain sum of their sizes.
        if (a1 == 0 || a2 == 0 || (a1 > 0) != (a2 > 0)) continue;
        bool crossing = false;
        for (int s = 0; s < n && !crossing; ++s)
            for (int t = s + 1; t < n && !crossing; ++t)
                crossing =
                    ProperlyCross(outline[static_cast<size_t>(s)], outline[static_cast<size_t>((s + 1) % n)],
                                  outline[static_cast<size_t>(t)], outline[static_cast<size_t>((t + 1) % n)]);
        // A vertex on another edge's inside would make a second touching point, where a lobe may turn
        // the other way: not what this case is about.
        for (int k = 0; k < n && !crossing; ++k)
            for (int s = 0; s < n && !crossing; ++s) {
                const NativeVector2 p = outline[static_cast<size_t>(k)], e0 = outline[static_cast<size_t>(s)],
                                    e1 = outline[static_cast<size_t>((s + 1) % n)];
                // Compared by coordinates, not by index, so the pinch itself, where two indices
                // share one place, is not mistaken for a vertex on an edge.
                if ((p.x == e0.x && p.y == e0.y) || (p.x == e1.x && p.y == e1.y)) continue;
                const double cross = (static_cast<double>(e1.x) - e0.x) * (p.y - e0.y) -
                                     (static_cast<double>(e1.y) - e0.y) * (p.x - e0.x);
                const double dot = (static_cast<double>(p.x) - e0.x) * (e1.x - e0.x) +
                                   (static_cast<double>(p.y) - e0.y) * (e1.y - e0.y);
                const double len = (static_cast<double>(e1.x) - e0.x) * (e1.x - e0.x) +
                                   (static_cast<double>(e1.y) - e0.y) * (e1.y - e0.y);
                // On the edge's line when cross is 0, and strictly between its ends when dot lies
                // between 0 and the squared length. The loop conditions stop at the first hit, so
                // a later pair cannot overwrite it.
                crossing = cross == 0 && dot > 0 && dot < len;
            }
        if (crossing) continue;
        SCOPED_TRACE(shape);
        double covered = 0;
        for (const Triangle& t : Triangulate(outline, true)) covered += TriangleArea(outline, t);
        // Exact equality is meant: all coordinates are integers of at most 12, so every area is a
        // multiple of one half and is summed without rounding.
        EXPECT_EQ(covered, std::fabs(a1) + std::fabs(a2));
        ++checked;
    }
    // Guards the filters above: were they to reject nearly every shape, the test would pass
    // without having tried anything.
    EXPECT_GT(checked, 1000);
}

// Star polygons whose spikes return to the centre, some of them more than once: petals touching at a
// single point visited several times.
TEST(TriangulateTest, PetalOutlinesCoverTheirArea) {
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> count(5, 40);
    std::uniform_int_distribution<int> radius(0, 9);
    int checked = 0, failed = 0;
    for (int shape = 0; shape < 4718; ++shape) {
        const int n = count(rng);
        std::vector<NativeVector2> outline;
        int centres = 0;
        for (int i = 0; i < n; ++i) {
            const double a = 6.283185307179586 * i / n;
            // Two separate draws: the first sends about three points in ten to the centre, and
            // only otherwise does the second pick a radius from 1 to 10.
            const int r = radius(rng) < 3 ? 0 : radius(rng) + 1;
            centres += r == 0;
            outline.push_back({static_cast<float>(std::round(r * std::cos(a))),
                               static_cast<float>(std::round(r * std::sin(a)))});
        }
        if (centres < 2) continue;
        // Rounding to the grid may turn a petal the other way round; such lobes count against the area.
        bool degenerate = false;
        double lastAngle = -1;
        for (const NativeVector2& q : outline) {
            if (q.x == 0 && q.y == 0) continue;
            double a = std::atan2(static_cast<double>(q.y), static_cast<double>(q.x));
            if (a < 0) a += 6.283185307179586;
            // Angles are brought into one turn from 0 and must grow strictly from one outer point
            // to the next. Equal angles would put two points on one ray, and a falling one would
            // turn a petal backwards. Centre points have no angle and are left out; the start
            // value of -1 is below any real one.
            degenerate = degenerate || a <= lastAngle;
            lastAngle = a;
        }
        for (int k = 0; k < n && !degenerate; ++k) {
            const NativeVector2 p = outline[static_cast<size_t>(k)],
                                q = outline[static_cast<size_t>((k + 1) % n)];
            degenerate = p.x == q.x && p.y == q.y;
            for (int s = 0; s < n && !degenerate; ++s) {
                const NativeVector2 e0 = outline[static_cast<size_t>(s)],
                                    e1 = outline[static_cast<size_t>((s + 1) % n)];
                if ((p.x == e0.x && p.y == e0.y) || (p.x == e1.x && p.y == e1.y)) continue;
                const double cross = (static_cast<double>(e1.x) - e0.x) * (p.y - e0.y) -
                                     (static_cast<double>(e1.y) - e0.y) * (p.x - e0.x);
                const double dot = (static_cast<double>(p.x) - e0.x) * (e1.x - e0.x) +
                                   (static_cast<double>(p.y) - e0.y) * (e1.y - e0.y);
                const double len = (static_cast<double>(e1.x) - e0.x) * (e1.x - e0.x) +
                                   (static_cast<double>(e1.y) - e0.y) * (e1.y - e0.y);
                degenerate = cross == 0 && dot > 0 && dot < len;
            }
        }
        for (int a = 0; a < n && !degenerate; ++a)
            for (int b = a + 1; b < n && !degenerate; ++b)
                degenerate =
                    ProperlyCross(outline[static_cast<size_t>(a)], outline[static_cast<size_t>((a + 1) % n)],
                                  outline[static_cast<size_t>(b)], outline[static_cast<size_t>((b + 1) % n)]);
        if (degenerate) continue;
        // With the petals known to turn the same way, the signed area of the whole outline is
        // already the sum of their sizes, so the loops need not be split apart.
        const double area = std::fabs(SignedArea(outline));
        if (area == 0) continue;
        double covered = 0;
        for (const Triangle& t : Triangulate(outline, true)) covered += TriangleArea(outline, t);
        // Mismatches are counted and reported once at the end with the sample size, instead of one
        // failure per shape. Integer coordinates again allow an exact comparison.
        if (covered != area) {
            ++failed;
        }
        ++checked;
    }
    EXPECT_EQ(failed, 0) << "of " << checked;
    EXPECT_GT(checked, 150) << "the sample should keep enough outlines";
}

// A large outline crossing itself has no meaningful cover and would take long to clip: it gives
// nothing, while a large outline that only winds a lot is still covered.
TEST(TriangulateTest, LargeCrossingOutlinesGiveNothing) {
    for (const int n : {2000, 5000}) {
        SCOPED_TRACE(n);
        // Every (n / 2 - 1)-th point of a circle: a star whose edges all cross.
        std::vector<NativeVector2> star;
        for (int i = 0; i < n; ++i) {
            // The step is 999 for 2000 points and 2499 for 5000. Neither shares a factor with n,
            // so the path visits every point once before it closes, along chords that are nearly
            // diameters.
            const double a =
                6.283185307179586 * static_cast<double>((static_cast<int64_t>(i) * (n / 2 - 1)) % n) / n;
            star.push_back({static_cast<float>(50 * std::cos(a)), static_cast<float>(50 * std::sin(a))});
        }
        EXPECT_TRUE(Triangulate(star, true).empty());
    }
    std::vector<NativeVector2> wobbly;
    for (int i = 0; i < 5000; ++i) {
        const double a = 6.283185307179586 * i / 5000;
        const double r = 10.0 + 3.0 * std::sin(a * 17.0) + 1.0 * std::sin(a * 91.0);
        wobbly.push_back({static_cast<float>(r * std::cos(a)), static_cast<float>(r * std::sin(a))});
    }
    // The counterpart to the star: the same size, but simple because its radius never falls below
    // 6. It must give the full 5000 - 2 triangles, so size alone may not be the reason for an
    // empty result.
    EXPECT_EQ(Triangulate(wobbly, true).size(), 4998u);
}

// Triangulation at its C interface: outlines of either winding, point sets, degenerate input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "native_impl.h"

namespace {

std::vector<Triangle> Triangulate(const std::vector<NativeVector2>& points, bool constrained) {
    const NativeBuffer* buffer =
        triangulate_points(points.data(), static_cast<int32_t>(points.size()), constrained);
    std::vector<Triangle> out;
    const char* base = static_cast<const char*>(buffer->ptr);
    for (int i = 0; i < buffer->size; ++i) {
        out.push_back(*reinterpret_cast<const Triangle*>(base + static_cast<ptrdiff_t>(i) * buffer->stride));
    }
    return out;
}

double TriangleArea(const std::vector<NativeVector2>& p, const Triangle& t) {
    const NativeVector2 a = p[static_cast<size_t>(t.p0)], b = p[static_cast<size_t>(t.p1)],
                        c = p[static_cast<size_t>(t.p2)];
    return 0.5 * std::fabs((static_cast<double>(b.x) - a.x) * (static_cast<double>(c.y) - a.y) -
                           (static_cast<double>(b.y) - a.y) * (static_cast<double>(c.x) - a.x));
}

double PolygonArea(const std::vector<NativeVector2>& p) {
    double sum = 0;
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
        sum += (static_cast<double>(p[j].x) + p[i].x) * (static_cast<double>(p[j].y) - p[i].y);
    }
    return std::fabs(sum) * 0.5;
}

bool InsidePolygon(const std::vector<NativeVector2>& p, double x, double y) {
    bool inside = false;
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
        if ((p[i].y > y) != (p[j].y > y) &&
            x < (p[j].x - p[i].x) * (y - p[i].y) / (p[j].y - p[i].y) + p[i].x) {
            inside = !inside;
        }
    }
    return inside;
}

void ExpectCoversOutline(const std::vector<NativeVector2>& outline, const std::vector<Triangle>& triangles) {
    double area = 0;
    for (const Triangle& t : triangles) {
        for (int32_t i : {t.p0, t.p1, t.p2}) {
            ASSERT_GE(i, 0);
            ASSERT_LT(i, static_cast<int32_t>(outline.size()));
        }
        area += TriangleArea(outline, t);
        const auto& a = outline[static_cast<size_t>(t.p0)];
        const auto& b = outline[static_cast<size_t>(t.p1)];
        const auto& c = outline[static_cast<size_t>(t.p2)];
        EXPECT_TRUE(InsidePolygon(outline, (a.x + b.x + c.x) / 3.0, (a.y + b.y + c.y) / 3.0))
            << "triangle " << t.p0 << "," << t.p1 << "," << t.p2 << " lies outside the outline";
    }
    EXPECT_NEAR(area, PolygonArea(outline), 1e-6 * std::max(1.0, PolygonArea(outline)));
}

std::vector<NativeVector2> Reversed(std::vector<NativeVector2> p) {
    std::reverse(p.begin(), p.end());
    return p;
}

TEST(TriangulateTest, OutlinesOfEitherWinding) {
    struct Case {
        const char* name;
        std::vector<NativeVector2> outline;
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
        const double r = 10.0 + 3.0 * std::sin(a * 17.0) + 1.0 * std::sin(a * 91.0);
        outline.push_back({static_cast<float>(r * std::cos(a)), static_cast<float>(r * std::sin(a))});
    }
    for (bool reverse : {false, true}) {
        SCOPED_TRACE(reverse ? "clockwise" : "counter-clockwise");
        const std::vector<NativeVector2> o = reverse ? Reversed(outline) : outline;
        const std::vector<Triangle> triangles = Triangulate(o, true);
        EXPECT_EQ(triangles.size(), o.size() - 2);
        ExpectCoversOutline(o, triangles);
    }
}

TEST(TriangulateTest, PointSetsCoverTheirConvexHull) {
    // Square with a centre point: the hull is the square, and the centre is used.
    const std::vector<NativeVector2> square = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0.5f, 0.5f}};
    const std::vector<Triangle> t = Triangulate(square, false);
    EXPECT_EQ(t.size(), 4u);
    double area = 0;
    for (const Triangle& tri : t) area += TriangleArea(square, tri);
    EXPECT_NEAR(area, 1.0, 1e-6);

    // Random points: the area equals that of the hull (Andrew's monotone chain here).
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> coord(-5, 5);
    std::vector<NativeVector2> cloud(300);
    for (NativeVector2& p : cloud) p = {coord(rng), coord(rng)};
    std::vector<NativeVector2> sorted = cloud;
    std::sort(sorted.begin(), sorted.end(),
              [](auto a, auto b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    std::vector<NativeVector2> hull(2 * sorted.size());
    size_t k = 0;
    auto cross = [](NativeVector2 o, NativeVector2 a, NativeVector2 b) {
        return (static_cast<double>(a.x) - o.x) * (b.y - o.y) -
               (static_cast<double>(a.y) - o.y) * (b.x - o.x);
    };
    for (size_t i = 0; i < sorted.size(); ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], sorted[i]) <= 0) --k;
        hull[k++] = sorted[i];
    }
    for (size_t i = sorted.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], sorted[i]) <= 0) --k;
        hull[k++] = sorted[i];
    }
    hull.resize(k - 1);
    const std::vector<Triangle> ct = Triangulate(cloud, false);
    area = 0;
    std::vector<bool> used(cloud.size());
    for (const Triangle& tri : ct) {
        area += TriangleArea(cloud, tri);
        EXPECT_GT(TriangleArea(cloud, tri), 0.0);
        used[static_cast<size_t>(tri.p0)] = used[static_cast<size_t>(tri.p1)] =
            used[static_cast<size_t>(tri.p2)] = true;
    }
    EXPECT_NEAR(area, PolygonArea(hull), 1e-4);
    EXPECT_EQ(std::count(used.begin(), used.end(), true), static_cast<long>(cloud.size()));
}

TEST(TriangulateTest, DegenerateInputNeverBreaks) {
    struct Case {
        const char* name;
        std::vector<NativeVector2> points;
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

TEST(TriangulateTest, TooFewOrBadPointsGiveNothing) {
    const std::vector<NativeVector2> two = {{0, 0}, {1, 0}};
    EXPECT_EQ(triangulate_points(two.data(), 2, 1)->size, 0);
    EXPECT_EQ(triangulate_points(nullptr, 5, 1)->size, 0);
    const std::vector<NativeVector2> bad = {{0, 0}, {NAN, 0}, {1, 1}};
    EXPECT_EQ(triangulate_points(bad.data(), 3, 1)->size, 0);
    EXPECT_EQ(triangulate_points(bad.data(), 3, 0)->size, 0);
}

}  // namespace

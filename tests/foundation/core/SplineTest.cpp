/*
 * Pins the behaviour of two splines: a polyline through its points and a curve through its control
 * points. In both, a time is a fraction of the total length, which leads first to a segment and
 * then to a place inside it. The drawing test goes through the shared recorder in DebugLines, so
 * it empties the recorder with Take after each draw and switches recording off at the end.
 */
#include <gtest/gtest.h>

#include "engine/core/Errors.h"
#include "engine/reflect/Registry.h"
#include "foundation/CatmullRomSpline.h"
#include "foundation/DebugLines.h"
#include "foundation/LinearSpline.h"

using engine::Vector2;
using engine::Vector3;
using Tamsel::CatmullRomSpline;
using Tamsel::LinearSpline;

namespace {
void ExpectNear(Vector2 a, Vector2 b, float tol, const char* what) {
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
}
}  // namespace

TEST(LinearSpline, LengthsAndPositions) {
    const LinearSpline s({{0, 0}, {3, 0}, {3, 4}});
    EXPECT_FLOAT_EQ(s.totalLength(), 7.0f);
    ASSERT_EQ(s.nodes().size(), 3u);
    // ofs leads from a node to the next one and len is its length. The last node has no next one,
    // so both are zero there.
    EXPECT_EQ(s.nodes()[0].ofs, Vector2(3, 0));
    EXPECT_EQ(s.nodes()[2].ofs, Vector2(0, 0));
    EXPECT_EQ(s.nodes()[2].len, 0.0f);

    struct Case {
        float t;
        Vector2 pos;
    };
    // With a total length of 7, time 0.5 is 3.5 units: 3 use up the first segment and 0.5 goes up
    // the second, giving (3, 0.5). Times below 0 or above 1 stop at the end points.
    const Case cases[] = {
        {-1.0f, {0, 0}},   {0.0f, {0, 0}}, {2.0f / 7.0f, {2, 0}}, {3.0f / 7.0f, {3, 0}},
        {0.5f, {3, 0.5f}}, {1.0f, {3, 4}}, {2.0f, {3, 4}},
    };
    for (const Case& c : cases) ExpectNear(s.GetPosByTime(c.t), c.pos, 1e-5f, std::to_string(c.t).c_str());

    const LinearSpline single({{2, 5}});
    EXPECT_EQ(single.totalLength(), 0.0f);
    EXPECT_EQ(single.GetPosByTime(0.5f), Vector2(2, 5));

    // A repeated point is a segment of no length: positions stay finite.
    const LinearSpline repeated({{0, 0}, {0, 0}, {2, 0}});
    EXPECT_FLOAT_EQ(repeated.totalLength(), 2.0f);
    ExpectNear(repeated.GetPosByTime(0.5f), {1, 0}, 1e-6f, "after a repeated point");
    // Here the total length itself is zero, so a plain division by it would give NaN instead of
    // the point.
    const LinearSpline still({{1, 1}, {1, 1}});
    EXPECT_EQ(still.GetPosByTime(0.5f), Vector2(1, 1));
    const CatmullRomSpline curve({{3, 3}, {3, 3}});
    EXPECT_EQ(curve.GetPosByTime(0.5f), Vector2(3, 3));
}

TEST(CatmullRomSpline, TwoPointsMakeTheStraightSegment) {
    const CatmullRomSpline s({{0, 0}, {4, 2}});
    EXPECT_NEAR(s.totalLength(), std::sqrt(20.0f), 1e-4f);
    ExpectNear(s.GetPosByTime(0.5f), {2, 1}, 1e-5f, "midpoint");
    // The quarter point is the telling one. If the end points were merely repeated as outer
    // neighbours, the curve would start slowly and be only about 0.203 of the way along here,
    // while the midpoint would still be right.
    ExpectNear(s.GetPosByTime(0.25f), {1, 0.5f}, 1e-5f, "quarter");
    EXPECT_EQ(s.GetPosByTime(-0.5f), Vector2(0, 0));
    EXPECT_EQ(s.GetPosByTime(1.5f), Vector2(4, 2));
}

TEST(CatmullRomSpline, PassesThroughEveryControlPoint) {
    const std::vector<Vector2> points = {{0, 0}, {2, 3}, {5, 1}, {6, 6}, {1, 8}};
    const CatmullRomSpline s(points);
    for (int k = 0; k < static_cast<int>(points.size()); ++k)
        ExpectNear(s.GetPosByTimeInNode(k, 0.0f), points[static_cast<size_t>(k)], 1e-5f, "node start");
    // Stops one node early, since only nodes with a following one have a segment to reach the end
    // of.
    for (int k = 0; k + 1 < static_cast<int>(points.size()); ++k)
        ExpectNear(s.GetPosByTimeInNode(k, 1.0f), points[static_cast<size_t>(k) + 1], 1e-4f, "node end");
    // The last node has no segment: any parameter gives its own point.
    EXPECT_EQ(s.GetPosByTimeInNode(4, 0.7f), points[4]);
    EXPECT_THROW(s.GetPosByTimeInNode(5, 0.0f), engine::IndexOutOfRangeException);

    // Lengths are the 1000-step polylines; a curved segment is longer than its chord.
    float sum = 0.0f;
    for (int k = 0; k + 1 < 5; ++k) {
        const float len = s.nodes()[static_cast<size_t>(k)].len;
        // The small allowance covers rounding when many short steps are added up in float.
        EXPECT_GT(len, Vector2::Distance(points[static_cast<size_t>(k)], points[static_cast<size_t>(k) + 1]) -
                           1e-4f);
        sum += len;
    }
    EXPECT_FLOAT_EQ(s.totalLength(), sum);
    EXPECT_EQ(s.nodes()[4].len, 0.0f);

    // Exactly the total length returns the last control point; a segment's end length its end node.
    EXPECT_EQ(s.GetPosByLength(s.totalLength()), points[4]);
    ExpectNear(s.GetPosByLength(s.nodes()[0].len), points[1], 1e-4f, "end of the first segment");
    EXPECT_EQ(s.GetPosByLength(0.0f), points[0]);
    // By time is by length of the same fraction.
    ExpectNear(s.GetPosByTime(0.3f), s.GetPosByLength(0.3f * s.totalLength()), 1e-6f, "time");
}

TEST(CatmullRomSpline, DistanceMapsLinearlyInsideASegment) {
    const CatmullRomSpline s({{0, 0}, {2, 3}, {5, 1}});
    const float first = s.nodes()[0].len;
    // Inside a segment the parameter is simply distance divided by segment length. Once the first
    // length is taken off, a quarter of the second length is parameter 0.25, even where the curve
    // does not move evenly.
    ExpectNear(s.GetPosByLength(first + 0.25f * s.nodes()[1].len), s.GetPosByTimeInNode(1, 0.25f), 1e-5f,
               "second");
    ExpectNear(s.GetPosByLength(0.5f * first), s.GetPosByTimeInNode(0, 0.5f), 1e-5f, "first");
}

TEST(CatmullRomSpline, NodesAndTheBasis) {
    const CatmullRomSpline s({{0, 0}, {1, 0}, {2, 0}});
    EXPECT_EQ(s.GetNodeSafe(-1), nullptr);
    EXPECT_EQ(s.GetNodeSafe(3), nullptr);
    ASSERT_NE(s.GetNodeSafe(2), nullptr);
    EXPECT_EQ(s.GetNodeSafe(2)->pos, Vector2(2, 0));
    EXPECT_EQ(s.GetNodeSafe(0)->ofs, Vector2(1, 0));

    // Traced at 0.5, x is 1 + 0.75 + 0.375 - 0.125 = 2 and y is 2 + 0.5 - 0.25 + 0 = 2.25.
    const Vector3 p0(0, 0, 0), p1(1, 2, 0), p2(3, 2, 0), p3(4, 0, 0);
    EXPECT_EQ(CatmullRomSpline::CatmullRom(0.0f, p0, p1, p2, p3), Vector2(1, 2));
    EXPECT_EQ(CatmullRomSpline::CatmullRom(1.0f, p0, p1, p2, p3), Vector2(3, 2));
    // At the middle: 0.5 (2 p1) + 0.25 (p2 - p0) + 0.125 (2p0 - 5p1 + 4p2 - p3) + 0.0625 (-p0 + 3p1 - 3p2 +
    // p3).
    EXPECT_EQ(CatmullRomSpline::CatmullRom(0.5f, p0, p1, p2, p3), Vector2(2, 2.25f));
    // The depth of the points is dropped.
    EXPECT_EQ(CatmullRomSpline::CatmullRom(0.0f, p0, Vector3(1, 2, 5), p2, p3), Vector2(1, 2));
}

TEST(Splines, DebugDrawRecordsLinesOnlyWhenAViewAsksForThem) {
    const LinearSpline line({{0, 0}, {3, 0}, {3, 4}});
    const CatmullRomSpline curve({{0, 0}, {2.5f, 0}});
    Tamsel::DebugLines::SetEnabled(false);
    line.DebugDraw({0, 0}, engine::Color::red());
    EXPECT_TRUE(Tamsel::DebugLines::Take().empty());

    Tamsel::DebugLines::SetEnabled(true);
    // The first argument is an offset added to each point, so the last point (3, 4) is drawn at
    // (4, 5). Three points make two lines.
    line.DebugDraw({1, 1}, engine::Color::red());
    auto lines = Tamsel::DebugLines::Take();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].from, Vector3(1, 1, 0));
    EXPECT_EQ(lines[1].to, Vector3(4, 5, 0));
    EXPECT_EQ(lines[1].color, engine::Color::red());

    // The count of three below also shows that Take removed the two earlier lines.
    curve.DebugDraw({0, 0}, engine::Color::blue());
    lines = Tamsel::DebugLines::Take();
    ASSERT_EQ(lines.size(), 3u);  // d = 1, 2, 3 while the previous d is below 2.5
    EXPECT_EQ(lines[0].from, Vector3(0, 0, 0));
    EXPECT_EQ(lines[2].to, Vector3(2.5f, 0, 0));  // past the end reads the last point
    Tamsel::DebugLines::SetEnabled(false);
}

TEST(Splines, SplineTypeNames) {
    const engine::EnumInfo* info = engine::Registry::FindEnum("SplineType");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->ValueOf("CatmullRom"), 1);
    EXPECT_EQ(*info->NameOf(0), "Linear");
}

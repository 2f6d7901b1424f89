/*
 * Checks the 2D shapes, the shared point lists and the linear ranges, first as plain values and
 * then as content read from JSON. The value tests fix edge rules, such as whether a border counts
 * as inside, and who owns the points after a copy. The content tests fetch a type's converter from
 * the registry, load into an existing object and read the error count from the load context. Where
 * a load is rejected, they also check that the object keeps what it held before.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/reflect/JsonConvert.h"
#include "engine/reflect/Registry.h"
#include "foundation/Bounds2D.h"
#include "foundation/Circle.h"
#include "foundation/SteppableFloat.h"
#include "foundation/Vector2Array.h"

using engine::Vector2;
using engine::Vector3;
using Tamsel::Bounds2D;
using Tamsel::Circle;
using Tamsel::Vector2Array;

TEST(Bounds2D, StrictOverlapAndContainment) {
    const Bounds2D unit({0, 0}, {1, 1});
    struct OverlapCase {
        Bounds2D other;
        bool overlaps;
    };
    // Overlap uses strict comparisons, so boxes that share just a border do not overlap: the first
    // case would need 1 < 1 on x.
    const OverlapCase overlaps[] = {
        {{{1, 0}, {2, 1}}, false},                                                 // touching on an edge
        {{{-1, 1}, {0, 2}}, false},                                                // touching at a corner
        {{{0.5f, 0.5f}, {2, 2}}, true}, {{{0.25f, 0.25f}, {0.75f, 0.75f}}, true},  // inside
        {{{-1, -1}, {2, 2}}, true},                                                // around
        {{{2, 2}, {3, 3}}, false},
    };
    // Asked in both directions, because the answer must not depend on which box makes the call.
    for (const auto& c : overlaps) {
        EXPECT_EQ(unit.Overlaps(c.other), c.overlaps) << c.other.ToString();
        EXPECT_EQ(c.other.Overlaps(unit), c.overlaps) << c.other.ToString();
    }
    struct ContainsCase {
        Vector2 pos;
        bool inside;
    };
    // All borders are outside here, unlike Circle::Contains, which accepts points on its rim.
    const ContainsCase points[] = {{{1, 0.5f}, false}, {{0, 0}, false},          {{0.5f, 0.5f}, true},
                                   {{0.5f, 1}, false}, {{0.999f, 0.001f}, true}, {{-0.5f, 0.5f}, false}};
    for (const auto& c : points) EXPECT_EQ(unit.Contains(c.pos), c.inside) << c.pos.x << "," << c.pos.y;
}

TEST(Bounds2D, EncapsulateAndDerivedValues) {
    Bounds2D b({0, 0}, {1, 1});
    b.Encapsulate({0.5f, 0.5f});
    EXPECT_EQ(b, Bounds2D({0, 0}, {1, 1}));
    // Only the sides that the point passes move: min.y drops from 0 to -2 and max.x grows from 1
    // to 3, while min.x and max.y stay.
    b.Encapsulate({3, -2});
    EXPECT_EQ(b.min, Vector2(0, -2));
    EXPECT_EQ(b.max, Vector2(3, 1));
    EXPECT_EQ(b.center(), Vector2(1.5f, -0.5f));
    EXPECT_EQ(b.size(), Vector2(3, 3));

    const Bounds2D box({0, 0}, {2, 4});
    // The flat box gets a centre at z = 0 and a depth of 1 in its 3D form. Going back drops z
    // altogether, so the 7 and 9 used further down leave no trace.
    const engine::Bounds bounds = box.ToBounds();
    EXPECT_EQ(bounds.center, Vector3(1, 2, 0));
    EXPECT_EQ(bounds.size(), Vector3(2, 4, 1));
    const engine::Rect rect = box.ToRect();
    EXPECT_EQ(rect, engine::Rect(0, 0, 2, 4));

    EXPECT_EQ(Bounds2D(engine::Bounds(Vector3(1, 2, 7), Vector3(2, 4, 9))), box);
    // A Rect holds position and size, not two corners: max is (-1 + 3, 1 + 2) = (2, 3).
    EXPECT_EQ(Bounds2D(engine::Rect(-1, 1, 3, 2)), Bounds2D({-1, 1}, {2, 3}));
}

TEST(Bounds2D, EqualityToleranceHashAndText) {
    const Bounds2D a({0, 0}, {1, 1});
    // Equality allows a small difference per corner: 1e-6 still matches and 1e-4 does not. The
    // hash check below uses identical corners, so it promises nothing for boxes that are merely
    // close.
    EXPECT_TRUE(a == Bounds2D({1e-6f, 0}, {1, 1 + 1e-6f}));
    EXPECT_FALSE(a == Bounds2D({1e-4f, 0}, {1, 1}));
    EXPECT_TRUE(a != Bounds2D({0, 0}, {1, 1.0001f}));
    EXPECT_TRUE(a.Equals(Bounds2D({0, 0}, {1, 1})));
    // The same area held in another type is not equal.
    EXPECT_FALSE(a.Equals(engine::Rect(0, 0, 1, 1)));
    EXPECT_EQ(a.GetHashCode(), Bounds2D({0, 0}, {1, 1}).GetHashCode());
    EXPECT_EQ(a.GetHashCode() & 3, 0);  // shifted left by two bits
    EXPECT_EQ(Bounds2D({0, -1.5f}, {2, 3.25f}).ToString(), "((0.00, -1.50), (2.00, 3.25))");
}

TEST(Circle, ConstructionAndContainment) {
    const Circle c({0, 0}, 1);
    EXPECT_TRUE(c.Contains({1, 0}));  // on the circle counts as inside
    EXPECT_TRUE(c.Contains({0.5f, 0.5f}));
    EXPECT_FALSE(c.Contains({1, 0.01f}));

    // Two points are taken as the ends of a diameter, so the centre is their midpoint and the
    // radius half their distance.
    const Circle d(Vector2(0, 0), Vector2(2, 0));
    EXPECT_EQ(d.position, Vector2(1, 0));
    EXPECT_FLOAT_EQ(d.radius, 1.0f);

    struct Case {
        Vector2 p0, p1, p2;
        Vector2 centre;
        float radius;
    };
    // Three points give the circle through all of them. For (4, 3), (2, 5) and (0, 3) the centre
    // (2, 3) lies 2 away from each.
    const Case cases[] = {
        {{1, 0}, {0, 1}, {-1, 0}, {0, 0}, 1.0f},
        {{4, 3}, {2, 5}, {0, 3}, {2, 3}, 2.0f},
        {{0, 0}, {6, 0}, {3, 3}, {3, 0}, 3.0f},
    };
    for (const Case& k : cases) {
        const Circle t(k.p0, k.p1, k.p2);
        EXPECT_NEAR(t.position.x, k.centre.x, 1e-5f);
        EXPECT_NEAR(t.position.y, k.centre.y, 1e-5f);
        EXPECT_NEAR(t.radius, k.radius, 1e-5f);
        for (Vector2 p : {k.p0, k.p1, k.p2}) EXPECT_NEAR(Vector2::Distance(t.position, p), t.radius, 1e-4f);
    }
    // No finite circle passes through three points on a line. The constructor does not throw; it
    // leaves a centre or radius that is infinite or NaN, so callers with such input have to test
    // for it.
    const Circle collinear(Vector2(0, 0), Vector2(1, 1), Vector2(2, 2));
    EXPECT_FALSE(std::isfinite(collinear.position.x) && std::isfinite(collinear.radius));
}

TEST(Vector2Array, WrappersShareTheirPointsAndCopiesDoNot) {
    auto points = std::make_shared<Vector2Array::Points>(Vector2Array::Points{{0, 0}, {1, 1}});
    Vector2Array a(points);
    a[1] = Vector2(5, 5);
    EXPECT_EQ((*points)[1], Vector2(5, 5));  // written through the wrapper into the same list
    EXPECT_EQ(a.Length(), 2);
    Vector2Array::Points& same = a;
    EXPECT_EQ(&same, points.get());

    const Vector2Array empty;
    // A default wrapper owns an empty list instead of a null pointer, and one built from nullptr
    // still reports length 0.
    ASSERT_NE(empty.array, nullptr);
    EXPECT_EQ(empty.Length(), 0);
    EXPECT_EQ(Vector2Array(nullptr).Length(), 0);
    // The list holds two points, so 2 is the first index past the end. Both ends raise the
    // engine's exception.
    EXPECT_THROW(a[2], engine::IndexOutOfRangeException);
    EXPECT_THROW(a[-1], engine::IndexOutOfRangeException);

    // Copying a wrapper into this vector copies its pointer, not its points, which is why the
    // ToArray check below finds the original list again.
    const std::vector<Vector2Array> lists = {a, Vector2Array::Of({{7, 7}})};
    const auto copies = Vector2Array::Copy(lists);
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_NE(copies[0].array, lists[0].array);
    // The write compiles although copies is const: constness covers the wrapper and not the points
    // it refers to. The source must stay at (0, 0), since Copy made new lists.
    copies[0][0] = Vector2(-9, -9);
    EXPECT_EQ(a[0], Vector2(0, 0));
    EXPECT_EQ(copies[1][0], Vector2(7, 7));

    const auto wrapped = Vector2Array::ToArray(lists);
    ASSERT_EQ(wrapped.size(), 2u);
    EXPECT_EQ(wrapped[0], points);  // the lists themselves

    const std::vector<Vector2Array::Points> raw = {{{1, 2}}, {}};
    const auto fromRaw = Vector2Array::FromArray(raw);
    ASSERT_EQ(fromRaw.size(), 2u);
    fromRaw[0][0] = Vector2(0, 0);
    EXPECT_EQ(raw[0][0], Vector2(1, 2));  // copied in
    EXPECT_EQ(fromRaw[1].Length(), 0);
}

TEST(Vector2Array, ConcatFlattensInOrder) {
    EXPECT_TRUE(Vector2Array::Concat({}).empty());
    // The empty wrapper in the middle adds nothing, so 2 + 0 + 1 points remain and the third list
    // starts at index 2.
    const auto flat = Vector2Array::Concat(
        {Vector2Array::Of({{1, 1}, {2, 2}}), Vector2Array(), Vector2Array::Of({{3, 3}})});
    ASSERT_EQ(flat.size(), 3u);
    EXPECT_EQ(flat[0], Vector2(1, 1));
    EXPECT_EQ(flat[2], Vector2(3, 3));
}

TEST(Vector2Array, ContentForms) {
    engine::LogCapture log;
    const engine::ValueType* type = engine::ValueTypeOf<Vector2Array>();
    EXPECT_EQ(type->typeName(), "Vector2Array");
    // A bare list and an object with an "array" key are both accepted, and a point may be a pair
    // or an object with x and y.
    for (const char* json : {R"([[1, 2], [3, 4]])", R"({"array": [[1, 2], {"x": 3, "y": 4}]})"}) {
        engine::LoadContext ctx;
        Vector2Array a;
        type->fromJson(&a, nlohmann::json::parse(json), ctx);
        EXPECT_EQ(ctx.errors, 0) << json;
        ASSERT_EQ(a.Length(), 2) << json;
        EXPECT_EQ(a[1], Vector2(3, 4)) << json;
    }
    engine::LoadContext ctx;
    Vector2Array kept = Vector2Array::Of({{9, 9}});
    // Without the "array" key the load counts an error and leaves the point already held.
    type->fromJson(&kept, nlohmann::json::parse(R"({"points": []})"), ctx);
    EXPECT_GT(ctx.errors, 0);
    EXPECT_EQ(kept.Length(), 1);

    nlohmann::json out;
    engine::SaveContext sc;
    // Saving uses the object form, even though loading also takes the bare list.
    type->toJson(&kept, out, sc);
    EXPECT_EQ(out, nlohmann::json::parse(R"({"array": [[9.0, 9.0]]})"));
}

TEST(Steppable, StepAndEndWrites) {
    // Step returns min + dif * t, with dif held as a field, so both setters must refresh it. After
    // SetMax(3) and SetMin(1) the other end stays in place and dif is 3 - 1 = 2.
    Tamsel::SteppableFloat s(0, 1);
    EXPECT_FLOAT_EQ(s.Step(0.25f), 0.25f);
    EXPECT_FLOAT_EQ(s.Step(1.5f), 1.5f);  // no clamping
    EXPECT_FLOAT_EQ(s.Step(-1.0f), -1.0f);
    s.SetMax(3);
    EXPECT_FLOAT_EQ(s.Step(1), 3);
    s.SetMin(1);
    EXPECT_FLOAT_EQ(s.Step(0), 1);
    EXPECT_FLOAT_EQ(s.Step(1), 3);
    EXPECT_FLOAT_EQ(s.dif, 2);
    EXPECT_FLOAT_EQ(s.min(), 1);
    EXPECT_FLOAT_EQ(s.max(), 3);

    Tamsel::SteppableVector2 v({0, 0}, {2, 4});
    EXPECT_EQ(v.Step(0.5f), Vector2(1, 2));
    // Moving min to (2, 0) leaves dif at (0, 4), so a full step still reaches (2, 4).
    v.SetMin({2, 0});
    EXPECT_EQ(v.Step(1), Vector2(2, 4));
    Tamsel::SteppableVector3 w({1, 1, 1}, {1, 1, 3});
    EXPECT_EQ(w.Step(0.5f), Vector3(1, 1, 2));
}

TEST(Steppable, ContentDerivesTheDifference) {
    engine::LogCapture log;
    const engine::ValueType* type = engine::ValueTypeOf<Tamsel::SteppableFloat>();
    // A stored "dif" is ignored and worked out from the ends, 5 - 2 = 3. Taking the 0 from the
    // third text would freeze Step at 2.
    for (const char* json :
         {R"({"minValue": 2, "maxValue": 5})", R"([2, 5])", R"({"minValue": 2, "maxValue": 5, "dif": 0})"}) {
        engine::LoadContext ctx;
        Tamsel::SteppableFloat s;
        type->fromJson(&s, nlohmann::json::parse(json), ctx);
        EXPECT_EQ(ctx.errors, 0) << json;
        EXPECT_FLOAT_EQ(s.Step(1), 5) << json;
        EXPECT_FLOAT_EQ(s.dif, 3) << json;
    }
    engine::LoadContext ctx;
    Tamsel::SteppableFloat s(1, 2);
    // One end alone is an error and must not be half applied: the old range 1..2 still steps to 2.
    type->fromJson(&s, nlohmann::json::parse(R"({"minValue": 2})"), ctx);
    EXPECT_GT(ctx.errors, 0);
    EXPECT_FLOAT_EQ(s.Step(1), 2);

    engine::LoadContext vctx;
    Tamsel::SteppableVector2 v;
    engine::ValueTypeOf<Tamsel::SteppableVector2>()->fromJson(
        &v, nlohmann::json::parse(R"([[0, 0], [2, 2]])"), vctx);
    EXPECT_EQ(vctx.errors, 0);
    EXPECT_EQ(v.Step(0.5f), Vector2(1, 1));
}

TEST(GeometryRecords, BoundsAndCirclesAreContentRecords) {
    // Both loads share this context, so the single error check further down covers the circle and
    // the box.
    engine::LoadContext ctx;
    Circle c;
    engine::ValueTypeOf<Circle>()->fromJson(&c, nlohmann::json::parse(R"({"position": [1, 2], "radius": 3})"),
                                            ctx);
    Bounds2D b;
    engine::ValueTypeOf<Bounds2D>()->fromJson(&b, nlohmann::json::parse(R"({"min": [0, 0], "max": [2, 4]})"),
                                              ctx);
    EXPECT_EQ(ctx.errors, 0);
    EXPECT_EQ(c.position, Vector2(1, 2));
    EXPECT_EQ(c.radius, 3.0f);
    EXPECT_EQ(b, Bounds2D({0, 0}, {2, 4}));
}

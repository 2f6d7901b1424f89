/*
 * Pins down how an animation curve turns keys into values and how it is read from content. The
 * early tests build curves directly and compare Evaluate with values worked out by hand, inside
 * the keys and beyond them. The later ones load a registered component through a TestWorld scene,
 * so the curve passes through the same field reading as other content. Good content must evaluate
 * correctly and survive a JSON round trip, while malformed content must leave the field's initial
 * curve in place and log an error.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "TestWorld.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/reflect/JsonConvert.h"
#include "engine/reflect/Registry.h"

using engine::AnimationCurve;
using engine::Keyframe;
using engine::WrapMode;

namespace {

// Holds curve fields so that the scene loader reads them as any content would.
class CurveHolder : public engine::Behaviour {
public:
    AnimationCurve curve;
    // The constant 5 shows whether loading touched this field: a curve read from [[0, 1]] would
    // give 1 instead.
    AnimationCurve untouched = AnimationCurve::Linear(0, 5, 1, 5);
};

}  // namespace

// The names given here are the keys that the scene text uses under "fields", and the failure test
// expects "untouched" in the log.
ENGINE_REGISTER(CurveHolder, engine::Behaviour) {
    type.Field("curve", &CurveHolder::curve);
    type.Field("untouched", &CurveHolder::untouched);
}

TEST(AnimationCurve, EmptyAndSingleKey) {
    AnimationCurve empty;
    EXPECT_EQ(empty.Evaluate(0.5f), 0.0f);
    EXPECT_EQ(empty.lastKeyTime(), 0.0f);
    AnimationCurve one({Keyframe(2.0f, 7.0f)});
    for (float t : {-10.0f, 2.0f, 30.0f}) EXPECT_EQ(one.Evaluate(t), 7.0f) << t;
    EXPECT_EQ(one.lastKeyTime(), 2.0f);
}

TEST(AnimationCurve, HermiteSegments) {
    struct Case {
        const char* what;
        AnimationCurve curve;
        float time;
        float expected;
    };
    // The linear middle row depends on tangents being scaled by the segment's width. At s = 0.25
    // with slope 2 over 2 seconds, h10 * 4 + h01 * 4 + h11 * 4 = 0.5625 + 0.625 - 0.1875 = 1;
    // unscaled tangents would give 0.8125.
    const Case cases[] = {
        {"linear start", AnimationCurve::Linear(0, 0, 2, 4), 0.0f, 0.0f},
        {"linear middle", AnimationCurve::Linear(0, 0, 2, 4), 0.5f, 1.0f},
        {"linear end", AnimationCurve::Linear(0, 0, 2, 4), 2.0f, 4.0f},
        // Flat tangents: smoothstep shape, 0.5 at the middle, 0.15625 at a quarter.
        {"ease middle", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.5f, 0.5f},
        {"ease quarter", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.25f, 0.15625f},
        // Slope 2 out of (0,0) and slope 0 into (1,1): h10 * 2 + h01 at s = 0.5.
        {"authored tangents", AnimationCurve({Keyframe(0, 0, 0, 2), Keyframe(1, 1, 0, 0)}), 0.5f, 0.75f},
        // An infinite tangent holds the left value up to the next key.
        {"step", AnimationCurve({Keyframe(0, 3, 0, engine::Mathf::Infinity), Keyframe(1, 9)}), 0.99f, 3.0f},
        {"step at key", AnimationCurve({Keyframe(0, 3, 0, engine::Mathf::Infinity), Keyframe(1, 9)}), 1.0f,
         9.0f},
        {"three keys second segment",
         AnimationCurve({Keyframe(0, 0, 0, 1), Keyframe(1, 1, 1, 1), Keyframe(3, 3, 1, 0)}), 2.0f, 2.0f},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f) << c.what;
}

TEST(AnimationCurve, WrapModes) {
    AnimationCurve c = AnimationCurve::Linear(1, 0, 3, 2);  // value = t - 1 on [1, 3]
    struct Case {
        WrapMode pre, post;
        float time;
        float expected;
    };
    // Times outside [1, 3] are folded over the span of 2. Loop takes 3.5 to 1.5 and 0.5 to 2.5.
    // PingPong runs backwards on odd passes: 3.5 mirrors to 2.5, 0.5 mirrors to 1.5, and 5.5 lies
    // 4.5 after the start, two whole passes plus 0.5, so it reads at 1.5.
    const Case cases[] = {
        {WrapMode::ClampForever, WrapMode::ClampForever, -5.0f, 0.0f},
        {WrapMode::ClampForever, WrapMode::ClampForever, 9.0f, 2.0f},
        {WrapMode::Once, WrapMode::Default, 9.0f, 2.0f},
        {WrapMode::Loop, WrapMode::Loop, 3.5f, 0.5f},
        {WrapMode::Loop, WrapMode::Loop, 0.5f, 1.5f},
        {WrapMode::PingPong, WrapMode::PingPong, 3.5f, 1.5f},
        {WrapMode::PingPong, WrapMode::PingPong, 5.5f, 0.5f},
        {WrapMode::PingPong, WrapMode::PingPong, 0.5f, 0.5f},
    };
    for (const Case& k : cases) {
        c.preWrapMode = k.pre;
        c.postWrapMode = k.post;
        EXPECT_NEAR(c.Evaluate(k.time), k.expected, 1e-5f) << k.time;
    }
}

TEST(AnimationCurve, KeysStayOrdered) {
    AnimationCurve c;
    EXPECT_EQ(c.AddKey(2.0f, 20.0f), 0);
    // AddKey returns the index where the key landed, so an earlier time takes index 0 and pushes
    // the first key to 1.
    EXPECT_EQ(c.AddKey(1.0f, 10.0f), 0);
    EXPECT_EQ(c.AddKey(3.0f, 30.0f), 2);
    // A second key at an existing time is refused with -1, and the stored value stays 20, not 99.
    EXPECT_EQ(c.AddKey(2.0f, 99.0f), -1);
    ASSERT_EQ(c.length(), 3);
    EXPECT_EQ(c.keys()[1].value, 20.0f);
    EXPECT_EQ(c.lastKeyTime(), 3.0f);
    c.RemoveKey(2);
    EXPECT_EQ(c.lastKeyTime(), 2.0f);
    EXPECT_THROW(c.RemoveKey(5), engine::IndexOutOfRangeException);
    // NaN compares false with every key time, so a search by comparison alone could run astray;
    // the result must still be finite.
    EXPECT_TRUE(std::isfinite(c.Evaluate(std::numeric_limits<float>::quiet_NaN())));
}

TEST(AnimationCurve, ReadFromContent) {
    testing_support::TestWorld world;
    // Keys may be arrays of time, value, in tangent and out tangent, or objects that leave fields
    // out. These two make a line of slope 1 over [0, 2], so with Loop both 1 and 3 evaluate to 1.
    auto roots = world.BuildFromText(R"({"objects": [{"id": 1, "name": "Holder", "components": [
        {"type": "CurveHolder", "fields": {"curve": {"keys": [[0, 0, 0, 1], {"time": 2, "value": 2, "inTangent": 1}],
                                                     "postWrapMode": "Loop"}}}]}]})");
    ASSERT_EQ(roots.size(), 1u);
    auto* holder = roots[0]->GetComponent<CurveHolder>();
    ASSERT_NE(holder, nullptr);
    ASSERT_EQ(holder->curve.length(), 2);
    EXPECT_EQ(holder->curve.postWrapMode, WrapMode::Loop);
    EXPECT_NEAR(holder->curve.Evaluate(1.0f), 1.0f, 1e-5f);
    EXPECT_NEAR(holder->curve.Evaluate(3.0f), 1.0f, 1e-5f);
    EXPECT_EQ(holder->untouched.Evaluate(0.5f), 5.0f);

    // The written form reads back to the same curve, infinite tangents included.
    AnimationCurve stepped({Keyframe(0, 1, 0, engine::Mathf::Infinity), Keyframe(1, 4, -2, 0)});
    stepped.preWrapMode = WrapMode::PingPong;
    nlohmann::json j;
    engine::CurveToJson(stepped, j);
    AnimationCurve back;
    engine::LoadContext ctx;
    ASSERT_TRUE(engine::CurveFromJson(back, j, ctx));
    ASSERT_EQ(back.length(), 2);
    EXPECT_TRUE(std::isinf(back.keys()[0].outTangent));
    EXPECT_EQ(back.keys()[1].inTangent, -2.0f);
    EXPECT_EQ(back.preWrapMode, WrapMode::PingPong);
}

TEST(AnimationCurve, MalformedContentKeepsTheOldValueAndNamesTheField) {
    // Each entry breaks a different rule: a value that is no number, a key of three numbers, keys
    // that are no array, an unknown wrap mode, and a curve that is no object. The fourth has valid
    // keys, so it also shows that a curve is not half applied.
    const char* bad[] = {
        R"({"keys": [[0, "x"]]})",
        R"({"keys": [[0, 1, 2]]})",
        R"({"keys": 4})",
        R"({"keys": [[0, 1]], "postWrapMode": "Sideways"})",
        R"("curve")",
    };
    for (const char* text : bad) {
        testing_support::TestWorld world;
        // Capture has to start before the scene is built, since the errors are logged during
        // loading.
        engine::LogCapture log;
        std::string scene = std::string(R"({"objects": [{"id": 1, "name": "Holder", "components": [
            {"type": "CurveHolder", "fields": {"untouched": )") +
                            text + "}}]}]}";
        auto roots = world.BuildFromText(scene, "broken.json");
        ASSERT_EQ(roots.size(), 1u) << text;
        auto* holder = roots[0]->GetComponent<CurveHolder>();
        EXPECT_EQ(holder->untouched.Evaluate(0.5f), 5.0f) << text;
        EXPECT_TRUE(log.Contains("broken.json", engine::LogLevel::Error)) << text;
        EXPECT_TRUE(log.Contains("untouched", engine::LogLevel::Error)) << text;
    }
}

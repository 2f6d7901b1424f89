/*
 * Checks how a gradient evaluates its colour and alpha keys, and how it travels through JSON. The
 * direct cases share one red-to-blue gradient and sample it in both modes. The content cases build
 * a small scene whose registered component holds the gradient, so its text passes through the same
 * field reading as other scene data. Bad text must leave the default white gradient and an error
 * in the log, while the scene around it still builds.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "TestWorld.h"
#include "engine/anim/Gradient.h"
#include "engine/core/Log.h"
#include "engine/reflect/JsonConvert.h"
#include "engine/reflect/Registry.h"

using engine::Color;
using engine::Gradient;
using engine::GradientAlphaKey;
using engine::GradientColorKey;
using engine::GradientMode;

namespace {

class GradientHolder : public engine::Behaviour {
public:
    Gradient gradient;
};

// The blue key at time 1 is passed before the red one at 0, so the expected colours hold only if
// key order does not matter. Alpha climbs from 0 to 1 by time 0.5, half way through the colour
// blend.
Gradient RedToBlue() {
    Gradient g;
    g.SetKeys({GradientColorKey(Color::blue(), 1.0f), GradientColorKey(Color::red(), 0.0f)},
              {GradientAlphaKey(0.0f, 0.0f), GradientAlphaKey(1.0f, 0.5f)});
    return g;
}

}  // namespace

// The scene texts below name this type and its "gradient" field, so both strings must match the
// JSON.
ENGINE_REGISTER(GradientHolder, engine::Behaviour) {
    type.Field("gradient", &GradientHolder::gradient);
}

TEST(Gradient, DefaultIsOpaqueWhite) {
    Gradient g;
    for (float t : {-1.0f, 0.0f, 0.3f, 1.0f, 2.0f}) EXPECT_EQ(g.Evaluate(t), Color::white()) << t;
}

TEST(Gradient, BlendAndFixed) {
    struct Case {
        GradientMode mode;
        float time;
        Color expected;
    };
    // Colour and alpha are blended separately. At 0.25 the colour is three quarters red and one
    // quarter blue, while alpha is 0.25 / 0.5 = 0.5. Times outside the keys take the nearest end
    // key.
    const Case cases[] = {
        {GradientMode::Blend, -1.0f, Color(1, 0, 0, 0)},
        {GradientMode::Blend, 0.25f, Color(0.75f, 0, 0.25f, 0.5f)},
        {GradientMode::Blend, 0.5f, Color(0.5f, 0, 0.5f, 1)},
        {GradientMode::Blend, 2.0f, Color(0, 0, 1, 1)},
        // Fixed: the first key at or after the time holds.
        {GradientMode::Fixed, 0.0f, Color(1, 0, 0, 0)},
        {GradientMode::Fixed, 0.25f, Color(0, 0, 1, 1)},
        {GradientMode::Fixed, 0.75f, Color(0, 0, 1, 1)},
    };
    Gradient g = RedToBlue();
    for (const Case& c : cases) {
        g.mode = c.mode;
        Color got = g.Evaluate(c.time);
        EXPECT_EQ(got, c.expected) << c.time << " got " << got.r << "," << got.g << "," << got.b << ","
                                   << got.a;
    }
}

TEST(Gradient, ReadFromContentAndBack) {
    testing_support::TestWorld world;
    // The second alpha key leaves out "alpha", and the expected 0.5 at time 0.25 shows that it
    // reads as 1.
    auto roots = world.BuildFromText(R"({"objects": [{"id": 1, "name": "G", "components": [
        {"type": "GradientHolder", "fields": {"gradient": {"mode": "Blend",
            "colorKeys": [{"time": 1, "color": "#0000FF"}, {"time": 0, "color": [1, 0, 0]}],
            "alphaKeys": [{"time": 0, "alpha": 0}, {"time": 0.5}]}}}]}]})");
    ASSERT_EQ(roots.size(), 1u);
    const Gradient& g = roots[0]->GetComponent<GradientHolder>()->gradient;
    EXPECT_EQ(g.Evaluate(0.25f), Color(0.75f, 0, 0.25f, 0.5f));

    nlohmann::json j;
    engine::GradientToJson(g, j);
    Gradient back;
    engine::LoadContext ctx;
    ASSERT_TRUE(engine::GradientFromJson(back, j, ctx));
    // Sampling compares what the two gradients produce, so the JSON may be laid out differently
    // from the scene text.
    for (float t : {0.0f, 0.1f, 0.5f, 0.9f}) EXPECT_EQ(back.Evaluate(t), g.Evaluate(t)) << t;
}

TEST(Gradient, MalformedContentIsReported) {
    const char* bad[] = {
        R"({"mode": "Smooth"})",
        R"({"colorKeys": [{"time": "late"}]})",
        R"({"colorKeys": [{"color": "purple"}]})",
        R"({"alphaKeys": [{"alpha": true}]})",
        R"([1, 2])",
    };
    for (const char* text : bad) {
        testing_support::TestWorld world;
        engine::LogCapture log;
        std::string scene = std::string(R"({"objects": [{"id": 1, "name": "G", "components": [
            {"type": "GradientHolder", "fields": {"gradient": )") +
                            text + "}}]}]}";
        auto roots = world.BuildFromText(scene, "broken.json");
        ASSERT_EQ(roots.size(), 1u) << text;
        EXPECT_EQ(roots[0]->GetComponent<GradientHolder>()->gradient.Evaluate(0.5f), Color::white()) << text;
        EXPECT_TRUE(log.Contains("gradient", engine::LogLevel::Error)) << text;
    }
}

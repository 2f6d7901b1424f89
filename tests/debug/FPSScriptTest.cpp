#include <gtest/gtest.h>

#include "TestWorld.h"
#include "debug/DebugSettings.h"
#include "debug/FPSScript.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"

using Tamsel::DebugSettings;
using Tamsel::FPSScript;

namespace {

TEST(FPSScriptColor, ThirdsOfTheTarget) {
    const engine::Color red{1, 0, 0, 1}, yellow{1, 0.92f, 0.016f, 1}, green{0, 1, 0, 1};
    struct Case {
        int rate, target;
        engine::Color color;
    } cases[] = {{45, 60, green}, {40, 60, green}, {39, 60, yellow}, {20, 60, yellow},
                 {19, 60, red},   {0, 0, green},   {5, -1, green},   {50, 50, green}};
    for (const Case& c : cases) {
        const engine::Color got = FPSScript::FPSColor(c.rate, c.target);
        EXPECT_EQ(DebugSettings::HexColor(got), DebugSettings::HexColor(c.color))
            << c.rate << " of " << c.target;
    }
    EXPECT_EQ(FPSScript::Format(60, 60, 19, 60),
              "<color=#00FF00FF>60 FPS</color> (<color=#FF0000FF>19 FIXED</color>)");
}

class FPSDisplay : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SceneObject* object = engine::SceneObject::Create("FPS");
        text = object->AddComponent<engine::Text>();
        fps = object->AddComponent<FPSScript>();
        DebugSettings::fpsVisible = true;
    }
    void TearDown() override { DebugSettings::fpsVisible = false; }
    testing_support::TestWorld world{1.0 / 60.0};
    engine::Text* text = nullptr;
    FPSScript* fps = nullptr;
};

TEST_F(FPSDisplay, MeasuresFixedRatesOnTheVirtualClockAndHidesWhenOff) {
    engine::Time::SetTargetFrameRate(60);
    world.StepSeconds(2.1);
    EXPECT_EQ(fps->updateFps, 60);
    EXPECT_EQ(fps->fixedFps, static_cast<int>(std::lround(1.0 / engine::Time::fixedDeltaTime())));
    EXPECT_NE(text->text.find(">60 FPS</color>"), std::string::npos) << text->text;
    EXPECT_TRUE(text->enabled());

    DebugSettings::fpsVisible = false;
    world.Step();
    EXPECT_FALSE(text->enabled());
    const std::string shown = text->text;
    // Back on, the count starts over: the old rates stay until a full second has passed.
    DebugSettings::fpsVisible = true;
    world.Step(30);
    EXPECT_TRUE(text->enabled());
    EXPECT_EQ(fps->updateFrames, 30);
    EXPECT_EQ(text->text, shown);
}

}  // namespace

// The light catcher sampling a real camera feed on the GLES device: a video file the test
// writes stands in for the camera (left half one target's colour, right half grey), read
// through the feed's interface into the 64 x 64 sample.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Requires.h"
#include "ShippedRegistry.h"
#include "TestWorld.h"
#include "VideoFiles.h"
#include "data/AssetList.h"
#include "data/GameSettings.h"
#include "data/Preferences.h"
#include "data/SaveState.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/media/CameraDevices.h"
#include "engine/media/CameraPermission.h"
#include "engine/platform/Window.h"
#include "engine/render/GlesRenderDevice.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderModule.h"
#include "levelselect/LightCatcherMenu.h"
#include "presentation/InputStream.h"

namespace {

using Tamsel::InputStream;
using Tamsel::LightCatcherMenu;

// The fixture swaps process-wide state (render device, asset list, settings, camera choice, screen
// size), so TearDown has to put each of these back before another suite runs.
class LightCatcherGl : public ::testing::Test {
protected:
    void SetUp() override {
        // The window comes first because the GLES device set further down needs the GL context it
        // brings up.
        window = std::make_unique<engine::Window>("light catcher test", 64, 64, true);
        window->Startup();
        TAMSEL_REQUIRE_MACHINE(window->hasContext(), "no GL context from the offscreen driver");
        engine::Screen::SetSize(64, 64);
        engine::RenderModule::main()->SetDevice(std::make_unique<engine::GlesRenderDevice>());
        previousRegistry = Tamsel::AssetList::main;
        Tamsel::AssetList::main = testing_support::ShippedRegistry();
        previousSettings = Tamsel::GameSettings::main;
        Tamsel::GameSettings::main = std::make_shared<Tamsel::GameSettings>();
        Tamsel::SaveState::Clear();
        Tamsel::Preferences::Clear();
        // Red, green and blue, in that order.
        Tamsel::Preferences::main()->lightCatcherState = static_cast<int32_t>(0xFF020100u);
    }
    // The order matters: the menu and feed objects go while the device they rendered with is still
    // installed, and both may be null if a test ended before creating them.
    void TearDown() override {
        if (menuObject) engine::Object::DestroyImmediate(menuObject.get());
        if (feedObject) engine::Object::DestroyImmediate(feedObject.get());
        InputStream::main.reset();
        LightCatcherMenu::main.reset();
        engine::CameraDevices::SetChoice("none");
        engine::CameraPermission::Reset();
        if (engine::RenderModule::main())
            engine::RenderModule::main()->SetDevice(std::make_unique<engine::NullRenderDevice>());
        // The window, and its GL context with it, goes after the null device has taken the GLES
        // device's place.
        window.reset();
        Tamsel::AssetList::main = previousRegistry;
        Tamsel::GameSettings::main = previousSettings;
        engine::Screen::SetSize(720, 1280);
    }

    // The choice, a video file's path or "none", is made before the component is added, so the
    // feed already finds it when it starts.
    InputStream* Feed(const std::string& choice) {
        engine::CameraDevices::SetChoice(choice);
        engine::CameraPermission::Reset();
        feedObject = engine::SceneObject::Create("Feed");
        return feedObject->AddComponent<InputStream>();
    }
    // The object stays inactive until the colours and the curve are assigned, so the menu's first
    // active frame, the single step at the end, already works with them.
    LightCatcherMenu* Menu() {
        auto* o = engine::SceneObject::Create("Light Catcher");
        menuObject = o;
        o->SetActive(false);
        auto* menu = o->AddComponent<LightCatcherMenu>();
        menu->colors = {{engine::Color(1, 0, 0, 1), 1.0f},
                        {engine::Color(0, 1, 0, 1), 1.0f},
                        {engine::Color(0, 0, 1, 1), 1.0f}};
        // No speed below a match of 0.1: the neighbours' faint share of red stays still.
        menu->speedCurve = engine::AnimationCurve::Linear(0.1f, 0.0f, 1.0f, 1.0f);
        o->SetActive(true);
        world.Step();
        return menu;
    }

    testing_support::TestWorld world{0.02};
    std::unique_ptr<engine::Window> window;
    std::shared_ptr<Tamsel::AssetList> previousRegistry;
    std::shared_ptr<Tamsel::GameSettings> previousSettings;
    engine::Ref<engine::SceneObject> feedObject, menuObject;
};

// Red covers columns 0 to 47 of 96, so half of the sampled picture matches the first target.
TEST_F(LightCatcherGl, HalfRedHalfGreyFillsTheRedBarAtItsSpeedAndNotTheOthers) {
    const std::string file = world.dataDir() + "/half_red.y4m";
    ASSERT_TRUE(testing_support::WriteY4m(file, 96, 64, 1, 10, [](int, int x, int) {
        return x < 48 ? engine::Color32(255, 0, 0) : engine::Color32(128, 128, 128);
    }));
    InputStream* feed = Feed(file);
    // The feed need not have a picture on the frame it is created, so the world is stepped until
    // it reports one.
    ASSERT_TRUE(testing_support::StepUntil(world, [&] { return feed->cameraValid(); }));
    LightCatcherMenu* menu = Menu();
    // The preference 0xFF020100 unpacks from its lowest byte up: 0, 1, 2, then 255.
    ASSERT_EQ(menu->colorData, (std::array<uint8_t, 4>{0, 1, 2, 255}));
    menu->OnOpen();
    world.StepSeconds(2.0);  // samples at every half second; the blend from the first has ended
    ASSERT_TRUE(menu->readTexture);
    EXPECT_EQ(menu->readTexture->width(), 64);
    EXPECT_NEAR(menu->targetValues[0], 0.5f, 0.03f);
    // 0.5 / 27 is about 0.019, well below the 0.1 at which the speed curve leaves zero. That is
    // why the green and blue charges can be compared with exactly zero further down.
    EXPECT_NEAR(menu->targetValues[1], 0.5f / 27.0f, 0.01f);
    EXPECT_NEAR(menu->targetValues[2], 0.5f / 27.0f, 0.01f);

    // For a target of 0.5 the curve gives (0.5 - 0.1) / 0.9, about 0.44. The growth is measured
    // from the charge held now, so whatever was gained while the blend still ran does not count.
    const float speed = menu->speedCurve.Evaluate(menu->targetValues[0]) / menu->rechargeDuration * 3.0f;
    const float start = menu->chargeValues[0];
    world.StepSeconds(2.0);
    EXPECT_NEAR(menu->chargeValues[0] - start, speed * 2.0f, 0.01f);
    EXPECT_GT(menu->chargeValues[0], 0.2f);
    EXPECT_EQ(menu->chargeValues[1], 0.0f);
    EXPECT_EQ(menu->chargeValues[2], 0.0f);
}

TEST_F(LightCatcherGl, AFeedWithoutACameraTakesNoSampleAndKeepsTheTargets) {
    InputStream* feed = Feed("none");
    world.Step(5);
    ASSERT_FALSE(feed->cameraValid());
    LightCatcherMenu* menu = Menu();
    // Three distinct non-zero targets are planted before opening, so a sample taken by mistake
    // would show as a changed value.
    menu->targetValues = {0.3f, 0.2f, 0.1f};
    menu->OnOpen();
    world.StepSeconds(2.0);
    EXPECT_FALSE(menu->SampleNow());
    EXPECT_EQ(menu->targetValues, (std::array<float, 3>{0.3f, 0.2f, 0.1f}));
    EXPECT_EQ(menu->lerp, 1.0f);  // no sample restarted the blend
}

}  // namespace

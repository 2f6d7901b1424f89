// The pause frame and the overlay drawn through the real GLES device on a hidden window: the
// frozen picture is blurred and stays put while the scene moves; the overlay tints the screen.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Requires.h"
#include "TestWorld.h"
#include "data/AssetList.h"
#include "data/GameSettings.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/data/Assets.h"
#include "engine/data/Template.h"
#include "engine/platform/Window.h"
#include "engine/render/GlesRenderDevice.h"
#include "engine/render/Material.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "presentation/CameraBehaviour.h"
#include "presentation/OverlayControl.h"

namespace {

// Each test gets its own hidden 64 by 64 window and GL context, and the shared settings, asset
// list, render device and screen size are replaced while it runs. TearDown() puts back the saved
// pointers, a null device and the 720 by 1280 screen size.
class PauseFrameGl : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<engine::Window>("pause frame test", 64, 64, true);
        window->Startup();
        // This check comes before the device is made, because GLES calls need a current context.
        TAMSEL_REQUIRE_MACHINE(window->hasContext(), "no GL context from the offscreen driver");
        engine::Screen::SetSize(64, 64);
        engine::RenderModule::main()->SetDevice(std::make_unique<engine::GlesRenderDevice>());
        previousSettings = Tamsel::GameSettings::main;
        previousRegistry = Tamsel::AssetList::main;
        // A view 64 units high on a 64-pixel screen: one unit per pixel.
        auto settings = std::make_shared<Tamsel::GameSettings>();
        settings->cameraViewHeight = 64.0f;
        Tamsel::GameSettings::main = settings;
        auto registry = std::make_shared<Tamsel::AssetList>();
        registry->frameLinearBlurMaterial =
            engine::Assets::Load<engine::Material>("materials/FrameLinearBlur.mat.json");
        registry->frameFadeShader = engine::Assets::Load<engine::Material>("materials/FrameFade.mat.json");
        Tamsel::AssetList::main = registry;
    }
    void TearDown() override {
        // The GLES device has to go while its context still exists, so it is replaced before the
        // window is reset.
        if (engine::RenderModule::main())
            engine::RenderModule::main()->SetDevice(std::make_unique<engine::NullRenderDevice>());
        window.reset();
        Tamsel::GameSettings::main = previousSettings;
        Tamsel::AssetList::main = previousRegistry;
        engine::Screen::SetSize(720, 1280);
    }

    // Mean of red, green and blue, from 0 to 255, taken from a fresh read of the frame. The buffer
    // holds rows of 64 pixels with four bytes each, so (39, 32) starts at byte (32 * 64 + 39) * 4
    // = 8348.
    int Brightness(int x, int y) {
        std::vector<uint8_t> rgba;
        EXPECT_TRUE(window->ReadPixels(rgba));
        const size_t i = (static_cast<size_t>(y) * 64 + x) * 4;
        return (rgba[i] + rgba[i + 1] + rgba[i + 2]) / 3;
    }
    // Same lookup as Brightness(), but with the channels kept apart for checks on a tint.
    engine::Color32 Pixel(int x, int y) {
        std::vector<uint8_t> rgba;
        EXPECT_TRUE(window->ReadPixels(rgba));
        const size_t i = (static_cast<size_t>(y) * 64 + x) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
    }

    testing_support::TestWorld world;
    std::unique_ptr<engine::Window> window;
    std::shared_ptr<Tamsel::GameSettings> previousSettings;
    std::shared_ptr<Tamsel::AssetList> previousRegistry;
};

TEST_F(PauseFrameGl, TheFrozenPictureIsBlurredAndHoldsWhileTheSceneMoves) {
    auto tmpl = engine::Assets::Load<engine::Template>("templates/Camera.template.json");
    ASSERT_TRUE(tmpl);
    auto* camera = engine::Instantiate(*tmpl)->GetComponent<Tamsel::CameraBehaviour>();
    // Short enough for blurFade to reach 1 within the six steps run after the blur is switched on.
    camera->fadeDuration = 0.05f;
    // A white square 16 units (pixels) across in the middle of the black screen.
    auto texture = std::make_shared<engine::Texture2D>(4, 4);
    texture->Fill(engine::Color32(255, 255, 255, 255));
    texture->Apply();
    engine::SceneObject* square = engine::SceneObject::Create("Square");
    // Four texels at 0.25 per unit make 16 units. With the pivot in the middle the right edge lies
    // at x = 32 + 8 = 40, so the checks use 39 and 41 and leave out the edge itself.
    square->AddComponent<engine::SpriteRenderer>()->SetSprite(
        engine::Sprite::Create(texture, engine::Rect(0, 0, 4, 4), {0.5f, 0.5f}, 0.25f));

    // Capturing starts before the first frame, so errors logged while drawing the sharp or the
    // blurred picture both fail the test below.
    engine::LogCapture log;
    world.Step(2);
    EXPECT_GT(Brightness(32, 32), 250);
    EXPECT_GT(Brightness(39, 32), 250) << "just inside the edge";
    EXPECT_LT(Brightness(41, 32), 5) << "just outside";

    camera->SetRenderBlurBackground(true);
    world.Step(6);
    for (const auto& l : log.lines()) EXPECT_NE(l.level, engine::LogLevel::Error) << l.text;
    EXPECT_FLOAT_EQ(camera->blurFade, 1.0f);
    // The value outside the edge is kept as the reference for the check after the square has
    // moved.
    const int inside = Brightness(39, 32), outside = Brightness(41, 32);
    EXPECT_LT(inside, 240) << "the edge is soft";
    EXPECT_GT(outside, 15) << "the white spills over the edge";
    EXPECT_LT(Brightness(2, 2), 30) << "far corners stay dark";
    EXPECT_GT(Brightness(50, 32), 5) << "blurred well beyond the edge, not only scaled down";

    // The scene moves on; the paused picture does not.
    square->transform().SetPosition({1000.0f, 0.0f, 0.0f});
    world.Step(2);
    // A live picture would be black here once the square is 1000 units away. The reference was
    // above 15, so a tolerance of 2 cannot hide that.
    EXPECT_NEAR(Brightness(41, 32), outside, 2);

    camera->SetRenderBlurBackground(false);
    world.Step();
    EXPECT_LT(Brightness(32, 32), 5) << "the live picture: the square has gone";
}

TEST_F(PauseFrameGl, TheOverlayTintsTheWholeScreen) {
    auto tmpl = engine::Assets::Load<engine::Template>("templates/Camera.template.json");
    ASSERT_TRUE(tmpl);
    engine::Instantiate(*tmpl);
    engine::SceneObject* o = engine::SceneObject::Create("Overlay");
    auto* image = o->AddComponent<engine::Image>();
    image->color = engine::Color(1.0f, 0.0f, 0.0f, 1.0f);
    auto* overlay = o->AddComponent<Tamsel::OverlayControl>();
    // Half of 255 is 127.5, hence the expected 128 with a little room for rounding.
    overlay->SetAlpha(0.5f);
    world.Step();
    // A point away from the centre, so an overlay that covers just the middle would fail.
    const engine::Color32 c = Pixel(10, 50);
    EXPECT_NEAR(c.r, 128, 3) << "half red over the black picture";
    EXPECT_LT(c.g, 3);
    overlay->SetAlpha(0.0f);
    world.Step();
    EXPECT_LT(Pixel(10, 50).r, 3);
}

}  // namespace

/*
 * Renders texts through a real GL context into a texture and counts lit pixels inside the boxes
 * the text components report. Each test adds its texts, steps the world once to draw them, reads
 * the target back with Capture and then maps world bounds to pixels with ScreenRect. Most limits
 * are loose shares or counts, so small differences in rasterisation between machines do not
 * matter.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "Requires.h"
#include "TestWorld.h"
#include "engine/core/Log.h"
#include "engine/data/Assets.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Font.h"
#include "engine/ui/SdfText.h"
#include "engine/ui/Text.h"

using engine::Vector2;
using engine::Vector3;

namespace {

// With the camera showing 6 units over 240 pixels, one world unit is 40 pixels and the view is 12
// units wide.
constexpr int kWidth = 480, kHeight = 240;

// A headless GL world: the offscreen window, the render module and an orthographic camera
// 6 units tall drawing into a texture that the test reads back.
class TextRender : public ::testing::Test {
protected:
    void SetUp() override {
        // The window is started first because the render module needs its GL context, and the
        // context is checked while this pointer still owns the window, before the move into the
        // app.
        auto window = std::make_unique<engine::Window>("text test", kWidth, kHeight, true);
        window->Startup();
        TAMSEL_REQUIRE_MACHINE(window->hasContext(), "no GL context on this machine");
        world.app().AddModule(std::move(window));
        auto render = std::make_unique<engine::RenderModule>();
        render->Startup();
        world.app().AddModule(std::move(render));

        auto* cam = engine::SceneObject::Create("Camera");
        cam->transform().SetPosition(Vector3(0, 0, -10));
        camera = cam->AddComponent<engine::Camera>();
        camera->SetOrthographic(true);
        // The orthographic size is half the visible height, so 3 gives the 6 units.
        camera->SetOrthographicSize(3.0f);
        camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
        camera->SetBackgroundColor(engine::Color(0, 0, 0, 1));
        target = std::make_shared<engine::RenderTexture>(kWidth, kHeight);
        camera->SetTargetTexture(target);
    }
    // The active render texture is static state that outlives the fixture, so it is cleared even
    // when a test stops early.
    void TearDown() override { engine::RenderTexture::SetActive(nullptr); }

    // Places the text at z 0, ten units in front of the camera. A font size of 1 makes an em one
    // world unit, or 40 pixels.
    engine::SdfText* AddText(const std::string& fontAsset, const std::string& text, Vector2 at) {
        auto* o = engine::SceneObject::Create(text);
        o->transform().SetPosition(Vector3(at.x, at.y, 0));
        auto* t = o->AddComponent<engine::SdfText>();
        t->font = engine::Assets::Load<engine::Font>(fontAsset);
        t->text = text;
        t->fontSize = 1.0f;
        return t;
    }

    std::unique_ptr<engine::Texture2D> Capture() {
        auto tex = std::make_unique<engine::Texture2D>(kWidth, kHeight);
        // ReadPixels copies from the active render texture, so the target is made active just for
        // the read. Call it after world.Step(), otherwise there is no drawn frame to copy.
        engine::RenderTexture::SetActive(target);
        EXPECT_TRUE(tex->ReadPixels(engine::Rect(0, 0, kWidth, kHeight), 0, 0));
        engine::RenderTexture::SetActive(nullptr);
        return tex;
    }

    // Pixels brighter than half inside a screen rectangle.
    static int Lit(const engine::Texture2D& tex, const engine::Rect& r) {
        // Only green is tested, so white and green text count while pure red or blue does not. The
        // upper bounds are exclusive, so a pixel on a shared edge is not counted for both
        // rectangles.
        int n = 0;
        for (int y = static_cast<int>(r.yMin()); y < static_cast<int>(r.yMax()); ++y)
            for (int x = static_cast<int>(r.xMin()); x < static_cast<int>(r.xMax()); ++x)
                if (tex.GetPixel32(x, y).g > 128) ++n;
        return n;
    }
    engine::Rect ScreenRect(engine::TextBase& t) {
        // Two opposite corners are enough because the camera is orthographic and not rotated, so
        // the box stays an upright rectangle on screen.
        const engine::Bounds b = t.bounds();
        Vector3 lo = camera->WorldToScreenPoint(b.min()), hi = camera->WorldToScreenPoint(b.max());
        return engine::Rect(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y);
    }

    testing_support::TestWorld world;
    // Owned by its scene object in the world; the fixture only borrows it.
    engine::Camera* camera = nullptr;
    std::shared_ptr<engine::RenderTexture> target;
};

}  // namespace

TEST_F(TextRender, EnglishAndJapaneseGlyphsLandWhereTheTextIs) {
    // Capturing starts before the fonts load, so errors from loading as well as from drawing are
    // counted at the end.
    engine::LogCapture log;
    engine::SdfText* english = AddText("fonts/DejaVuSans.asset.json", "Hello Tamsel", {0.0f, 1.2f});
    engine::SdfText* japanese =
        AddText("fonts/WenQuanYiMicroHei.asset.json", "こんにちは、庭", {0.0f, -1.2f});
    world.Step();
    auto shot = Capture();
    // Kept for a look when the test fails.
    const std::vector<uint8_t> png = shot->EncodeToPNG();
    if (const char* dir = std::getenv("TAMSEL_TEST_OUTPUT"))
        std::ofstream(std::string(dir) + "/text-render.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));

    const engine::Rect en = ScreenRect(*english), ja = ScreenRect(*japanese);
    ASSERT_GT(en.width, 100.0f);
    ASSERT_GT(ja.width, 100.0f);
    // Screen y grows upwards, so the upper text has the larger values.
    EXPECT_GT(en.yMin(), ja.yMax()) << "English above Japanese";
    const int enLit = Lit(*shot, en), jaLit = Lit(*shot, ja);
    // Glyph strokes cover a good part of each text's box, and not all of it.
    EXPECT_GT(enLit, static_cast<int>(en.width * en.height * 0.08f));
    // The lower limit catches a text that did not draw, and this upper one catches quads drawn as
    // solid boxes.
    EXPECT_LT(enLit, static_cast<int>(en.width * en.height * 0.6f));
    EXPECT_GT(jaLit, static_cast<int>(ja.width * ja.height * 0.08f));
    EXPECT_LT(jaLit, static_cast<int>(ja.width * ja.height * 0.6f));
    // Nothing outside the texts.
    const int all = Lit(*shot, engine::Rect(0, 0, kWidth, kHeight));
    // Allows two percent for soft edges: 3000 lit pixels inside the boxes permit 60 outside.
    EXPECT_LE(all - enLit - jaLit, (enLit + jaLit) / 50) << "stray pixels outside the text boxes";
    EXPECT_EQ(Lit(*shot, engine::Rect(0, 0, 20, 20)), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(TextRender, ColourTagsAndPlainTextDrawInTheirColours) {
    engine::SdfText* tagged = AddText("fonts/DejaVuSans.asset.json",
                                      "<color=#FF0000>RRR</color><color=#0000FF>BBB</color>", {0.0f, 1.0f});
    auto* o = engine::SceneObject::Create("plain");
    o->transform().SetPosition(Vector3(0, -1.2f, 0));
    auto* plain = o->AddComponent<engine::Text>();
    plain->font = tagged->font;
    plain->text = "plain";
    // Green, because Lit looks at the green channel only.
    plain->color = engine::Color(0, 1, 0, 1);
    world.Step();
    auto shot = Capture();
    const engine::Rect r = ScreenRect(*tagged);
    int red = 0, blue = 0, leftBlue = 0;
    for (int y = static_cast<int>(r.yMin()); y < static_cast<int>(r.yMax()); ++y)
        for (int x = static_cast<int>(r.xMin()); x < static_cast<int>(r.xMax()); ++x) {
            engine::Color32 c = shot->GetPixel32(x, y);
            // Demanding one strong channel and a weak other one leaves blended edge pixels out of
            // both counts.
            if (c.r > 160 && c.b < 60) ++red;
            if (c.b > 160 && c.r < 60) {
                ++blue;
                // Three letters of each colour meet near the middle of the box; stopping at 45
                // percent leaves room for R and B differing a little in width.
                if (x < r.xMin() + r.width * 0.45f) ++leftBlue;
            }
        }
    EXPECT_GT(red, 100);
    EXPECT_GT(blue, 100);
    EXPECT_EQ(leftBlue, 0) << "the blue run is the right half";
    const engine::Rect p = ScreenRect(*plain);
    EXPECT_GT(Lit(*shot, p), 100) << "the plain text's coverage atlas draws too";
}

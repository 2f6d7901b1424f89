// The result screen's character card and data page drawn through the real GLES device on a
// hidden window of half the reference size, checked by colour at known places.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Requires.h"
#include "TestWorld.h"
#include "data/Character.h"
#include "data/GameSettings.h"
#include "data/RewardTiers.h"
#include "engine/anim/Animator.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/data/Assets.h"
#include "engine/data/Template.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/GlesRenderDevice.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderModule.h"
#include "foundation/Localization.h"
#include "foundation/LocalizationDictionary.h"
#include "game/GameMode.h"
#include "ui/ResultData.h"
#include "ui/ResultPageData.h"
#include "ui/ResultRewardCharacter.h"

namespace {

// Half of 720 by 1280, so one canvas unit covers half a pixel. The sampling and the PNG writing
// below both depend on these two numbers.
constexpr int kW = 360, kH = 640;

// Gives each test a GL window, a camera on black and the loaded dictionary, and undoes the
// process-wide parts afterwards. A test steps the world and then reads pixels back through At.
class ResultPanelsGl : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<engine::Window>("result panels test", kW, kH, true);
        window->Startup();
        TAMSEL_REQUIRE_MACHINE(window->hasContext(), "no GL context from the offscreen driver");
        engine::Screen::SetSize(kW, kH);
        // The window comes first because the GLES device needs a current context to work with.
        engine::RenderModule::main()->SetDevice(std::make_unique<engine::GlesRenderDevice>());
        Tamsel::GameMode::ResetProcessState();
        Tamsel::Localization::LoadDictionary(engine::Assets::Load<Tamsel::LocalizationDictionary>(
            "localization/LocalizationDictionary.asset.json"));
        engine::SceneObject* cam = engine::SceneObject::Create("Camera");
        cam->transform().SetPosition({0, 0, -10});
        auto* camera = cam->AddComponent<engine::Camera>();
        camera->SetOrthographic(true);
        // Black is far from every colour the tests expect, so a panel that was not drawn cannot
        // pass by accident.
        camera->SetBackgroundColor(engine::Color(0, 0, 0, 1));
    }
    void TearDown() override {
        // The null device goes in before the window closes, so that no GLES device is left drawing
        // into a context that is gone. This also runs when SetUp stopped early, hence the check
        // for a render module.
        if (engine::RenderModule::main())
            engine::RenderModule::main()->SetDevice(std::make_unique<engine::NullRenderDevice>());
        window.reset();
        // The dictionary and the screen size are shared by the whole process, so both are put back
        // for the tests that follow.
        Tamsel::Localization::LoadDictionary(nullptr);
        Tamsel::GameMode::ResetProcessState();
        engine::Screen::SetSize(720, 1280);
    }
    // A point given in reference-canvas units from the screen's centre.
    engine::Color32 At(float cx, float cy) {
        std::vector<uint8_t> rgba;
        EXPECT_TRUE(window->ReadPixels(rgba));
        // Halves the units and moves the origin to the corner: (-290, 20) becomes x = 180 - 145 =
        // 35 and y = 320 + 10 = 330. Fractions are cut off. The point must lie on the screen, as
        // the index below is not range-checked.
        const int x = static_cast<int>(kW / 2 + cx * 0.5f), y = static_cast<int>(kH / 2 + cy * 0.5f);
        // Four bytes per pixel, with rows counted from the bottom, so a larger cy is higher on the
        // screen.
        const size_t i = (static_cast<size_t>(y) * kW + static_cast<size_t>(x)) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
    }
    // Saves the picture for a look when TAMSEL_SCREENSHOT_DIR is set.
    void Keep(const char* name) {
        const char* dir = std::getenv("TAMSEL_SCREENSHOT_DIR");
        if (!dir) return;
        std::vector<uint8_t> rgba, flipped;
        ASSERT_TRUE(window->ReadPixels(rgba));
        flipped.resize(rgba.size());
        const size_t row = static_cast<size_t>(kW) * 4;
        // The rows read back run from the bottom up and a PNG runs from the top down, so output
        // row 0 is taken from row 639.
        for (int y = 0; y < kH; ++y)
            std::copy_n(&rgba[static_cast<size_t>(kH - 1 - y) * row], row,
                        &flipped[static_cast<size_t>(y) * row]);
        engine::WritePng(std::string(dir) + "/" + name + ".png", kW, kH, flipped.data());
    }

    testing_support::TestWorld world;
    std::unique_ptr<engine::Window> window;
};

// Each channel may be off by the tolerance on its own, so 0xF2 (242) accepts 230 to 254. Alpha is
// not compared.
void ExpectColor(engine::Color32 got, engine::Color32 want, const char* where, int tolerance = 12) {
    EXPECT_NEAR(got.r, want.r, tolerance) << where;
    EXPECT_NEAR(got.g, want.g, tolerance) << where;
    EXPECT_NEAR(got.b, want.b, tolerance) << where;
}

TEST_F(ResultPanelsGl, TheCharacterCardShowsTheShippedCharacterOnItsBackdrop) {
    auto tamsel = engine::Assets::Load<Tamsel::Character>("characters/Tamsel.asset.json");
    ASSERT_TRUE(tamsel);
    auto t = engine::Assets::Load<engine::Template>("templates/ui/ResultRewardCharacter.template.json");
    ASSERT_TRUE(t);
    auto* card = engine::Instantiate(*t)->GetComponent<Tamsel::ResultRewardCharacter>();
    ASSERT_TRUE(card);
    card->SetCharacter(tamsel);
    card->animator->SetTrigger("Open");
    // The card is sampled only after the opening animation has had 0.6 s to bring it to its place.
    world.StepSeconds(0.6);
    Keep("result_character_card");
    ExpectColor(At(-290, 20), {0xF2, 0x8C, 0xB1, 255}, "the card's accent");
    ExpectColor(At(0, 180), {0xF4, 0xF1, 0xE8, 255}, "the creature's body");
    ExpectColor(At(-115, 290), {0xBF, 0xE3, 0xEE, 255}, "the picture's backdrop");
}

TEST_F(ResultPanelsGl, TheDataPageMidCount) {
    // The settings are built in code with one experience entry each, so the page does not depend
    // on the values of a shipped settings asset.
    auto settings = std::make_shared<Tamsel::GameSettings>();
    settings->seed.emplace();
    settings->seed->experience = {10};
    settings->pollen.emplace();
    settings->pollen->experience = {100};
    Tamsel::GameSettings::main = settings;
    auto t = engine::Assets::Load<engine::Template>("templates/ui/ResultPageData.template.json");
    ASSERT_TRUE(t);
    auto* page = engine::Instantiate(*t)->GetComponent<Tamsel::ResultPageData>();
    ASSERT_TRUE(page);
    // The results are filled in before the routine is started by hand, so it has its numbers from
    // its first step.
    page->m_stageResult.seed = {0, 4};
    page->m_stageResult.pollen = {20, 60};
    page->m_stageResult.spectra = {1, 2};
    page->StartRoutine(page->MainRoutine());
    world.StepSeconds(3.0);
    Keep("result_data_page");
    // The three panels are sampled in one column near the left edge, 240 units apart: 150, -90 and
    // -330, which are pixel rows 395, 275 and 155.
    ExpectColor(At(-290, 150), {0xFF, 0x8F, 0x3F, 255}, "the seed panel");
    ExpectColor(At(-290, -90), {0xF5, 0xE0, 0x4E, 255}, "the pollen panel");
    ExpectColor(At(-290, -330), {0xA9, 0x8B, 0xFF, 255}, "the spectra panel");
    // The settings pointer is static and would otherwise carry these made-up values into the next
    // test.
    Tamsel::GameSettings::main = nullptr;
}

}  // namespace

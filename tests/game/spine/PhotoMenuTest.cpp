/*
 * Opens the photo menu through the HUD and checks two ways out of it: cancelling, which closes it
 * at once, and sharing, which saves the picture, reports it once and closes the menu after a
 * delay. SetUp points the process at a private home folder, then builds an analytics counter, a
 * game mode and a HUD whose photo menu comes from an inline template. Open raises the HUD's photo
 * event and steps the world; the tests then read the result from the HUD, the mode and the disk.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "SpineFixture.h"
#include "engine/app/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/data/Template.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/SdfText.h"
#include "game/GameMode.h"
#include "services/GameAnalyticsImpl.h"
#include "ui/HudComponent.h"
#include "ui/PhotoMenu.h"

using spine_test::SpineTest;

namespace {

namespace fs = std::filesystem;

class CountingAnalytics : public Tamsel::GameAnalyticsImpl {
public:
    int shares = 0;
    // Replaces the base handler without calling it, so a share is counted here and the base's own
    // handling does not run.
    void OnConfirmSharePhoto() override { ++shares; }
};

ENGINE_REGISTER(CountingAnalytics, Tamsel::GameAnalyticsImpl) {}

// The photo menu with its share button and status line, hosted by a HUD outside a timed stage.
class Photo : public SpineTest {
protected:
    void SetUp() override {
        // GLib reads HOME and the config folder once per process: one private HOME for all.
        static const fs::path home =
            fs::temp_directory_path() / ("tamsel-photo-" + std::to_string(::getpid()));
        fs::create_directories(home / ".config");
        std::ofstream(home / ".config" / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Pictures\"\n";
        setenv("HOME", home.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
        pictures = home / "Pictures";
        // The home path is the same for all tests of one process, so pictures left by an earlier
        // test must go: the share test expects exactly one file here.
        fs::remove_all(pictures);

        world.clock().SetStep(0.05);
        analytics = engine::SceneObject::Create("Analytics")->AddComponent<CountingAnalytics>();
        mode = CreateMode();
        hud = engine::SceneObject::Create("HUD")->AddComponent<Tamsel::HudComponent>();
        // A component reference is a pair of object id and type name: the menu (1) lists the
        // button of object 2, whose click calls back into the menu's OnPhotoUpload. The status
        // line (3) starts inactive, so seeing it active later proves that the share switched it
        // on.
        hud->photoMenuTemplate =
            engine::Template::FromJson(nlohmann::json::parse(R"({"id": 1, "name": "Photo Menu",
            "components": [{"type": "PhotoMenu", "fields": {
                "disableButtons": [{"component": [2, "Button"]}], "statusText": {"component": [3, "SdfText"]}}}],
            "children": [
              {"id": 2, "name": "Share", "components": [{"type": "RectTransform"}, {"type": "Button", "fields": {
                  "onClick": {"calls": [{"target": {"component": [1, "PhotoMenu"]}, "method": "OnPhotoUpload"}]}}}]},
              {"id": 3, "name": "Status", "active": false, "components": [{"type": "SdfText"}]}]})"));
        world.Step();
    }
    Tamsel::PhotoMenu* Open() {
        hud->OnGamePhoto();
        world.Step();
        return dynamic_cast<Tamsel::PhotoMenu*>(hud->photoMenu.get());
    }

    fs::path pictures;
    Tamsel::GameMode* mode = nullptr;
    CountingAnalytics* analytics = nullptr;
    Tamsel::HudComponent* hud = nullptr;
};

TEST_F(Photo, CancelClosesAtOnceAndTheGameResumes) {
    Tamsel::PhotoMenu* menu = Open();
    ASSERT_TRUE(menu);
    ASSERT_TRUE(menu->shareTex) << "the picture is taken at the first activation";
    EXPECT_TRUE(mode->gamePaused());
    menu->OnPhotoCancel();
    world.Step(2);
    EXPECT_FALSE(hud->isOpenHudMenu());
    EXPECT_FALSE(mode->gamePaused());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(Photo, ShareTwiceSendsOnceKeepsThePictureAndOutsideAStageOpensNoPauseMenu) {
    Tamsel::PhotoMenu* menu = Open();
    ASSERT_TRUE(menu);
    // The reference turns false once the menu is destroyed, so it can be tested after the raw
    // pointer has gone stale.
    engine::Ref<Tamsel::PhotoMenu> ref(menu);
    auto* share = menu->gameObject().transform().Find("Share")->gameObject().GetComponent<engine::Button>();
    share->Press();
    share->Press();
    EXPECT_EQ(analytics->shares, 1);
    EXPECT_FALSE(share->interactable());
    EXPECT_TRUE(fs::exists(fs::path(engine::Application::dataPath()) / "TamselImageShare.png"));
    ASSERT_TRUE(fs::exists(pictures));
    EXPECT_EQ(std::distance(fs::directory_iterator(pictures), fs::directory_iterator()), 1);
    auto* status = menu->statusText.get();
    EXPECT_TRUE(status->gameObject().activeSelf());
    EXPECT_NE(status->text.find("Saved to " + pictures.string()), std::string::npos) << status->text;

    world.StepSeconds(1.5);
    EXPECT_TRUE(ref) << "the status shows for two seconds";
    // 1.5 s and 0.8 s make 2.3 s since the share, past the two seconds for which the status stays
    // up.
    world.StepSeconds(0.8);
    EXPECT_FALSE(ref);
    world.Step(2);
    EXPECT_FALSE(hud->pauseMenu) << "no timed stage, no pause menu";
    EXPECT_FALSE(mode->gamePaused());
}

}  // namespace

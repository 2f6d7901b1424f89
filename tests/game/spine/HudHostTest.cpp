/*
 * Checks how `HudComponent` hosts its menus: one at a time, with the game paused while one is open
 * or closing and resumed once it is gone. The fixture builds a small HUD whose menu templates
 * carry a real closing animation, so a closed menu lives on for some frames. Tests call the HUD's
 * handlers, step the world and follow the current menu, the HUD state, the pause flag and the time
 * scale. A request made while another menu is open has to wait until that one has been destroyed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "SpineFixture.h"
#include "VideoFiles.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/data/Template.h"
#include "engine/media/CameraDevices.h"
#include "engine/media/CameraPermission.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/GameMode.h"
#include "presentation/InputStream.h"
#include "ui/HudComponent.h"
#include "ui/HudSpiceSlot.h"
#include "ui/OverlayMenu.h"
#include "ui/SpiceDialogMenu.h"

using spine_test::SpineTest;
using Tamsel::HudComponent;
using Tamsel::HudState;

namespace {

// A menu that plays the panel's opening and closing animation (in real time) and is
// destroyed at the end of its closing state.
std::shared_ptr<engine::Template> AnimatedMenu(const char* name, const char* type, const char* state) {
    // The animator runs on unscaled time because an open menu sets the time scale to 0. On scaled
    // time the closing state would not end, and the menu would not be destroyed.
    nlohmann::json j = nlohmann::json::parse(R"({"components": [
        {"type": "Animator", "fields": {"controller": {"asset": "animations/Panel.controller.json"}, "updateMode": "UnscaledTime"}},
        {"type": "AnimStateEndDestroy", "fields": {"state": "close"}}]})");
    j["name"] = name;
    // The component type decides whether the HUD accepts the menu for a given handler, and
    // `hudState` is the state the HUD takes while it is open.
    j["components"].push_back({{"type", type}, {"fields", {{"hudState", state}}}});
    return engine::Template::FromJson(j);
}

// Works without the shipped UI: a HUD object with two buttons, one spice slot and three menu
// templates. Tests that need another menu put its template in first.
class HudHost : public SpineTest {
protected:
    void SetUp() override {
        // At 0.05 s a frame the 12 steps used in many tests are 0.6 s, enough for the opening
        // animation to finish before the menu is told to close.
        world.clock().SetStep(0.05);
        mode = CreateMode();
        engine::SceneObject* o = engine::SceneObject::Create("HUD");
        hud = o->AddComponent<HudComponent>();
        hud->pauseMenuTemplate = AnimatedMenu("Pause Menu", "PauseMenu", "Pause");
        hud->photoMenuTemplate = AnimatedMenu("Photo Menu", "OverlayMenu", "Pause");
        hud->spiceDialogTemplate = AnimatedMenu("Spice Dialog", "SpiceDialogMenu", "SpiceDialog");
        // The second letter tells the two names apart, 'a' in "Pause" and 'h' in "Photo", and so
        // picks the field that receives the button.
        for (const char* part : {"Pause Button", "Photo Button"}) {
            engine::SceneObject* p = engine::SceneObject::Create(part, o);
            p->AddComponent<engine::RectTransform>();
            (part[1] == 'a' ? hud->pauseButton : hud->photoButton) = p->AddComponent<engine::Button>();
        }
        engine::SceneObject* slot = engine::SceneObject::Create("Spice Slot", o);
        hud->spiceSlots = {slot->AddComponent<Tamsel::HudSpiceSlot>()};
        // One frame lets the mode and the HUD start before a test calls a handler.
        world.Step();
    }
    // Steps until no hosted menu is left (at most `limit` frames), checking that the game
    // stays paused on every frame while one is.
    int StepUntilNoMenu(int limit = 100) {
        // A result of 0 means that no menu was open at the call, so callers expect more than 0 to
        // prove that the menu closed over several frames. A result equal to the limit may mean
        // that a menu is still open.
        int frames = 0;
        while (hud->isOpenHudMenu() && frames < limit) {
            EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f) << "frame " << frames;
            world.Step();
            ++frames;
        }
        return frames;
    }

    Tamsel::GameMode* mode = nullptr;
    HudComponent* hud = nullptr;
};

TEST_F(HudHost, EveryHostedMenuOpensClosesAndSetsItsStateThroughTheHelper) {
    using Tamsel::NavigatedMenuBehaviour;
    // One row describes a menu completely, so the same steps can run for every handler.
    // `menuTemplate` points to the HUD field to fill, and `live` reads the HUD's typed reference
    // anew at each call, since it turns null when the menu is destroyed.
    struct Hosted {
        const char* name;
        const char* type;
        const char* stateName;
        HudState state;
        std::shared_ptr<engine::Template> HudComponent::*menuTemplate;
        std::function<void()> open;
        std::function<void()> close;
        std::function<NavigatedMenuBehaviour*()> live;
    };
    // The spice dialog does not close from its handler (it switches slots): its menu closes.
    const auto closeCurrent = [this] { hud->currentMenu->Close(); };
    // Most rows open and close through the same handler, which acts as a toggle. The camera
    // warning opens through the light catcher because the fixture has no camera feed.
    const Hosted menus[] = {
        {"pause", "PauseMenu", "Pause", HudState::Pause, &HudComponent::pauseMenuTemplate,
         [this] { hud->OnGamePause(); }, [this] { hud->OnGamePause(); },
         [this] { return hud->pauseMenu.get(); }},
        {"photo", "OverlayMenu", "Pause", HudState::Pause, &HudComponent::photoMenuTemplate,
         [this] { hud->OnGamePhoto(); }, [this] { hud->OnGamePhoto(); },
         [this] { return hud->photoMenu.get(); }},
        {"character select", "OverlayMenu", "CharacterSelect", HudState::CharacterSelect,
         &HudComponent::characterSelectMenuTemplate, [this] { hud->OnCharacterSelect(); },
         [this] { hud->OnCharacterSelect(); }, [this] { return hud->characterSelectMenu.get(); }},
        {"camera warning", "OverlayMenu", "Pause", HudState::Pause, &HudComponent::cameraWarningTemplate,
         [this] { hud->OnOpenLightCatcher(); }, [this] { hud->OpenCameraWarningMenu(); },
         [this] { return hud->cameraWarningMenu.get(); }},
        {"spend light charge", "OverlayMenu", "Pause", HudState::Pause,
         &HudComponent::spendLightChargeMenuTemplate, [this] { hud->OnOpenSpendLightCharge(); },
         [this] { hud->OnOpenSpendLightCharge(); }, [this] { return hud->spendLightCharge.get(); }},
        {"spice dialog", "SpiceDialogMenu", "SpiceDialog", HudState::SpiceDialog,
         &HudComponent::spiceDialogTemplate, [this] { hud->OnSpiceDialog(2); }, closeCurrent,
         [this] { return hud->spiceDialog.get(); }},
    };
    for (const Hosted& m : menus) {
        SCOPED_TRACE(m.name);
        // The template goes in just before opening, which also covers the menus that the fixture
        // leaves without one.
        hud->*m.menuTemplate = AnimatedMenu(m.name, m.type, m.stateName);
        m.open();
        ASSERT_TRUE(m.live());
        EXPECT_EQ(hud->currentMenu.get(), m.live());
        EXPECT_EQ(hud->currentState(), m.state);
        EXPECT_TRUE(mode->gamePaused());
        EXPECT_FALSE(hud->photoButton->gameObject().activeSelf());
        world.Step(12);
        m.close();
        EXPECT_GT(StepUntilNoMenu(), 0) << "closes by its animation";
        // The HUD notices on a later frame that its menu is gone. Only then does it drop the
        // reference, return to the default state and let the game run again.
        world.Step();
        EXPECT_FALSE(m.live()) << "forgotten once gone";
        EXPECT_EQ(hud->currentState(), HudState::Default);
        EXPECT_TRUE(hud->photoButton->gameObject().activeSelf());
        EXPECT_FALSE(mode->gamePaused());
    }
}

TEST_F(HudHost, ATemplateOfAnotherMenuKindOpensNothingAndTheGameResumes) {
    // The menu type does not match the dialog that the handler needs. The created object must not
    // stay behind as the current menu, or the game would remain paused with nothing to close.
    hud->spiceDialogTemplate = AnimatedMenu("Not A Dialog", "OverlayMenu", "Pause");
    hud->OnSpiceDialog(0);
    EXPECT_FALSE(hud->spiceDialog);
    EXPECT_EQ(hud->currentState(), HudState::Default);
    world.Step();
    EXPECT_FALSE(hud->isOpenHudMenu());
    EXPECT_FALSE(mode->gamePaused());
}

TEST_F(HudHost, APauseRequestReplacesThePhotoMenuOnlyOnceItIsGoneAndTheGameStaysPaused) {
    hud->OnGamePhoto();
    ASSERT_TRUE(hud->photoMenu);
    EXPECT_TRUE(mode->gamePaused());
    world.Step(12);  // the opening animation has played
    // A reference of its own follows the photo menu until it is destroyed, whatever the HUD does
    // with its field in the meantime.
    engine::Ref<Tamsel::NavigatedMenuBehaviour> photo = hud->photoMenu;

    hud->OnGamePause();
    EXPECT_FALSE(hud->pauseMenu) << "queued behind the closing photo menu";
    int frames = 0;
    // Checks on each frame of the closing that there is no gap: the pause menu does not exist yet,
    // and time still stands still.
    while (photo && frames < 50) {
        EXPECT_FALSE(hud->pauseMenu);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
        world.Step();
        ++frames;
    }
    EXPECT_GT(frames, 3) << "the photo menu played its closing animation";
    ASSERT_FALSE(photo);
    // The queued menu opens on the frame after the old one has gone, so one more step is needed
    // before the pause menu can be checked.
    world.Step();
    EXPECT_TRUE(hud->pauseMenu);
    EXPECT_EQ(hud->currentMenu.get(), hud->pauseMenu.get());
    EXPECT_TRUE(mode->gamePaused());
    EXPECT_EQ(hud->currentState(), HudState::Pause);
}

TEST_F(HudHost, OfTwoRequestsWhileAMenuClosesOnlyTheLaterOpens) {
    hud->OnGamePause();
    world.Step(12);
    // Both requests arrive while the pause menu is still there. There is room for one waiting
    // request, so the dialog for slot 1 takes the place of the photo menu.
    hud->OnGamePhoto();
    hud->OnSpiceDialog(1);
    StepUntilNoMenu(1);  // one frame
    // The limit of 40 frames is 2 s, well beyond the closing animation, and ends the loop if the
    // dialog does not open.
    for (int i = 0; i < 40 && !hud->spiceDialog; ++i) {
        EXPECT_FALSE(hud->photoMenu) << "the earlier request never opens";
        world.Step();
    }
    EXPECT_TRUE(hud->spiceDialog);
    EXPECT_EQ(hud->spiceDialog->slot(), 1);
    EXPECT_FALSE(hud->photoMenu);
}

TEST_F(HudHost, ThePauseButtonTogglesAndTheGameResumesWhenTheMenuIsGone) {
    // The capture has to exist before the first pause, since the message is logged during that
    // call.
    engine::LogCapture log;
    hud->OnGamePause();
    EXPECT_TRUE(log.Contains("the game is paused"));
    EXPECT_TRUE(hud->pauseMenuOpen());
    EXPECT_TRUE(mode->gamePaused());
    EXPECT_FALSE(hud->pauseButton->gameObject().activeSelf()) << "the pause layout hides the HUD's buttons";
    world.Step(12);
    // The same handler closes the menu that it opened. The game does not resume here but after the
    // closing animation has ended and the HUD has seen the menu go.
    hud->OnGamePause();
    EXPECT_GT(StepUntilNoMenu(), 0);
    EXPECT_FALSE(hud->pauseMenuOpen());
    world.Step();
    EXPECT_FALSE(mode->gamePaused());
    EXPECT_TRUE(log.Contains("the game resumes"));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(hud->pauseButton->gameObject().activeSelf());
    EXPECT_EQ(hud->currentState(), HudState::Default);
}

TEST_F(HudHost, ASpiceSlotRetargetsAnOpenDialog) {
    hud->OnSpiceDialog(0);
    ASSERT_TRUE(hud->spiceDialog);
    // Kept to show that the second request changes this very dialog instead of replacing it with a
    // new one.
    engine::Ref<Tamsel::SpiceDialogMenu> dialog = hud->spiceDialog;
    world.Step(3);
    hud->OnSpiceDialog(2);
    // Twenty frames are one second, long enough for a closing animation to end. A dialog that had
    // been told to close would be gone by now.
    world.Step(20);
    EXPECT_TRUE(dialog) << "not closed";
    EXPECT_EQ(dialog->slot(), 2);
    // No slot is used: the spice slots stay hidden through the dialog's opening and closing.
    EXPECT_FALSE(hud->spiceSlots[0]->gameObject().activeSelf());
    dialog->Close();
    StepUntilNoMenu();
    EXPECT_FALSE(hud->spiceSlots[0]->gameObject().activeSelf());
}

TEST_F(HudHost, SetHudStateActsOnlyOnRealChanges) {
    struct Step {
        HudState state;
        bool open;
        HudState after;
        bool buttonsShown;
    };
    // Each row starts from the state the row before it has left, so the order is part of the test.
    // Closing a state that is not current and opening the current one again both leave everything
    // as it is.
    const Step steps[] = {
        {HudState::SpiceDialog, true, HudState::SpiceDialog, false},
        {HudState::Pause, false, HudState::SpiceDialog, false},  // not current: nothing
        {HudState::SpiceDialog, true, HudState::SpiceDialog, false},
        {HudState::SpiceDialog, false, HudState::Default, true},
        {HudState::Photo, true, HudState::Photo, false},
        {HudState::Photo, true, HudState::Photo, false},  // repeated: nothing
        {HudState::Photo, false, HudState::Default, true},
        {HudState::Default, true, HudState::Default, true},
    };
    for (const Step& s : steps) {
        // A part switched from outside shows whether the call changed anything.
        hud->photoButton->gameObject().SetActive(!s.buttonsShown);
        const HudState before = hud->currentState();
        hud->SetHudState(s.state, s.open);
        const bool changed = before != hud->currentState();
        SCOPED_TRACE(testing::Message() << static_cast<int>(s.state) << (s.open ? " open" : " close"));
        EXPECT_EQ(hud->currentState(), s.after);
        const bool expected = changed ? s.buttonsShown : !s.buttonsShown;  // untouched when unchanged
        EXPECT_EQ(hud->photoButton->gameObject().activeSelf(), expected);
    }
}

TEST_F(HudHost, AForcedEndDestroysTheMenuAtOnceAndKeepsTheGamePaused) {
    hud->OnGamePause();
    world.Step(12);
    hud->OnGamePhoto();  // queued
    // Taken before the call, so that the test can tell that the menu was destroyed right away and
    // not merely forgotten by the HUD.
    engine::Ref<Tamsel::NavigatedMenuBehaviour> pause = hud->pauseMenu;
    hud->ForceDestroyCurrentMenu();
    EXPECT_FALSE(pause);
    EXPECT_FALSE(hud->isOpenHudMenu());
    // Thirty frames give a request left in the queue ample time to open. The game stays paused as
    // well, so the caller that forces the end has to decide when it resumes.
    world.Step(30);
    EXPECT_FALSE(hud->photoMenu) << "the queued request is dropped";
    EXPECT_TRUE(mode->gamePaused());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
}

TEST_F(HudHost, AMissingTemplateOpensNothingAndTheGameResumes) {
    // Without a template there is no menu whose end could resume the game, so the HUD has to undo
    // the pause by itself.
    hud->pauseMenuTemplate.reset();
    hud->OnGamePause();
    world.Step();
    EXPECT_FALSE(hud->isOpenHudMenu());
    EXPECT_FALSE(mode->gamePaused());
}

TEST_F(HudHost, TheLightCatcherButtonWarnsOnlyWithoutACameraPicture) {
    hud->cameraWarningTemplate = AnimatedMenu("Camera Warning", "OverlayMenu", "Pause");
    struct Case {
        const char* what;
        bool feed;
        bool picture;
        bool warns;
    };
    // The presence of a feed is not enough: the handler opens the warning unless a feed delivers a
    // valid picture.
    const Case cases[] = {
        {"no camera feed", false, false, true},
        {"a feed without a picture", true, false, true},
        {"a feed with a picture", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::SceneObject* feedObject = nullptr;
        if (c.feed) {
            // The pattern camera gives a picture; no camera leaves the feed on its error texture.
            engine::CameraDevices::SetChoice(c.picture ? "pattern" : "none");
            engine::CameraPermission::Reset();
            feedObject = engine::SceneObject::Create("Camera Feed");
            auto* feed = feedObject->AddComponent<Tamsel::InputStream>();
            // With the pattern camera the wait may take up to 600 frames for a picture. Without a
            // camera it runs for its 30 frames, which shows that the feed does not become valid
            // later.
            testing_support::StepUntil(
                world, [feed] { return feed->cameraValid(); }, c.picture ? 600 : 30);
            ASSERT_EQ(feed->cameraValid(), c.picture);
        }
        hud->OnOpenLightCatcher();
        world.Step();
        EXPECT_EQ(hud->isOpenHudMenu(), c.warns);
        // A forced end leaves the game paused, so the pause is lifted by hand. The feed is
        // destroyed and one frame is stepped, so that the next case does not find the picture of
        // this one.
        hud->ForceDestroyCurrentMenu();
        mode->SetGamePaused(false);
        if (feedObject) engine::Object::Destroy(feedObject);
        world.Step();
    }
    // The camera choice and permission outlast the test, so they are put back for the tests that
    // run after it.
    engine::CameraDevices::SetChoice("none");
    engine::CameraPermission::Reset();
}

}  // namespace

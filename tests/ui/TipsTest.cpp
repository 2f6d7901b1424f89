/*
 * Checks the tip windows, the triggers that open them and the contactor that picks a tip when the
 * player touches something. Activating a ShowTipsText opens its TipsTextMenu, raises the static
 * tipsCount and sets the time scale; closing the window undoes this and switches the trigger off.
 * The count and the time scale are global, so the fixture resets both around the tests. Buttons
 * come up only after a countdown of about 5 s, which is why the tests step 5.1 s before they press
 * one.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "TestWorld.h"
#include "data/ProgressState.h"
#include "data/SaveState.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/data/Template.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "ui/HudComponent.h"
#include "ui/OverlayMenu.h"
#include "ui/ShowTipsText.h"
#include "ui/TipsContactor.h"
#include "ui/TipsTextMenu.h"
#include "world/PodBehaviour.h"
#include "world/SeedBehaviour.h"
#include "world/SpectraBehaviour.h"

namespace {

using Tamsel::ShowTipsText;
using Tamsel::TipsTextMenu;

// A window without an animator (its opening and closing end at once), with optional
// previous, next and close buttons, a button row and a tap area.
std::shared_ptr<engine::Template> Window(bool withPrev) {
    // A field names a component by the id of its object and its type, so [4, "Image"] is the image
    // of Next. The Prev object is there in both variants; without the reference added below, the
    // window does not know it.
    nlohmann::json j = nlohmann::json::parse(R"({"id": 1, "name": "Tip Window",
      "components": [{"type": "TipsTextMenu", "fields": {
          "nextButton": {"component": [4, "Image"]}, "closeButton": {"component": [5, "Image"]},
          "buttonElement": {"component": [2, "LayoutElement"]}, "triggerArea": {"component": [6, "Button"]}}}],
      "children": [
        {"id": 2, "name": "Buttons", "components": [{"type": "RectTransform"}, {"type": "LayoutElement"}],
         "children": [
           {"id": 3, "name": "Prev", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
           {"id": 4, "name": "Next", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
           {"id": 5, "name": "Close", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]},
        {"id": 6, "name": "Tap Area", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]}]})");
    if (withPrev) j["components"][0]["fields"]["prevButton"] = {{"component", {3, "Image"}}};
    return engine::Template::FromJson(j);
}

class Tips : public ::testing::Test {
protected:
    Tips() {
        Tamsel::SaveState::Clear();
        // A static count left by an earlier test would make tipsOpen() true before a tip is shown.
        ShowTipsText::tipsCount = 0;
    }
    ~Tips() override {
        engine::Time::SetTimeScale(1.0f);
        ShowTipsText::tipsCount = 0;
    }
    // A trigger made from the window template, with `pages` pages; paused pages unless told.
    ShowTipsText* Trigger(const std::shared_ptr<engine::Template>& window, int pages, const char* key = "",
                          bool paused = true) {
        engine::SceneObject* o = engine::SceneObject::Create("Tip");
        // The trigger is handed over inactive, because switching it on opens the window at once
        // and the template, key and pages must be in place by then.
        o->SetActive(false);
        auto* t = o->AddComponent<ShowTipsText>();
        t->m_windowTemplate = window;
        t->m_completionProgress = key;
        // These tests have no camera to steer, and most have no HUD, so the trigger is told to
        // leave both alone.
        t->manageCamera = t->manageHud = false;
        for (int i = 0; i < pages; ++i) {
            ShowTipsText::Page p;
            p.paused = paused;
            t->m_pages.push_back(p);
        }
        return t;
    }
    static TipsTextMenu* OpenWindow() {
        // Null when no window is open, which one test uses to see that the window has closed.
        auto windows = engine::FindObjectsOfType<TipsTextMenu>();
        return windows.empty() ? nullptr : windows.back();
    }
    static bool Shown(const engine::Ref<engine::Image>& i) { return i && i->gameObject().activeSelf(); }

    // Steps of 0.1 s keep the long countdowns cheap: 5.1 s takes 51 frames.
    testing_support::TestWorld world{0.1};
};

TEST_F(Tips, PagesShowTheirButtonsAfterTheCountdownWithAndWithoutAPreviousButton) {
    for (bool withPrev : {false, true}) {
        ShowTipsText* trigger = Trigger(Window(withPrev), 3);
        trigger->gameObject().SetActive(true);
        TipsTextMenu* w = OpenWindow();
        ASSERT_TRUE(w);
        // The window is destroyed on closing, after which `w` dangles; the reference turns empty
        // instead and can be tested.
        engine::Ref<engine::SceneObject> windowObject(&w->gameObject());
        // Buttons per page: next, close (and previous when there is one).
        const bool expected[3][2] = {{true, withPrev}, {true, withPrev}, {withPrev, true}};
        for (int page = 0; page < 3; ++page) {
            ASSERT_EQ(w->currentPage(), page) << withPrev;
            EXPECT_EQ(Shown(w->nextButton), expected[page][0]) << "page " << page << " prev " << withPrev;
            EXPECT_EQ(Shown(w->closeButton), expected[page][1]) << "page " << page << " prev " << withPrev;
            EXPECT_EQ(Shown(w->prevButton), withPrev);
            // During the countdown the row is hidden and taps do nothing.
            world.StepSeconds(4.5);
            EXPECT_FALSE(w->buttonElement->gameObject().activeSelf());
            EXPECT_FALSE(w->triggerArea->gameObject().activeSelf());
            // Called directly, so the refusal has to come from the window itself and not from the
            // hidden buttons.
            w->Next();
            w->Close();
            EXPECT_EQ(w->currentPage(), page);
            world.StepSeconds(0.6);
            EXPECT_TRUE(w->buttonElement->gameObject().activeSelf());
            // The last page is left for the checks after the loop, its countdown already over.
            if (page < 2) w->Next();
        }
        // On the last page next closes without a previous button, and wraps with one.
        w->Next();
        world.Step();
        if (withPrev) {
            ASSERT_TRUE(windowObject);
            EXPECT_EQ(w->currentPage(), 0);
            // The window has wrapped to page 0, where Prev wraps back to page 2. Each press comes
            // after another 5.1 s, since calls during a countdown are ignored.
            world.StepSeconds(5.1);
            w->Prev();
            EXPECT_EQ(w->currentPage(), 2);
            world.StepSeconds(5.1);
            w->Close();
            world.Step();
        }
        EXPECT_FALSE(windowObject) << withPrev;
    }
}

TEST_F(Tips, TwoOpenTipsKeepTipsOpenUntilBothCloseAndTheCountNeverGoesBelowZero) {
    // Only the first trigger has a progress key, so closing its window is what records the
    // progress.
    ShowTipsText* a = Trigger(Window(false), 1, "TIPS_SWING_X_TIMES");
    ShowTipsText* b = Trigger(Window(false), 1);
    a->gameObject().SetActive(true);
    b->gameObject().SetActive(true);
    EXPECT_EQ(ShowTipsText::tipsCount, 2);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f) << "a paused page outside a stage pauses";
    auto windows = engine::FindObjectsOfType<TipsTextMenu>();
    ASSERT_EQ(windows.size(), 2u);
    world.StepSeconds(5.1);
    // The checks on `a` that follow need the first window in the list to be the one that `a`
    // opened.
    windows[0]->Close();
    world.Step(2);
    EXPECT_TRUE(ShowTipsText::tipsOpen());
    EXPECT_TRUE(Tamsel::SaveState::main()->progress.IsAchieved(Tamsel::ProgressKey::TIPS_SWING_X_TIMES));
    EXPECT_FALSE(a->gameObject().activeSelf()) << "a finished trigger switches itself off";
    windows[1]->Close();
    world.Step(2);
    EXPECT_FALSE(ShowTipsText::tipsOpen());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    // Both triggers have finished already. Switching them off once more must not lower the count a
    // second time.
    a->gameObject().SetActive(false);
    b->gameObject().SetActive(false);
    EXPECT_EQ(ShowTipsText::tipsCount, 0);

    // Done now: it never shows again.
    a->gameObject().SetActive(true);
    EXPECT_FALSE(a->gameObject().activeSelf());
    EXPECT_EQ(ShowTipsText::tipsCount, 0);
    // The force flag is used up by one showing: it gets past the recorded progress, then is false
    // again.
    a->forceDisplay = true;
    a->gameObject().SetActive(true);
    EXPECT_TRUE(ShowTipsText::tipsOpen()) << "unless forced";
    EXPECT_FALSE(a->forceDisplay);
}

TEST_F(Tips, AWindowClosedWhileTheHudHostsAMenuLeavesTheGamePaused) {
    engine::SceneObject* hudObject = engine::SceneObject::Create("HUD");
    auto* hud = hudObject->AddComponent<Tamsel::HudComponent>();
    engine::SceneObject* menuObject = engine::SceneObject::Create("Pause Menu");
    hud->currentMenu = menuObject->AddComponent<Tamsel::OverlayMenu>();
    // The pause menu's own pause. Closing the tip must not set the scale back to 1 while the HUD
    // still hosts that menu.
    engine::Time::SetTimeScale(0.0f);
    ShowTipsText* t = Trigger(Window(false), 1);
    t->gameObject().SetActive(true);
    world.StepSeconds(5.1);
    OpenWindow()->Close();
    world.Step(2);
    EXPECT_FALSE(OpenWindow());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);

    // A page that is not paused lets the game run behind it, unless a menu is hosted.
    hud->currentMenu = nullptr;
    engine::Object::Destroy(menuObject);
    ShowTipsText* running = Trigger(Window(false), 1, "", false);
    running->gameObject().SetActive(true);
    // The scale was still 0, so opening the unpaused page is what starts time again, in the
    // activation itself and without a step.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

class Contactor : public Tips {
protected:
    Contactor() {
        engine::SceneObject* o = engine::SceneObject::Create("Tips Contactor");
        // Kept inactive until the three sets are in place.
        o->SetActive(false);
        contactor = o->AddComponent<Tamsel::TipsContactor>();
        // A seed tip that needs the silk first, then a plain seed tip, then a pod tip.
        contactor->tipsSets = {Set(Tamsel::TipsContactor::Target::Seed, "SilkSeedTip", "PLAYER_CAN_SILK"),
                               Set(Tamsel::TipsContactor::Target::Seed, "SeedTip", ""),
                               Set(Tamsel::TipsContactor::Target::Pod, "PodTip", "")};
        o->SetActive(true);
        seed = engine::SceneObject::Create("Seed")->AddComponent<Tamsel::SeedBehaviour>();
        spectra = engine::SceneObject::Create("Spectra")->AddComponent<Tamsel::SpectraBehaviour>();
    }
    Tamsel::TipsContactor::Set Set(Tamsel::TipsContactor::Target target, const char* name,
                                   const char* required) {
        nlohmann::json j = {{"name", name}, {"components", nlohmann::json::array()}};
        // The page list holds one empty object, which makes a single page with default settings.
        j["components"].push_back({{"type", "ShowTipsText"},
                                   {"fields",
                                    {{"m_windowTemplate", nullptr},
                                     {"manageCamera", false},
                                     {"manageHud", false},
                                     {"m_pages", nlohmann::json::array({nlohmann::json::object()})}}}});
        // The key is removed rather than left null, so the template says nothing about a window
        // and sets only the camera, HUD and page fields.
        j["components"][0]["fields"].erase("m_windowTemplate");
        Tamsel::TipsContactor::Set s;
        s.target = target;
        j["children"] = nlohmann::json::array();
        s.textTemplate = engine::Template::FromJson(j);
        s.requirementProgress = required;
        return s;
    }
    // The name of the tip that is showing, or empty.
    static std::string ShownTip() {
        // Returns on the first trigger found, which is enough because the contactor shows one tip
        // at a time.
        for (ShowTipsText* t : engine::FindObjectsOfType<ShowTipsText>()) return t->gameObject().name();
        return "";
    }

    Tamsel::TipsContactor* contactor = nullptr;
    Tamsel::SeedBehaviour* seed = nullptr;
    Tamsel::SpectraBehaviour* spectra = nullptr;
};

TEST_F(Contactor, SeedTipsSkipSpectrasAndUnmetRequirementsAndContactsWaitForTheTip) {
    // Passed in the seed's place, with no colliders. Contacts staying enabled shows that no tip
    // was started.
    contactor->HandleContact(spectra, {});
    EXPECT_TRUE(contactor->contactEnabled()) << "a spectra is no seed contact";
    contactor->HandleContact(seed, {});
    EXPECT_FALSE(contactor->contactEnabled());
    world.Step();
    // Both seed sets match the target, but PLAYER_CAN_SILK has not been achieved, so the search
    // goes on to the second set.
    EXPECT_EQ(ShownTip(), "SeedTip") << "the silk tip waits for its requirement";
    contactor->HandleContact(seed, {});
    EXPECT_EQ(contactor->tipsSets.size(), 3u) << "ignored while a tip shows";
}

TEST_F(Contactor, APodIsFoundAmongTheOtherColliders) {
    engine::SceneObject* plant = engine::SceneObject::Create("Plant");
    auto* plantCollider = plant->AddComponent<engine::CircleCollider2D>();
    engine::SceneObject* pod = engine::SceneObject::Create("Pod");
    auto* podCollider = pod->AddComponent<engine::CircleCollider2D>();
    engine::Collider2D* plantOnly[] = {plantCollider};
    // With no seed, only the pod set could match, and this collider's object carries no pod.
    contactor->HandleContact(nullptr, plantOnly);
    EXPECT_TRUE(contactor->contactEnabled());
    pod->AddComponent<Tamsel::PodBehaviour>();
    // The plant comes first, so the search has to look past a collider that does not match.
    engine::Collider2D* both[] = {plantCollider, podCollider};
    contactor->HandleContact(nullptr, both);
    EXPECT_FALSE(contactor->contactEnabled());
    world.Step();
    EXPECT_NE(ShownTip().find("PodTip"), std::string::npos);
}

}  // namespace

/*
 * Drives the spice dialog, the ability announcement and the level intro card through their public
 * methods in a stepped world. The fixture puts its own settings and ability selection into the
 * globals the menus read, and its destructor clears up after each test. Frames last a tenth of a
 * second, so the card's three seconds take about 30 of them.
 */
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "data/Ability.h"
#include "data/GameSettings.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/LocalizedText.h"
#include "game/GameMode.h"
#include "ui/GetAbilityMenu.h"
#include "ui/LevelIntroMenu.h"
#include "ui/SpiceDialogMenu.h"

namespace {

using engine::SceneObject;

// Holds two abilities, ids 11 and 22, at list positions 0 and 1, and a selection of three slots
// whose middle one is empty, marked by hash 0. Slots and list positions differ: ability 22 sits in
// slot 2 but at position 1.
class Menus : public ::testing::Test {
protected:
    Menus() {
        settings = std::make_shared<Tamsel::GameSettings>();
        settings->abilities.emplace();
        for (int id : {11, 22}) {
            auto a = std::make_shared<Tamsel::Ability>();
            a->id = id;
            a->abilityImage = std::make_shared<engine::Sprite>();
            // The id doubles as the name key. No text is set up for these keys, which the question
            // marks test relies on.
            a->abilityNameKey = static_cast<Tamsel::LocalizationKey>(id);
            settings->abilities->push_back(a);
        }
        previous = Tamsel::GameSettings::main;
        Tamsel::GameSettings::main = settings;
        Tamsel::GameMode::selection.m_abilities = {Tamsel::IntHash(11), Tamsel::IntHash(0),
                                                   Tamsel::IntHash(22)};
    }
    ~Menus() override {
        Tamsel::GameSettings::main = previous;
        // The selection goes back to a default one, not to what it held before the test.
        Tamsel::GameMode::selection = Tamsel::GameSelection();
        // The intro card stops time, so a test that ends early must not leave it stopped for the
        // next.
        engine::Time::SetTimeScale(1.0f);
    }
    // Takes a position in the settings' list, not a slot of the selection.
    std::shared_ptr<engine::Sprite> IconOf(int abilityIndex) const {
        return (*settings->abilities)[abilityIndex]->abilityImage;
    }

    testing_support::TestWorld world{0.1};
    std::shared_ptr<Tamsel::GameSettings> settings, previous;
};

TEST_F(Menus, TheSpiceDialogStepsOverTheFilledSlotsAndShowsNothingForAnEmptyOne) {
    SceneObject* o = SceneObject::Create("Spice Dialog");
    auto* dialog = o->AddComponent<Tamsel::SpiceDialogMenu>();
    auto* icon = SceneObject::Create("Icon", o)->AddComponent<engine::Image>();
    dialog->iconImage = icon;
    struct Step {
        const char* what;  // "next", "prev" or a slot to show
        int slot;
    };
    // From 0, next skips the empty slot 1 and lands on 2, then wraps to 0; prev goes the same way
    // backwards. Slot 1 can still be chosen directly, and next leaves it for 2.
    const Step steps[] = {{"0", 0},    {"next", 2}, {"next", 0}, {"prev", 2},
                          {"prev", 0}, {"1", 1},    {"next", 2}};
    for (const Step& s : steps) {
        const std::string what = s.what;
        if (what == "next")
            dialog->OnNext();
        else if (what == "prev")
            dialog->OnPrev();
        else
            dialog->SetSlot(std::stoi(what));
        EXPECT_EQ(dialog->slot(), s.slot) << what;
        if (s.slot == 1) {
            EXPECT_FALSE(icon->enabled()) << "an empty slot shows no icon";
            EXPECT_FALSE(icon->sprite);
            EXPECT_FALSE(dialog->currentAbility);
        } else {
            EXPECT_TRUE(icon->enabled());
            // Slot 0 shows the ability at position 0 and slot 2 the one at position 1.
            EXPECT_EQ(icon->sprite, IconOf(s.slot == 0 ? 0 : 1)) << what;
        }
    }
    // One filled slot: the dialog stays on it.
    Tamsel::GameMode::selection.m_abilities = {Tamsel::IntHash(0), Tamsel::IntHash(22), Tamsel::IntHash(0)};
    dialog->SetSlot(1);
    // Slots 2 and 0 are both empty now, so the step comes round to 1 again.
    dialog->OnNext();
    EXPECT_EQ(dialog->slot(), 1);
    dialog->OnPrev();
    EXPECT_EQ(dialog->slot(), 1);
}

TEST_F(Menus, AnAnnouncedAbilityWithoutTextShowsQuestionMarks) {
    SceneObject* o = SceneObject::Create("Get Ability");
    auto* menu = o->AddComponent<Tamsel::GetAbilityMenu>();
    SceneObject* title = SceneObject::Create("Title", o);
    auto* text = title->AddComponent<engine::Text>();
    menu->abilityTitle = title->AddComponent<Tamsel::LocalizedText>();
    menu->abilityIcon = o->AddComponent<engine::Image>();
    // Switched off before the call, so isOpen afterwards shows that ShowAbility opens the menu
    // itself.
    o->SetActive(false);
    menu->ShowAbility((*settings->abilities)[0]);
    EXPECT_TRUE(menu->isOpen());
    EXPECT_EQ(text->text, "???");
    EXPECT_EQ(menu->abilityIcon->sprite, IconOf(0));
    menu->Close();
    EXPECT_FALSE(menu->isOpen());
}

TEST_F(Menus, TheIntroCardEndsOnlyOnceTimeLoadAndContinueAllHold) {
    // The card over a held load of another scene: it survives the change.
    const auto load = engine::SceneManager::LoadSceneAsync("scenes/SandboxStageB.scene.json");
    ASSERT_TRUE(load);
    // While this is false the new scene isn't activated and isDone stays false, however long the
    // world is stepped.
    load->allowSceneActivation = false;
    SceneObject* o = SceneObject::Create("Intro Card");
    // Kept inactive until the load is handed over: a card that wakes without one treats loading as
    // finished.
    o->SetActive(false);
    auto* card = o->AddComponent<Tamsel::LevelIntroMenu>();
    card->SetLoadStageAsync(load);
    o->SetActive(true);
    EXPECT_TRUE(Tamsel::LevelIntroMenu::hasInstance());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    // Checked in place of card, which dangles once the menu is destroyed.
    engine::Ref<Tamsel::LevelIntroMenu> ref(card);

    card->OnContinue();
    world.StepSeconds(3.2);
    EXPECT_TRUE(ref) << "continue and three seconds, but the load is held";
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    load->allowSceneActivation = true;
    // At most 100 frames, ten virtual seconds, so a load that never finishes fails the assertion
    // below instead of hanging the test.
    for (int i = 0; i < 100 && !load->isDone(); ++i) world.Step();
    ASSERT_TRUE(load->isDone());
    // Gives the card frames in which to notice the finished load and be destroyed.
    world.Step(2);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(Tamsel::LevelIntroMenu::hasInstance());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);

    // Without a load it counts as done: continue before three seconds waits for them.
    SceneObject* second = SceneObject::Create("Intro Card");
    // Added to an active object, unlike the first card, as there is no load to set before it
    // wakes.
    auto* early = second->AddComponent<Tamsel::LevelIntroMenu>();
    engine::Ref<Tamsel::LevelIntroMenu> earlyRef(early);
    world.Step();
    early->OnContinue();
    // With the single step before it this makes 2.6 seconds, and the 0.7 that follow make 3.3: one
    // check on each side of the three-second mark.
    world.StepSeconds(2.5);
    EXPECT_TRUE(earlyRef);
    world.StepSeconds(0.7);
    EXPECT_FALSE(earlyRef);
}

}  // namespace

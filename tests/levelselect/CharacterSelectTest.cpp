/*
 * Opens the character menu through the HUD, swipes between its cards with scripted input and
 * checks which card it settles on, when a choice reaches the stored preferences and whether the
 * camera feed's pause counter returns to its old value. The selected character is set before Open,
 * because the menu takes its first card and toggles from it. Input is scheduled by frame number
 * ahead of time and takes effect as the world is stepped.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "ShippedLevelSelect.h"
#include "TestWorld.h"
#include "data/Character.h"
#include "data/GameSettings.h"
#include "data/LevelState.h"
#include "data/Preferences.h"
#include "data/SaveState.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/ui/RectTransform.h"
#include "game/GameMode.h"
#include "levelselect/CharacterSelectMenu.h"
#include "levelselect/CharacterSelectOption.h"
#include "levelselect/LevelSelectGameMode.h"
#include "presentation/InputStream.h"
#include "ui/HudComponent.h"
#include "ui/ToggleAnimatorButton.h"

using Tamsel::Character;
using Tamsel::CharacterSelectMenu;
using Tamsel::GameMode;
using Tamsel::LevelSelectGameMode;
using Tamsel::Preferences;
using Tamsel::SaveState;

namespace {

// The shipped level select with four characters, all gained (the record's level is high), and
// its camera feed (the menu holds the feed's pause counter).
class CharacterSelectTest : public ::testing::Test {
protected:
    CharacterSelectTest() {
        // The spectra set the level and so the number of gained characters; 500 is enough for all
        // four cards.
        levelselect_test::FreshRecordWithFirstGarden(9).inventory.spectra = 500;
        EXPECT_TRUE(levelselect_test::LoadLevelSelect(world));
        auto& settings = *Tamsel::GameSettings::main;
        // The shipped list is kept before it is overwritten, both as the source of the models and
        // to be put back at the end.
        saved = settings.characters;
        std::vector<std::shared_ptr<Character>> four;
        for (int i = 0; i < 4; ++i) {
            auto c = std::make_shared<Character>();
            // The remainder reuses shipped characters when there are fewer than four; with three,
            // the fourth card copies the first. The shipped list must not be empty.
            const Character& model = *saved->at(static_cast<size_t>(i) % saved->size());
            c->characterNameKey = model.characterNameKey;
            c->characterResultTemplate = model.characterResultTemplate;
            four.push_back(c);
        }
        settings.characters = four;
        // The level select's own feed, without a camera in tests.
        feed = Tamsel::InputStream::main.get();
        EXPECT_NE(feed, nullptr);
    }
    ~CharacterSelectTest() override {
        if (Tamsel::GameSettings::main) Tamsel::GameSettings::main->characters = saved;
        LevelSelectGameMode::ResetStatics();
        GameMode::ResetProcessState();
    }
    // Goes through the HUD as a player would and gives it three frames to build the menu. Null
    // means that no menu, or one of another type, came up, so callers assert on it.
    CharacterSelectMenu* Open() {
        Tamsel::HudComponent::main->OnCharacterSelect();
        world.Step(3);
        return Tamsel::HudComponent::main->characterSelectMenu.get()
                   ? dynamic_cast<CharacterSelectMenu*>(Tamsel::HudComponent::main->characterSelectMenu.get())
                   : nullptr;
    }
    // The next frame to be stepped, the earliest one scripted input can still reach.
    int Frame() const { return engine::Time::frameCount() + 1; }
    // A drag from the middle of the screen by `share` of the longer side over `seconds`.
    void Drag(float share, double seconds) {
        const float side = 640.0f;
        // Rounded, not cut off: 0.15 s is meant to be 9 frames, and a product just below 9 would
        // otherwise become 8.
        const int frames = static_cast<int>(std::lround(seconds * 60.0));
        const int f = Frame();
        world.input().Down(f, {180, 300});
        // Equal steps give the drag a constant speed. A share of -0.06 is -38.4 pixels in all,
        // spread over 9 frames for a swipe or 30 for a slow drag.
        for (int i = 1; i <= frames; ++i)
            world.input().Move(
                f + i, {180 + share * side * static_cast<float>(i) / static_cast<float>(frames), 300});
        // The finger lifts in the frame of the last move, so no still frame comes between the
        // motion and the release.
        world.input().Up(f + frames, {180 + share * side, 300});
        // Down falls on the first frame and up `frames` later, which makes one more frame than
        // there are moves.
        world.Step(frames + 1);
    }
    std::vector<bool> Toggles(const CharacterSelectMenu& menu) const {
        std::vector<bool> on;
        for (const auto& card : menu.characterOptions) on.push_back(card->toggle->isOn());
        return on;
    }
    // Reads the stored text and not the object in memory, so a test can tell whether something was
    // written.
    std::string StoredPreferences() const {
        return engine::PreferenceStore::Get().GetString(Preferences::Key);
    }

    testing_support::TestWorld world;
    std::optional<std::vector<std::shared_ptr<Character>>> saved;
    // Borrowed from the loaded level select and not owned here.
    Tamsel::InputStream* feed = nullptr;
};

TEST_F(CharacterSelectTest, FlicksMoveOneCardSlowDragsSettleBackAndTheEndsHold) {
    Preferences::main()->selectedCharacterId = 1;
    CharacterSelectMenu* menu = Open();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->characterOptions.size(), 4u);
    EXPECT_EQ(menu->dragTarget, 1);
    EXPECT_EQ(Toggles(*menu), (std::vector<bool>{false, true, false, false}));
    // The card already chosen can't be toggled off by a tap.
    EXPECT_FALSE(menu->characterOptions[1]->toggle->interactable());
    // Gives the toggle's animation time to reach its end pose before the scales are compared.
    world.Step(30);
    // The toggle's animation shows "Selected" on the chosen card only.
    for (int i = 0; i < 4; ++i) {
        engine::SceneObject* selected = nullptr;
        for (const auto& child : menu->characterOptions[i]->toggle->gameObject().children())
            if (child->name() == "Selected") selected = child.get();
        ASSERT_NE(selected, nullptr);
        EXPECT_EQ(selected->transform().localScale().x, i == 1 ? 1.0f : 0.0f) << i;
    }

    struct Case {
        const char* name;
        float share;
        double seconds;
        int settles;
    };
    // The rows run on one menu, each from where the last one settled: 1 to 2, stay at 2, back to
    // 1, on to 3, hold at 3, then to 0. Reordering them changes the expected cards. The first two
    // have the same length and differ only in time.
    for (const Case& c : {Case{"a quick swipe left moves on", -0.06f, 0.15, 2},
                          Case{"a slow drag of the same length settles back", -0.06f, 0.5, 2},
                          Case{"a quick swipe right moves back", 0.06f, 0.15, 1},
                          Case{"a long drag left stops at the last card", -2.0f, 0.5, 3},
                          Case{"a flick past the last card stays on it", -0.06f, 0.1, 3},
                          Case{"a long drag right stops at the first card", 3.0f, 0.5, 0}}) {
        SCOPED_TRACE(c.name);
        Drag(c.share, c.seconds);
        // The target is fixed at the release, while the offset still has to travel there and is
        // compared only after another second.
        EXPECT_EQ(menu->dragTarget, c.settles);
        // The offset counts cards, so 0 to 3 are the ends; even a drag of three screen lengths
        // must not leave them.
        EXPECT_GE(menu->dragOffset, 0.0f);
        EXPECT_LE(menu->dragOffset, 3.0f);
        world.StepSeconds(1.0);
        EXPECT_NEAR(menu->dragOffset, static_cast<float>(c.settles), 1e-3f);
        const float width = menu->characterSelect->rectTransform()->rect().width;
        // The settled card stands in the middle, within a thousandth of the view's width.
        EXPECT_NEAR(menu->characterOptions[c.settles]->rectTransform()->anchoredPosition.x, 0.0f,
                    width * 1e-3f);
    }
}

TEST_F(CharacterSelectTest, ASelectedCharacterNotGainedLeavesEveryToggleOff) {
    Preferences::main()->selectedCharacterId = 3;
    SaveState::main()->inventory.spectra = 0;  // level 0: one character gained
    CharacterSelectMenu* menu = Open();
    ASSERT_NE(menu, nullptr);
    // Character 3 is selected but only one is gained, so there is no card for the selection: no
    // toggle is on and the menu starts at the first card.
    ASSERT_EQ(menu->characterOptions.size(), 1u);
    EXPECT_EQ(Toggles(*menu), (std::vector<bool>{false}));
    EXPECT_EQ(menu->dragTarget, 0);
}

TEST_F(CharacterSelectTest, ChoosingStoresOnlyAChangeAndTheFeedCounterComesBackOnce) {
    Preferences::main()->selectedCharacterId = 0;
    // Writes a known state first, so that later differences in the stored text come from the menu.
    Preferences::Save(true);
    const int before = feed->pauseCounter;
    CharacterSelectMenu* menu = Open();
    ASSERT_NE(menu, nullptr);
    // The open menu holds the feed with one count of its own on top of whatever was there.
    EXPECT_EQ(feed->pauseCounter, before + 1);

    // An unsaved change shows whether the menu writes the preferences.
    Preferences::main()->sfxVolume = 0.25f;
    // Taken while the new volume exists only in memory. Any save from here on would write it and
    // change the text, even if the character stayed the same.
    const std::string stored = StoredPreferences();
    menu->OnApplyCharacter(0);
    EXPECT_EQ(StoredPreferences(), stored) << "choosing the selected character wrote the preferences";
    // One step outside either end of the four cards; neither may select or save.
    for (int index : {-1, 4}) menu->OnApplyCharacter(index);
    EXPECT_EQ(StoredPreferences(), stored);

    // Goes through the card and not OnApplyCharacter, which also checks that the toggle is wired
    // to the menu.
    menu->characterOptions[2]->toggle->SetIsOn(true);  // the card's own toggle
    EXPECT_EQ(Preferences::main()->selectedCharacterId, 2);
    EXPECT_NE(StoredPreferences(), stored);
    // Turning one card on turns the old one off.
    EXPECT_EQ(Toggles(*menu), (std::vector<bool>{false, false, true, false}));

    // The host ends the menu without closing it: the counter still comes back, once.
    Tamsel::HudComponent::main->ForceDestroyCurrentMenu();
    world.Step(2);
    EXPECT_FALSE(Tamsel::HudComponent::main->characterSelectMenu);
    // Equal to the first value, not just lower: a count given back twice would end one below it.
    EXPECT_EQ(feed->pauseCounter, before);

    menu = Open();
    ASSERT_NE(menu, nullptr);
    // The ordinary way out has to give the count back as well. The extra frames leave room for a
    // second decrement to show, should closing and destroying both do it.
    menu->Close();
    world.Step(5);
    EXPECT_EQ(feed->pauseCounter, before);
}

}  // namespace

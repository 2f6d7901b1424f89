/*
 * These tests cover the free-play window: how its rows format times and seed counts, which gardens
 * it lists, and what clicking a row does. The fixture loads the level select over a fresh record,
 * and each test edits that record before opening the window whose rows it checks. A click is
 * judged by the shared game selection, the loading state and the level select's static hand-over
 * data.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ShippedLevelSelect.h"
#include "TestWorld.h"
#include "data/AssetList.h"
#include "data/LevelState.h"
#include "data/SaveState.h"
#include "data/StageProfile.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/data/Assets.h"
#include "engine/data/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/SdfText.h"
#include "foundation/LocalizableBase.h"
#include "game/GameMode.h"
#include "levelselect/InfinitePlayElement.h"
#include "levelselect/InfinitePlayMenu.h"
#include "levelselect/LevelSelectGameMode.h"

using Tamsel::GameMode;
using Tamsel::InfinitePlayElement;
using Tamsel::InfinitePlayMenu;
using Tamsel::LevelSelectGameMode;
using Tamsel::SaveState;

namespace {

TEST(InfinitePlayTexts, BestTimesAndSeeds) {
    struct Case {
        float seconds;
        const char* shown;
    };
    // Fractions are dropped: 3725.9 s is 1 h, 2 min and 5 s, and 59.99 s stays at 59. Hours stop
    // at 99 while the rest is kept: 400000 s is 111 h 6 min 40 s, shown as 99:06:40. Zero and
    // negative times show dashes.
    for (const Case& c : {Case{3725.9f, "01:02:05"}, Case{400000.0f, "99:06:40"}, Case{59.99f, "00:00:59"},
                          Case{0.0f, "--:--:--"}, Case{-3.0f, "--:--:--"}}) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(InfinitePlayElement::FormatBestTime(c.seconds), c.shown);
    }
    // Each number is padded to three places, so 7 gets two spaces; a longer one such as 1234 is
    // kept whole and widens the text.
    EXPECT_EQ(InfinitePlayElement::FormatSeeds(7, 120), "  7 / 120");
    EXPECT_EQ(InfinitePlayElement::FormatSeeds(1234, 5), "1234 /   5");
}

// The shipped level select and the pause menu's free-play window, over a record in which the
// first garden was entered once.
class InfinitePlayTest : public ::testing::Test {
protected:
    // Uses EXPECT because GoogleTest's fatal assertions cannot be used in a constructor. The
    // record must exist before the scene loads over it.
    InfinitePlayTest() {
        levelselect_test::FreshRecordWithFirstGarden(5);
        EXPECT_TRUE(levelselect_test::LoadLevelSelect(world));
        garden = Tamsel::AssetList::main->levelStageProfiles.front();
    }
    ~InfinitePlayTest() override {
        LevelSelectGameMode::ResetStatics();
        GameMode::ResetProcessState();
    }
    InfinitePlayMenu* OpenWindow() {
        auto t = engine::Assets::Load<engine::Template>("templates/ui/InfinitePlayMenu.template.json");
        if (!t) return nullptr;
        engine::SceneObject* o = engine::Instantiate(*t);
        // One frame runs before the menu is returned, so its rows are there when a test looks for
        // them.
        world.Step();
        return o ? o->GetComponent<InfinitePlayMenu>() : nullptr;
    }
    std::vector<InfinitePlayElement*> Rows(InfinitePlayMenu* menu) const {
        std::vector<InfinitePlayElement*> rows;
        for (InfinitePlayElement* e : menu->gameObject().GetComponentsInChildren<InfinitePlayElement>(false))
            rows.push_back(e);
        return rows;
    }
    // A missing reference or text component gives an empty string, so a broken label shows up as a
    // failed comparison and not as a crash.
    static std::string Shown(const engine::Ref<Tamsel::LocalizableBase>& text) {
        auto* t = text ? text->gameObject().GetComponent<engine::SdfText>() : nullptr;
        return t ? t->text : "";
    }

    testing_support::TestWorld world;
    std::shared_ptr<Tamsel::StageProfile> garden;
};

TEST_F(InfinitePlayTest, OnlyGardensEnteredBeforeAreListed) {
    InfinitePlayMenu* menu = OpenWindow();
    ASSERT_NE(menu, nullptr);
    // Having a level state for the garden is not enough to list it; the free-play unlock is what
    // counts. The first-open tip is recorded even though the list is empty.
    EXPECT_TRUE(Rows(menu).empty());
    EXPECT_TRUE(
        SaveState::main()->progress.IsAchieved(Tamsel::ProgressKey::TIPS_FIRST_OPEN_INFINIT_PLAY_MENU));
    menu->Close();
    world.Step(2);

    // The unlock and the best results are written before the window is opened again, so the new
    // rows are built from them.
    SaveState::main()->infiniteModeState.SetUnlockLevel(garden->levelID, true);
    auto& record = SaveState::main()->infiniteModeState.GetRecord(garden->levelID);
    record.bestSeedCompleteTime = 3725.9f;
    record.bestSeedCount = 7;
    menu = OpenWindow();
    ASSERT_NE(menu, nullptr);
    const std::vector<InfinitePlayElement*> rows = Rows(menu);
    ASSERT_EQ(rows.size(), 1u);
    InfinitePlayElement* row = rows.front();
    EXPECT_EQ(row->m_stageProfile, garden);
    EXPECT_EQ(Shown(row->seedCompTimeLocalizable), "01:02:05");
    EXPECT_EQ(Shown(row->bestSeedLocalizable), InfinitePlayElement::FormatSeeds(7, garden->totalSeedCount()));
    EXPECT_TRUE(row->newIcon->activeSelf()) << "never played in free play";
    EXPECT_EQ(row->gateIcon->sprite, garden->uiSprite);
}

TEST_F(InfinitePlayTest, ARowStartsItsGardenAndLeavesTheHandOverAlone) {
    SaveState::main()->infiniteModeState.SetUnlockLevel(garden->levelID, true);
    SaveState::main()->infiniteModeState.GetRecord(garden->levelID).isPlayed = true;
    // The hand-over gets recognisable values, 2 and 1, so that a click which reset or rewrote it
    // would be noticed.
    LevelSelectGameMode::anim.enabled = true;
    LevelSelectGameMode::anim.stageIndex = 2;
    LevelSelectGameMode::anim.stageVariation = 1;
    // An ability and slot 0 are left over in the selection as if from a gate entry. The click has
    // to clear both, or free play would start with a spice and be tied to that slot's state.
    GameMode::selection.m_abilities[0] = Tamsel::IntHash(0x5B1A0001);
    GameMode::selection.levelStateIndex = 0;
    InfinitePlayMenu* menu = OpenWindow();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(Rows(menu).size(), 1u);
    InfinitePlayElement* row = Rows(menu).front();
    EXPECT_FALSE(row->newIcon->activeSelf());
    EXPECT_EQ(Shown(row->seedCompTimeLocalizable), "--:--:--");
    row->OnClick();
    const Tamsel::GameSelection& s = GameMode::selection;
    EXPECT_EQ(s.stageProfile, garden);
    // -1 stands for no slot here, since 0 is a valid slot index and was the value set above.
    EXPECT_EQ(s.levelStateIndex, -1);
    EXPECT_EQ(s.activeVariation, -1);
    EXPECT_EQ(s.spawnScenePath, garden->GetSpawnScenePath(0));
    EXPECT_EQ(s.introSpectraCount, 0);
    EXPECT_EQ(s.countUseAbilitySlot(), 0);
    EXPECT_TRUE(GameMode::main->isLoadingScene());
    EXPECT_TRUE(LevelSelectGameMode::anim.enabled);
    EXPECT_EQ(LevelSelectGameMode::anim.stageIndex, 2);
    EXPECT_EQ(LevelSelectGameMode::anim.stageVariation, 1);
}

}  // namespace

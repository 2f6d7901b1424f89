/*
 * Checks how the level select's set of gardens is filled, thinned and replaced as slots are
 * cleared or run out of attempts. A LevelSelectGameMode is set up by hand with a registry of one
 * garden and one tutorial, its scene start kept off, and the tests write the save record and call
 * UpdateLevelState. The return value names the change, while the record, the mode's fields and the
 * stored save text show its effects. Log lines are collected so that warnings can be counted. The
 * last test covers the static record that carries a stage's result back to the level select.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ShippedRegistry.h"
#include "TestWorld.h"
#include "data/AssetList.h"
#include "data/GameSettings.h"
#include "data/SaveState.h"
#include "data/StageProfile.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Assets.h"
#include "engine/platform/PreferenceStore.h"
#include "game/GameMode.h"
#include "levelselect/LevelSelectGameMode.h"

using Tamsel::LevelSelectGameMode;
using Tamsel::LevelState;
using Tamsel::SaveState;
using Change = LevelSelectGameMode::StateChangeType;

namespace {

class GardenSetTest : public ::testing::Test {
protected:
    GardenSetTest() {
        Tamsel::GameMode::ResetProcessState();
        LevelSelectGameMode::ResetStatics();
        // A fixed seed makes the drawn gardens and variations the same on each run.
        engine::Random::InitState(46);
        registry = testing_support::ShippedRegistry();
        garden = engine::Assets::Load<Tamsel::StageProfile>("stages/Garden01.asset.json");
        // A tutorial that can be entered: the first garden's scenes under another id.
        tutorial = Profile(0x7A5E0002, 1);
        tutorial->isTutorial = true;
        registry->levelStageProfiles = {garden};
        registry->tutorialStageProfiles = {tutorial};
        engine::SceneObject* o = engine::SceneObject::Create("Level Select");
        // Inactive while it is being put together: the registry is set and the component disabled
        // before activation could start it.
        o->SetActive(false);
        mode = o->AddComponent<LevelSelectGameMode>();
        mode->assetList = registry;
        mode->SetEnabled(false);  // its scene start is not what these tests look at
        o->SetActive(true);
        // Each test begins with a record that has no slots and no tutorial flags.
        SaveState::Clear();
        log = engine::Log::AddListener(
            [this](engine::LogLevel, const std::string& line) { lines.push_back(line); });
    }
    ~GardenSetTest() override {
        // The listener holds a pointer to this object, so it must go before the lines it writes
        // to.
        engine::Log::RemoveListener(log);
        LevelSelectGameMode::ResetStatics();
        Tamsel::GameMode::ResetProcessState();
    }
    // A garden of the first garden's scenes with `variations` variations.
    std::shared_ptr<Tamsel::StageProfile> Profile(int32_t id, int variations) const {
        auto p = std::make_shared<Tamsel::StageProfile>();
        p->levelID = Tamsel::IntHash(id);
        p->scenes = garden->scenes;
        // Fills the optional with a list of that many default variations; only their number
        // matters here.
        p->variations.emplace(static_cast<size_t>(variations));
        return p;
    }
    SaveState& record() { return *SaveState::main(); }
    // The save as it was last written; comparing it before and after a call shows whether that
    // call saved.
    std::string Stored() const { return engine::PreferenceStore::Get().GetString(SaveState::Key); }
    LevelState Slot(int index, bool cleared, int attempts) const {
        LevelState s(garden->levelID);
        s.menuSlotIndex = index;
        s.spectraCollected = cleared;
        s.remainingAttempts = attempts;
        return s;
    }
    // Marks the tutorial as generated and done, so that an update judges these slots and doesn't
    // begin with the tutorial set.
    void SetSlots(std::vector<LevelState> slots) {
        record().levelStates.assign(slots.begin(), slots.end());
        record().menuLevelCount = static_cast<int>(slots.size());
        record().hasGeneratedTutorial = record().hasCompletedTutorial = true;
    }
    int Warnings(const std::string& part) const {
        int n = 0;
        // A comparison adds 0 or 1, so this counts lines that contain the text, not how often it
        // occurs in them.
        for (const auto& l : lines) n += l.find(part) != std::string::npos;
        return n;
    }

    testing_support::TestWorld world;
    std::shared_ptr<Tamsel::AssetList> registry;
    std::shared_ptr<Tamsel::StageProfile> garden, tutorial;
    LevelSelectGameMode* mode = nullptr;
    std::vector<std::string> lines;
    int log = -1;
};

TEST_F(GardenSetTest, TutorialSetThenDrawnSetsTheLaterOnesWithShuffleRewards) {
    const int attempts = Tamsel::GameSettings::main->stageAttemptCount;
    const int count = Tamsel::GameSettings::main->levelSelectStageCount;
    ASSERT_GT(count, 1);

    // The first update on a fresh record puts in the tutorial and saves it, yet reports no change;
    // the checks below are what show that it worked.
    EXPECT_EQ(mode->UpdateLevelState(), Change::None);
    ASSERT_EQ(record().levelStates.size(), 1u);
    EXPECT_EQ(record().levelStates[0]->levelID, tutorial->levelID);
    EXPECT_EQ(record().levelStates[0]->remainingAttempts, attempts);
    EXPECT_EQ(record().menuLevelCount, 1);
    EXPECT_TRUE(record().hasGeneratedTutorial);
    EXPECT_FALSE(record().hasCompletedTutorial);
    const std::string afterTutorial = Stored();
    EXPECT_NE(afterTutorial.find("hasGeneratedTutorial>true"), std::string::npos)
        << "the tutorial set was not saved";

    // Clearing the only slot finishes the tutorial set, so the next update marks the tutorial as
    // completed and draws a full set.
    record().levelStates[0]->spectraCollected = true;
    EXPECT_EQ(mode->UpdateLevelState(), Change::NewStages);
    EXPECT_FALSE(mode->generateShuffleRewards.has_value()) << "the first drawn set has no shuffle";
    EXPECT_TRUE(record().hasCompletedTutorial);
    ASSERT_EQ(static_cast<int>(record().levelStates.size()), count);
    for (int i = 0; i < count; ++i) {
        // The registry holds a single garden, so it has to fill all the slots, which are numbered
        // from 0.
        EXPECT_EQ(record().levelStates[static_cast<size_t>(i)]->levelID, garden->levelID);
        EXPECT_EQ(record().levelStates[static_cast<size_t>(i)]->menuSlotIndex, i);
        EXPECT_EQ(record().levelStates[static_cast<size_t>(i)]->remainingAttempts, attempts);
    }
    EXPECT_NE(Stored(), afterTutorial);

    // The slots still have all their attempts: a set that is cleared throughout is replaced
    // without being used up.
    for (auto& s : record().levelStates) s->spectraCollected = true;
    EXPECT_EQ(mode->UpdateLevelState(), Change::NewStages);
    EXPECT_TRUE(mode->allStageCompleted);
    EXPECT_EQ(static_cast<int>(mode->clearedGardenStates.size()), count);
    EXPECT_TRUE(mode->generateShuffleRewards.has_value()) << "a replaced set draws shuffle rewards";
}

TEST_F(GardenSetTest, HowTheSetChangesBySlots) {
    struct Case {
        const char* name;
        std::vector<LevelState> slots;
        Change result;
        int slotsAfter;
        int cleared;
        // True only if no slot was left uncleared, which is stricter than the set being finished.
        bool allCompleted;
    };
    const int count = Tamsel::GameSettings::main->levelSelectStageCount;
    // A set is replaced once each slot is either cleared or out of attempts. In the first row four
    // are cleared and the fifth has 0 left, so a new set comes, with 4 cleared and not all
    // completed. In the second, slot 1 can still be played, so only the used-up slot 0 goes. In
    // the third nothing is used up and slot 1 is open. An empty set has no uncleared slot and so
    // counts as completed.
    const std::vector<Case> cases = {
        {"four cleared, the fifth uncleared at 0 attempts",
         {Slot(0, true, 3), Slot(1, true, 2), Slot(2, true, 4), Slot(3, true, 1), Slot(4, false, 0)},
         Change::NewStages,
         count,
         4,
         false},
        {"a cleared slot at 0 beside one with attempts",
         {Slot(0, true, 0), Slot(1, false, 2)},
         Change::RemoveDepleted,
         1,
         1,
         false},
        {"every slot played but attempts left",
         {Slot(0, true, 2), Slot(1, false, 1)},
         Change::None,
         2,
         1,
         false},
        {"an empty set", {}, Change::NewStages, count, 0, true},
    };
    // One mode serves all the rows, so the cleared list and the flag must be made anew by each
    // update: the list goes 4, 1, 1, 0 and doesn't grow.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetSlots(c.slots);
        EXPECT_EQ(mode->UpdateLevelState(), c.result);
        EXPECT_EQ(static_cast<int>(record().levelStates.size()), c.slotsAfter);
        EXPECT_EQ(static_cast<int>(mode->clearedGardenStates.size()), c.cleared);
        EXPECT_EQ(mode->allStageCompleted, c.allCompleted);
    }
}

TEST_F(GardenSetTest, ThinningKeepsSlotNumbersAndCountAndAHoleGoes) {
    SetSlots({Slot(0, true, 0), Slot(1, false, 2), Slot(2, false, 3)});
    // An empty entry between the last two gardens; the count of 4 set below includes it.
    record().levelStates.insert(record().levelStates.begin() + 2, std::nullopt);
    record().menuLevelCount = 4;
    ASSERT_EQ(mode->UpdateLevelState(), Change::RemoveDepleted);
    ASSERT_EQ(record().levelStates.size(), 2u);
    // The gardens left keep numbers 1 and 2 and don't move up to 0 and 1, so their places in the
    // menu hold.
    EXPECT_EQ(record().levelStates[0]->menuSlotIndex, 1);
    EXPECT_EQ(record().levelStates[1]->menuSlotIndex, 2);
    EXPECT_EQ(record().menuLevelCount, 4) << "the count stays as it was";
}

TEST_F(GardenSetTest, NothingChangedNothingSaved) {
    SetSlots({Slot(0, false, 3), Slot(1, true, 2)});
    // One slot is open and none is used up, so the update has nothing to do. Saving first gives
    // the comparison a known text.
    SaveState::Save();
    const std::string before = Stored();
    // A save during the update would write this 77 and change the stored text.
    record().lifetimeStagesCompleted = 77;  // in memory only
    EXPECT_EQ(mode->UpdateLevelState(), Change::None);
    EXPECT_EQ(Stored(), before);
}

TEST_F(GardenSetTest, TheSameGardenTwiceGetsDifferentVariationsWhileOneIsLeft) {
    // The distinct picks below are only possible with three variations to choose from.
    ASSERT_EQ(garden->variations->size(), 3u);
    // The draw is random, so a single round could pass by luck.
    for (int round = 0; round < 20; ++round) {
        SetSlots({});
        ASSERT_EQ(mode->UpdateLevelState(), Change::NewStages);
        // A set drops repeats, so a size of 3 means that all three variations differ. The drawn
        // set needs at least three slots for this.
        std::set<int> firstThree;
        for (size_t i = 0; i < 3; ++i) firstThree.insert(record().levelStates[i]->variation);
        EXPECT_EQ(firstThree.size(), 3u) << "round " << round;
    }
    std::vector<std::optional<LevelState>> none;
    // With one variation and no slots taken, 0 is the only choice.
    EXPECT_EQ(LevelSelectGameMode::SelectUniqueVariation(*Profile(0x7A5E0003, 1), none), 0);
}

TEST_F(GardenSetTest, AShuffleGardenGoesToSlotZeroAndIsFocused) {
    SetSlots({Slot(0, false, 5), Slot(1, false, 5)});
    mode->InsertRewardGardenLevelState(garden);
    ASSERT_EQ(record().levelStates.size(), 3u);
    EXPECT_EQ(record().menuLevelCount, 3);
    // The new garden takes slot 0 and the two old ones move up to 1 and 2.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(record().levelStates[static_cast<size_t>(i)]->menuSlotIndex, i);
    EXPECT_EQ(record().levelStates[0]->variation, 0);
    EXPECT_EQ(mode->focusRewardGardens, std::vector<int>({0}));
    mode->InsertRewardGardenLevelState(garden);
    // The second garden also goes to slot 0, which pushes the first reward to 1. The stored focus
    // index has to move with it, or the menu would focus the wrong garden.
    EXPECT_EQ(mode->focusRewardGardens, std::vector<int>({1, 0}));
    LevelSelectGameMode::RemoveLevelState(0);
    // Four slots less one. Unlike thinning in an update, removing a slot lowers the count, and the
    // first garden left has number 0.
    EXPECT_EQ(record().menuLevelCount, 3);
    EXPECT_EQ(record().levelStates[0]->menuSlotIndex, 0);
}

TEST_F(GardenSetTest, GardensThatCannotBeEnteredAreLeftOut) {
    // A tutorial whose scene is not in the build list.
    auto shippedTutorial = std::make_shared<Tamsel::StageProfile>();
    shippedTutorial->levelID = Tamsel::IntHash(0x7A5E00FF);
    shippedTutorial->isTutorial = true;
    shippedTutorial->scenes.emplace_back("scenes/stages/TutorialNotBuilt");
    // Checks the premise: if this profile could be entered, the rest of the test would say
    // nothing.
    ASSERT_FALSE(LevelSelectGameMode::IsEnterable(shippedTutorial.get()));
    registry->tutorialStageProfiles = {shippedTutorial};
    // The same profile stands in both lists, so the tutorial step and the draw each meet it and
    // each have to pass over it.
    registry->levelStageProfiles = {shippedTutorial, garden};
    // A first run whose tutorial cannot be entered counts the tutorial as done and draws a set.
    EXPECT_EQ(mode->UpdateLevelState(), Change::NewStages);
    EXPECT_TRUE(record().hasGeneratedTutorial);
    EXPECT_TRUE(record().hasCompletedTutorial);
    EXPECT_FALSE(mode->generateShuffleRewards.has_value());
    ASSERT_FALSE(record().levelStates.empty());
    for (const auto& s : record().levelStates) EXPECT_EQ(s->levelID, garden->levelID);
    // Clearing the set forces another draw, which meets the same profile again. The count of 1
    // below shows that the warning is not repeated.
    for (auto& s : record().levelStates) s->spectraCollected = true;
    mode->UpdateLevelState();
    EXPECT_EQ(Warnings(shippedTutorial->levelID.ToString()), 1) << "named once";
}

TEST_F(GardenSetTest, HandOverRecord) {
    LevelSelectGameMode::OnEnterStage(garden, 3, 2);
    // Comes after OnEnterStage, because entering a stage resets the cause.
    LevelSelectGameMode::SetStageEndCause(LevelSelectGameMode::StageEnd::Timeout);
    EXPECT_TRUE(LevelSelectGameMode::anim.enabled);
    EXPECT_EQ(LevelSelectGameMode::anim.stageIndex, 3);
    EXPECT_EQ(LevelSelectGameMode::anim.stageVariation, 2);
    EXPECT_EQ(LevelSelectGameMode::anim.stageEndCause, LevelSelectGameMode::StageEnd::Timeout);
    // Entering again must not carry the earlier Timeout over to a stage that has not ended yet.
    LevelSelectGameMode::OnEnterStage(garden, 1, 0);
    EXPECT_EQ(LevelSelectGameMode::anim.stageEndCause, LevelSelectGameMode::StageEnd::Undefined)
        << "a fresh record";
    EXPECT_FALSE(mode->isGamePauseAtApplicationPause());
}

}  // namespace

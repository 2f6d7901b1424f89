/*
 * Checks the value types that describe a game selection and the request to load a scene, without a
 * world or a scene. The selection holds three ability slots in which the hash 0 marks an empty
 * one, and the first test carries one selection through filling, erasing and clearing, so its
 * steps build on each other.
 */
#include <gtest/gtest.h>

#include "game/GameMode.h"

using Tamsel::GameMode;
using Tamsel::IntHash;

TEST(GameSelection, SlotOperations) {
    GameMode::GameSelection s;
    EXPECT_EQ(s.levelStateIndex, -1);
    EXPECT_EQ(s.countUseAbilitySlot(), 0);
    EXPECT_EQ(s.FindEmptyAbilitySlot(), 0);
    EXPECT_FALSE(s.isFilledAbilities());

    // The same ability may sit in two slots: the search returns the first of them, while the count
    // reports both. The gap in the middle is the first empty slot.
    s.m_abilities = {IntHash(7), IntHash(0), IntHash(7)};
    EXPECT_EQ(s.countUseAbilitySlot(), 2);
    EXPECT_EQ(s.FindEmptyAbilitySlot(), 1);
    EXPECT_EQ(s.FindAbilitySlot(IntHash(7)), 0);
    EXPECT_EQ(s.FindAbilitySlot(IntHash(9)), -1);
    EXPECT_EQ(s.CountAbility(IntHash(7)), 2);

    s.m_abilities[1] = IntHash(9);
    EXPECT_TRUE(s.isFilledAbilities());
    EXPECT_EQ(s.FindEmptyAbilitySlot(), -1);

    // Erasing moves the later slots forward and empties the last.
    EXPECT_EQ(s.EraseAbilityToSlot(0), IntHash(7));
    EXPECT_EQ(s.m_abilities, (std::array<IntHash, 3>{IntHash(9), IntHash(7), IntHash(0)}));
    EXPECT_EQ(s.EraseAbilityToSlot(2), IntHash(0));
    EXPECT_EQ(s.EraseAbilityToSlot(5), IntHash(0));  // outside the slots: nothing changes
    EXPECT_EQ(s.m_abilities, (std::array<IntHash, 3>{IntHash(9), IntHash(7), IntHash(0)}));

    s.ClearAbilities();
    EXPECT_EQ(s.countUseAbilitySlot(), 0);
}

TEST(GameSelection, LoadRequestFromSelection) {
    GameMode::GameSelection s;
    s.spawnScenePath = "scenes/SandboxStage.scene.json";
    s.introSpectraCount = 4;
    // The request takes its path and spectra count from the selection, while both flags are true
    // with or without one.
    GameMode::LoadSceneSettings settings(s);
    EXPECT_EQ(settings.path, s.spawnScenePath);
    EXPECT_EQ(settings.introSpectraCount, 4);
    EXPECT_TRUE(settings.enterNewStage);
    EXPECT_TRUE(settings.resetSelection);

    GameMode::LoadSceneSettings plain;
    EXPECT_TRUE(plain.enterNewStage);
    EXPECT_TRUE(plain.resetSelection);
    EXPECT_EQ(plain.introSpectraCount, 0);
    EXPECT_EQ(plain.stageProfile, nullptr);
}

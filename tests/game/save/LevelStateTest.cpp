/*
 * Checks how level progress is stored and queried, how the light catcher charges, cools down and
 * records rewards, and how infinite mode keeps its records. Scene data sits in an array of
 * optional entries that grows when a scene is first touched, even by a read. Other lists are also
 * created when first needed, so several tests check that a refused or pointless call leaves them
 * absent. Abilities, stages, tuning and the registry come from the fixture and are consulted at
 * the time of the call. Two tests also pass state through XML to pin down the stored form.
 */
#include <string>
#include <vector>

#include "SaveFixture.h"
#include "engine/core/Log.h"
#include "engine/data/XmlRecord.h"

using Tamsel::IntHash;
using Tamsel::LevelState;
using Tamsel::LightCatcherState;
using Tamsel::SaveState;

class LevelStateTest : public SaveFixture {};

TEST_F(LevelStateTest, AReadGrowsTheSceneArrayAndTheHolesSurviveStorage) {
    LevelState s(IntHash(3));
    // A getter that changes the state: asking for scene 4 stretches the array to 5 entries and
    // fills just that one, leaving 0-3 empty.
    EXPECT_EQ(s.GetCollectedSeedCount(4), 0);
    ASSERT_EQ(s.additionalScenesState.size(), 5u);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(s.additionalScenesState[static_cast<size_t>(i)].has_value());
    EXPECT_TRUE(s.additionalScenesState[4].has_value());

    const std::string text = engine::XmlRecord::Write(s);
    // Empty entries are written as nil elements because a scene is known by its position. If they
    // were skipped, scene 4 would be read back as scene 0. The plain element at the end is a scene
    // that exists but holds nothing yet.
    EXPECT_NE(text.find("  <additionalScenesState>\n"
                        "    <SceneState xsi:nil=\"true\" />\n"
                        "    <SceneState xsi:nil=\"true\" />\n"
                        "    <SceneState xsi:nil=\"true\" />\n"
                        "    <SceneState xsi:nil=\"true\" />\n"
                        "    <SceneState />\n"
                        "  </additionalScenesState>\n"),
              std::string::npos)
        << text;
    LevelState back;
    ASSERT_TRUE(engine::XmlRecord::Read(back, text).readable);
    ASSERT_EQ(back.additionalScenesState.size(), 5u);
    EXPECT_FALSE(back.additionalScenesState[0].has_value());
    EXPECT_TRUE(back.additionalScenesState[4].has_value());
    // Writing the loaded state again gives the same text, so a load followed by a save loses
    // nothing and does not fill the holes.
    EXPECT_EQ(engine::XmlRecord::Write(back), text);

    // The totals fill every hole below the length.
    EXPECT_EQ(back.GetCollectedSeedCount(), 0);
    for (const auto& scene : back.additionalScenesState) EXPECT_TRUE(scene.has_value());
}

TEST_F(LevelStateTest, IdentifierListsAppendUniquelyAndReorder) {
    LevelState s;
    // A default identifier is not stored, and the list stays absent rather than becoming an empty
    // one.
    s.CollectCheckPoint(IntHash(), 0);
    EXPECT_FALSE(s.GetCheckpointStates(0).has_value());
    s.CollectCheckPoint(IntHash(5), 0);
    s.CollectCheckPoint(IntHash(5), 0);
    s.CollectCheckPoint(IntHash(6), 0);
    s.CollectCheckPoint(IntHash(7), 0);
    EXPECT_EQ(*s.GetCheckpointStates(0), (std::vector<IntHash>{5, 6, 7}));
    // Choosing the next spawn moves that checkpoint to the end of the list: {5, 6, 7} becomes {6,
    // 7, 5}. The order therefore carries meaning and must not be sorted.
    s.SetNextCheckPointSpawn(IntHash(5), 0);
    EXPECT_EQ(*s.GetCheckpointStates(0), (std::vector<IntHash>{6, 7, 5}));
    // A checkpoint that was not collected is ignored, not appended.
    s.SetNextCheckPointSpawn(IntHash(99), 0);
    s.SetNextCheckPointSpawn(IntHash(5), 1);  // no checkpoints in scene 1
    EXPECT_EQ(*s.GetCheckpointStates(0), (std::vector<IntHash>{6, 7, 5}));
    EXPECT_FALSE(s.GetCheckpointStates(1).has_value());

    // A negative identifier is valid and stored once, while 0 is dropped, so scene 2 ends up with
    // a single seed.
    s.AddSeed(IntHash(-1), 2);
    s.AddSeed(IntHash(-1), 2);
    s.AddSeed(IntHash(0), 2);
    s.AddPlayerAttachedObject(IntHash(8), 1);
    s.AddPlayerAttachedObject(IntHash(8), 1);
    EXPECT_EQ(s.GetCollectedSeedCount(2), 1);
    EXPECT_EQ(s.GetPlayerAttachedObjectStates(1)->size(), 1u);
    // Without a scene index the getters add up all scenes: three checkpoints from scene 0 and one
    // seed from scene 2.
    EXPECT_EQ(s.GetCollectedCheckpointCount(), 3);
    EXPECT_EQ(s.GetCollectedSeedCount(), 1);
    s.SetGuideNimbitStates(1, std::vector<std::optional<Tamsel::GuideNimbitState>>{
                                  Tamsel::GuideNimbitState{IntHash(4), 0, false}});
    EXPECT_EQ(s.GetGuideNimbitStates(1)->at(0)->spawnerId, IntHash(4));
    EXPECT_FALSE(s.GetGuideNimbitStates(0).has_value());
}

TEST_F(LevelStateTest, SceneIndicesThatCannotExistStoreNothing) {
    LevelState s;
    engine::LogCapture log;
    s.AddSeed(IntHash(1), -1);
    // Because access grows the array, an index without an upper limit would decide how much gets
    // allocated.
    s.CollectCheckPoint(IntHash(1), LevelState::kMaxSceneIndex + 1);
    EXPECT_EQ(s.GetCollectedSeedCount(-1), 0);
    EXPECT_TRUE(s.additionalScenesState.empty());
    // One error for each of the three calls: the refused read is logged as well as the two writes.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 3);
}

TEST_F(LevelStateTest, LightCatcherChargesAndCoolDown) {
    LightCatcherState fresh;
    // Without a reset time there is nothing to wait for, so a new catcher is available. Being
    // unlocked takes more than that.
    EXPECT_TRUE(fresh.isAvailable());
    EXPECT_FALSE(fresh.isUnlocked());

    Tuning().lightCatcherChargeCount = 3;
    LightCatcherState l;
    l.charges = 3;
    // The load callback works out the next target from the charges and the tuned count. With a
    // count of 3, reaching 3 charges moves the target to 5, while 2 charges still aim for 3.
    l.OnLoadCallback();
    EXPECT_EQ(l.nextChargeCount, 5);
    l.charges = 2;
    l.OnLoadCallback();
    EXPECT_EQ(l.nextChargeCount, 3);
    Tuning().lightCatcherChargeCount = 7;
    l.charges = 6;
    // The tuned count is now 7, and the target follows it. It is worked out afresh at each load,
    // so a tuning change also reaches existing saves.
    l.OnLoadCallback();
    EXPECT_EQ(l.nextChargeCount, 7);

    const engine::DateTime now(2024, 7, 1, 12, 0, 0, 0, engine::DateTimeKind::Utc);
    // Holds the clock still, so that cases one minute either side of now cannot drift while the
    // test runs.
    engine::DateTime::SetClock([&] { return now.ticks(); });
    struct Case {
        engine::DateTime reset;
        bool passed;
    };
    // Local and universal times must each be compared with a now of the same kind. In a zone two
    // hours ahead, the local 13:59 has passed, but against the universal 12:00 it would look like
    // the future.
    const Case cases[] = {
        {now.ToLocalTime().AddMinutes(1), false},
        {now.ToLocalTime().AddMinutes(-1), true},
        {now.AddMinutes(1), false},  // universal: compared with universal now
        {now.AddMinutes(-1), true},
    };
    for (const Case& c : cases) {
        l.SetResetTime(c.reset);
        EXPECT_NE(l.resetTimeBinary, 0);
        EXPECT_EQ(l.isAvailable(), c.passed) << c.reset.ToString();
        // The catcher still has its 6 charges from above, so in these cases being unlocked depends
        // on the clock alone.
        EXPECT_EQ(l.isUnlocked(), c.passed) << c.reset.ToString();
    }
}

TEST_F(LevelStateTest, StoredResetTimeWinsOverItsBinaryField) {
    const engine::DateTime t(2030, 3, 4, 5, 6, 7, 0, engine::DateTimeKind::Utc);
    // The two elements disagree on purpose: 123 cannot be the binary form of this date, so the
    // check shows which of them was kept.
    const std::string text = "<LightCatcherState><resetTimeBinary>123</resetTimeBinary><resetTime>" +
                             t.ToString() + "</resetTime></LightCatcherState>";
    LightCatcherState l;
    ASSERT_TRUE(engine::XmlRecord::Read(l, text).readable);
    EXPECT_EQ(l.resetTimeBinary, t.ToBinary());
    // The kind has to survive loading, since it decides which now the time is compared with.
    EXPECT_EQ(l.resetTime().kind(), engine::DateTimeKind::Utc);
}

TEST_F(LevelStateTest, RewardListsAreUnique) {
    auto ability = AddAbility(40, 1);
    auto stage = Stage(50);
    LightCatcherState l;
    EXPECT_FALSE(l.IsRewardedAbility(ability.get()));
    EXPECT_EQ(l.GetRewardedAbilityCount(), 0);
    l.RewardAbility(ability.get());
    l.RewardAbility(ability.get());
    // Null is ignored and not stored as an entry, so the count stays at 1.
    l.RewardAbility(nullptr);
    EXPECT_EQ(l.GetRewardedAbilityCount(), 1);
    EXPECT_TRUE(l.IsRewardedAbility(ability.get()));
    l.RewardStage(stage.get());
    l.RewardStage(stage.get());
    EXPECT_EQ(l.GetRewardedStageCount(), 1);
    EXPECT_TRUE(l.IsRewardedStage(stage.get()));
    EXPECT_FALSE(l.IsRewardedStage(Stage(51).get()));

    SaveState s;
    auto garden = Stage(60);
    EXPECT_FALSE(s.IsRewardedShuffleGarden(garden.get()));
    s.SetRewardShuffleGarden(garden.get());
    // Both calls record the same garden in the light catcher's one list of stages. Handing it out
    // by either route marks it as rewarded, and the second call adds no duplicate.
    s.SetRewardAppUpdateGarden(garden.get());
    EXPECT_TRUE(s.IsRewardedAppUpdateGarden(garden.get()));
    EXPECT_EQ(s.lightCatcherState.GetRewardedStageCount(), 1);
}

TEST_F(LevelStateTest, AvailableStagesHideRewardGardensUntilHandedOut) {
    auto a = Stage(1), reward1 = Stage(2), b = Stage(3), reward2 = Stage(4);
    // The tuning asset decides which stages are rewards. The registry lists them among the
    // ordinary ones.
    Tuning().lightCatcherRewardStages = std::vector{reward1, reward2};
    Registry().levelStageProfiles = {a, reward1, b, reward2};
    SaveState s;
    EXPECT_EQ(s.GetAvailableStageList(), (std::vector{a, b}));
    s.SetRewardShuffleGarden(reward2.get());
    EXPECT_EQ(s.GetAvailableStageList(), (std::vector{a, b, reward2}));
    s.lightCatcherState.RewardStage(reward1.get());
    // The result keeps the registry's order, not the order of handing out: reward1 was given last
    // but returns to its place between a and b.
    EXPECT_EQ(s.GetAvailableStageList(), (std::vector{a, reward1, b, reward2}));
}

TEST_F(LevelStateTest, InfiniteModeRecordsAndUnlocks) {
    Tamsel::InfiniteModeState m;
    // Locking a level that was never unlocked does not create the list.
    m.SetUnlockLevel(IntHash(1), false);
    EXPECT_FALSE(m.unlockedLevels.has_value());
    m.SetUnlockLevel(IntHash(1), true);
    m.SetUnlockLevel(IntHash(2), true);
    // Unlocking a level again neither duplicates nor moves it, so the order stays {1, 2}.
    m.SetUnlockLevel(IntHash(1), true);
    EXPECT_EQ(*m.unlockedLevels, (std::vector<IntHash>{1, 2}));
    m.SetUnlockLevel(IntHash(1), false);
    EXPECT_EQ(*m.unlockedLevels, (std::vector<IntHash>{2}));
    EXPECT_TRUE(m.IsUnlockedLevel(IntHash(2)));
    EXPECT_FALSE(m.IsUnlockedLevel(IntHash(1)));

    // GetRecord adds a missing record and returns a reference into the stored ones. The count
    // written through r is therefore found by the next lookup, and the size stays 1.
    auto& r = m.GetRecord(IntHash(9));
    EXPECT_EQ(r.levelId, IntHash(9));
    // A new record has no best time yet, so callers should ask this before they use the stored
    // time.
    EXPECT_FALSE(r.hasBestSeedCompleteTime());
    r.bestSeedCount = 4;
    EXPECT_EQ(m.GetRecord(IntHash(9)).bestSeedCount, 4);
    EXPECT_EQ(m.records->size(), 1u);
    m.GetRecord(IntHash(10)).bestSeedCompleteTime = 3.5f;
    EXPECT_EQ(m.records->size(), 2u);
    EXPECT_TRUE(m.GetRecord(IntHash(10)).hasBestSeedCompleteTime());

    const std::string text = engine::XmlRecord::Write(m);
    // Pins the element names and the nesting of the stored form, with levelId as the first field.
    // Saves are read back by these names, so a rename in the code also changes the format.
    EXPECT_NE(text.find("<records>\n    <Record>\n      <levelId>"), std::string::npos) << text;
}

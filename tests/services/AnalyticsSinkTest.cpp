/*
 * Drives the game's sink and the engine's analytics functions, then compares what lands in the
 * service's queue, read back as JSON through Events() and Summary(). The two formatting tests need
 * no world; the others use the fixture, which resets the shared static state before each test.
 * StartSink() makes the sink, initializes it and then turns on the engine's collection, and tests
 * about missing consent call MakeSink() instead. Events pile up during a test, so later indexes
 * and sizes count what was sent earlier, unless the queue is discarded in between.
 */
#include <gtest/gtest.h>

#include "AnalyticsFixture.h"
#include "data/GameVersion.h"
#include "data/Inventory.h"
#include "data/ProgressState.h"
#include "engine/core/Object.h"
#include "services/AnalyticsAttribute.h"
#include "services/SocialAnalytics.h"

using services_test::AnalyticsTest;
using Tamsel::EngineAnalytics;
using Tamsel::GameAnalyticsImpl;
using Tamsel::ProgressKey;

TEST(AnalyticsFormat, NumbersAndNames) {
    // Three digits is a minimum width, not a limit: short numbers are padded with zeros and 1234
    // is not cut.
    EXPECT_EQ(GameAnalyticsImpl::FormatInt(7), "007");
    EXPECT_EQ(GameAnalyticsImpl::FormatInt(42), "042");
    EXPECT_EQ(GameAnalyticsImpl::FormatInt(1234), "1234");
    struct Case {
        const char* in;
        const char* out;
    };
    // Underscores split the text into words, each with a capital first letter and the rest in
    // lower case. Text without an underscore is left as it is, empty words vanish ("a__b_" gives
    // "AB"), and underscores alone give "X".
    for (const Case& c :
         {Case{"SPICE_hover", "SpiceHover"}, Case{"abc", "abc"}, Case{"", ""}, Case{"___", "X"},
          Case{"_", "X"}, Case{"FIRST_GAME_START", "FirstGameStart"}, Case{"a__b_", "AB"}})
        EXPECT_EQ(GameAnalyticsImpl::FormatString(c.in), c.out) << c.in;

    // The two sides name the same stage differently: the sink returns two padded parts, the engine
    // one joined string without padding. Reports built on either form depend on these exact texts.
    const auto [stage, variation] = GameAnalyticsImpl::StringifyStage(1, 2);
    EXPECT_EQ(stage, "Stage001");
    EXPECT_EQ(variation, "Variation002");
    EXPECT_EQ(EngineAnalytics::StringifyStage(1, 2), "Stage1_Var2");
    EXPECT_EQ(EngineAnalytics::StringifyStage(3, 1), "Stage3_Var1");
    EXPECT_EQ(EngineAnalytics::StringifyCharacter(12), "Character12");
}

TEST(AnalyticsFormat, TheRecordsBecomeDictionariesInDeclaredOrder) {
    // 6.5 has an exact binary form, so it survives the change from float to double and can be
    // compared without loss.
    const auto values =
        EngineAnalytics::StructToDictionary(EngineAnalytics::StageTimeout{"Checkpoint", 3, 4, 5, 6.5f});
    ASSERT_EQ(values.size(), 5u);
    const char* keys[] = {"timeUpType", "seedAmount", "crystalAmount", "pollenAmount", "playLength"};
    // The result is a sequence of pairs, so the position of a key is part of what is checked.
    for (size_t i = 0; i < values.size(); ++i) EXPECT_EQ(values[i].first, keys[i]);
    // std::get throws when the variant holds another type, so these lines also pin text, integer
    // and floating-point values to their own types.
    EXPECT_EQ(std::get<std::string>(values[0].second), "Checkpoint");
    EXPECT_EQ(std::get<int64_t>(values[3].second), 5);
    EXPECT_DOUBLE_EQ(std::get<double>(values[4].second), 6.5);
}

TEST_F(AnalyticsTest, TheMarkedKeysAndTheirDesignIds) {
    // Pairs the numeric value of a key with the id it reports. The rows must stay in ascending
    // order, because the loop below sends keys in that order and compares the whole list. Values
    // left out are keys that must not be reported.
    const std::vector<std::pair<int, const char*>> marked = {
        {0, "Tutorial:FirstGameStart"},
        {1, "Tutorial:FirstTutorialComplete"},
        {4, "Tutorial:FirstLevelStart"},
        {6, "Tutorial:FirstCheckpointTouch"},
        {8, "Tutorial:FirstPlayerAutoReset"},
        {11, "Tutorial:FirstOpenColorCatcher"},
        {12, "Tutorial:FirstFullChargeColorCatch"},
        {16, "Tutorial:ResultGetSpectra"},
        {17, "Tutorial:ResultGetSpice"},
        {18, "Tutorial:ResultGetSpicefragmentWithCrystal"},
        {21, "Tutorial:PlayerCanSilk"},
        {23, "Tutorial:TipsCompleteFirstTitleDisplay"},
        {40, "Tutorial:TipsCompleteXStages"},
        {42, "Tutorial:GameStart"},
        {52, "Tutorial:TipsCompleteCameraInput"},
        {53, "Tutorial:TipsCompleteFirstContactSeed"},
        {54, "Tutorial:TipsCompleteFullSeed"},
        {55, "Tutorial:TipsCompleteFullSpectra"},
        {56, "Tutorial:TipsCompleteFirstContactPod"},
        {57, "Tutorial:TipsCompleteFirstContactPod2"},
        {59, "Tutorial:TipsCompleteDoublejump"},
    };
    int count = 0;
    // Runs from -1 to one past kProgressKeyCount, so values outside the enum must be answered with
    // false as well. The 21 matches equal the rows of the table.
    for (int k = -1; k < Tamsel::kProgressKeyCount + 2; ++k)
        count += Tamsel::AnalyticsAttribute::IsAnalyticsKey(static_cast<ProgressKey>(k)) ? 1 : 0;
    EXPECT_EQ(count, 21);

    Tamsel::GameAnalyticsImpl* sink = StartSink();
    // Unmarked keys and -1 are sent too; they must leave no trace in the summary.
    for (int k = -1; k < Tamsel::kProgressKeyCount; ++k) sink->OnTutorialFlag(static_cast<ProgressKey>(k));
    std::vector<std::string> expected;
    for (const auto& [value, id] : marked) {
        EXPECT_TRUE(Tamsel::AnalyticsAttribute::IsAnalyticsKey(static_cast<ProgressKey>(value))) << value;
        expected.push_back(std::string("design ") + id);
    }
    EXPECT_EQ(Summary(), expected);

    // The engine's event carries the key's name as declared.
    EngineAnalytics::OnTutorialFlag(ProgressKey::GAME_START);
    // This key is not marked and adds nothing, so the last event is still the one for GAME_START
    // and the total grows by one, from 21 to 22.
    EngineAnalytics::OnTutorialFlag(ProgressKey::FIRST_LEVEL_FINISHED);
    const auto events = Events();
    EXPECT_EQ(events.back()["names"][0], "TutorialProgress");
    EXPECT_EQ(events.back()["values"], (nlohmann::ordered_json{{"GAME_START", 1}}));
    EXPECT_EQ(events.size(), marked.size() + 1);
}

TEST_F(AnalyticsTest, NothingIsKeptBeforeConsentEvenAFirstAchievedKey) {
    // MakeSink() leaves out Initialize(), which stands for a player who has not yet agreed.
    Tamsel::GameAnalyticsImpl* sink = MakeSink();
    Tamsel::ProgressState progress;
    progress.Achieve(ProgressKey::FIRST_GAME_START);  // the title's first key, before the popup
    sink->OnStageStart(1, 1);
    EngineAnalytics::OnStageBegin(1, 1, 1);
    EXPECT_FALSE(service().started());
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(world.dataDir()) / "analytics.sqlite"));

    sink->Initialize();
    service().SetEngineCollection(true);
    // The progress state remembered the key although its event was dropped. Consent given later
    // therefore does not bring the lost event back.
    progress.Achieve(ProgressKey::FIRST_GAME_START);  // already achieved: not reported again
    EXPECT_TRUE(Events().empty());
    progress.Achieve(ProgressKey::GAME_START);
    // One achieved key reaches both receivers: a design event from the game's sink, then a custom
    // event from the engine.
    EXPECT_EQ(Summary(), (std::vector<std::string>{"design Tutorial:GameStart", "custom TutorialProgress"}));
}

TEST_F(AnalyticsTest, DesignEventsOfTheOperations) {
    Tamsel::GameAnalyticsImpl* sink = StartSink();
    sink->ForcedUpdate(Tamsel::GameVersion{1, 4, 12}, false);
    sink->ForcedUpdate(Tamsel::GameVersion{2, 0, 3}, true);
    sink->OnTutorialStart(2);
    // Completing a tutorial stage queues two events, the stage and the running total. That is why
    // these twelve calls give thirteen events.
    sink->OnTutorialComplete(2, 14);
    sink->OnCharacterGet(3);
    sink->OnCharacterUse(1);
    sink->OnLevelUp(10);
    sink->OnConfirmCamera();
    sink->OnConfirmSharePhoto();
    sink->OnColorCatcherFull();
    sink->OnStageStart(1, 2);
    sink->OnStageFail(1, 2, 77);
    EXPECT_EQ(Summary(), (std::vector<std::string>{
                             "design ForcedUpdate:maj1min4ver12:Declined",
                             "design ForcedUpdate:maj2min0ver3:Accepted",
                             "design TutorialLevelStart:Stage002",
                             "design TutorialStageCleared:Stage002",
                             "design TutorialStagesClearedTotal:Total14",
                             "design CharacterGet:Character003",
                             "design CharacterUse:Character001",
                             "design PlayerLevel:Level010",
                             "design ConfirmCamera",
                             "design SharePhoto",
                             "design ColorCatcherFull",
                             "progression start Stage001 Variation002",
                             "progression fail Stage001 Variation002",
                         }));
    // Index 11 is the stage start, which carries no score; index 12 is the failure with its score
    // of 77.
    EXPECT_FALSE(Events()[11]["values"].contains("score"));
    EXPECT_EQ(Events()[12]["values"]["score"], 77);

    sink->EndSession();
    // Ending the session keeps what is already queued and refuses what comes after, so the count
    // stays at 13.
    sink->OnConfirmCamera();
    EXPECT_EQ(Events().size(), 13u) << "no session, no events";
}

TEST_F(AnalyticsTest, UsingTwoWholeAbilitiesAtOnce) {
    StartSink();
    // Ties changes of the save data to analytics. The test changes just the inventory from here
    // on, yet events appear.
    Tamsel::GameAnalyticsImpl::LinkSaveRecord();
    auto hover = MakeAbility("SPICE_hover", 3);
    hover->id = Tamsel::IntHash(0x55);
    settings->abilities = std::vector<std::shared_ptr<Tamsel::Ability>>{hover};

    Tamsel::Inventory inventory;
    inventory.SetAbilityFragments(hover->id, 7);  // unlocked: get, then a source of 7
    // Throws away the events of the unlock so that the next checks start from index 0. The spice
    // caches are static members of EngineAnalytics and outlive this, as the cache check below
    // shows.
    service().Discard();
    service().Start();
    EXPECT_TRUE(Events().empty());
    EXPECT_EQ(EngineAnalytics::spiceGetCache, (EngineAnalytics::Cache{{"SPICE_hover", 1}}));

    // Six fragments go at a requirement of 3, which makes two uses. Each use has its own design
    // event, while the fragments leave in a single resource event of -6.
    inventory.SetAbilityFragments(hover->id, 1);  // 7 -> 1: two whole uses at once
    EXPECT_EQ(Summary(),
              (std::vector<std::string>{"design SpiceUse:SpiceSpiceHover", "design SpiceUse:SpiceSpiceHover",
                                        "resource sink Fragment FragmentUse SpiceSpiceHover"}));
    EXPECT_DOUBLE_EQ(Events()[2]["values"]["amount"].get<double>(), -6.0);
    // The cache is keyed by the raw ability name, not by the formatted "SpiceHover" seen in the
    // design events.
    EXPECT_EQ(EngineAnalytics::spiceUseCache, (EngineAnalytics::Cache{{"SPICE_hover", 2}}));

    // The next stage end sends both batches and empties them; a change of 0 sends nothing.
    Tamsel::GameAnalyticsInterface::main->OnFragmentAlter(*hover, 0);
    // Three events were queued before, so the two batches sit at indexes 3 and 4, gets before
    // uses.
    EngineAnalytics::SubmitSpice();
    const auto events = Events();
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[3]["names"][0], "SpiceGet");
    EXPECT_EQ(events[3]["values"], (nlohmann::ordered_json{{"SPICE_hover", 1}}));
    EXPECT_EQ(events[4]["names"][0], "SpiceUse");
    EXPECT_EQ(events[4]["values"], (nlohmann::ordered_json{{"SPICE_hover", 2}}));
    EXPECT_TRUE(EngineAnalytics::spiceGetCache.empty());
    EXPECT_TRUE(EngineAnalytics::spiceUseCache.empty());
    EngineAnalytics::SubmitSpice();
    EXPECT_EQ(Events().size(), 5u) << "empty batches are not sent";
}

TEST_F(AnalyticsTest, AStageRewardOfZeroCrystalsIsStillSent) {
    Tamsel::GameAnalyticsImpl* sink = StartSink();
    // Crystals and seeds are separate events in this order, and the zero amount does not suppress
    // the first one.
    sink->OnStageReward(0, 4);
    const auto events = Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["names"],
              (nlohmann::ordered_json{"source", "Crystal", "StageReward", "StageReward"}));
    EXPECT_EQ(events[0]["values"]["amount"], 0.0);
    EXPECT_EQ(events[1]["names"][1], "Seed");
    EXPECT_EQ(events[1]["values"]["amount"], 4.0);
}

TEST_F(AnalyticsTest, TheEngineSendsOnlyWithItsTuningFlag) {
    StartSink();
    // Consent stays on here, so the tuning flag alone must stop the engine's events.
    settings->engineAnalytics = false;
    EngineAnalytics::OnStageBegin(1, 1, 1);
    EngineAnalytics::OnPlayerLevel(3);
    auto spice = MakeAbility("Hover", 1);
    EngineAnalytics::OnSpiceGet(*spice);
    // The cache has to stay empty too, or a later SubmitSpice() would send a count gathered while
    // the flag was off.
    EXPECT_TRUE(EngineAnalytics::spiceGetCache.empty());
    // Missing settings count as switched off instead of being dereferenced.
    Tamsel::GameSettings::main.reset();
    EngineAnalytics::SubmitColorCatcherUsage(1, 2);
    EXPECT_TRUE(Events().empty());

    Tamsel::GameSettings::main = settings;
    settings->engineAnalytics = true;
    EngineAnalytics::OnStageBegin(2, 1, 3);
    EngineAnalytics::OnSpiceBagGet(4);
    EngineAnalytics::SubmitColorCatcherUsage(1, 2);
    // Now the flag is on and consent is withdrawn. Both are needed, so the player level after this
    // line is not queued and three events remain.
    service().SetEngineCollection(false);  // no consent for the engine's collection
    EngineAnalytics::OnPlayerLevel(3);
    const auto events = Events();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0]["sink"], "engine");
    // Comparing the dumped text also fixes the order of the keys, which ordered_json keeps as
    // inserted.
    EXPECT_EQ(events[0]["values"].dump(), R"({"Stage2_Var1":1,"Character3":1})");
    EXPECT_EQ(events[1]["values"].dump(), R"({"SpiceBag4":1})");
    EXPECT_EQ(events[2]["names"][0], "COLOR_CATCHER_USAGE");
    EXPECT_EQ(events[2]["values"].dump(), R"({"Confirm":1,"Cancel":2})");
}

TEST_F(AnalyticsTest, ASecondSinkDestroysItselfAndTheFirstStays) {
    Tamsel::GameAnalyticsImpl* first = MakeSink("First");
    engine::SceneObject* later = engine::SceneObject::Create("Second");
    // The Ref turns false when its object is destroyed. The raw pointer must not be used after
    // AddComponent(), which destroys the object during the call.
    engine::Ref<engine::SceneObject> second(later);
    later->AddComponent<GameAnalyticsImpl>();
    EXPECT_EQ(Tamsel::GameAnalyticsInterface::main.get(), first);
    EXPECT_FALSE(second) << "the later object is gone at once";
    // The social hooks are empty and callable.
    Tamsel::SocialAnalytics::OnPlayerLevel(3);
    EXPECT_FALSE(Tamsel::SocialAnalytics::init);
}

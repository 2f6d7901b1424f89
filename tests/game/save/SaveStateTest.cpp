/*
 * Checks the save record on its way between the live object and its stored text, which is a
 * version prefix ending in a semicolon followed by an XML document. ToStoredText and
 * FromStoredText convert without touching the store; Load and Save do the same through
 * SaveState::Key and also stamp, cap, clean up and keep backups. Load replaces the record behind
 * main() and sets aside a text it could not fully read, so the old data outlives the next Save.
 * Several tests compare whole texts, so the order of elements, the indentation and the way empty
 * values are written are part of what is fixed here.
 */
#include <cmath>
#include <filesystem>
#include <limits>
#include <string>

#include "SaveFixture.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"

using Tamsel::IntHash;
using Tamsel::ProgressKey;
using Tamsel::SaveState;

namespace {

// Builds the expected XML for a run of default ids. The indent is that of the list's elements, and
// the value inside sits two spaces deeper, as the writer nests it.
std::string IntHashes(const std::string& indent, int count) {
    std::string s;
    for (int i = 0; i < count; ++i)
        s += indent + "<IntHash>\n" + indent + "  <value>0</value>\n" + indent + "</IntHash>\n";
    return s;
}

std::string Booleans(const std::string& indent, const char* value, int count) {
    std::string s;
    for (int i = 0; i < count; ++i) s += indent + "<boolean>" + value + "</boolean>\n";
    return s;
}

// Has no version prefix, so each row of the load table can put its own in front. Both values
// differ from the defaults, which makes a document that was read easy to tell from a fresh record.
constexpr const char* ValidDocument =
    "<?xml version=\"1.0\" encoding=\"utf-16\"?>\n<SaveState><inventory><spectra>42</spectra></inventory>"
    "<hasCompletedTutorial>true</hasCompletedTutorial></SaveState>";

}  // namespace

class SaveStateTest : public SaveFixture {};

TEST_F(SaveStateTest, FreshRecordAfterALoadStampHasItsExactStoredText) {
    // Load is needed even with an empty store: it creates the record and stamps it with the game
    // version, the install id and the device model, the last two as set by the fixture.
    ASSERT_TRUE(SaveState::Load());
    SaveState* s = SaveState::main();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->inventory.spectra + s->inventory.seed + s->inventory.pollen + s->inventory.crystal, 0);
    EXPECT_TRUE(s->inventory.abilities.empty());
    EXPECT_TRUE(s->levelStates.empty());
    EXPECT_FALSE(s->hasGeneratedTutorial || s->hasCompletedTutorial);
    // These flags start as true, unlike dailySaleHasPurchased, which starts as false. A default of
    // false for both would change the meaning of a fresh record.
    for (bool used : s->shopInfo.freePackHasUsed) EXPECT_TRUE(used);

    // Three kinds of emptiness look different here. An empty list is written as a closed element,
    // as in <abilities />; an optional without a value, such as unlockedProgress, leaves no
    // element at all; a nested record with nothing set, such as infiniteModeState, still appears
    // as a closed element.
    const std::string expected =
        "SAVEVERSION=2;<?xml version=\"1.0\" encoding=\"utf-16\"?>\n"
        "<SaveState xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
        "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">\n"
        "  <info>\n"
        "    <gameVersion>" +
        engine::Application::version() +
        "</gameVersion>\n"
        "    <deviceID>" +
        InstallId +
        "</deviceID>\n"
        "    <deviceName>Test Phone 3</deviceName>\n"
        "  </info>\n"
        "  <shopInfo>\n"
        "    <dailySaleDate>0001-01-01T00:00:00</dailySaleDate>\n"
        "    <dailySaleSpices>\n" +
        IntHashes("      ", 3) +
        "    </dailySaleSpices>\n"
        "    <dailySaleHasPurchased>\n" +
        Booleans("      ", "false", 3) +
        "    </dailySaleHasPurchased>\n"
        "    <isNotificationActive>false</isNotificationActive>\n"
        "    <freePackReferenceDate>0001-01-01T00:00:00</freePackReferenceDate>\n"
        "    <freePackSpices>\n" +
        IntHashes("      ", 3) +
        "    </freePackSpices>\n"
        "    <freePackHasUsed>\n" +
        Booleans("      ", "true", 3) +
        "    </freePackHasUsed>\n"
        "  </shopInfo>\n"
        "  <inventory>\n"
        "    <spectra>0</spectra>\n"
        "    <seed>0</seed>\n"
        "    <pollen>0</pollen>\n"
        "    <crystal>0</crystal>\n"
        "    <gem>0</gem>\n"
        "    <abilities />\n"
        "  </inventory>\n"
        "  <levelStates />\n"
        "  <menuLevelCount>0</menuLevelCount>\n"
        "  <lightCatcherState>\n"
        "    <resetTimeBinary>0</resetTimeBinary>\n"
        "    <charges>0</charges>\n"
        "    <nextChargeCount>3</nextChargeCount>\n"
        "    <resetTime>0001-01-01T00:00:00</resetTime>\n"
        "  </lightCatcherState>\n"
        "  <progress>\n"
        "    <progressKeyCount>0</progressKeyCount>\n"
        "  </progress>\n"
        "  <infiniteModeState />\n"
        "  <lifetimeStagesCompleted>0</lifetimeStagesCompleted>\n"
        "  <hasGeneratedTutorial>false</hasGeneratedTutorial>\n"
        "  <hasCompletedTutorial>false</hasCompletedTutorial>\n"
        "</SaveState>";
    EXPECT_EQ(SaveState::ToStoredText(*s), expected);
    // Nothing in a fresh record exceeds a cap, so Save has to store the very text that
    // ToStoredText gave.
    ASSERT_TRUE(SaveState::Save());
    EXPECT_EQ(store().GetString(SaveState::Key), expected);
}

// Fills the record with values that are easy to lose in text: the ends of number ranges,
// infinities, NaN, markup characters, an empty string, list entries without a value and each kind
// of date.
TEST_F(SaveStateTest, PopulatedRecordRoundTripsEveryFieldKind) {
    SaveState s;
    s.info.gameVersion = "1.2.3";
    s.info.deviceID = "";
    // The final control character is not allowed in XML 1.0. It is dropped in writing, so the name
    // read back is one character shorter than the one set here.
    s.info.deviceName = "Kraken <\"Pro\"> & 'Max'\x01";
    s.shopInfo.dailySaleDate = engine::DateTime(2024, 6, 1, 9, 30, 0, 5, engine::DateTimeKind::Utc);
    // Adds ticks below a millisecond to a local time; the tick count checked below has to come
    // back exact.
    s.shopInfo.freePackReferenceDate =
        engine::DateTime(2024, 6, 1, 9, 30, 0, 0, engine::DateTimeKind::Local).AddTicks(1234567);
    // INT32_MIN has no positive counterpart in 32 bits, so a parser that read the digits first and
    // the sign afterwards would overflow.
    s.shopInfo.dailySaleSpices = {IntHash(-1), IntHash(INT32_MIN), IntHash(77)};
    s.shopInfo.dailySaleHasPurchased = {true, false, true};
    s.shopInfo.isNotificationActive = true;
    s.inventory.spectra = 508;
    s.inventory.gem = -3;
    s.inventory.abilities = {{IntHash(-99), 12}, {IntHash(5), 0}};
    // Ids use all 32 bits: 0x89ABCDEF does not fit a positive int32_t and becomes -1985229329,
    // which is how it has to travel.
    SaveState::LevelState level(IntHash(static_cast<int32_t>(0x89ABCDEF)));
    level.gameOverPosition = {std::numeric_limits<float>::infinity(),
                              -std::numeric_limits<float>::infinity()};
    // The last argument is the index of the scene. Writing to scene 2 first makes the list long
    // enough to hold it, and as scene 1 is never touched it stays a hole between two records.
    level.AddSeed(IntHash(11), 2);
    level.CollectCheckPoint(IntHash(-12), 0);
    level.SetGuideNimbitStates(2, std::vector<std::optional<Tamsel::GuideNimbitState>>{
                                      Tamsel::GuideNimbitState{IntHash(3), 1, true}});
    level.additionalScenesState.resize(5);  // two trailing holes
    level.lastCheckpointSceneIndex = 2;
    level.remainingAttempts = 4;
    s.levelStates = {level, SaveState::LevelState(IntHash(1))};
    s.menuLevelCount = 2;
    s.lightCatcherState.SetResetTime(
        engine::DateTime(2025, 1, 1, 0, 0, 0, 0, engine::DateTimeKind::Unspecified));
    s.lightCatcherState.charges = 2;
    s.lightCatcherState.rewardedStages = std::vector<IntHash>{IntHash(7)};
    // Sets bits 63 and 0 of one word, 2^63 + 1, which is the 9223372036854775809 expected in the
    // text.
    s.progress.Achieve(ProgressKey::TIPS_COMPLETE_SILK_TRIGGER);
    s.progress.Achieve(ProgressKey::FIRST_GAME_START);
    s.infiniteModeState.SetUnlockLevel(IntHash(9), true);
    // NaN is unequal to itself, so this field can be checked through the text or with isnan, but
    // not by comparing values.
    s.infiniteModeState.GetRecord(IntHash(9)).bestSeedCompleteTime = std::numeric_limits<float>::quiet_NaN();
    s.infiniteModeState.GetRecord(IntHash(10)).bestSeedCompleteTime = 12.75f;
    s.lifetimeStagesCompleted = 31;
    s.hasGeneratedTutorial = true;

    const std::string text = SaveState::ToStoredText(s);
    EXPECT_NE(text.find("<unsignedLong>9223372036854775809</unsignedLong>"), std::string::npos);
    EXPECT_NE(text.find("<deviceName>Kraken &lt;\"Pro\"&gt; &amp; 'Max'</deviceName>"), std::string::npos);
    EXPECT_NE(text.find("<deviceID />"), std::string::npos);
    EXPECT_NE(text.find("<dailySaleDate>2024-06-01T09:30:00.005Z</dailySaleDate>"), std::string::npos);
    EXPECT_NE(text.find("<x>INF</x>"), std::string::npos);
    EXPECT_NE(text.find("<bestSeedCompleteTime>NaN</bestSeedCompleteTime>"), std::string::npos);
    EXPECT_NE(text.find("<value>-2147483648</value>"), std::string::npos);

    // Starts as true so that the check shows FromStoredText really sets it to false.
    bool unreadable = true;
    auto back = SaveState::FromStoredText(text, &unreadable);
    EXPECT_FALSE(unreadable);
    // Writing the record that was read gives the same text again. This covers every field at once,
    // including those without a check of their own below.
    EXPECT_EQ(SaveState::ToStoredText(*back), text);
    EXPECT_EQ(back->info.deviceName, std::optional<std::string>("Kraken <\"Pro\"> & 'Max'"));
    EXPECT_EQ(back->shopInfo.dailySaleDate.kind(), engine::DateTimeKind::Utc);
    EXPECT_EQ(back->shopInfo.freePackReferenceDate.kind(), engine::DateTimeKind::Local);
    EXPECT_EQ(back->shopInfo.freePackReferenceDate.ticks(), s.shopInfo.freePackReferenceDate.ticks());
    EXPECT_EQ(back->lightCatcherState.resetTime().kind(), engine::DateTimeKind::Unspecified);
    EXPECT_EQ(back->shopInfo.dailySaleSpices[1].value, INT32_MIN);
    EXPECT_EQ(back->progress.unlockedProgress->at(0), 0x8000000000000001ull);
    EXPECT_TRUE(back->progress.IsAchieved(ProgressKey::TIPS_COMPLETE_SILK_TRIGGER));
    ASSERT_TRUE(back->levelStates[0].has_value());
    const SaveState::LevelState& l = *back->levelStates[0];
    // The holes at the end count too: trimming them would change the length of the list from 5 to
    // 3.
    ASSERT_EQ(l.additionalScenesState.size(), 5u);
    EXPECT_TRUE(l.additionalScenesState[0].has_value());
    EXPECT_FALSE(l.additionalScenesState[1].has_value());
    EXPECT_TRUE(l.additionalScenesState[2].has_value());
    EXPECT_FALSE(l.additionalScenesState[3].has_value() || l.additionalScenesState[4].has_value());
    EXPECT_TRUE(std::isinf(l.gameOverPosition.y) && l.gameOverPosition.y < 0);
    EXPECT_TRUE(std::isnan(back->infiniteModeState.records->at(0)->bestSeedCompleteTime));
}

TEST_F(SaveStateTest, LoadTable) {
    const std::string valid = ValidDocument;
    // Each row gives the stored text and two separate outcomes. A text may be read, set aside, or
    // neither, as when there is nothing in it to lose.
    struct Case {
        const char* what;
        std::optional<std::string> stored;  // none: the key is missing
        bool readsDocument;
        bool keptAside;
    };
    // The prefix "SAVEVERSION=" fills positions 0 to 11, so the version starts at 12 and the
    // semicolon can come at 13 at the earliest. "SAVE;" has it at 4 and the empty version at 12,
    // and both are turned away. What stands in the first 12 places is not compared, so twelve
    // other characters work as well. Versions 0 and 1 are refused, while 2, 3 and even letters go
    // on to the document.
    const Case cases[] = {
        {"missing key", std::nullopt, false, false},
        {"empty text", std::string(), false, false},
        {"no semicolon", std::string("SAVEVERSION=2") + valid, false, true},
        {"semicolon before position 13", "SAVE;" + valid, false, true},
        {"empty version", "SAVEVERSION=;" + valid, false, true},
        {"version 1", "SAVEVERSION=1;" + valid, false, true},
        {"version 0", "SAVEVERSION=0;" + valid, false, true},
        {"version 2", "SAVEVERSION=2;" + valid, true, false},
        {"version 3", "SAVEVERSION=3;" + valid, true, false},
        {"version of letters", "SAVEVERSION=ab;" + valid, true, false},
        {"prefix not compared", "XXXXXXXXXXXX2;" + valid, true, false},
        {"empty body", std::string("SAVEVERSION=2;"), false, false},
        {"garbage body", std::string("SAVEVERSION=2;<SaveState><inventory>"), false, true},
        {"another record", std::string("SAVEVERSION=2;<Preferences />"), false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store().DeleteKey(SaveState::Key);
        // Backups outlast a Load, so those of the previous row have to go before this row can be
        // judged by whether it has one.
        DropBackups(SaveState::BackupKey);
        if (c.stored) store().SetString(SaveState::Key, *c.stored);
        ASSERT_TRUE(store().Flush());
        engine::LogCapture log;
        ASSERT_TRUE(SaveState::Load());
        const SaveState* s = SaveState::main();
        EXPECT_EQ(s->inventory.spectra, c.readsDocument ? 42 : 0);
        EXPECT_EQ(s->hasCompletedTutorial, c.readsDocument);
        EXPECT_EQ(!Backups(SaveState::BackupKey).empty(), c.keptAside);
        if (c.keptAside) {
            // The copy is the whole stored text with its prefix, not just the document after it.
            EXPECT_EQ(Backups(SaveState::BackupKey), std::vector<engine::PreferenceStore::Value>{*c.stored});
            EXPECT_TRUE(log.Contains(SaveState::BackupKey, engine::LogLevel::Warning));
            // The text stays where it was until the next save.
            EXPECT_EQ(store().GetString(SaveState::Key), *c.stored);
        }
        // Whatever was read is written back as the current version.
        ASSERT_TRUE(SaveState::Save());
        // Searching backwards from position 0 can match at the start alone, so this asks whether
        // the text begins with the prefix. A record read as version 3 is thus stored as version 2.
        EXPECT_EQ(store().GetString(SaveState::Key).rfind("SAVEVERSION=2;<?xml", 0), 0u);
    }
}

// "9x" is not a number, so spectra falls back to 0, while seed beside it is still read as 5. The
// record stays in use, but the full text is set aside because one value was lost.
TEST_F(SaveStateTest, PartlyDamagedRecordKeepsTheRestAndIsKeptAside) {
    const std::string text =
        "SAVEVERSION=2;<SaveState><inventory><spectra>9x</spectra><seed>5</seed></inventory></SaveState>";
    store().SetString(SaveState::Key, text);
    engine::LogCapture log;
    SaveState::Load();
    EXPECT_EQ(SaveState::main()->inventory.seed, 5);
    EXPECT_EQ(SaveState::main()->inventory.spectra, 0);
    EXPECT_EQ(Backups(SaveState::BackupKey), std::vector<engine::PreferenceStore::Value>{text});
    EXPECT_TRUE(log.Contains("all but one element that could not be read", engine::LogLevel::Warning));
    // The message about starting afresh belongs to a text that gave nothing, and must not appear
    // when part of it was kept.
    EXPECT_FALSE(log.Contains("fresh record"));
}

TEST_F(SaveStateTest, AValueOfTheWrongKindIsBackedUpBeforeAFreshRecord) {
    store().SetInt(SaveState::Key, 12345);
    engine::LogCapture log;
    SaveState::Load();
    EXPECT_EQ(SaveState::main()->inventory.spectra, 0);
    // Save overwrites the number with text, so the backup has to have been made by the Load before
    // it.
    ASSERT_TRUE(SaveState::Save());
    EXPECT_EQ(Backups(SaveState::BackupKey), std::vector<engine::PreferenceStore::Value>{int32_t{12345}});
    EXPECT_TRUE(log.Contains("stored as a number", engine::LogLevel::Warning));
}

TEST_F(SaveStateTest, SeveralBackupsAndReadableOnesAreNeverPushedOut) {
    using Value = engine::PreferenceStore::Value;
    // Goes through Load and not through the store's own backup call, so the test covers how a text
    // is judged readable or not.
    auto loadStored = [this](const std::string& text) {
        store().SetString(SaveState::Key, text);
        SaveState::Load();
    };
    // Real progress that this version does not carry over: readable, so it is kept for good.
    const std::string old = "SAVEVERSION=1;" + std::string(ValidDocument);
    loadStored(old);
    std::vector<Value> expected{old};
    // Together with the old text this makes MaxBackups + 4 different texts for MaxBackups places.
    // The four that must go are "junk 0" to "junk 3", although the old text was there before them.
    for (int i = 0; i < engine::PreferenceStore::MaxBackups + 3; ++i) {
        const std::string junk = "junk " + std::to_string(i);
        loadStored(junk);
        expected.push_back(junk);
    }
    // If a repeated text made a new backup, it would push out one more junk text and the
    // comparison at the end would fail.
    loadStored(std::get<std::string>(expected.back()));  // the same text again makes no new backup
    const std::vector<Value> backups = Backups(SaveState::BackupKey);
    ASSERT_EQ(backups.size(), static_cast<size_t>(engine::PreferenceStore::MaxBackups));
    EXPECT_EQ(backups.front(), Value(old)) << "the readable backup stays, the oldest unreadable ones go";
    // Behind the old text come the newest MaxBackups - 1 junk texts, still in the order in which
    // they were loaded.
    EXPECT_EQ(std::vector<Value>(backups.begin() + 1, backups.end()),
              std::vector<Value>(expected.end() - (engine::PreferenceStore::MaxBackups - 1), expected.end()));
}

TEST_F(SaveStateTest, SaveCapsTheInventory) {
    // The cap of an ability depends on its requirement in the tuning asset, so the asset has to
    // know ability 100 before the Save.
    AddAbility(100, 2);
    SaveState::Clear();
    auto& inv = SaveState::main()->inventory;
    inv.pollen = 10000000;
    inv.spectra = 12;
    inv.gem = 2000000000;
    inv.abilities = {{IntHash(100), 250}, {IntHash(555), 100000}};
    // Each kind of value has its own rule. Pollen stops at 9999999; gem has no cap, so 2000000000
    // stays; ability 100 may hold 99 for each of its 2 required, which cuts 250 to 198.
    ASSERT_TRUE(SaveState::Save());
    auto back = SaveState::FromStoredText(store().GetString(SaveState::Key));
    EXPECT_EQ(back->inventory.pollen, 9999999);
    EXPECT_EQ(back->inventory.spectra, 12);
    EXPECT_EQ(back->inventory.gem, 2000000000);
    EXPECT_EQ(back->inventory.abilities[0].value, 198);
    EXPECT_EQ(back->inventory.abilities[1].value, 100000);  // unknown to the tuning: kept

    // With the limits lowered, the same Save gives 10 for spectra, which held 12, and 3 times 2,
    // so 6, for the ability.
    Tuning().maxInventoryValue = 10;
    Tuning().maxSpiceValue = 3;
    ASSERT_TRUE(SaveState::Save());
    // Read from main() and not from the store: Save cuts down the live record too, not just the
    // text it writes.
    EXPECT_EQ(SaveState::main()->inventory.spectra, 10);
    EXPECT_EQ(SaveState::main()->inventory.abilities[0].value, 6);
}

TEST_F(SaveStateTest, SaveReportsAStoreThatCannotCommit) {
    engine::LogCapture log;
    SaveState::Clear();
    // A new data folder whose store file is a folder: the store cannot open.
    const std::string dir = world().dataDir() + "/broken";
    // A directory in the place of the store's file makes opening it fail on any platform, without
    // relying on access rights.
    std::filesystem::create_directories(std::filesystem::path(dir) / engine::PreferenceStore::FileName);
    engine::Application::SetDataPath(dir);
    EXPECT_FALSE(SaveState::Save());
    EXPECT_TRUE(log.Contains("could not be written", engine::LogLevel::Error));
    Tamsel::Preferences::Clear();
    EXPECT_FALSE(Tamsel::Preferences::Save(true));
    // The fixture's TearDown flushes the store, so the data path has to point at the usable folder
    // again by then.
    engine::Application::SetDataPath(world().dataDir());
}

TEST_F(SaveStateTest, TutorialLevelStatesAreCleanedUpOnLoadUntilTheTutorialIsDone) {
    auto tutorial = Stage(1);
    SaveState record;
    // Level 1 is the tutorial's and stands in the middle, so the cleanup has to drop one entry on
    // either side of it.
    record.levelStates = {SaveState::LevelState(IntHash(5)), SaveState::LevelState(IntHash(1)),
                          SaveState::LevelState(IntHash(6))};
    auto loadWith = [&](bool completed, bool linked) {
        record.hasCompletedTutorial = completed;
        // Stores the full three entries again for every call, so what an earlier Load dropped
        // cannot affect the next count.
        store().SetString(SaveState::Key, SaveState::ToStoredText(record));
        // Without this, the registry of an earlier call would still be there when the caller asks
        // for none.
        Tamsel::AssetList::main = nullptr;
        if (linked) Registry().tutorialStageProfiles = {tutorial};
        SaveState::Load();
        return SaveState::main()->levelStates.size();
    };
    // While the tutorial is unfinished, just the states of tutorial levels survive a Load: of 5, 1
    // and 6, level 1 remains. Once it is finished, all three stay.
    EXPECT_EQ(loadWith(false, true), 1u);
    EXPECT_EQ(SaveState::main()->levelStates[0]->levelID, IntHash(1));
    EXPECT_EQ(loadWith(true, true), 3u);
    engine::LogCapture log;
    EXPECT_EQ(loadWith(false, false), 3u);  // no registry: nothing is dropped blindly
    EXPECT_TRUE(log.Contains("tutorial", engine::LogLevel::Warning));
}

TEST_F(SaveStateTest, SaveSlotIndexIsBoundsChecked) {
    SaveState s;
    // An empty list gives null, as there is no first entry to fall back on. Callers have to check
    // for that even with index 0.
    EXPECT_EQ(s.GetLevelState(0), nullptr);
    s.levelStates = {SaveState::LevelState(IntHash(1)), SaveState::LevelState(IntHash(2))};
    EXPECT_EQ(s.GetLevelState(1)->levelID, IntHash(2));
    engine::LogCapture log;
    // With two entries the valid indexes are 0 and 1. Both 2 and -1 lead to the first entry, with
    // one warning each.
    EXPECT_EQ(s.GetLevelState(2)->levelID, IntHash(1));
    EXPECT_EQ(s.GetLevelState(-1)->levelID, IntHash(1));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
}

TEST_F(SaveStateTest, PlatformWrittenRecordKeepsItsHolesAndItsBinaryDates) {
    // As the platform's serializer writes it: a hole in every record array, and the light
    // catcher's reset time in its binary field alone (2024-05-01T10:00:00.1234567+02:00).
    const std::string text =
        "SAVEVERSION=2;<?xml version=\"1.0\" encoding=\"utf-16\"?>\n"
        "<SaveState xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
        "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">\n"
        "  <levelStates>\n"
        "    <LevelState xsi:nil=\"true\" />\n"
        "    <LevelState>\n"
        "      <levelID>\n"
        "        <value>4</value>\n"
        "      </levelID>\n"
        "      <additionalScenesState>\n"
        "        <SceneState xsi:nil=\"true\" />\n"
        "        <SceneState>\n"
        "          <guideNimbits>\n"
        "            <GuideNimbitState xsi:nil=\"true\" />\n"
        "            <GuideNimbitState>\n"
        "              <spawnerId>\n"
        "                <value>3</value>\n"
        "              </spawnerId>\n"
        "              <characterId>1</characterId>\n"
        "              <isCollected>true</isCollected>\n"
        "            </GuideNimbitState>\n"
        "          </guideNimbits>\n"
        "        </SceneState>\n"
        "      </additionalScenesState>\n"
        "    </LevelState>\n"
        "    <LevelState xsi:nil=\"true\" />\n"
        "  </levelStates>\n"
        "  <lightCatcherState>\n"
        "    <resetTimeBinary>-8584870564853541241</resetTimeBinary>\n"
        "    <charges>1</charges>\n"
        "  </lightCatcherState>\n"
        "  <infiniteModeState>\n"
        "    <records>\n"
        "      <Record xsi:nil=\"true\" />\n"
        "      <Record>\n"
        "        <levelId>\n"
        "          <value>9</value>\n"
        "        </levelId>\n"
        "        <bestSeedCount>2</bestSeedCount>\n"
        "      </Record>\n"
        "    </records>\n"
        "  </infiniteModeState>\n"
        "  <hasCompletedTutorial>true</hasCompletedTutorial>\n"
        "</SaveState>";
    store().SetString(SaveState::Key, text);
    engine::LogCapture log;
    // The text marks the tutorial as completed. Otherwise Load would look for the tutorial's
    // levels, find no registry and log a warning, and the count of zero warnings at the end would
    // fail.
    ASSERT_TRUE(SaveState::Load());
    EXPECT_FALSE(store().HasKey(SaveState::BackupKey));
    SaveState& s = *SaveState::main();

    ASSERT_EQ(s.levelStates.size(), 3u);
    EXPECT_FALSE(s.levelStates[0].has_value());
    EXPECT_FALSE(s.levelStates[2].has_value());
    // Index 0 is within the list, so this is not the fallback for a bad index: a hole gives null,
    // silently, and is not replaced by another entry.
    EXPECT_EQ(s.GetLevelState(0), nullptr);
    ASSERT_NE(s.GetLevelState(1), nullptr);
    SaveState::LevelState& level = *s.GetLevelState(1);
    EXPECT_EQ(level.levelID, IntHash(4));
    ASSERT_EQ(level.additionalScenesState.size(), 2u);
    EXPECT_FALSE(level.additionalScenesState[0].has_value());
    const auto& guides = level.GetGuideNimbitStates(1);
    ASSERT_TRUE(guides.has_value());
    ASSERT_EQ(guides->size(), 2u);
    // The hole stays in the list and keeps its place, so the guide with spawner 3 is still at
    // index 1.
    EXPECT_FALSE((*guides)[0].has_value());
    ASSERT_TRUE((*guides)[1].has_value());
    EXPECT_EQ((*guides)[1]->spawnerId, IntHash(3));
    EXPECT_TRUE((*guides)[1]->isCollected);

    // The reset time is the moment the platform stored, in whatever zone reads it.
    const engine::DateTime reset = s.lightCatcherState.resetTime();
    // The text holds no readable reset time, so both the moment and the local kind must come from
    // the binary number alone.
    EXPECT_EQ(reset.kind(), engine::DateTimeKind::Local);
    EXPECT_EQ(reset.ToUniversalTime(), engine::DateTime(2024, 5, 1, 8, 0, 0).AddTicks(1234567));

    // Readers pass over the holes: the hole is no record of level 0, so one is added.
    ASSERT_EQ(s.infiniteModeState.records->size(), 2u);
    EXPECT_FALSE(s.infiniteModeState.records->at(0).has_value());
    EXPECT_EQ(s.infiniteModeState.GetRecord(IntHash(9)).bestSeedCount, 2);
    // A hole read as a default record would have id 0 and be returned here. Instead a new record
    // is appended, and the list grows from 2 to 3.
    s.infiniteModeState.GetRecord(IntHash(0));
    EXPECT_EQ(s.infiniteModeState.records->size(), 3u);

    // Written back, every hole is a hole again and the binary date is unchanged.
    const std::string written = SaveState::ToStoredText(s);
    // The line breaks and indentation are part of the search, so it proves that the hole comes
    // directly before the first real entry and has not moved or vanished.
    EXPECT_NE(written.find("  <levelStates>\n    <LevelState xsi:nil=\"true\" />\n    <LevelState>\n"),
              std::string::npos)
        << written;
    // The same for the end of the list, where a trailing hole could be cut off unnoticed.
    EXPECT_NE(written.find("</LevelState>\n    <LevelState xsi:nil=\"true\" />\n  </levelStates>"),
              std::string::npos);
    EXPECT_NE(written.find("<additionalScenesState>\n        <SceneState xsi:nil=\"true\" />\n"),
              std::string::npos);
    EXPECT_NE(written.find("<guideNimbits>\n            <GuideNimbitState xsi:nil=\"true\" />\n"),
              std::string::npos);
    EXPECT_NE(written.find("<records>\n      <Record xsi:nil=\"true\" />\n      <Record>\n"),
              std::string::npos);
    // Equal to the last digit: a detour through local time or milliseconds would change it.
    EXPECT_NE(written.find("<resetTimeBinary>-8584870564853541241</resetTimeBinary>"), std::string::npos);
    auto again = SaveState::FromStoredText(written);
    // Reading and writing once more changes nothing, so repeated saves do not wear the record
    // down.
    EXPECT_EQ(SaveState::ToStoredText(*again), written);
    // Holes are an ordinary part of a record: loading them, asking for one and writing them back
    // all pass without a warning.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

/*
 * Checks the preferences record as XML text in the preference store, as the live object behind
 * Preferences::main(), and as what the consent popup reads and writes. The usual path is to put a
 * value under Preferences::Key, or leave the key absent, call Load, and look at main(), the
 * backups and the log. Tests that change values go through Save and a second Load, so what they
 * compare has passed through the store. Dictionary, device language and tuning have to be in place
 * before Load, because a record with no stored language picks one there.
 */
#include <limits>
#include <string>

#include "SaveFixture.h"
#include "data/Character.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/data/XmlRecord.h"
#include "engine/platform/SystemLanguage.h"
#include "foundation/LocalizationDictionary.h"
#include "foundation/LocalizationKey.h"

using engine::DialogResult;
using Tamsel::Preferences;

namespace {

// Has no behaviour of its own: the popup is a routine, and a routine needs a component on a scene
// object to run on.
class Host : public engine::Behaviour {};

// These are positions in each dictionary row below, so they must follow the order of the
// translations: text 2 of a row is the French one.
constexpr int32_t English = 0, Japanese = 1, French = 2;

}  // namespace

class PreferencesTest : public SaveFixture {
protected:
    // A dictionary of three languages with the consent popup's texts, and the device's language.
    void LinkLanguages(engine::SystemLanguage device) {
        auto d = std::make_shared<Tamsel::LocalizationDictionary>();
        d->languageCount = 3;
        auto row = [](Tamsel::LocalizationKey key, std::vector<std::string> texts) {
            Tamsel::LocalizationDictionaryRow r;
            r.key = key;
            for (auto& t : texts) r.translations.emplace_back(t);
            return r;
        };
        d->rows = {row(Tamsel::LocalizationKey::LANGUAGE_NAME, {"English", "Japanese", "French"}),
                   row(Tamsel::LocalizationKey::PAUSE_MENU_ANALYTICS, {"Analytics", "Bunseki", "Analyse"}),
                   row(Tamsel::LocalizationKey::PAUSE_MENU_TITLE, {"May we?", "Ii desu ka?", "Peut-on?"}),
                   row(Tamsel::LocalizationKey::BUTTON_ON, {"Yes", "Hai", "Oui"}),
                   row(Tamsel::LocalizationKey::PAUSE_MENU_EXIT_GAME, {"No", "Iie", "Non"})};
        d->SortRows();
        Tamsel::Localization::LoadDictionary(d);
        // The device is captured by value because the hook is called later, from Load, when this
        // function's argument is gone.
        Tamsel::Localization::systemLanguage = [device] { return device; };
        // Tuning() creates the asset on first use, so linking the languages also ends the state of
        // having no tuning asset. The popup borrows pause menu keys, which gives each of its four
        // texts a different word in each language.
        auto& popup = Tuning().localizedAnalyticsPopupLoc;
        popup.title = Tamsel::LocalizationKey::PAUSE_MENU_ANALYTICS;
        popup.text = Tamsel::LocalizationKey::PAUSE_MENU_TITLE;
        popup.accept = Tamsel::LocalizationKey::BUTTON_ON;
        popup.decline = Tamsel::LocalizationKey::PAUSE_MENU_EXIT_GAME;
    }
};

// With no stored key, Load has to supply every default itself. The same moment appears twice in
// the text, as a binary number and as a readable date, and a zero binary value goes with
// 0001-01-01T00:00:00.
TEST_F(PreferencesTest, FreshRecordHasItsExactStoredText) {
    Preferences::Load();
    ASSERT_NE(Preferences::main(), nullptr);
    const std::string expected =
        "<?xml version=\"1.0\" encoding=\"utf-16\"?>\n"
        "<Preferences xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
        "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">\n"
        "  <sfxVolume>1</sfxVolume>\n"
        "  <bgmVolume>1</bgmVolume>\n"
        "  <language>0</language>\n"
        "  <showAbilitySelect>false</showAbilitySelect>\n"
        "  <requestedAnalytics>false</requestedAnalytics>\n"
        "  <analyticsPermission>false</analyticsPermission>\n"
        "  <nextUpdateRequestTimeBinary>0</nextUpdateRequestTimeBinary>\n"
        "  <lightCatcherState>0</lightCatcherState>\n"
        "  <selectedCharacterId>0</selectedCharacterId>\n"
        "  <nextUpdateRequestTime>0001-01-01T00:00:00</nextUpdateRequestTime>\n"
        "</Preferences>";
    ASSERT_TRUE(Preferences::Save(true));
    EXPECT_EQ(store().GetString(Preferences::Key), expected);
}

TEST_F(PreferencesTest, FirstLanguageIsTheSystemLanguageWhenOffered) {
    // Without a tuning asset there is nothing to offer: English.
    EXPECT_EQ(Preferences().language, English);
    struct Case {
        engine::SystemLanguage device;
        std::vector<std::string> offered;
        int32_t expected;
    };
    // The result is a position in the dictionary, not in the offered list: for a French device
    // offered just {"French"}, the position in the list would be 0, but 2 is expected. When the
    // device's language is not offered, or nothing is, the choice falls back to 0.
    const Case cases[] = {
        {engine::SystemLanguage::Japanese, {"English", "Japanese"}, Japanese},
        {engine::SystemLanguage::French, {"English", "Japanese"}, English},
        {engine::SystemLanguage::French, {"French"}, French},
        {engine::SystemLanguage::Japanese, {}, English},
        {engine::SystemLanguage::Dutch, {"English", "Japanese"}, English},  // a language the game lacks
    };
    for (const Case& c : cases) {
        LinkLanguages(c.device);
        Tuning().selectableLanguage = c.offered;
        // Nothing in the loop saves, so the key stays absent and each Load has to choose a
        // language anew.
        Preferences::Load();
        EXPECT_EQ(Preferences::main()->language, c.expected) << engine::SystemLanguageName(c.device);
    }
    // A stored language is kept whatever the device says.
    LinkLanguages(engine::SystemLanguage::Japanese);
    // Both the device and the offer point to Japanese, so a freshly chosen language would be 1.
    // Getting 2 shows that the stored value is neither replaced nor checked against the offered
    // list.
    Tuning().selectableLanguage = {"Japanese"};
    store().SetString(Preferences::Key, "<Preferences><language>2</language></Preferences>");
    Preferences::Load();
    EXPECT_EQ(Preferences::main()->language, French);
}

TEST_F(PreferencesTest, LoadKeepsAnUnreadableTextAside) {
    // Four ways to fail: XML that breaks off, a version prefix that belongs to the other record, a
    // foreign root element, and a well-formed document with a volume that is no number.
    const char* bad[] = {"<Preferences><sfxVolume>", "SAVEVERSION=2;<Preferences/>", "<SaveState />",
                         "<Preferences><bgmVolume>loud</bgmVolume></Preferences>"};
    for (const char* text : bad) {
        // Clears the backup of the previous text, since the check below expects exactly one.
        DropBackups(Preferences::BackupKey);
        store().SetString(Preferences::Key, text);
        engine::LogCapture log;
        Preferences::Load();
        EXPECT_FLOAT_EQ(Preferences::main()->bgmVolume, 1.0f) << text;
        EXPECT_EQ(Backups(Preferences::BackupKey), std::vector<engine::PreferenceStore::Value>{text});
        EXPECT_TRUE(log.Contains(Preferences::BackupKey, engine::LogLevel::Warning)) << text;
    }
    // An absent key is a normal first start, so nothing may be set aside for it.
    store().DeleteKey(Preferences::Key);
    DropBackups(Preferences::BackupKey);
    Preferences::Load();
    EXPECT_TRUE(Backups(Preferences::BackupKey).empty());
    // Stored as a number: backed up too, not dropped by the next save.
    store().SetInt(Preferences::Key, 7);
    Preferences::Load();
    // The backup keeps the kind of the value as well: the integer 7, not the text "7".
    EXPECT_EQ(Backups(Preferences::BackupKey), std::vector<engine::PreferenceStore::Value>{int32_t{7}});
}

TEST_F(PreferencesTest, ValuesRoundTripAndTheStoredPropertyWins) {
    Preferences::Load();
    Preferences& p = *Preferences::main();
    p.sfxVolume = 0.25f;
    // The smallest positive float, the hardest value for the text form to carry without rounding
    // it to zero.
    p.bgmVolume = std::numeric_limits<float>::denorm_min();
    p.showAbilitySelect = true;
    p.lightCatcherState = -123456;
    p.selectedCharacterId = 3;
    p.SetNextUpdateRequestTime(engine::DateTime(2026, 1, 2, 3, 4, 5, 0, engine::DateTimeKind::Local));
    ASSERT_TRUE(Preferences::Save(true));
    Preferences::Load();
    const Preferences& back = *Preferences::main();
    EXPECT_FLOAT_EQ(back.sfxVolume, 0.25f);
    // Compared exactly, because EXPECT_FLOAT_EQ allows a few units in the last place and would
    // accept 0 here.
    EXPECT_EQ(back.bgmVolume, std::numeric_limits<float>::denorm_min());
    EXPECT_TRUE(back.showAbilitySelect);
    EXPECT_EQ(back.lightCatcherState, -123456);
    EXPECT_EQ(back.selectedCharacterId, 3);
    // The kind is checked apart from the value, because the date on the next line is built without
    // naming one.
    EXPECT_EQ(back.nextUpdateRequestTime().kind(), engine::DateTimeKind::Local);
    EXPECT_EQ(back.nextUpdateRequestTime(), engine::DateTime(2026, 1, 2, 3, 4, 5));

    const engine::DateTime t(2027, 5, 6, 7, 8, 9, 0, engine::DateTimeKind::Utc);
    // The two fields disagree on purpose, and the binary one comes last in the text. The date
    // still wins over 77, so the outcome does not depend on which element is read last.
    store().SetString(Preferences::Key, "<Preferences><nextUpdateRequestTime>" + t.ToString() +
                                            "</nextUpdateRequestTime><nextUpdateRequestTimeBinary>77"
                                            "</nextUpdateRequestTimeBinary></Preferences>");
    Preferences::Load();
    EXPECT_EQ(Preferences::main()->nextUpdateRequestTimeBinary, t.ToBinary());

    // Only the binary field, as the platform writes a local time: the moment is kept.
    store().SetString(Preferences::Key,
                      "<Preferences><nextUpdateRequestTimeBinary>-8584870564853541241"
                      "</nextUpdateRequestTimeBinary></Preferences>");
    // A local time is stored as UTC ticks with the top bit set, which makes the number negative.
    // Adding 2^63 to -8584870564853541241 leaves 638501472001234567 ticks of 100 ns, which is
    // 2024-05-01 08:00:00.1234567 UTC.
    Preferences::Load();
    const engine::DateTime local = Preferences::main()->nextUpdateRequestTime();
    EXPECT_EQ(local.kind(), engine::DateTimeKind::Local);
    // Compared in UTC so that the result is the same in whatever time zone the test runs.
    EXPECT_EQ(local.ToUniversalTime(), engine::DateTime(2024, 5, 1, 8, 0, 0).AddTicks(1234567));
}

TEST_F(PreferencesTest, VolumesAtOrBelowTheSmallestFloatAreOff) {
    Preferences p;
    struct Case {
        float volume;
        bool enabled;
    };
    const float tiny = std::numeric_limits<float>::denorm_min();
    // The limit itself counts as off. Twice the smallest float is the next float above it, so the
    // second and third rows stand on either side of the switch with nothing between them.
    const Case cases[] = {{0.0f, false}, {tiny, false}, {2 * tiny, true}, {0.5f, true}, {-1.0f, false}};
    for (const Case& c : cases) {
        p.sfxVolume = p.bgmVolume = c.volume;
        EXPECT_EQ(p.sfxEnabled(), c.enabled) << c.volume;
        EXPECT_EQ(p.bgmEnabled(), c.enabled) << c.volume;
    }
}

TEST_F(PreferencesTest, UpdatePromptTimeSavesOnlyWhenItChanges) {
    Preferences::Load();
    Preferences& p = *Preferences::main();
    // The time is already zero after a fresh Load, so clearing it must not touch the store. The
    // fixture flushed its own install id in SetUp, so a pending change here could come just from
    // this call or the Load.
    p.ClearNextUpdateRequestTime();
    EXPECT_FALSE(store().HasKey(Preferences::Key));
    EXPECT_FALSE(store().hasPendingChanges());
    p.ApplyNextUpdateRequestTime(engine::DateTime(2026, 1, 1));
    EXPECT_TRUE(store().HasKey(Preferences::Key));
    // The key exists and nothing is pending, so the call both wrote the record and committed it.
    EXPECT_FALSE(store().hasPendingChanges());
    p.ClearNextUpdateRequestTime();
    EXPECT_EQ(p.nextUpdateRequestTimeBinary, 0);
    // Reads the store again: had the clearing changed just the live object, the 2026 time would
    // come back here.
    Preferences::Load();
    EXPECT_EQ(Preferences::main()->nextUpdateRequestTimeBinary, 0);
}

TEST_F(PreferencesTest, SelectedCharacterIndexIsChecked) {
    auto first = std::make_shared<Tamsel::Character>();
    auto second = std::make_shared<Tamsel::Character>();
    auto stranger = std::make_shared<Tamsel::Character>();
    Preferences p;
    EXPECT_EQ(p.GetSelectedCharacter(), nullptr);  // no tuning asset
    Tuning().characters = std::vector{first, second};
    p.SetSelectedCharacter(second.get());
    EXPECT_EQ(p.selectedCharacterId, 1);
    EXPECT_EQ(p.GetSelectedCharacter(), second);
    // A character outside the tuning list is recorded as -1 rather than refused, and the reading
    // side has to cope with that.
    p.SetSelectedCharacter(stranger.get());
    EXPECT_EQ(p.selectedCharacterId, -1);
    // Captured from here on, so the count of two covers just the two bad indexes, -1 and 9. Each
    // falls back to the first character with one warning.
    engine::LogCapture log;
    EXPECT_EQ(p.GetSelectedCharacter(), first);
    p.selectedCharacterId = 9;
    EXPECT_EQ(p.GetSelectedCharacter(), first);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
}

TEST_F(PreferencesTest, ConsentPopupRecordsTheAnswerThenSaves) {
    struct Case {
        DialogResult answer;
        bool requested;
        bool permission;
    };
    // A dismissal is no answer: the question stays unasked in the record, so it does not count as
    // requested.
    const Case cases[] = {
        {DialogResult::Accept, true, true},
        {DialogResult::Decline, true, false},
        {DialogResult::Dismiss, false, false},
    };
    LinkLanguages(engine::SystemLanguage::English);
    for (const Case& c : cases) {
        // Without the key, HasKey below can tell whether the popup has saved yet.
        store().DeleteKey(Preferences::Key);
        Preferences::Load();
        Preferences::main()->language = French;
        Preferences::main()->analyticsPermission = !c.permission;  // the answer must overwrite it
        auto dialog = std::make_shared<engine::ScriptedDialog>();
        engine::Dialog::SetResponder(dialog);
        Host* host = engine::SceneObject::Create("host")->AddComponent<Host>();
        engine::RoutineHandle h = host->StartRoutine(Preferences::AnalyticsPermissionPopup());
        // The routine runs up to its wait inside StartRoutine, so the request is there before the
        // world has made a step. Its texts follow the record's language, French, and not the
        // English device.
        ASSERT_TRUE(dialog->waiting());
        EXPECT_EQ(dialog->requests()[0].title, "Analyse");
        EXPECT_EQ(dialog->requests()[0].message, "Peut-on?");
        EXPECT_EQ(dialog->requests()[0].accept, "Oui");
        EXPECT_EQ(dialog->requests()[0].decline, "Non");
        // Time alone must neither end the routine nor store anything while the dialog is open.
        world().StepSeconds(0.35);
        EXPECT_TRUE(h.running());
        EXPECT_FALSE(store().HasKey(Preferences::Key));
        dialog->Answer(c.answer);
        world().StepSeconds(0.15);
        EXPECT_FALSE(h.running());
        EXPECT_EQ(Preferences::main()->requestedAnalytics, c.requested);
        if (c.answer != DialogResult::Dismiss) {
            EXPECT_EQ(Preferences::main()->analyticsPermission, c.permission);
        } else {
            // For the dismissal the permission was preset to true, the opposite of the row's
            // false, and it must still be true.
            EXPECT_NE(Preferences::main()->analyticsPermission, c.permission);  // a dismissal records nothing
        }
        // The record is saved after each of the three answers, the dismissal included.
        ASSERT_TRUE(store().HasKey(Preferences::Key));
        Preferences::Load();
        EXPECT_EQ(Preferences::main()->requestedAnalytics, c.requested);
        engine::Object::DestroyImmediate(&host->gameObject());
    }
}

TEST_F(PreferencesTest, ConsentPopupAnsweredAtOnceSavesInTheSameStep) {
    LinkLanguages(engine::SystemLanguage::English);
    Preferences::Load();
    auto dialog = std::make_shared<engine::ScriptedDialog>();
    // With the answer queued before the popup opens, the routine has nothing to wait for and runs
    // to its end inside StartRoutine. The world is never stepped in this test.
    dialog->Queue(DialogResult::Accept);
    engine::Dialog::SetResponder(dialog);
    Preferences::main()->language = 7;  // outside the dictionary: the first language is asked
    Host* host = engine::SceneObject::Create("host")->AddComponent<Host>();
    engine::LogCapture log;
    host->StartRoutine(Preferences::AnalyticsPermissionPopup());
    EXPECT_EQ(dialog->requests()[0].title, "Analytics");
    EXPECT_TRUE(log.Contains("language", engine::LogLevel::Warning));
    // Loading again shows that the save has already happened, not just the change to the live
    // record.
    Preferences::Load();
    EXPECT_TRUE(Preferences::main()->analyticsPermission);
}

TEST_F(PreferencesTest, ConsentPopupWithoutTextsShowsTheMissingMark) {
    // LinkLanguages is not called, so there is neither a dictionary nor a tuning asset. The popup
    // still opens, with a placeholder as its title, and a refusal still counts as having been
    // asked.
    Preferences::Load();
    auto dialog = std::make_shared<engine::ScriptedDialog>();
    dialog->Queue(DialogResult::Decline);
    engine::Dialog::SetResponder(dialog);
    Host* host = engine::SceneObject::Create("host")->AddComponent<Host>();
    host->StartRoutine(Preferences::AnalyticsPermissionPopup());
    ASSERT_EQ(dialog->requests().size(), 1u);
    EXPECT_EQ(dialog->requests()[0].title, "???");
    EXPECT_TRUE(Preferences::main()->requestedAnalytics);
}

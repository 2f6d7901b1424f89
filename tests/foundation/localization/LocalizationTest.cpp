/*
 * Exercises the static Localization class: texts, numbers, language names, the system-language
 * table and the font list of each language. Most tests take the unsorted rows of MakeDictionary
 * and either pass them to LoadDictionary or serve them through the registryDictionary callback,
 * which a lookup consults by itself. Dictionary, callbacks and font lists are static and would
 * carry over from one test to the next, so the fixture calls Reset on both sides of each test.
 * Where an error message matters, a LogCapture is alive before the call that logs it.
 */
#include <gtest/gtest.h>

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "foundation/Localization.h"

using Tamsel::LanguageCode;
using Tamsel::Localization;
using Tamsel::LocalizationDictionary;
using Tamsel::LocalizationKey;
using Tamsel::Translation;

namespace {

// A null pointer in the list becomes an empty text, because building a string from null is
// undefined. The position in the list is the language index, so a list shorter than languageCount
// leaves the later languages without a column.
std::vector<Translation> Texts(std::initializer_list<const char*> texts) {
    std::vector<Translation> out;
    for (const char* t : texts) out.emplace_back(t ? t : "");
    return out;
}

// An 11-language dictionary whose rows are deliberately out of order.
std::shared_ptr<LocalizationDictionary> MakeDictionary() {
    auto d = std::make_shared<LocalizationDictionary>();
    // Stated apart from the rows, which may be shorter: index 10 is a valid language even for
    // VARIABLE_VALUE, whose row has five columns. Such a gap is a missing text, not a language
    // error.
    d->languageCount = 11;
    // The positions matter to the duplicate test. TRY_YES is row 2 counting from 0, and a row
    // appended to these six becomes row 6; its log check names both numbers.
    d->rows = {
        {LocalizationKey::TRY_NO,
         Texts({"No", "いいえ", "Non", "No", "Nein", "No", "Não", "Нет", "아니요", "否", "否"})},
        {LocalizationKey::LANGUAGE_NAME, Texts({"English", "日本語", "Français", "", "Deutsch"})},
        {LocalizationKey::TRY_YES,
         Texts({"Yes", "はい", "Oui", "Sì", "Ja", "Sí", "Sim", "Да", "예", "是", "是"})},
        {LocalizationKey::MENU_LOADING, Texts({"Loading", "よみこみ", "Chargement"})},  // only 3 columns
        {LocalizationKey::BUTTON_ON, Texts({"", "オン"})},                              // empty English
        {LocalizationKey::VARIABLE_VALUE, Texts({"42", " +7 ", "4.5", "x1", "2.5e1"})},
    };
    return d;
}

// Some test bodies leave lambdas in Localization's static callbacks that capture their locals by
// reference. Those locals are gone once the body returns, so no such state may reach the next
// test.
class LocalizationFixture : public ::testing::Test {
protected:
    void SetUp() override { Localization::Reset(); }
    void TearDown() override { Localization::Reset(); }
};

}  // namespace

using LocalizationLookup = LocalizationFixture;

TEST_F(LocalizationLookup, TextsInEveryLanguage) {
    Localization::LoadDictionary(MakeDictionary());
    ASSERT_TRUE(Localization::hasDictionary());
    EXPECT_EQ(Localization::languageCount(), 11);
    // Same column order as the TRY_YES row, so the array is indexed by language: 4 must give "Ja".
    const char* yes[] = {"Yes", "はい", "Oui", "Sì", "Ja", "Sí", "Sim", "Да", "예", "是", "是"};
    for (int lang = 0; lang < 11; ++lang) {
        EXPECT_EQ(Localization::GetText(LocalizationKey::TRY_YES, lang).text, yes[lang]) << lang;
        Translation t;
        EXPECT_TRUE(Localization::GetText(LocalizationKey::TRY_NO, lang, &t)) << lang;
        // Translation converts to bool, so a found text must show in the out value as well as in
        // the return value.
        EXPECT_TRUE(t);
    }
}

TEST_F(LocalizationLookup, MissingTextsFallBack) {
    Localization::LoadDictionary(MakeDictionary());
    // Four ways to have no text: a column past the row's end, an empty column, a key without a
    // row, and the None key. All four must look the same to the caller.
    struct Case {
        LocalizationKey key;
        int language;
    };
    const Case cases[] = {
        {LocalizationKey::MENU_LOADING, 5},      // the row has only 3 translations
        {LocalizationKey::BUTTON_ON, 0},         // empty translation
        {LocalizationKey::PAUSE_MENU_TITLE, 0},  // no row
        {LocalizationKey::None, 1},
    };
    for (const Case& c : cases) {
        // Starts out non-empty, so a failed lookup that simply left the out value alone would be
        // caught.
        Translation t("stale");
        EXPECT_FALSE(Localization::GetText(c.key, c.language, &t));
        EXPECT_TRUE(Translation::IsNullOrEmpty(t)) << "the out value is cleared";
        EXPECT_EQ(Localization::GetText(c.key, c.language).text, "???");
        EXPECT_EQ(Localization::GetText(c.key, c.language, Translation("err")).text, "err");
    }
    // The same two rows still answer where they do hold a text. MENU_LOADING has columns 0 to 2,
    // so 2 is its last language and the 5 used above lies past the end.
    EXPECT_EQ(Localization::GetText(LocalizationKey::MENU_LOADING, 2).text, "Chargement");
    EXPECT_EQ(Localization::GetText(LocalizationKey::BUTTON_ON, 1).text, "オン");
}

// Each column of VARIABLE_VALUE holds a different kind of number text, so the language argument
// here picks what is parsed: 1 is " +7 ", 2 is "4.5", 3 is "x1" and 4 is "2.5e1".
TEST_F(LocalizationLookup, NumbersParseOrFallBack) {
    Localization::LoadDictionary(MakeDictionary());
    int i = -1;
    EXPECT_TRUE(Localization::GetInteger(LocalizationKey::VARIABLE_VALUE, 0, &i));
    EXPECT_EQ(i, 42);
    EXPECT_EQ(Localization::GetInteger(LocalizationKey::VARIABLE_VALUE, 1, -1), 7)
        << "spaces and a plus sign";
    // i still holds 42 from the first call, so the 0 expected next shows that a failed parse
    // overwrites the out value.
    EXPECT_FALSE(Localization::GetInteger(LocalizationKey::VARIABLE_VALUE, 2, &i)) << "4.5 is no integer";
    EXPECT_EQ(i, 0);
    // The by-value form returns the caller's default for both kinds of failure: a text that is no
    // number, and a key with no row at all.
    EXPECT_EQ(Localization::GetInteger(LocalizationKey::VARIABLE_VALUE, 3, -1), -1);
    EXPECT_EQ(Localization::GetInteger(LocalizationKey::PAUSE_MENU_TITLE, 0, -2), -2);
    float f = -1.0f;
    EXPECT_TRUE(Localization::GetFloat(LocalizationKey::VARIABLE_VALUE, 2, &f));
    EXPECT_FLOAT_EQ(f, 4.5f);
    // Exponents are accepted: 2.5e1 is 25. The failure after it must take f from 4.5 to 0, as the
    // integer form does.
    EXPECT_FLOAT_EQ(Localization::GetFloat(LocalizationKey::VARIABLE_VALUE, 4, 0.0f), 25.0f);
    EXPECT_FALSE(Localization::GetFloat(LocalizationKey::VARIABLE_VALUE, 3, &f));
    EXPECT_EQ(f, 0.0f);
}

// Two failures are kept apart by exception type: no dictionary at all, and an index the loaded
// dictionary does not have. CheckLanguage answers false for either without raising.
TEST_F(LocalizationLookup, LanguageErrors) {
    try {
        // This test assigns no registryDictionary callback, so the lookup has nothing to load and
        // must raise.
        Localization::GetText(LocalizationKey::TRY_YES, 0);
        FAIL() << "no dictionary";
    } catch (const engine::NullReferenceException& e) {
        EXPECT_STREQ(e.what(), "No dictionary is currently loaded");
    }
    EXPECT_FALSE(Localization::CheckLanguage(0));
    Localization::LoadDictionary(MakeDictionary());
    // With 11 languages, 11 is the first index past the end and the 10 checked after the loop is
    // the last valid one; -1 covers the lower bound.
    for (int bad : {-1, 11, 1000}) {
        try {
            Localization::GetText(LocalizationKey::TRY_YES, bad);
            FAIL() << bad;
        } catch (const engine::IndexOutOfRangeException& e) {
            EXPECT_STREQ(e.what(), "Language index out of range");
        }
        EXPECT_FALSE(Localization::CheckLanguage(bad));
    }
    EXPECT_TRUE(Localization::CheckLanguage(10));

    // Here a dictionary is loaded but holds no languages, so even index 0 is a range error and not
    // a null one.
    auto empty = std::make_shared<LocalizationDictionary>();
    Localization::LoadDictionary(empty);
    EXPECT_THROW(Localization::GetText(LocalizationKey::TRY_YES, 0), engine::IndexOutOfRangeException)
        << "a dictionary of no languages";
    // Null is an accepted argument: it unloads the dictionary, after which the count reads 0
    // instead of raising.
    Localization::LoadDictionary(nullptr);
    EXPECT_FALSE(Localization::hasDictionary());
    EXPECT_EQ(Localization::languageCount(), 0);
}

TEST_F(LocalizationLookup, TheRegistrysDictionaryIsLoadedWhenNeeded) {
    auto registry = MakeDictionary();
    int asked = 0;
    // The registry pointer is captured by reference, so resetting the local further down makes
    // this same callback return null without assigning it again.
    Localization::registryDictionary = [&] {
        ++asked;
        return registry;
    };
    // Nothing has been loaded by hand, so the text can only come from the dictionary the callback
    // supplies.
    EXPECT_EQ(Localization::GetText(LocalizationKey::TRY_YES, 1).text, "はい");
    EXPECT_TRUE(Localization::hasDictionary());
    // Another dictionary loaded by hand is replaced by the registry's at the next lookup.
    auto other = std::make_shared<LocalizationDictionary>();
    // Language 0 exists in both dictionaries, with "Yep" here and "Yes" in the registry's, so the
    // text returned tells which one answered.
    other->languageCount = 1;
    other->rows = {{LocalizationKey::TRY_YES, Texts({"Yep"})}};
    Localization::LoadDictionary(other);
    EXPECT_EQ(Localization::GetText(LocalizationKey::TRY_YES, 0).text, "Yes");
    // Compares pointers: the registry's own object must be in use, not a copy of it.
    EXPECT_EQ(Localization::dictionary(), registry);
    // Loading none clears it until the registry's is found again.
    Localization::LoadDictionary(nullptr);
    // Reading the count does not fetch the registry's dictionary, so it stays 0. The CheckLanguage
    // call that follows does fetch it, and 3 lies within its 11 languages.
    EXPECT_EQ(Localization::languageCount(), 0);
    EXPECT_TRUE(Localization::CheckLanguage(3));
    // No registry dictionary at all: the lookup reports it.
    registry.reset();
    Localization::LoadDictionary(nullptr);
    EXPECT_THROW(Localization::GetText(LocalizationKey::TRY_YES, 0), engine::NullReferenceException);
    // Only a lower bound: the test does not fix how often a single lookup asks the callback.
    EXPECT_GE(asked, 3);
}

TEST_F(LocalizationLookup, RowsAreSortedWhenLoadedAndDuplicatesReported) {
    engine::LogCapture log;
    auto d = MakeDictionary();
    // Same key as row 2 but another text, so the lookup below can tell which of the two rows
    // survived the load.
    d->rows.push_back({LocalizationKey::TRY_YES, Texts({"Second yes"})});
    EXPECT_FALSE(d->sorted());
    Localization::LoadDictionary(d);
    EXPECT_TRUE(d->sorted());
    // Seven rows went in; dropping the one duplicate leaves six.
    EXPECT_EQ(d->rows.size(), 6u);
    EXPECT_EQ(Localization::GetText(LocalizationKey::TRY_YES, 0).text, "Yes") << "the first row is kept";
    // The message counts rows from 0 and by their place before sorting, which is where a
    // maintainer would find them in the source data.
    EXPECT_TRUE(log.Contains("rows 2 and 6 both hold the key TRY_YES", engine::LogLevel::Error));
    // Compares addresses: TryGetValue must return the element inside rows, not a copy. Like any
    // pointer into a vector, it stays good only until rows reallocates or reorders.
    for (const auto& row : d->rows) EXPECT_EQ(d->TryGetValue(row.key), &row);
    EXPECT_EQ(d->TryGetValue(LocalizationKey::PAUSE_MENU_MUSIC), nullptr);
    // A dictionary without rows must answer null as well, so the search has to cope with an empty
    // range.
    EXPECT_EQ(LocalizationDictionary().TryGetValue(LocalizationKey::TRY_YES), nullptr);
}

TEST_F(LocalizationLookup, LanguageNamesAndCodesFromNames) {
    Localization::LoadDictionary(MakeDictionary());
    const auto& names = Localization::languageNames();
    // The LANGUAGE_NAME row has five columns, yet the list has one entry for each of the 11
    // languages, so it can be indexed by any valid language.
    ASSERT_EQ(names.size(), 11u);
    EXPECT_EQ(names[1], "日本語");
    EXPECT_EQ(names[3], "") << "an empty translation";
    EXPECT_EQ(names[7], "") << "past the row's end";
    EXPECT_EQ(Localization::GetLanguageCodeFromName("Deutsch"), 4);
    // An unknown name gives 0, the index of English; the caller cannot tell that from a real match
    // on "English".
    EXPECT_EQ(Localization::GetLanguageCodeFromName("Klingon"), 0);

    auto noNames = std::make_shared<LocalizationDictionary>();
    noNames->languageCount = 2;
    Localization::LoadDictionary(noNames);
    // Without a LANGUAGE_NAME row the list still follows languageCount, 2 here. The entry read
    // next converts to false instead of holding a text.
    ASSERT_EQ(Localization::languageNames().size(), 2u);
    EXPECT_FALSE(Localization::languageNames()[0]) << "no name row: none";
    EXPECT_EQ(Localization::GetLanguageCodeFromName(""), 0);
}

TEST_F(LocalizationLookup, SystemLanguageTable) {
    using engine::SystemLanguage;
    struct Case {
        SystemLanguage language;
        LanguageCode code;
    };
    // The first eleven pairs are one to one. Dutch and Thai have no code of their own and, like
    // Unknown, must come out as ENG.
    const Case cases[] = {
        {SystemLanguage::English, LanguageCode::ENG},
        {SystemLanguage::Japanese, LanguageCode::JPN},
        {SystemLanguage::French, LanguageCode::FRA},
        {SystemLanguage::Italian, LanguageCode::ITA},
        {SystemLanguage::German, LanguageCode::GER},
        {SystemLanguage::Spanish, LanguageCode::SPA},
        {SystemLanguage::Portuguese, LanguageCode::POR},
        {SystemLanguage::Russian, LanguageCode::RUS},
        {SystemLanguage::Korean, LanguageCode::KOR},
        {SystemLanguage::ChineseSimplified, LanguageCode::HANS},
        {SystemLanguage::ChineseTraditional, LanguageCode::HANT},
        {SystemLanguage::Dutch, LanguageCode::ENG},
        {SystemLanguage::Thai, LanguageCode::ENG},
        {SystemLanguage::Unknown, LanguageCode::ENG},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Localization::LanguageCodeOf(c.language), c.code) << engine::SystemLanguageName(c.language);
        // Captures the loop variable by reference, which holds because the callback is used within
        // this iteration and replaced in the next.
        Localization::systemLanguage = [&] { return c.language; };
        EXPECT_EQ(Localization::GetSystemLanguageCode(), c.code) << engine::SystemLanguageName(c.language);
    }
    // From the locale, through the platform.
    EXPECT_EQ(Localization::LanguageCodeOf(engine::SystemLanguageFromLocale("ja_JP.UTF-8")),
              LanguageCode::JPN);
    // The region part decides between the two Chinese codes: TW must give HANT and not HANS.
    EXPECT_EQ(Localization::LanguageCodeOf(engine::SystemLanguageFromLocale("zh_TW")), LanguageCode::HANT);
}

TEST_F(LocalizationLookup, AStoredLanguageOutsideTheDictionaryReadsEnglish) {
    Localization::LoadDictionary(MakeDictionary());
    // Capturing starts after the load, so the counts cover only what ValidLanguageOrDefault logs.
    engine::LogCapture log;
    EXPECT_EQ(Localization::ValidLanguageOrDefault(7), 7);
    // A valid index comes back unchanged and logs nothing. Each bad one reads as 0 and logs one
    // error, so 42 and -3 bring the count to 2.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(Localization::ValidLanguageOrDefault(42), 0);
    EXPECT_EQ(Localization::ValidLanguageOrDefault(-3), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
}

using LocalizationFonts = LocalizationFixture;

TEST_F(LocalizationFonts, EachLanguageGetsItsSetsFontList) {
    Localization::LoadDictionary(MakeDictionary());
    auto latin = std::make_shared<engine::Font>();
    auto cjk = std::make_shared<engine::Font>();
    auto cjkWorld = std::make_shared<engine::Font>();
    std::vector<Tamsel::GlyphLanguageFontSet> sets(3);
    auto shadow = std::make_shared<engine::Material>();
    // A value to recognise the copies by later.
    shadow->SetFloat("_Softness", 0.25f);
    // Two entries here against three in the next set, so the size of a language's list shows which
    // set it came from.
    sets[0].lang_sets = {{latin, nullptr}, {latin, nullptr}};
    sets[0].lang_codes = {LanguageCode::ENG, LanguageCode::FRA, LanguageCode::JPN};
    sets[1].lang_sets = {{cjk, nullptr}, {cjkWorld, shadow}, {cjk, nullptr}};
    sets[1].lang_codes = {LanguageCode::JPN, LanguageCode::KOR};  // replaces JPN's list from the first set
    sets[2].charsetFilename = "stray.charset.txt";
    sets[2].lang_sets = {{latin, nullptr}};
    // Both codes lie just outside the languages 0 to 10. Each must be logged, and neither may
    // store a list.
    sets[2].lang_codes = {static_cast<LanguageCode>(11), static_cast<LanguageCode>(-1)};
    engine::LogCapture log;
    Localization::InitLanguageFonts(sets);
    EXPECT_TRUE(log.Contains("\"stray.charset.txt\" names language 11", engine::LogLevel::Error));
    EXPECT_TRUE(log.Contains("names language -1", engine::LogLevel::Error));

    const auto* eng = Localization::GetLanguageFontData(0);
    ASSERT_NE(eng, nullptr);
    ASSERT_EQ(eng->size(), 2u);
    EXPECT_EQ((*eng)[0].font, latin);
    const auto* jpn = Localization::GetLanguageFontData(1);
    ASSERT_NE(jpn, nullptr);
    ASSERT_EQ(jpn->size(), 3u);
    // Entry 1 is the one that sets the second set apart, as it holds both the other font and the
    // material.
    EXPECT_EQ((*jpn)[1].font, cjkWorld);
    // Each language owns a copy of the set's material.
    const auto& jpnShadow = (*jpn)[1].mat;
    // Language 8 is KOR, the second code of the same set, so both materials derive from one
    // source.
    const auto& korShadow = (*Localization::GetLanguageFontData(8))[1].mat;
    ASSERT_TRUE(jpnShadow && korShadow);
    EXPECT_NE(jpnShadow, shadow);
    EXPECT_NE(jpnShadow, korShadow);
    EXPECT_FLOAT_EQ(jpnShadow->GetFloat("_Softness"), 0.25f);
    // Writing to one copy must leave the other alone: Japanese goes to 0.5 while Korean still
    // reads 0.25.
    jpnShadow->SetFloat("_Softness", 0.5f);
    EXPECT_FLOAT_EQ(korShadow->GetFloat("_Softness"), 0.25f);
    EXPECT_FALSE((*jpn)[0].mat) << "no material stays none";
    // There are two kinds of nothing. A valid language that no set names gives a null pointer,
    // while an index outside 0 to 10 gives a pointer to an empty list, so a caller has to test for
    // null before reading.
    EXPECT_EQ(Localization::GetLanguageFontData(3), nullptr) << "no set names Italian";
    ASSERT_NE(Localization::GetLanguageFontData(11), nullptr);
    EXPECT_TRUE(Localization::GetLanguageFontData(11)->empty()) << "at or past the count: an empty list";
    EXPECT_TRUE(Localization::GetLanguageFontData(-1)->empty());
}

TEST_F(LocalizationFonts, TheRegistrysSettingsComeWithItsDictionary) {
    auto font = std::make_shared<engine::Font>();
    auto settings = std::make_shared<Tamsel::LocalizationSettings>();
    settings->localizationFonts.resize(1);
    settings->localizationFonts[0].lang_sets = {{font, nullptr}};
    settings->localizationFonts[0].lang_codes = {LanguageCode::RUS};
    auto dictionary = MakeDictionary();
    Localization::registryDictionary = [&] { return dictionary; };
    Localization::registrySettings = [&] { return settings; };
    // InitLanguageFonts is not called in this test. Checking a language loads the registry's
    // dictionary, and the settings' fonts must be in place right after it; 7 is RUS.
    EXPECT_TRUE(Localization::CheckLanguage(7));
    ASSERT_NE(Localization::GetLanguageFontData(7), nullptr);
    EXPECT_EQ((*Localization::GetLanguageFontData(7))[0].font, font);
}

/*
 * Checks the localization data that ships with the game: that the dictionary has its texts, that
 * fonts and charset files cover the characters in them, and that the asset registry leads to both.
 * The fixture loads the dictionary and the settings from the assets and resets the static
 * Localization before and after; each test then hands over the parts it needs, or lets
 * Localization fetch them through the registry hooks. The last test writes a small dictionary file
 * of its own to check how a wrong language count is handled.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "TestWorld.h"
#include "data/AssetList.h"
#include "engine/core/Log.h"
#include "engine/data/Assets.h"
#include "engine/render/Material.h"
#include "engine/ui/Font.h"
#include "engine/ui/TextLayout.h"
#include "foundation/Localization.h"

using Tamsel::LanguageCode;
using Tamsel::Localization;
using Tamsel::LocalizationDictionary;
using Tamsel::LocalizationSettings;

namespace {

class ShippedLocalization : public ::testing::Test {
protected:
    void SetUp() override {
        Localization::Reset();
        dictionary =
            engine::Assets::Load<LocalizationDictionary>("localization/LocalizationDictionary.asset.json");
        settings = engine::Assets::Load<LocalizationSettings>("localization/LocalizationSettings.asset.json");
        ASSERT_TRUE(dictionary);
        ASSERT_TRUE(settings);
    }
    void TearDown() override { Localization::Reset(); }

    testing_support::TestWorld world;
    // A member, so it is already capturing when SetUp loads the assets; the tests can then require
    // that loading logged no errors.
    engine::LogCapture log;
    std::shared_ptr<LocalizationDictionary> dictionary;
    std::shared_ptr<LocalizationSettings> settings;
};

}  // namespace

TEST_F(ShippedLocalization, EveryKeyHasEnglishAndJapanese) {
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(dictionary->languageCount, 11);
    EXPECT_TRUE(dictionary->sorted());
    // The same number of rows as keys, together with each key being found below, means there is no
    // row left over for an unknown key.
    EXPECT_EQ(dictionary->rows.size(), Tamsel::AllLocalizationKeys().size());
    Localization::LoadDictionary(dictionary);
    for (const auto& k : Tamsel::AllLocalizationKeys()) {
        const auto* row = dictionary->TryGetValue(k.key);
        ASSERT_NE(row, nullptr) << k.name;
        EXPECT_EQ(row->translations.size(), 11u) << k.name;
        // Only English and Japanese must have a text for every key. The other languages need their
        // slot among the 11 translations, but it may be empty.
        for (int lang : {0, 1}) {
            Tamsel::Translation t;
            EXPECT_TRUE(Localization::GetText(k.key, lang, &t)) << k.name << " in language " << lang;
        }
    }
    // Japanese is its own text, not English repeated.
    EXPECT_EQ(Localization::GetText(Tamsel::LocalizationKey::PAUSE_MENU_TITLE, 1).text, "ポーズ");
    EXPECT_EQ(Localization::GetLanguageCodeFromName("日本語"), 1);
    EXPECT_EQ(Localization::GetLanguageCodeFromName("繁體中文"), 10);
}

TEST_F(ShippedLocalization, EveryLanguageHasAFontSetThatCoversItsTexts) {
    Localization::LoadDictionary(dictionary);
    Localization::InitLanguageFonts(settings->localizationFonts);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    for (int lang = 0; lang < 11; ++lang) {
        const auto* fonts = Localization::GetLanguageFontData(lang);
        ASSERT_NE(fonts, nullptr) << lang;
        // Entries are indexed by font type. The character check below looks at entry 0 only.
        ASSERT_EQ(fonts->size(), 4u) << "one per font type";
        engine::Font* font = (*fonts)[0].font.get();
        ASSERT_NE(font, nullptr);
        // This depends on the fonts installed on the machine, hence the hint in the message.
        ASSERT_TRUE(font->valid()) << font->path << " (install the font packages)";
        // Gathered in a set, so a font with gaps gives one failure with a count and not one for
        // each character.
        std::set<char32_t> missing;
        // Rows too short for this language are passed over. Line breaks are left out because they
        // are not drawn as a glyph.
        for (const auto& row : dictionary->rows)
            if (static_cast<size_t>(lang) < row.translations.size())
                for (char32_t c : engine::DecodeUtf8(row.translations[static_cast<size_t>(lang)].text))
                    if (c != U'\n' && !font->HasCharacter(c)) missing.insert(c);
        EXPECT_TRUE(missing.empty()) << missing.size() << " characters of language " << lang << " missing in "
                                     << font->familyName();
    }
}

TEST_F(ShippedLocalization, CharsetFilesHoldEveryCharacterTheirLanguagesUse) {
    for (const auto& set : settings->localizationFonts) {
        auto text = engine::Assets::ReadText(set.charsetFilename);
        ASSERT_TRUE(text) << set.charsetFilename;
        // Line breaks get no exception here, unlike in the font check: if a text has one, the
        // charset must have it too.
        const std::u32string chars = engine::Font::CharsetCharacters(*text);
        const std::set<char32_t> charset(chars.begin(), chars.end());
        for (LanguageCode code : set.lang_codes)
            for (const auto& row : dictionary->rows) {
                // The language code is also the index into a row's translations.
                const size_t i = static_cast<size_t>(code);
                if (i >= row.translations.size()) continue;
                for (char32_t c : engine::DecodeUtf8(row.translations[i].text))
                    EXPECT_TRUE(charset.count(c))
                        << "U+" << std::hex << static_cast<uint32_t>(c) << " is not in "
                        << set.charsetFilename << " (run tools/make-charsets)";
            }
        // Ties the fonts to the file just checked; a font that named another charset would not be
        // covered by the loop above.
        for (const auto& entry : set.lang_sets) {
            ASSERT_TRUE(entry.font);
            EXPECT_EQ(entry.font->charset, set.charsetFilename);
        }
    }
}

// Neither LoadDictionary nor InitLanguageFonts is called here. The first GetText and the first
// GetLanguageFontData have to fetch their data through the two hooks.
TEST_F(ShippedLocalization, TheRegistryBringsTheDictionaryAndFonts) {
    auto registry = engine::Assets::Load<Tamsel::AssetList>("registry/AssetList.asset.json");
    ASSERT_TRUE(registry);
    // As the game mode sets them.
    Localization::registryDictionary = [&] { return registry->localizationDictionary; };
    Localization::registrySettings = [&] { return registry->localizationSettings; };
    EXPECT_EQ(Localization::GetText(Tamsel::LocalizationKey::TRY_YES, 1).text, "はい");
    // Compares pointers: the registry's own dictionary is in use, not a copy of it.
    EXPECT_EQ(Localization::dictionary(), registry->localizationDictionary);
    const auto* fonts = Localization::GetLanguageFontData(static_cast<int>(LanguageCode::JPN));
    ASSERT_NE(fonts, nullptr);
    ASSERT_TRUE((*fonts)[0].font);
    EXPECT_EQ((*fonts)[0].font->familyName(), "WenQuanYi Micro Hei");
    ASSERT_TRUE((*fonts)[2].mat);
    EXPECT_TRUE((*fonts)[2].mat->IsKeywordEnabled("UNDERLAY_ON")) << "the drop-shadow entry";
}

// The file claims two billion languages, but its widest row has three translations, so the count
// is cut to 3 and the valid languages are 0 to 2. Without the cut, CheckLanguage would accept
// indexes that no row can serve.
TEST(LocalizationDictionaryFile, ALanguageCountBeyondTheRowsIsCutToThem) {
    testing_support::TestWorld world;
    engine::LogCapture log;
    const std::filesystem::path dir = std::filesystem::path(world.dataDir()) / "assets";
    std::filesystem::create_directories(dir);
    const std::string oldRoot = engine::Assets::root();
    engine::Assets::SetRoot(dir.string());
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before it is loaded.
    std::ofstream(dir / "big.asset.json") << R"({"type": "LocalizationDictionary", "fields": {
        "languageCount": 2000000000,
        "rows": [{"key": "TRY_YES", "translations": ["Yes", "はい"]},
                 {"key": "LANGUAGE_NAME", "translations": ["English", "日本語", "Français"]}]}})";
    auto dictionary = engine::Assets::Load<LocalizationDictionary>("big.asset.json");
    // Put back before the first ASSERT, since a failing ASSERT leaves the test and would keep
    // later tests on the temporary folder.
    engine::Assets::SetRoot(oldRoot);
    ASSERT_TRUE(dictionary);
    EXPECT_EQ(dictionary->languageCount, 3) << "the widest row";
    EXPECT_TRUE(
        log.Contains("languageCount 2000000000 is more than the widest row", engine::LogLevel::Error));
    Localization::Reset();
    Localization::LoadDictionary(dictionary);
    // This row has only two translations; language 1 is the last one it can serve.
    EXPECT_EQ(Localization::GetText(Tamsel::LocalizationKey::TRY_YES, 1).text, "はい");
    EXPECT_TRUE(Localization::CheckLanguage(2));
    EXPECT_FALSE(Localization::CheckLanguage(3));
    Localization::Reset();
}

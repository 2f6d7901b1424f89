/*
 * Guards the localization key table: each value must be the hash of its name, values must not
 * collide, and names must convert both ways, directly and through the reflection registry. Most
 * checks run over the table of all keys, so a new key is covered without a change here.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <unordered_map>

#include "engine/reflect/Registry.h"
#include "foundation/LocalizationKey.h"

using Tamsel::LocalizationKey;

TEST(LocalizationKey, ValuesAreTheFnv1aHashesOfTheirNames) {
    EXPECT_EQ(static_cast<int32_t>(LocalizationKey::LANGUAGE_NAME), 1418902119);
    EXPECT_EQ(static_cast<int32_t>(LocalizationKey::PAUSE_MENU_TITLE), 163209380);
    // The 32-bit hash is stored as a signed number, so hashes with the top bit set come out
    // negative.
    EXPECT_EQ(static_cast<int32_t>(LocalizationKey::PAUSE_MENU_EFFECTS), -287368780);
    // An empty name leaves the FNV-1a starting value untouched; as a signed number it is
    // -2128831035.
    EXPECT_EQ(Tamsel::LocalizationKeyHash(""), static_cast<int32_t>(2166136261u));
    for (const auto& k : Tamsel::AllLocalizationKeys())
        EXPECT_EQ(Tamsel::LocalizationKeyHash(k.name), static_cast<int32_t>(k.key)) << k.name;
}

// Zero is taken by None, so no real name may hash to it.
TEST(LocalizationKey, KeysAreDistinctAndNonZero) {
    std::unordered_map<int32_t, std::string_view> seen;
    for (const auto& k : Tamsel::AllLocalizationKeys()) {
        EXPECT_NE(static_cast<int32_t>(k.key), 0) << k.name;
        // emplace does not overwrite: on a collision `it` points to the earlier key, and the
        // message can name both.
        auto [it, fresh] = seen.emplace(static_cast<int32_t>(k.key), k.name);
        EXPECT_TRUE(fresh) << k.name << " collides with " << it->second;
    }
}

TEST(LocalizationKey, TheNumberedFamiliesAreComplete) {
    // A few spot checks across the ranges the key list spans.
    for (const char* name :
         {"ITEM_CATEGORY_003", "ABILITY_MENU_ITEM_NAME_050", "ABILITY_MENU_ITEM_DESCRIPTION_100",
          "CHARACTER_MENU_ITEM_EFFECT_022_001", "NIMBIT_LVSELECT_TEXT_000_005",
          "NIMBIT_LVSELECT_TEXT_022_003", "NIMBIT_TALK_TEXT_022_001", "TUTORIAL_MENU_TIPS_DESCRIPTION_043",
          "STAGE_NAME_SUB_010_001", "STAGE_VISUAL_TEXT_010", "RESULT_MENU__SPECTRA_UNIT",
          "DEBUG_GREEK_ALPHABET"})
        EXPECT_TRUE(Tamsel::LocalizationKeyFromName(name)) << name;
    // The numbering has gaps that must stay: description 100 exists, for example, but 051 does
    // not.
    for (const char* name :
         {"ABILITY_MENU_ITEM_DESCRIPTION_051", "NIMBIT_LVSELECT_TEXT_001_004", "ITEM_CATEGORY_000"})
        EXPECT_FALSE(Tamsel::LocalizationKeyFromName(name)) << name;
}

TEST(LocalizationKey, NamesConvertBothWaysAndContentReadsThem) {
    EXPECT_EQ(Tamsel::LocalizationKeyToName(LocalizationKey::TRY_YES), "TRY_YES");
    EXPECT_EQ(Tamsel::LocalizationKeyFromName("TRY_NO"), LocalizationKey::TRY_NO);
    // A value that belongs to no key gives an empty result, not a made-up name.
    EXPECT_FALSE(Tamsel::LocalizationKeyToName(static_cast<LocalizationKey>(12345)));
    const engine::EnumInfo* info = engine::Registry::FindEnum("LocalizationKey");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->ValueOf("MENU_LOADING"), static_cast<int64_t>(LocalizationKey::MENU_LOADING));
    EXPECT_EQ(info->ValueOf("None"), 0);
}

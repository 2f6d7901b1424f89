/*
 * Loads the tuning, preset, bag, text and registry assets of the shipped build and checks that
 * they agree with each other and with the rules the game code expects. Most tests only read the
 * assets they load. The last one installs the loaded registry and its settings as the globals,
 * because the stage lookups and the fragment stock work through them, and restores the earlier
 * ones at its end. Where loading must produce no errors, a log capture is opened before the first
 * load. An `ASSERT` guards a value that later lines dereference, and an `EXPECT` lets the
 * remaining checks go on.
 */
#include <gtest/gtest.h>

#include <set>

#include "data/Character.h"
#include "data/ExhibitionSettings.h"
#include "data/GameSettings.h"
#include "data/ModifierTarget.h"
#include "data/ShopItem.h"
#include "engine/core/Log.h"
#include "engine/data/Assets.h"

using namespace Tamsel;

TEST(ShippedTuning, LoadsWithoutErrorsAndValidates) {
    engine::Assets::Clear();
    // Opened before the load so that its errors are counted. Only the error level is checked, so a
    // warning does not fail the test.
    engine::LogCapture log;
    auto settings = engine::Assets::Load<GameSettings>("tuning/GameSettings.asset.json");
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_NO_THROW(settings->Validate());

    // The shipped build is not an exhibition build; the defaults are the tuning's own.
    EXPECT_EQ(settings->exhibition, Exhibition::NoExhibition);
    // The comparison is with a default-constructed object, not with copied numbers, so changing a
    // default in code without changing the asset shows up here.
    GameSettings defaults;
    EXPECT_EQ(settings->targetDPI, defaults.targetDPI);
    EXPECT_EQ(settings->spectraLevelConstant, defaults.spectraLevelConstant);
    EXPECT_EQ(settings->maxInventoryValue, defaults.maxInventoryValue);
    EXPECT_FLOAT_EQ(settings->scrollLimitWidth, defaults.scrollLimitWidth);
    EXPECT_EQ(settings->shareSubject, defaults.shareSubject);
    // The full unlock grants 508 spectra and its test expects level 23. The shipped level constant
    // has to keep that result.
    EXPECT_EQ(settings->CalculateSpectraLevel(508).level, 23);

    ASSERT_TRUE(settings->characters.has_value());
    EXPECT_EQ(settings->characters->size(), 2u);
    ASSERT_TRUE(settings->seed && settings->pollen && settings->crystal);
    for (const auto& t : settings->seed->tiers) EXPECT_NE(t.reward, nullptr);
    EXPECT_GT(settings->comboWeight.length(), 0);
}

// Walks through the shipped abilities once, checking each on its own and collecting ids and
// rarities for the checks that concern the whole list.
TEST(ShippedTuning, AbilitiesCoverEveryRarityWithUniqueIds) {
    auto settings = engine::Assets::Load<GameSettings>("tuning/GameSettings.asset.json");
    ASSERT_NE(settings, nullptr);
    ASSERT_TRUE(settings->abilities.has_value());
    EXPECT_GE(settings->abilities->size(), 8u);
    std::set<int32_t> ids;
    std::set<AbilityRarity> rarities;
    for (const auto& a : *settings->abilities) {
        ASSERT_NE(a, nullptr);
        EXPECT_TRUE(static_cast<bool>(a->id)) << a->assetPath();
        // `insert` reports false when the id is already in the set, so the message names the later
        // of the two assets.
        EXPECT_TRUE(ids.insert(a->id.value).second) << "duplicate id in " << a->assetPath();
        // The requirement is the number of fragments in one use, so uses cannot be counted with a
        // value below 1.
        EXPECT_GE(a->requirement, 1);
        rarities.insert(a->rarity);
        ASSERT_TRUE(a->modifiers && !a->modifiers->empty()) << a->assetPath();
        for (const AbilityModifier& m : *a->modifiers) {
            EXPECT_TRUE(m.Validate(a->assetPath())) << a->assetPath();
            // Where the named class is registered, its member must be there too.
            if (const engine::TypeInfo* t = ModifierTarget::FindClass(m.variable.className)) {
                // A function call modifier names a method and the other types name a field, so the
                // same name has to be looked up in different places.
                const bool call = m.type == AbilityModifierType::FunctionCall;
                EXPECT_TRUE(call ? ModifierTarget::Method(*t, m.variable.variable).found()
                                 : ModifierTarget::Field(*t, m.variable.variable).found())
                    << a->assetPath() << " " << m.variable.variable;
            }
        }
    }
    EXPECT_EQ(rarities.size(), 4u);
}

// One log capture spans all loads, so an error from a single preset or bag is seen at the end.
TEST(ShippedTuning, PresetsAndBags) {
    engine::LogCapture log;
    const char* presets[] = {"exhibitions/NoExhibition.asset.json", "exhibitions/MediaParty.asset.json",
                             "exhibitions/FullKorvell.asset.json"};
    // Filled in the order of `presets`, so index 0 is NoExhibition and index 2 is FullKorvell. The
    // null check stops the test before a failed load could leave a gap.
    std::vector<std::shared_ptr<ExhibitionSettings>> loaded;
    for (const char* p : presets) {
        auto e = engine::Assets::Load<ExhibitionSettings>(p);
        ASSERT_NE(e, nullptr) << p;
        loaded.push_back(e);
    }
    EXPECT_TRUE(loaded[0]->notAvailableAbilities.empty());
    EXPECT_FALSE(loaded[0]->fullKorvellExperience);
    EXPECT_TRUE(loaded[2]->fullKorvellExperience);

    for (const char* p : {"spicebags/SmallSpiceBag.asset.json", "spicebags/LargeSpiceBag.asset.json"}) {
        auto bag = engine::Assets::Load<ShopItemSpiceBag>(p);
        ASSERT_NE(bag, nullptr) << p;
        EXPECT_GT(bag->TotalSpiceAmount(), 0);
        // Each different spice must receive at least one fragment. Three spices with 10 fragments
        // fit, while three with 2 would not.
        for (const auto& c : bag->contains) EXPECT_GE(c.defaultAmount, c.differentSpices) << p;
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

#include "foundation/Localization.h"
#include "foundation/LocalizationDictionary.h"

// Checks that rarities, abilities and characters have a text in language 0, which is English, and
// that language codes convert as expected. The dictionary is global state, so it is reset before
// and after.
TEST(ShippedTuning, TextsOfRaritiesLanguagesAndAbilities) {
    Localization::Reset();
    auto dictionary =
        engine::Assets::Load<LocalizationDictionary>("localization/LocalizationDictionary.asset.json");
    ASSERT_NE(dictionary, nullptr);
    Localization::LoadDictionary(dictionary);
    auto settings = engine::Assets::Load<GameSettings>("tuning/GameSettings.asset.json");
    ASSERT_NE(settings, nullptr);

    struct Case {
        int code, expected;
    };
    // English and Japanese are selectable; anything else falls back to English.
    for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{2, 0}, Case{10, 0}, Case{-1, 0}})
        EXPECT_EQ(settings->ConvertToSelectableLanguage(c.code), c.expected) << c.code;

    for (int r = 0; r < kAbilityRarityCount; ++r) {
        const LocalizationKey key = settings->GetAbilityRarityLocalizationKey(static_cast<AbilityRarity>(r));
        EXPECT_NE(key, LocalizationKey::None) << r;
        EXPECT_NE(Localization::GetText(key, 0).text, "") << r;
    }
    // Capturing begins after the valid rarities were looked up, so the warning can only come from
    // the lookup below, whose value 9 lies outside the enum.
    engine::LogCapture log;
    EXPECT_EQ(settings->GetAbilityRarityLocalizationKey(static_cast<AbilityRarity>(9)),
              LocalizationKey::None);
    EXPECT_TRUE(log.Contains("rarity 9", engine::LogLevel::Warning));

    for (const auto& a : *settings->abilities) {
        EXPECT_NE(Localization::GetText(a->abilityNameKey, 0).text, "") << a->assetPath();
        EXPECT_NE(Localization::GetText(a->abilityDescriptionKey, 0).text, "") << a->assetPath();
    }
    for (const auto& c : *settings->characters)
        EXPECT_NE(Localization::GetText(c->characterNameKey, 0).text, "");
    EXPECT_NE(settings->localizedUpdatePopupLoc.title, LocalizationKey::None);
    EXPECT_NE(settings->localizedAnalyticsPopupLoc.accept, LocalizationKey::None);
    Localization::Reset();
}

#include "TestWorld.h"
#include "data/AssetList.h"
#include "data/SpiceFragmentInventory.h"
#include "data/StageProfile.h"

// Follows the links between the registry, its settings, stage profiles and presets, then sets up a
// real fragment stock with them.
TEST(ShippedTuning, RegistryStagesAndPreset) {
    // These copies keep the earlier objects alive while the globals point at the loaded ones.
    const auto previousList = AssetList::main;
    const auto previousSettings = GameSettings::main;
    engine::LogCapture log;
    AssetList::main = engine::Assets::Load<AssetList>("registry/AssetList.asset.json");
    ASSERT_NE(AssetList::main, nullptr);
    // Takes the settings from the registry instead of loading them separately, so both globals
    // belong together. The static lookups below take no registry argument and depend on this.
    GameSettings::main = AssetList::main->gameSettings;
    ASSERT_NE(GameSettings::main, nullptr);

    ASSERT_EQ(AssetList::main->tutorialStageProfiles.size(), 1u);
    ASSERT_GE(AssetList::main->levelStageProfiles.size(), 1u);
    const auto& tutorial = AssetList::main->tutorialStageProfiles[0];
    ASSERT_NE(tutorial, nullptr);
    EXPECT_TRUE(tutorial->isTutorial);
    // Starts with the tutorial's id, so a level that reuses it is reported as a duplicate too.
    std::set<int32_t> ids = {tutorial->levelID.value};
    for (const auto& p : AssetList::main->levelStageProfiles) {
        ASSERT_NE(p, nullptr);
        EXPECT_FALSE(p->isTutorial);
        EXPECT_TRUE(ids.insert(p->levelID.value).second) << "duplicate level id " << p->levelID.ToString();
        ASSERT_FALSE(p->scenes.empty());
        // The statistics are kept per scene, so both lists need the same length.
        EXPECT_EQ(p->sceneStatistics.size(), p->scenes.size());
        // Each of its scenes, and the edit copy of it, leads back to the profile.
        for (size_t i = 0; i < p->scenes.size(); ++i) {
            // Starts at a value no scene has, so a lookup that never writes the index fails the
            // check.
            int index = -1;
            const std::string file = p->scenes[i].path + ".scene.json";
            EXPECT_EQ(StageProfile::GetStageProfileWithScene(file, &index), p);
            EXPECT_EQ(index, static_cast<int>(i));
            // The edit path is passed without the file ending that `file` carries, so the lookup
            // has to accept both forms.
            EXPECT_EQ(StageProfile::GetStageProfileWithScene(
                          StageProfile::ConvertToEditScenePath(p->scenes[i].path)),
                      p);
        }
        EXPECT_EQ(AssetList::main->FindStageProfileByID(p->levelID), p);
    }

    // The shipped build points at the preset that hides nothing.
    auto preset = GameSettings::main->exhibitionSettings();
    ASSERT_NE(preset, nullptr);
    EXPECT_TRUE(preset->notAvailableAbilities.empty());
    EXPECT_FALSE(preset->fullKorvellExperience);
    // The registry reports the entries nobody ships yet; none of ours may be among its errors.
    for (const auto& l : log.lines()) {
        if (l.level != engine::LogLevel::Error) continue;
        // An error counts as ours when its text contains one of these folder names.
        for (const char* ours :
             {"stages/", "tuning/", "abilities/", "exhibitions/", "spicebags/", "characters/"})
            EXPECT_EQ(l.text.find(ours), std::string::npos) << l.text;
    }

    // A stage's fragment stock drops what the active preset hides when it is set up.
    GameSettings::main->exhibition = Exhibition::MediaParty;
    {
        testing_support::TestWorld world;
        // Entry 1 is the one MediaParty selects. `at` throws if that preset hides nothing, since
        // the check would then have no ability to drop.
        auto hidden = AssetList::main->exhibitionSettingsList->list[1]->notAvailableAbilities.at(0);
        engine::SceneObject* stage = engine::SceneObject::Create("Stage");
        stage->SetActive(false);
        auto* stock = stage->AddComponent<SpiceFragmentInventory>();
        SpiceFragmentInventory::Stock kept, dropped;
        // This relies on the first ability of the tuning not being hidden by the preset.
        kept.ability = GameSettings::main->abilities->at(0);
        dropped.ability = hidden;
        stock->stockList = {kept, dropped};
        // Activation runs the setup that filters the list, so both entries must already be in it.
        stage->SetActive(true);
        ASSERT_EQ(stock->stockList.size(), 1u);
        EXPECT_EQ(stock->stockList[0].ability, kept.ability);
    }
    // Has to come before the globals are restored: the change was made to the loaded settings, and
    // afterwards `GameSettings::main` refers to a different object.
    GameSettings::main->exhibition = Exhibition::NoExhibition;
    AssetList::main = previousList;
    GameSettings::main = previousSettings;
}

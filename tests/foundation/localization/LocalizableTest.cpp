/*
 * Checks how localized text components turn a key, a language index and replacement texts into the
 * text on screen, and how they pick a font for the language. The fixture loads a small dictionary
 * with three languages (0 English, 1 Japanese, 2 French) into the static Localization, and the
 * tests call Apply on a component and read the text component beside it. Apply remembers its
 * replacement texts, so a later call can repeat them in another language. Localization and the
 * game language hook are static and are reset around each test.
 */
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/ui/SdfText.h"
#include "engine/ui/Text.h"
#include "foundation/GlyphLocalizeText.h"
#include "foundation/Localization.h"
#include "foundation/LocalizedText.h"

using GlyphVesk::GlyphLocalizeText;
using Tamsel::LanguageCode;
using Tamsel::LanguageFontTypes;
using Tamsel::LocalizableBase;
using Tamsel::Localization;
using Tamsel::LocalizationDictionary;
using Tamsel::LocalizationKey;
using Tamsel::LocalizedText;
using Tamsel::Translation;

namespace {

class Localizable : public ::testing::Test {
protected:
    void SetUp() override {
        Localization::Reset();
        auto d = std::make_shared<LocalizationDictionary>();
        d->languageCount = 3;
        auto row = [&](LocalizationKey k, std::vector<std::string> texts) {
            LocalizationDictionary::Row r;
            r.key = k;
            for (auto& t : texts) r.translations.emplace_back(t);
            d->rows.push_back(r);
        };
        row(LocalizationKey::TRY_YES, {"Yes", "はい", "Oui"});
        row(LocalizationKey::TRY_NO, {"No", "いいえ", "Non"});
        // The languages use the places differently on purpose: English repeats $1, Japanese puts
        // $2 first and French leaves $2 out.
        row(LocalizationKey::LIGHTCATCHER_MENU_COOLDOWN, {"$1 and $1, then $2", "$2 の前に $1", "$1"});
        // The empty translations give a key that exists but has no text in languages 1 and 2.
        row(LocalizationKey::VARIABLE_VALUE, {"$1|$2|$3|$4|$5|$6|$7|$8|$9|$10|$11|$12", "", ""});
        Localization::LoadDictionary(d);
    }
    void TearDown() override {
        Localization::Reset();
        // A test may set this to a lambda that refers to its own local variable, so it must not
        // outlive the test.
        LocalizableBase::gameLanguage = nullptr;
    }

    // The Text is added first, so that LocalizedText finds it and does not add its own. `authored`
    // is what the label holds before anything is applied; it matters for labels without a key.
    LocalizedText* MakeText(LocalizationKey key, const std::string& authored = "") {
        auto* o = engine::SceneObject::Create("Label");
        auto* text = o->AddComponent<engine::Text>();
        text->text = authored;
        auto* l = o->AddComponent<LocalizedText>();
        l->localizationKey = key;
        return l;
    }
    static std::string Shown(LocalizedText* l) { return l->textComponent()->text; }

    testing_support::TestWorld world;
};

}  // namespace

TEST_F(Localizable, ApplyShowsTheKeysTextInTheLanguage) {
    LocalizedText* l = MakeText(LocalizationKey::TRY_YES);
    l->Apply(1, {});
    EXPECT_EQ(Shown(l), "はい");
    EXPECT_EQ(l->currentLanguage, 1);
    l->SetKey(LocalizationKey::TRY_NO);
    EXPECT_EQ(Shown(l), "はい") << "setting the key does not re-apply";
    l->ApplyWithLastReplaceTexts(2);
    EXPECT_EQ(Shown(l), "Non");
    EXPECT_EQ(l->maskableGraphic(), l->GetComponent<engine::Text>());
}

TEST_F(Localizable, MissingTextsShowTheErrorTextOrNothing) {
    // This key has no row in the fixture's dictionary.
    LocalizedText* l = MakeText(LocalizationKey::PAUSE_MENU_TITLE);
    l->Apply(0, {});
    EXPECT_EQ(Shown(l), "???");
    l->hiddenIfError = true;
    l->Apply(0, {});
    EXPECT_EQ(Shown(l), "");
    l->SetKey(LocalizationKey::VARIABLE_VALUE);
    l->Apply(1, {});
    EXPECT_EQ(Shown(l), "") << "an empty translation, hidden";
    // A language outside the dictionary's three is a caller's mistake and throws, even with
    // hiddenIfError set; only missing texts are hidden.
    EXPECT_THROW(l->Apply(5, {}), engine::IndexOutOfRangeException);
}

TEST_F(Localizable, ReplaceTextsFillTheirPlaces) {
    LocalizedText* l = MakeText(LocalizationKey::LIGHTCATCHER_MENU_COOLDOWN);
    l->Apply(0, {"A", "B"});
    EXPECT_EQ(Shown(l), "A and A, then B");
    ASSERT_TRUE(l->lastReplaceTexts);
    EXPECT_EQ(*l->lastReplaceTexts, (std::vector<std::string>{"A", "B"}));
    l->Apply(2, {"A", "B"});
    EXPECT_EQ(Shown(l), "A") << "a text without $2 ignores B";
    // Repeats A and B from the call before. French had no use for B, but it was remembered all the
    // same, and Japanese needs it.
    l->ApplyWithLastReplaceTexts(1);
    EXPECT_EQ(Shown(l), "B の前に A");
}

TEST_F(Localizable, TwoDigitPlacesAreNotTakenForOneDigitOnes) {
    std::vector<std::string> r;
    for (int i = 1; i <= 11; ++i) r.push_back("r" + std::to_string(i));
    LocalizedText* l = MakeText(LocalizationKey::VARIABLE_VALUE);
    // Eleven texts for twelve places. $10 and $11 must be read as two-digit places; $12 has no
    // text, so it is read as $1 followed by a plain 2, which gives r1 + 2 = r12.
    l->Apply(0, r);
    EXPECT_EQ(Shown(l), "r1|r2|r3|r4|r5|r6|r7|r8|r9|r10|r11|r12") << "$12 has no text: its $1 is";
    struct Case {
        const char* text;
        std::vector<std::string> replace;
        const char* want;
    };
    // The remaining rows fix what is not a place: $0, a lone $, and a number with a leading zero
    // stay as written, and so does $1 when there are no texts. Digit runs too long for an integer
    // must not overflow: the first falls back to $1 with the other digits kept, the second finds
    // no $9 and stays whole.
    const Case cases[] = {
        {"$1$2", {"$2", "x"}, "$2x"},  // inserted texts are not scanned again
        {"$0 $ $$1", {"a"}, "$0 $ $a"},
        {"cost: $1", {}, "cost: $1"},
        {"$01", {"a"}, "$01"},
        {"$19999999999999999999", {"a"}, "a9999999999999999999"},
        {"$99999999999999999999", {"a"}, "$99999999999999999999"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LocalizableBase::ReplacePlaces(c.text, c.replace), c.want) << c.text;
}

TEST_F(Localizable, AppendKeysFollowDirectly) {
    LocalizedText* l = MakeText(LocalizationKey::TRY_YES);
    l->SetAppendKeys({LocalizationKey::TRY_YES, LocalizationKey::TRY_NO});
    l->Apply(0, {});
    EXPECT_EQ(Shown(l), "YesYesNo");
    // Setting append keys replaces the earlier list, so neither Yes nor No is appended any more.
    l->SetAppendKeys({LocalizationKey::PAUSE_MENU_MUSIC});
    l->Apply(0, {});
    EXPECT_EQ(Shown(l), "Yes???") << "a missing append key shows the error text";
    l->ClearAppendKeys();
    EXPECT_FALSE(l->appendKeys);
    l->Apply(0, {});
    EXPECT_EQ(Shown(l), "Yes");
}

TEST_F(Localizable, AKeylessTextKeepsItsTemplate) {
    // Without a key, the label's own text is the template: "Lv $1 " with 3 becomes "Lv 3 ", and
    // the appended key follows in the language passed to Apply, not in currentLanguage.
    LocalizedText* l = MakeText(LocalizationKey::None, "Lv $1 ");
    l->currentLanguage = 2;
    l->SetAppendKeys({LocalizationKey::TRY_YES});
    l->Apply(1, {"3"});
    EXPECT_EQ(Shown(l), "Lv 3 はい");
    EXPECT_EQ(l->currentLanguage, 2) << "key 0 leaves the language as it was";
    // Re-applying starts again from the template: no second append, the place still there.
    l->Apply(1, {"4"});
    EXPECT_EQ(Shown(l), "Lv 4 はい");
    l->ApplyWithLastReplaceTexts(0);
    EXPECT_EQ(Shown(l), "Lv 4 Yes");
    // A text set from outside becomes the new template.
    l->textComponent()->text = "Max $1!";
    l->ClearAppendKeys();
    l->Apply(0, {"9"});
    EXPECT_EQ(Shown(l), "Max 9!");
    // Filling "Max 9!" again would find no place, so this passes only if "Max $1!" was kept as the
    // template.
    l->Apply(0, {"8"});
    EXPECT_EQ(Shown(l), "Max 8!");
}

TEST_F(Localizable, EnablingAppliesTheGameLanguageOnceAGameModeExists) {
    LocalizedText* l = MakeText(LocalizationKey::TRY_NO, "authored");
    l->SetEnabled(false);
    l->SetEnabled(true);
    EXPECT_EQ(Shown(l), "authored") << "no game mode yet: nothing applied";

    std::optional<int> language = 1;
    // The lambda reads the variable by reference, so the assignment further down changes the game
    // language without setting the hook again.
    LocalizableBase::gameLanguage = [&] { return language; };
    l->SetEnabled(false);
    l->SetEnabled(true);
    EXPECT_EQ(Shown(l), "いいえ");
    // Changing the language re-applies nothing until the next enable.
    language = 2;
    world.Step();
    EXPECT_EQ(Shown(l), "いいえ");
    // Switching the whole object off and on counts as an enable, just like the component's own
    // switch.
    l->gameObject().SetActive(false);
    l->gameObject().SetActive(true);
    EXPECT_EQ(Shown(l), "Non");
}

TEST_F(Localizable, LocalizedTextAddsATextWhenItHasNone) {
    auto* o = engine::SceneObject::Create("Bare");
    auto* l = o->AddComponent<LocalizedText>();
    l->localizationKey = LocalizationKey::TRY_YES;
    l->Apply(0, {});
    ASSERT_NE(o->GetComponent<engine::Text>(), nullptr);
    EXPECT_EQ(o->GetComponent<engine::Text>()->text, "Yes");
    l->Apply(0, {});
    EXPECT_EQ(o->GetComponents<engine::Text>().size(), 1u) << "found and kept, never a second";
}

TEST_F(Localizable, TranslateShowsATranslationOrNothing) {
    LocalizedText* a = MakeText(LocalizationKey::TRY_YES);
    LocalizedText* b = MakeText(LocalizationKey::PAUSE_MENU_TITLE);
    LocalizableBase* both[] = {a, b, nullptr};
    Localization::Translate(both, 1, Translation());
    EXPECT_EQ(Shown(a), "はい");
    EXPECT_EQ(Shown(b), "") << "a null error value shows nothing";
    Localization::Translate(*b, 0, Translation("fallback"));
    EXPECT_EQ(Shown(b), "fallback");
    EXPECT_THROW(Localization::Translate(*a, 9, Translation()), engine::IndexOutOfRangeException);
}

TEST_F(Localizable, GlyphTextsTakeTheirLanguagesFont) {
    auto latin = std::make_shared<engine::Font>();
    auto cjkUI = std::make_shared<engine::Font>();
    auto cjkWorld = std::make_shared<engine::Font>();
    auto authored = std::make_shared<engine::Font>();
    std::vector<Tamsel::GlyphLanguageFontSet> sets(2);
    auto worldMaterial = std::make_shared<engine::Material>();
    // The position in lang_sets is the font type: entry 1 is the one that LanguageFontTypes::World
    // picks. Latin has no materials and the CJK set has one only for World, which lets the test
    // tell fonts and materials apart.
    sets[0].lang_sets = {{latin, nullptr}, {latin, nullptr}};
    sets[0].lang_codes = {LanguageCode::ENG};
    sets[1].lang_sets = {{cjkUI, nullptr}, {cjkWorld, worldMaterial}};
    sets[1].lang_codes = {LanguageCode::JPN};
    Localization::InitLanguageFonts(sets);  // no set for language 2

    auto* o = engine::SceneObject::Create("Sign");
    auto* sdf = o->AddComponent<engine::SdfText>();
    sdf->font = authored;
    auto* g = o->AddComponent<GlyphLocalizeText>();
    g->localizationKey = LocalizationKey::TRY_YES;
    g->fontMaterialType = LanguageFontTypes::World;

    g->Apply(1, {});
    EXPECT_EQ(sdf->text, "はい");
    EXPECT_EQ(sdf->font, cjkWorld);
    ASSERT_TRUE(sdf->fontSharedMaterial());
    // Compared with the stored language data and not with worldMaterial, because the set's
    // material is copied when the fonts are initialised.
    EXPECT_EQ(sdf->fontSharedMaterial(), (*Localization::GetLanguageFontData(1))[1].mat)
        << "the language's own copy of the material";
    g->Apply(0, {});
    EXPECT_EQ(sdf->font, latin);
    EXPECT_EQ(sdf->fontSharedMaterial(), (*Localization::GetLanguageFontData(1))[1].mat)
        << "an entry without a material keeps the current one";
    g->Apply(2, {});
    EXPECT_EQ(sdf->text, "Oui");
    EXPECT_EQ(sdf->font, latin) << "a language without fonts keeps the current one";

    // The text still changes to language 1, but its font is left alone.
    g->dontOverride = true;
    g->Apply(1, {});
    EXPECT_EQ(sdf->font, latin);
    g->dontOverride = false;

    // Key 0 keeps the language it had, and its font follows that language.
    g->SetKey(LocalizationKey::None);
    // Apply is given language 0, yet the font must become the one of language 1. It was latin
    // until now, so the change shows which of the two languages was used.
    g->currentLanguage = 1;
    sdf->text = "$1";
    g->Apply(0, {"x"});
    EXPECT_EQ(sdf->text, "x");
    EXPECT_EQ(g->currentLanguage, 1);
    EXPECT_EQ(sdf->font, cjkWorld);
}

TEST_F(Localizable, AGlyphTextWithoutItsComponentIsReportedNotFatal) {
    auto* o = engine::SceneObject::Create("NoText");
    auto* g = o->AddComponent<GlyphLocalizeText>();
    g->localizationKey = LocalizationKey::TRY_YES;
    engine::LogCapture log;
    // Applied twice to show that the warning comes once per component, not with each call. Unlike
    // LocalizedText, this component does not add the text component it needs.
    g->Apply(0, {});
    g->Apply(0, {});
    EXPECT_EQ(o->GetComponent<engine::SdfText>(), nullptr) << "never added";
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}

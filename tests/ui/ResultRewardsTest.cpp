/*
 * Checks what a level-up on the result screen gives: spice bags, fragments, characters and gems,
 * and the tips that go with them. Some tests run a whole level page and catch the spice-bag menus
 * it opens; others set a reward panel's fields by hand and ask whether it is rewarded or open it
 * directly. A panel finds its reward from the level reached, the level before the stage and the
 * stage's result, so these must be set before the question or the opening. Timed behaviour is
 * followed by stepping the world against its clock.
 */
#include <memory>
#include <string>
#include <vector>

#include "ResultFixture.h"
#include "data/Character.h"
#include "data/Inventory.h"
#include "data/Preferences.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "foundation/Localization.h"
#include "foundation/LocalizationDictionary.h"
#include "levelselect/LevelSelectGameMode.h"
#include "ui/ResultMenu.h"
#include "ui/ResultPageLevelValue.h"
#include "ui/ResultRewardAbilityLong.h"
#include "ui/ResultRewardCharacter.h"
#include "ui/ResultRewardGem.h"
#include "ui/ResultRewardSpiceBag.h"
#include "ui/ResultTipsText.h"
#include "ui/ShowTipsText.h"
#include "ui/SpiceBagMenu.h"

using namespace result_test;
using engine::SceneObject;
using Tamsel::CurrencyType;
using Tamsel::ResultMenu;
using Tamsel::ResultPageLevelValue;
using Tamsel::ResultUtility;
using Tamsel::ShopItem;
using Tamsel::SoundEffect;
using Tamsel::SpiceBagMenu;
using Tamsel::StageResult;

namespace {

// Holds what the spice-bag menus of one page run showed. `lists`, `skins`, `results` and
// `headerOne` grow together, so the same index in each belongs to the same menu; they are not
// cleared between calls.
class ResultRewards : public ResultFixture {
protected:
    ResultPageLevelValue* Page(int index, StageResult r) {
        menu = Make<ResultMenu>("templates/ui/ResultMenu.template.json");
        if (!menu) return nullptr;
        auto* page = static_cast<ResultPageLevelValue*>(menu->m_allPages[static_cast<size_t>(index)].get());
        page->m_stageResult = std::move(r);
        // A short timeout lets the level-up banners pass without a tap.
        page->m_nextPageTapTimeout = 0.05f;
        page->gameObject().SetActive(true);
        ended = -1.0;
        page->StartRoutine(Timed(static_cast<Tamsel::ResultPage*>(page)->MainRoutine(), &ended));
        return page;
    }
    // Runs the page to its end; each spice-bag menu it opens is noted, then closed.
    std::vector<engine::Ref<SpiceBagMenu>> Presentations(double seconds = 60.0) {
        // Running out of time gives back what was seen so far without failing, so a test that
        // needs the page to finish must check `ended` as well.
        std::vector<engine::Ref<SpiceBagMenu>> seen;
        StepUntil(
            [&] {
                for (SpiceBagMenu* m : engine::FindObjectsOfType<SpiceBagMenu>()) {
                    bool known = false;
                    // A menu that is still found in a later step must not be noted twice, which
                    // would add a second set of entries for one presentation.
                    for (const auto& s : seen) known = known || s.get() == m;
                    if (known) continue;
                    seen.push_back(m);
                    // Everything is recorded before the menu is destroyed, since the tests look at
                    // it only after the menu has gone.
                    lists.push_back(m->rewardList());
                    // -1 stays if no skin is active; if several were, the last active index would
                    // be kept.
                    skins.push_back(-1);
                    for (size_t k = 0; k < m->skins.size(); ++k)
                        if (m->skins[k] && m->skins[k]->gameObject().activeSelf())
                            skins.back() = static_cast<int>(k);
                    results.push_back(m->showSpiceResults);
                    headerOne.push_back(m->headers.size() > 1 && m->headers[1]->gameObject().activeSelf());
                    // The presentation's own end, as a tap on its results would bring it.
                    engine::Object::Destroy(&m->gameObject());
                }
                return ended >= 0.0;
            },
            seconds);
        return seen;
    }
    // Makes one level's entry with one reward for each fragment count: Level(2, {1, 2}) is level 2
    // with two rewards, of 1 and 2 fragments.
    static StageResult::LevelRewards Level(int level, std::vector<int> fragments) {
        StageResult::LevelRewards l{level, {}};
        for (int f : fragments) l.second.push_back(spice_menus::Reward(0, f, 5));
        return l;
    }
    engine::Ref<ResultMenu> menu;
    double ended = -1.0;
    std::vector<std::vector<ShopItem::SpiceBagReward>> lists;
    std::vector<int> skins;
    std::vector<bool> results, headerOne;
};

TEST_F(ResultRewards, TwoSeedLevelsWithBagsOpenTwoPresentationsEachWithItsOwnLevelsList) {
    // The thresholds are 1, 2 and 3, so going from 0 to 2 seeds gives exactly levels 1 and 2, each
    // with an entry in the result.
    settings->seed->experience = {1, 1, 1};
    StageResult r;
    r.seed = {0, 2};
    r.spiceBagRewardsGained = {Level(1, {3}), Level(2, {1, 2})};
    ASSERT_TRUE(Page(2, r));
    EXPECT_EQ(Presentations().size(), 2u);
    ASSERT_EQ(lists.size(), 2u);
    // The sizes 1 and 2 show that each menu got the list of its own level and not both levels
    // joined. The sizes are asserted because the lines after them index into the lists.
    ASSERT_EQ(lists[0].size(), 1u);
    EXPECT_EQ(lists[0][0].spiceFragments, 3);
    ASSERT_EQ(lists[1].size(), 2u);
    EXPECT_EQ(lists[1][1].spiceFragments, 2);
    EXPECT_EQ(skins, (std::vector<int>{1, 1}));
    EXPECT_EQ(results, (std::vector<bool>{true, true}));
    EXPECT_GE(ended, 0.0) << "the page goes on once each presentation has gone";
}

TEST_F(ResultRewards, ACrystalLevelOpensTheFragmentSkinWithoutTheResultsRow) {
    // One crystal meets the first threshold exactly, and the next lies at 101, so one level-up
    // follows.
    settings->crystal->experience = {1, 100};
    TimedSounds sounds;
    StageResult r;
    r.crystal = {0, 1};
    r.spiceFragmentsGained = {Level(1, {4})};
    // A seed entry for the same level is the other panel's.
    r.spiceBagRewardsGained = {Level(1, {9})};
    ASSERT_TRUE(Page(4, r));
    EXPECT_EQ(Presentations().size(), 1u);
    ASSERT_EQ(lists.size(), 1u);
    // 4 comes from the fragment entry; a 9 here would mean that the seed's bag entry had been
    // taken for the crystal level.
    EXPECT_EQ(lists[0][0].spiceFragments, 4);
    EXPECT_EQ(skins[0], 2);
    EXPECT_FALSE(results[0]);
    EXPECT_TRUE(headerOne[0]);
    EXPECT_EQ(sounds.Count(SoundEffect::ResultRewardGet), 1);
}

TEST_F(ResultRewards, APanelOfTheOtherTallyIsNeverRewarded) {
    struct Case {
        const char* what;
        bool bagPanel;
        CurrencyType tally;
        bool bags, fragments;
        int level;
        bool rewarded;
    };
    const Case cases[] = {
        {"seed level with a bag", true, CurrencyType::Seed, true, false, 1, true},
        {"a crystal page's bag panel", true, CurrencyType::Crystal, true, true, 1, false},
        {"a seed page's bag panel, fragments only", true, CurrencyType::Seed, false, true, 1, false},
        {"crystal level with fragments", false, CurrencyType::Crystal, false, true, 1, true},
        {"a seed page's fragment panel", false, CurrencyType::Seed, true, true, 1, false},
        {"no entry for the level", true, CurrencyType::Seed, true, true, 2, false},
    };
    // No page runs in this test. Both panels sit on one inactive object and only their fields
    // matter to the answer.
    SceneObject* o = SceneObject::Create("Panels");
    o->SetActive(false);
    auto* bag = o->AddComponent<Tamsel::ResultRewardSpiceBag>();
    auto* fragments = o->AddComponent<Tamsel::ResultRewardAbilityLong>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One side is cast to the base so that both sides of the choice have a common pointer
        // type.
        Tamsel::ResultReward* panel = c.bagPanel ? static_cast<Tamsel::ResultReward*>(bag) : fragments;
        // A fresh result for each case keeps the lists of an earlier one from answering for it.
        panel->stageResult = StageResult{};
        if (c.bags) panel->stageResult.spiceBagRewardsGained = {Level(1, {2})};
        if (c.fragments) panel->stageResult.spiceFragmentsGained = {Level(1, {2})};
        panel->currencyType = c.tally;
        panel->level = c.level;
        EXPECT_EQ(panel->IsRewarded(), c.rewarded);
    }
    // The level has an entry this time, but with nothing in it, which must count as no reward, or
    // an empty presentation would open.
    bag->stageResult.spiceBagRewardsGained = {Level(1, {})};
    bag->currencyType = CurrencyType::Seed;
    bag->level = 1;
    EXPECT_FALSE(bag->IsRewarded()) << "an empty list";
}

// Adds two characters and the shipped texts to the result fixture. Only the first character has a
// result template, so one card covers both the picture and the warning for a missing one.
class CharacterCard : public ResultFixture {
protected:
    CharacterCard() {
        for (int k = 0; k < 2; ++k) {
            auto c = std::make_shared<Tamsel::Character>();
            c->characterNameKey = k == 0 ? Tamsel::LocalizationKey::CHARACTER_MENU_ITEM_NAME_000
                                         : Tamsel::LocalizationKey::CHARACTER_MENU_ITEM_NAME_001;
            c->characterEffectKey1 = k == 0 ? Tamsel::LocalizationKey::CHARACTER_MENU_ITEM_EFFECT_000_001
                                            : Tamsel::LocalizationKey::CHARACTER_MENU_ITEM_EFFECT_001_001;
            characters.push_back(c);
        }
        characters[0]->characterResultTemplate =
            engine::Assets::Load<engine::Template>("templates/ui/ResultCharacterTamsel.template.json");
        // The characters are in the settings before the preferences load; the change-button test
        // starts from the first of them being the selected one.
        settings->characters = characters;
        Tamsel::Preferences::Load();
        // The dictionary is shared by the whole program, so the one in use is kept here and put
        // back when the fixture goes.
        previousDictionary = Tamsel::Localization::dictionary();
        Tamsel::Localization::LoadDictionary(engine::Assets::Load<Tamsel::LocalizationDictionary>(
            "localization/LocalizationDictionary.asset.json"));
    }
    ~CharacterCard() override {
        // Only one test sets this global, but clearing it here also covers a test that stops early
        // at a failed assertion.
        Tamsel::LevelSelectGameMode::main = {};
        Tamsel::Localization::LoadDictionary(previousDictionary);
    }
    std::shared_ptr<Tamsel::LocalizationDictionary> previousDictionary;
    std::vector<std::shared_ptr<Tamsel::Character>> characters;
};

TEST_F(CharacterCard, EachCharacterGainedShowsInTurnWithItsButtonLiveAfterAQuarterSecond) {
    auto* card = Make<Tamsel::ResultRewardCharacter>("templates/ui/ResultRewardCharacter.template.json");
    ASSERT_TRUE(card);
    card->gameObject().SetActive(false);
    // The outer list has one entry for each level-up, the inner one the characters that level-up
    // gives. Both characters belong to level 1, so a single opening has to show them in turn.
    card->stageResult.charactersGained = {{characters[0], characters[1]}};
    card->level = 1;
    card->oldLevel = 0;
    ASSERT_TRUE(card->IsRewarded());
    engine::LogCapture log;
    card->Open();
    EXPECT_TRUE(card->isOpened());
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        // Waits for the right character as well as the state, as the previous card could still be
        // in the same state.
        ASSERT_TRUE(StepUntil(
            [&] { return card->character() == characters[k] && InState(card->animator, "get"); }, 3.0));
        const double got = Now();
        EXPECT_EQ(card->nameLocalizable->key(), characters[k]->characterNameKey);
        EXPECT_EQ(card->characterEffect1->key(), characters[k]->characterEffectKey1);
        EXPECT_EQ(card->characterImage() != nullptr, k == 0) << "a picture only from a result template";
        // The two looks at 0.2 s and 0.3 s enclose the quarter second. Each wait may overshoot by
        // one step, so the first is kept clear of 0.25 s.
        StepUntil([&] { return Now() - got >= 0.2; });
        EXPECT_FALSE(card->changeNimbitButton->interactable());
        StepUntil([&] { return Now() - got >= 0.3; });
        EXPECT_TRUE(card->changeNimbitButton->interactable());
        StepUntil([&] { return Now() - got >= 0.6; });
        EXPECT_TRUE(InState(card->animator, "get")) << "the card holds until it is closed";
        // The first card closes by its own button (with a stray tap as well), the second by a tap.
        if (k == 0) card->OnClose();
        // On the first card this tap comes on top of the close. The next round sees the second
        // card still holding after 0.6 s, so the extra tap must not carry over and close that one
        // too.
        ResultUtility::setUITap();
        world.Step();
        EXPECT_FALSE(card->changeNimbitButton->interactable());
    }
    ASSERT_TRUE(StepUntil([&] { return !card->isOpened(); }, 3.0));
    // The warning comes from the second character, the one without a template; its card was shown
    // all the same.
    EXPECT_TRUE(log.Contains("no characterResultTemplate", engine::LogLevel::Warning));

    // 2 - 0 - 1 = 1 is the index asked for, while the list has only entry 0.
    card->level = 2;  // a second level-up, beyond the gained list
    EXPECT_FALSE(card->IsRewarded());
    card->stageResult.charactersGained = {{}};
    card->level = 1;
    EXPECT_FALSE(card->IsRewarded()) << "an empty entry";
}

TEST_F(CharacterCard, TheChangeButtonSelectsAndStoresTheShownCharacterAndReleasesTheLevelSelect) {
    SceneObject* modeObject = SceneObject::Create("Level Select Mode");
    modeObject->SetActive(false);
    auto* mode = modeObject->AddComponent<Tamsel::LevelSelectGameMode>();
    Tamsel::LevelSelectGameMode::main = mode;
    auto* card = Make<Tamsel::ResultRewardCharacter>("templates/ui/ResultRewardCharacter.template.json");
    ASSERT_TRUE(card);
    // The first half of the test depends on this: setting the same character again is a change of
    // nothing only while it is the selected one.
    ASSERT_EQ(Tamsel::Preferences::main()->GetSelectedCharacter(), characters[0]);

    // The shown character is already the selected one: nothing changes.
    card->SetCharacter(characters[0]);
    // Set to true before each press so that its fall to false can be seen. The level select is
    // released whether or not the selection changed; otherwise it would go on waiting.
    mode->awaitingUIConfirm = true;
    card->OnChangeNimbitNow();
    EXPECT_FALSE(card->changedSelection());
    EXPECT_FALSE(mode->awaitingUIConfirm);

    card->SetCharacter(characters[1]);
    mode->awaitingUIConfirm = true;
    card->OnChangeNimbitNow();
    EXPECT_TRUE(card->changedSelection());
    EXPECT_FALSE(mode->awaitingUIConfirm);
    // Loading again replaces what is in memory, so the check below reads the stored choice and not
    // the one just set.
    Tamsel::Preferences::Load();
    EXPECT_EQ(Tamsel::Preferences::main()->GetSelectedCharacter(), characters[1]) << "stored with a flush";
}

TEST_F(ResultRewards, GemsCountOnFromTheTotalBeforeThisAndLaterLevelUps) {
    auto* gem = Make<Tamsel::ResultRewardGem>("templates/ui/ResultRewardGem.template.json");
    ASSERT_TRUE(gem);
    gem->gameObject().SetActive(false);
    // The inventory already includes every gem of the result. Level 2 gives the 2 and level 3,
    // still to come, the 3, so the count starts at 20 - 2 - 3 = 15 and ends at 17.
    Tamsel::SaveState::main()->inventory.gem = 20;
    gem->stageResult.gemRewarded = std::vector<int32_t>{1, 2, 3};
    gem->level = 2;
    gem->oldLevel = 0;
    ASSERT_TRUE(gem->IsRewarded());
    // A tip whose key is not achieved is skipped, its delay with it.
    SceneObject* tipObject = SceneObject::Create("Tip");
    tipObject->SetActive(false);
    auto* tip = tipObject->AddComponent<Tamsel::ShowTipsText>();
    tip->m_pages.emplace_back();
    tip->m_completionProgressKey = Tamsel::ProgressKey::TIPS_COMPLETE_RESULT_GET_GLEAMLETS;
    // The fixture starts with a cleared save, so this trigger key is not achieved, and the tip
    // with its 5 s delay should drop out of the sequence.
    gem->tipsTextGetGleamlets = {tip, "RESULT_GET_GLEAMLETS", 5.0f};
    const double start = Now();
    gem->Open();
    EXPECT_EQ(gem->total(), 15);
    EXPECT_EQ(spice_menus::Shown(gem->valueLocalizable.get()), "+2");
    // Starts from the total shown on opening and adds each change, so a jump straight to 17 would
    // be noticed as a missing 16.
    std::vector<int> totals{gem->total()};
    ASSERT_TRUE(StepUntil(
        [&] {
            if (gem->total() != totals.back()) totals.push_back(gem->total());
            return !gem->isOpened();
        },
        20.0));
    EXPECT_EQ(totals, (std::vector<int>{15, 16, 17}));
    EXPECT_EQ(spice_menus::Shown(gem->totalLocalizable.get()), "17");
    // Counting two gems takes little time; had the tip's 5 s been added, the limit of 7 s is meant
    // to show it.
    EXPECT_LT(Now() - start, 7.0) << "the tip's delay was not waited";
    EXPECT_FALSE(tipObject->activeSelf());

    // Level 4 asks for index 3 of a list of three, and level 1 finds an amount of 0. Neither is a
    // reward.
    for (int level : {4, 1}) {
        gem->level = level;
        gem->stageResult.gemRewarded = std::vector<int32_t>{0, 2, 3};
        EXPECT_FALSE(gem->IsRewarded()) << level;
    }
}

TEST_F(ResultRewards, AResultTipShowsOnlyAfterItsKeyAndUntilItIsDone) {
    SceneObject* o = SceneObject::Create("Tip");
    o->SetActive(false);
    auto* tip = o->AddComponent<Tamsel::ShowTipsText>();
    tip->m_pages.emplace_back();
    // Two keys are involved: this one records that the tip has been read, while the trigger named
    // in each case says that its occasion has come.
    tip->m_completionProgressKey = Tamsel::ProgressKey::TIPS_COMPLETE_RESULT_GET_SPECTRA;
    auto& progress = Tamsel::SaveState::main()->progress;
    struct Case {
        const char* what;
        bool withTip;
        const char* key;
        bool achieve, done, shows;
    };
    // Each of the first three cases lacks one condition, the fourth meets them all, and the last
    // differs from it only in the tip being done.
    const Case cases[] = {
        {"no tip", false, "RESULT_GET_SPECTRA", true, false, false},
        {"not a key's name", true, "RESULT_GET_SPECTRUM", true, false, false},
        {"the key not achieved", true, "RESULT_GET_SPECTRA", false, false, false},
        {"achieved, the tip not done", true, "RESULT_GET_SPECTRA", true, false, true},
        {"achieved, the tip already done", true, "RESULT_GET_SPECTRA", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Progress lives in the shared save, so keys set by one case would otherwise still hold in
        // the next.
        progress.Clear();
        // The real key is achieved even in the case with the misspelt name, so that case can fail
        // only on the name.
        if (c.achieve) progress.SetAchieved(Tamsel::ProgressKey::RESULT_GET_SPECTRA, true);
        if (c.done) progress.SetAchieved(Tamsel::ProgressKey::TIPS_COMPLETE_RESULT_GET_SPECTRA, true);
        Tamsel::ResultTipsText t;
        if (c.withTip) t.showTipsText = tip;
        t.triggerProgress = c.key;
        EXPECT_EQ(t.needDisplay(), c.shows);
    }
}

}  // namespace

/*
 * Runs the seed, pollen and crystal pages of the result screen in a test world and checks the
 * totals they show, their sounds and their level-ups. A test puts the level table it needs into
 * the settings, takes a page from the menu, starts the page's main routine, and then steps the
 * world until `ended` turns from negative to a clock time. A tally is a pair of totals, before and
 * after the stage, so {99, 150} counts from 99 up to 150. The last test checks the level
 * arithmetic alone, without a world.
 */
#include <string>
#include <vector>

#include "ResultFixture.h"
#include "engine/core/Log.h"
#include "engine/ui/Slider.h"
#include "ui/BaseCountupStatus.h"
#include "ui/ResultMenu.h"
#include "ui/ResultPageLevelValue.h"
#include "ui/ResultReward.h"

using namespace result_test;
using engine::SceneObject;
using Tamsel::ResultMenu;
using Tamsel::ResultPageLevelValue;
using Tamsel::ResultUtility;
using Tamsel::SoundEffect;
using Tamsel::StageResult;

namespace {

// A reward that answers no and notes each question.
class AskedReward : public Tamsel::ResultReward {
public:
    std::vector<std::vector<int>> asked;  // level, old level, level index
    void Open() override {}
    bool IsRewarded() const override {
        // The base declares the question const, so noting it needs the cast; the component itself
        // is created non-const, which makes the write well defined.
        const_cast<AskedReward*>(this)->asked.push_back({level, oldLevel, levelIndex()});
        return false;
    }
};

class ResultCountup : public ResultFixture {
protected:
    // A level page of the shipped screen, set to count `item`.
    ResultPageLevelValue* Page(int index, StageResult::Item item, float bannerTimeout = 0.05f) {
        menu = Make<ResultMenu>("templates/ui/ResultMenu.template.json");
        if (!menu) return nullptr;
        // Pass only 2 (seed), 3 (pollen) or 4 (crystal): the cast relies on the entry being a
        // level page.
        auto* page = static_cast<ResultPageLevelValue*>(menu->m_allPages[static_cast<size_t>(index)].get());
        StageResult r;
        (index == 2 ? r.seed : index == 3 ? r.pollen : r.crystal) = item;
        // The result and the banner timeout are in place before the page becomes active and before
        // Run, so neither starts from the template's values.
        page->m_stageResult = r;
        page->m_nextPageTapTimeout = bannerTimeout;
        page->gameObject().SetActive(true);
        return page;
    }
    void Run(ResultPageLevelValue* page) {
        // Negative means still running. `Timed` writes the clock time once the main routine has
        // finished, which is what the waits on `ended >= 0.0` look for.
        ended = -1.0;
        page->StartRoutine(Timed(page->MainRoutine(), &ended));
    }
    std::string Total(ResultPageLevelValue* page) const {
        return spice_menus::Shown(page->inventoryLocalizable.get());
    }
    // Steps until the page's routine ends, noting every total it showed.
    std::vector<int> Totals(ResultPageLevelValue* page, double seconds = 120.0) {
        // Starts with the total on show at the call and adds only changes, so a total that stays
        // for many steps appears once. A run out of time is not reported here; callers check the
        // last value.
        std::vector<int> seen{std::stoi(Total(page))};
        StepUntil(
            [&] {
                const int now = std::stoi(Total(page));
                if (now != seen.back()) seen.push_back(now);
                return ended >= 0.0;
            },
            seconds);
        return seen;
    }
    engine::Ref<ResultMenu> menu;
    double ended = -1.0;
};

TEST_F(ResultCountup, ASeedPageCountsInStepsOfOneAQuarterSecondApart) {
    TimedSounds sounds;
    ResultPageLevelValue* page = Page(2, {0, 3});
    ASSERT_TRUE(page);
    EXPECT_FALSE(page->m_countupLoopSound) << "the seed page has no loop sound";
    Run(page);
    EXPECT_EQ(Totals(page), (std::vector<int>{0, 1, 2, 3}));
    const std::vector<double> steps = sounds.TimesOf(SoundEffect::ResultSeedGet);
    ASSERT_EQ(steps.size(), 3u);
    // Sounds can only fall on a step of the world, hence the tolerance of 0.025 s around the
    // quarter second.
    for (size_t i = 1; i < steps.size(); ++i) EXPECT_NEAR(steps[i] - steps[i - 1], 0.25, 1.5 / 60.0);
    EXPECT_EQ(sounds.Count(SoundEffect::ResultLevelUp), 0);
    EXPECT_EQ(spice_menus::Shown(page->collectedLocalizable.get()), "+3");
}

TEST_F(ResultCountup, PollenStepsAreAFortiethOfTheLevelSpanAtMost) {
    struct Case {
        int span, collected, biggest;
    };
    // 100 / 40 is 2.5, cut to steps of 2; 20 / 40 is below one and is raised to 1, or the count
    // would never move.
    for (const Case c : {Case{100, 1000, 2}, Case{20, 200, 1}}) {
        SCOPED_TRACE(c.span);
        // Sixty equal levels reach to 6000 and 1200, well past the 1000 and 200 collected, so the
        // level limit plays no part.
        settings->pollen->experience = std::vector<int32_t>(60, c.span);
        ResultPageLevelValue* page = Page(3, {0, c.collected});
        ASSERT_TRUE(page);
        Run(page);
        const std::vector<int> seen = Totals(page, 600.0);
        ASSERT_EQ(seen.back(), c.collected);
        int biggest = 0;
        for (size_t i = 1; i < seen.size(); ++i) biggest = std::max(biggest, seen[i] - seen[i - 1]);
        EXPECT_EQ(biggest, c.biggest);
        engine::Object::Destroy(&menu->gameObject());
        world.Step();
    }
}

TEST_F(ResultCountup, ATapJumpsToTheNextThresholdThenTheFollowingOneThenTheEnd) {
    settings->pollen->experience = std::vector<int32_t>(10, 100);
    TimedSounds sounds;
    // The 30 s banner timeout is far longer than the one-second hold below, so a banner that goes
    // away can only have been ended by the tap.
    ResultPageLevelValue* page = Page(3, {0, 250}, 30.0f);
    ASSERT_TRUE(page);
    Run(page);
    std::vector<int> afterTaps;
    for (int want : {100, 200, 250}) {
        SCOPED_TRACE(want);
        // Tap while the count runs; the next total shown is the threshold (or the end).
        ASSERT_TRUE(
            StepUntil([&] { return InState(page->m_animator, "countup") && Total(page) != "0"; }, 5.0));
        // Read right before the tap, so the next different total is the one the tap led to. With
        // thresholds at 100, 200 and 300, the third tap finds none below 250 and lands on the end.
        const std::string before = Total(page);
        ResultUtility::setUITap();
        ASSERT_TRUE(StepUntil([&] { return Total(page) != before; }, 2.0));
        afterTaps.push_back(std::stoi(Total(page)));
        if (want == 250) break;
        // The banner waits for its own tap.
        ASSERT_TRUE(StepUntil([&] { return InState(page->m_animator, "lvup"); }, 2.0));
        world.StepSeconds(1.0);
        EXPECT_TRUE(InState(page->m_animator, "lvup")) << "the banner holds until a tap";
        ResultUtility::setUITap();
        // The count must be running again before the next round, or its tap would go to the banner
        // instead of the count.
        ASSERT_TRUE(StepUntil([&] { return InState(page->m_animator, "countup"); }, 2.0));
    }
    EXPECT_EQ(afterTaps, (std::vector<int>{100, 200, 250}));
    EXPECT_EQ(sounds.Count(SoundEffect::ResultLevelUp), 2);
}

TEST_F(ResultCountup, OneStepOverTwoThresholdsGivesTwoLevelUpsEachAskingForItsReward) {
    // The thresholds lie at 100, 101 and 1101. Counting from 99, the first step of 2 lands on 101
    // and reaches two of them at once.
    settings->crystal->experience = {100, 1, 1000};
    TimedSounds sounds;
    ResultPageLevelValue* page = Page(4, {99, 150});
    ASSERT_TRUE(page);
    auto* reward = SceneObject::Create("Asked")->AddComponent<AskedReward>();
    reward->gameObject().SetActive(false);
    page->m_reward = reward;
    Run(page);
    const std::vector<int> seen = Totals(page);
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen[1], 101) << "the first step is 2 (a fortieth of 100, at least one)";
    EXPECT_EQ(seen.back(), 150);
    // Both level-ups ask, though they came from one step. The third number is the place of the
    // level-up within this result: 1 - 0 - 1 = 0, then 2 - 0 - 1 = 1.
    EXPECT_EQ(reward->asked, (std::vector<std::vector<int>>{{1, 0, 0}, {2, 0, 1}}));
    EXPECT_EQ(sounds.Count(SoundEffect::ResultLevelUp), 2);
}

TEST_F(ResultCountup, AtThePollenLimitTheBarHidesAndTheCountGoesOnATapToTheEnd) {
    settings->pollen->experience = {10};
    TimedSounds sounds;
    ResultPageLevelValue* page = Page(3, {5, 400});
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->m_xpSlider->gameObject().activeSelf());
    Run(page);
    ASSERT_TRUE(StepUntil([&] { return sounds.Count(SoundEffect::ResultLevelUp) == 1; }, 10.0));
    ASSERT_TRUE(StepUntil([&] { return InState(page->m_animator, "countup"); }, 5.0));
    EXPECT_FALSE(page->m_xpSlider->gameObject().activeSelf());
    world.Step(3);
    // The total must be past 10 and still short of 400 here, otherwise the tap could not show that
    // it goes forward to the end instead of back to the threshold.
    const int before = std::stoi(Total(page));
    EXPECT_GT(before, 10) << "counting goes on past the frozen threshold";
    EXPECT_LT(before, 400);
    ResultUtility::setUITap();
    world.Step(2);
    EXPECT_EQ(Total(page), "400") << "a tap at the limit goes to the end, never back";
    ASSERT_TRUE(StepUntil([&] { return ended >= 0.0; }, 10.0));
    EXPECT_EQ(sounds.Count(SoundEffect::ResultLevelUp), 1);
}

TEST_F(ResultCountup, ALevelThatNeedsNoExperienceEndsTheLevelUpsWithOneWarning) {
    // A span of zero or less puts the next threshold no higher than the last, so levelling up
    // could repeat without end. {5, -3} allows one real level-up first, hence at most one sound
    // below.
    for (const std::vector<int32_t>& table :
         {std::vector<int32_t>{}, std::vector<int32_t>{0}, std::vector<int32_t>{5, -3}}) {
        SCOPED_TRACE(table.size());
        settings->seed->experience = table;
        engine::LogCapture log;
        TimedSounds sounds;
        ResultPageLevelValue* page = Page(2, {0, 12});
        ASSERT_TRUE(page);
        Run(page);
        ASSERT_TRUE(StepUntil([&] { return ended >= 0.0; }, 20.0)) << "the count ends";
        EXPECT_EQ(Total(page), "12");
        EXPECT_LE(sounds.Count(SoundEffect::ResultLevelUp), 1);
        int warned = 0;
        for (const auto& line : log.lines())
            warned += line.text.find("needs no experience") != std::string::npos;
        EXPECT_EQ(warned, 1);
        engine::Object::Destroy(&menu->gameObject());
        world.Step();
    }
}

TEST(CountupStatus, BothVariantsWalkTheirLevels) {
    // 35 passes 10 and 30. The last entry repeats beyond the table, so level 2 runs from 30 to 50
    // and 35 is a quarter of the way.
    Tamsel::VariableXPCountupStatus v({10, 20});
    v.InitXP(35);
    EXPECT_EQ(v.level, 2);
    EXPECT_EQ(v.oldLevel, 2);
    EXPECT_EQ(v.xpBase, 30);
    EXPECT_EQ(v.xpRequired, 50);
    EXPECT_FLOAT_EQ(v.xpNormalized(), 0.25f);
    // Exactly on the threshold already counts as enough for the level.
    v.xp = 50;
    EXPECT_TRUE(v.canLevelUp());
    v.IncrementLevel();
    EXPECT_EQ(v.xpBase, 50);
    EXPECT_EQ(v.xpRequired, 70);
    v.levelLimit = 3;
    EXPECT_TRUE(v.levelUpFinished());

    // With a fixed span of 25, 60 holds two whole levels, so the current one runs from 50 to 75.
    Tamsel::ConstantXPCountupStatus c(25);
    c.InitXP(60);
    EXPECT_EQ(c.level, 2);
    EXPECT_EQ(c.xpBase, 50);
    EXPECT_EQ(c.xpRequired, 75);
    c.IncrementLevel();
    EXPECT_EQ(c.xpBase, 75);
    EXPECT_EQ(c.xpRequired, 100);
}

}  // namespace

/*
 * Pins down the arithmetic of GameSettings with tables of inputs and worked results. It covers
 * player levels from spectra, currency levels from repeating steps, weighted reward tiers, a
 * linear function and the hours allowed for notifications. Much of it concerns the edges, where
 * totals saturate, weights are all zero or steps can't repeat. Most cases build their own settings
 * or call static functions, so they don't depend on each other, and the random draw sets its own
 * seed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "data/GameSettings.h"

using Tamsel::FragmentRewardTier;
using Tamsel::GameSettings;
using Tamsel::SpectraLevelInfo;

namespace {

// One row of the level table. current counts from the start of the level and target is the
// distance to the next one. 13 spectra without overrides are level 3, which begins at 8 and ends
// at 14, so current is 5 and target 6.
struct LevelCase {
    std::vector<int32_t> overrides;
    int32_t spectra;
    int level, current, target;
};

}  // namespace

TEST(PlayerLevel, FormulaValues) {
    GameSettings s;
    // Without overrides the values follow L * L - L + 2, so level 23 gives 529 - 23 + 2 = 508.
    // Levels 0 and 1 both give 2.
    const int32_t expected[] = {2, 2, 4, 8, 14, 22, 32};
    for (int l = 0; l < 7; ++l) EXPECT_EQ(s.LevelSpectraFormula(l), expected[l]) << l;
    EXPECT_EQ(s.LevelSpectraFormula(23), 508);
    // Overrides replace the formula by index. Level 2 lies past the list and falls back to the
    // formula's 4.
    s.spectraLevelOverrides = {0, 1};
    EXPECT_EQ(s.LevelSpectraFormula(0), 0);
    EXPECT_EQ(s.LevelSpectraFormula(1), 1);
    EXPECT_EQ(s.LevelSpectraFormula(2), 4);
}

TEST(PlayerLevel, LevelFromSpectraWithAndWithoutOverrides) {
    // Level 0 begins at 0 whatever the formula gives for it, so 1 spectra is 1 of 2. At 2 spectra
    // level 1 is reached. A negative total counts as 0.
    const LevelCase cases[] = {
        {{}, -7, 0, 0, 2},    {{}, 0, 0, 0, 2},     {{}, 1, 0, 1, 2},     {{}, 2, 1, 0, 2},
        {{}, 3, 1, 1, 2},     {{}, 8, 3, 0, 6},     {{}, 13, 3, 5, 6},    {{}, 508, 23, 0, 46},
        {{0, 1}, 1, 1, 0, 3}, {{0, 1}, 3, 1, 2, 3}, {{0, 1}, 4, 2, 0, 4},
    };
    for (const LevelCase& c : cases) {
        GameSettings s;
        s.spectraLevelOverrides = c.overrides;
        SpectraLevelInfo info = s.CalculateSpectraLevel(c.spectra);
        EXPECT_EQ(info.level, c.level) << c.spectra << " overrides " << c.overrides.size();
        EXPECT_EQ(s.CalculateLevelFromSpectra(c.spectra), c.level) << c.spectra;
        EXPECT_EQ(info.currentSpectra, c.current) << c.spectra;
        EXPECT_EQ(info.currentTarget, c.target) << c.spectra;
        EXPECT_EQ(info.totalSpectra, std::max(c.spectra, 0)) << c.spectra;
        EXPECT_EQ(info.totalTarget, s.LevelSpectraFormula(c.level + 1)) << c.spectra;
    }
}

TEST(PlayerLevel, TheTextFormNamesEveryValue) {
    const SpectraLevelInfo info = GameSettings().CalculateSpectraLevel(13);
    EXPECT_EQ(info.ToString(),
              "{ level: 3, currentSpectra: 5, currentTarget: 6, totalSpectra: 13, totalTarget: " +
                  std::to_string(info.totalTarget) + " }");
    EXPECT_EQ(SpectraLevelInfo{}.ToString(),
              "{ level: 0, currentSpectra: 0, currentTarget: 0, totalSpectra: 0, totalTarget: 0 }");
}

TEST(PlayerLevel, CorruptTotalsEndAndStayInRange) {
    GameSettings s;
    // In 32-bit arithmetic f(L) wraps negative near L = 46341 and the walk never ends.
    const int32_t huge = std::numeric_limits<int32_t>::max();
    const int level = s.CalculateLevelFromSpectra(huge);
    // f(46341) is 2147441942 and still fits, while f(46342) is 2147534624 and doesn't. The walk
    // has to compare the full value: against the saturated one, the largest total would seem to
    // reach level 46342.
    EXPECT_EQ(level, 46341);
    EXPECT_LE(s.LevelSpectraFormula(level), huge);
    SpectraLevelInfo info = s.CalculateSpectraLevel(huge);
    EXPECT_GE(info.currentSpectra, 0);
    EXPECT_EQ(info.totalTarget, huge);  // f(46342) saturates instead of wrapping
    // A constant so low that no level is reachable for small totals still ends.
    s.spectraLevelConstant = std::numeric_limits<int32_t>::min();
    // The main point is that the call returns at all. The exact level isn't fixed here.
    EXPECT_GT(s.CalculateLevelFromSpectra(5), 0);
}

TEST(PlayerLevel, SpectraFromLevelSumsTheFormula) {
    GameSettings s;
    EXPECT_EQ(s.CalculateSpectraFromLevel(0), 2);
    // The sum runs from level 0 up to and including the given level. It isn't the inverse of
    // CalculateLevelFromSpectra: the 16 spectra for level 3 would be level 4 there, which begins
    // at 14.
    EXPECT_EQ(s.CalculateSpectraFromLevel(3), 2 + 2 + 4 + 8);
    EXPECT_EQ(s.CalculateSpectraFromLevel(1000000), std::numeric_limits<int32_t>::max());
}

TEST(CurrencyLevel, Walks) {
    struct Case {
        std::vector<int32_t> steps;
        int32_t xp;
        int level;
        int32_t relative;
    };
    // Each step is the cost of one level and the last one repeats. With steps 3 and 5, 16 is used
    // up as 3 + 5 + 5 = 13, which gives level 3 with 3 left over. The last row reaches the largest
    // level, so the repeated step can't be walked level by level in reasonable time.
    const Case cases[] = {
        {{3, 5}, 10, 2, 2},
        {{3, 5}, 16, 3, 3},
        {{3, 5}, 2, 0, 2},
        {{3, 5}, 3, 1, 0},
        {{}, 50, 0, 50},
        {{4}, 4000000, 1000000, 0},
        // A last step of 0 or less cannot repeat: the walk ends there.
        {{3, 0}, 10, 1, 7},
        {{3, -2}, 10, 1, 7},
        {{0}, 10, 0, 10},
        // A zero step before the last is crossed like any other.
        {{2, 0, 5}, 7, 3, 0},
        {{1}, std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max(), 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GameSettings::CalculateLevel(c.xp, c.steps), c.level) << c.xp << " over " << c.steps.size();
        EXPECT_EQ(GameSettings::CalculateRelativeXP(c.xp, c.steps), c.relative) << c.xp;
    }
}

TEST(CurrencyLevel, RequiredXP) {
    struct Case {
        std::vector<int32_t> steps;
        int level;
        int32_t xp;
    };
    // The same steps summed the other way: level 3 over 3 and 5 costs 3 + 5 + 5 = 13. Levels of 0
    // or less and an empty list cost nothing, and 5000000 levels of 1000 saturate instead of
    // overflowing.
    const Case cases[] = {
        {{3, 5}, 3, 13},
        {{3, 5}, 1, 3},
        {{3, 5}, 0, 0},
        {{3, 5}, -2, 0},
        {{}, 4, 0},
        {{7}, 4, 28},
        {{1000}, 5000000, std::numeric_limits<int32_t>::max()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameSettings::CalculateRequiredXP(c.level, c.steps), c.xp) << c.level;
    // Required and reached agree: the level of exactly the required total is that level.
    const std::vector<int32_t> steps = {3, 5, 9};
    // Goes past the three steps so the repeated 9 is covered too: level 4 costs 3 + 5 + 9 + 9 =
    // 26, and 26 must give level 4 back.
    for (int l = 0; l < 8; ++l)
        EXPECT_EQ(GameSettings::CalculateLevel(GameSettings::CalculateRequiredXP(l, steps), steps), l) << l;
}

TEST(RewardTiers, ChancesAndDraw) {
    auto tier = [](float p) {
        FragmentRewardTier t;
        t.percentage = p;
        return t;
    };
    const std::vector<FragmentRewardTier> tiers = {tier(1), tier(3)};
    const std::vector<float> chances = GameSettings::NormalizeRewardChances(tiers);
    ASSERT_EQ(chances.size(), 2u);
    EXPECT_FLOAT_EQ(chances[0], 0.25f);
    EXPECT_FLOAT_EQ(chances[1], 0.75f);

    struct Case {
        float r;
        int picked;
    };
    // A tier's upper bound belongs to it: 0.25 still picks the first tier and the next larger
    // value the second.
    const Case cases[] = {{0.0f, 0}, {0.25f, 0}, {0.2500001f, 1}, {0.9f, 1}, {1.0f, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(GameSettings::PickRewardTierAt(tiers, chances, c.r), &tiers[c.picked]) << c.r;

    // All weights 0: chances are not numbers, no comparison holds, the last tier is picked.
    const std::vector<FragmentRewardTier> zero = {tier(0), tier(0), tier(0)};
    const std::vector<float> nan = GameSettings::NormalizeRewardChances(zero);
    for (float c : nan) EXPECT_TRUE(std::isnan(c));
    for (float r : {0.0f, 0.5f, 1.0f}) EXPECT_EQ(GameSettings::PickRewardTierAt(zero, nan, r), &zero[2]) << r;
    // The result points into the list passed in, so that list must outlive it. An empty list gives
    // null, which callers have to expect.
    EXPECT_EQ(GameSettings::PickRandomRewardTier(zero), &zero[2]);

    const std::vector<FragmentRewardTier> none;
    EXPECT_TRUE(GameSettings::NormalizeRewardChances(none).empty());
    EXPECT_EQ(GameSettings::PickRandomRewardTier(none), nullptr);
}

TEST(RewardTiers, RandomDrawFollowsTheWeights) {
    auto tier = [](float p) {
        FragmentRewardTier t;
        t.percentage = p;
        return t;
    };
    const std::vector<FragmentRewardTier> tiers = {tier(1), tier(3)};
    // A fixed seed makes the draw repeatable, so the test gives the same result on each run.
    engine::Random::InitState(7);
    int first = 0;
    const int n = 4000;
    for (int i = 0; i < n; ++i)
        if (GameSettings::PickRandomRewardTier(tiers) == &tiers[0]) ++first;
    // For 4000 draws at 0.25 the standard deviation is about 0.007, so 0.03 allows more than four
    // of them and still catches swapped or ignored weights.
    EXPECT_NEAR(first / static_cast<double>(n), 0.25, 0.03);
}

TEST(LinearFunction, Evaluates) {
    // The first value is the offset and the second the slope: 2 + 0.5 * 4 = 4.
    GameSettings::LinearFunction f{2.0f, 0.5f};
    EXPECT_FLOAT_EQ(f.Evaluate(0), 2.0f);
    EXPECT_FLOAT_EQ(f.Evaluate(4), 4.0f);
}

TEST(NotificationHours, MovedIntoTheAllowedHours) {
    using engine::DateTime;
    using engine::DateTimeKind;
    struct Case {
        int minHour, maxHour;
        DateTime in, out;
    };
    const auto L = DateTimeKind::Local;
    // The maximum hour counts in full: 22:45 stays, and 23:10 moves to 8:00 the next day. A time
    // before the minimum moves forward within its own day. The limits 30 and 30 become 23 and 23,
    // so noon moves to 23:00.
    const Case cases[] = {
        {8, 22, DateTime(2024, 5, 1, 7, 30, 0, 0, L), DateTime(2024, 5, 1, 8, 0, 0, 0, L)},
        {8, 22, DateTime(2024, 5, 1, 23, 10, 0, 0, L), DateTime(2024, 5, 2, 8, 0, 0, 0, L)},
        {8, 22, DateTime(2024, 5, 1, 22, 45, 0, 0, L), DateTime(2024, 5, 1, 22, 45, 0, 0, L)},
        {8, 22, DateTime(2024, 5, 1, 8, 0, 0, 0, L), DateTime(2024, 5, 1, 8, 0, 0, 0, L)},
        {8, 22, DateTime(2024, 12, 31, 23, 0, 0, 0, L), DateTime(2025, 1, 1, 8, 0, 0, 0, L)},
        {8, 22, DateTime(2024, 2, 28, 0, 5, 0, 0, L), DateTime(2024, 2, 28, 8, 0, 0, 0, L)},
        // Hours outside the day are clamped into it rather than landing on another day.
        {-3, 30, DateTime(2024, 5, 1, 23, 59, 0, 0, L), DateTime(2024, 5, 1, 23, 59, 0, 0, L)},
        {30, 30, DateTime(2024, 5, 1, 12, 0, 0, 0, L), DateTime(2024, 5, 1, 23, 0, 0, 0, L)},
    };
    for (const Case& c : cases) {
        GameSettings s;
        s.notificationHourMin = c.minHour;
        s.notificationHourMax = c.maxHour;
        const DateTime got = s.GetAvailableNotificationDate(c.in);
        EXPECT_EQ(got, c.out) << c.in.ToString() << " gave " << got.ToString();
        // The kind is checked separately, because the same clock reading with another kind would
        // mean a different moment.
        EXPECT_EQ(got.kind(), c.in.kind());
    }
}

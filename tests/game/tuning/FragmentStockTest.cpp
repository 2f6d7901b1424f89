/*
 * Checks weighted draws from SpiceFragmentInventory and the choice of an ExhibitionSettings entry
 * through GameSettings. The stock tests set stockList directly, call Pick, then look at both the
 * returned abilities and the remaining entries, because a draw uses up finite stock. Pick may
 * return fewer abilities than asked for, down to none. The last test sets an exhibition value and
 * checks when the first entry of the list stands in for a missing one.
 */
#include <gtest/gtest.h>

#include <map>

#include "TestWorld.h"
#include "TuningFixtures.h"
#include "data/ExhibitionSettings.h"
#include "data/GameSettings.h"
#include "data/SpiceFragmentInventory.h"
#include "engine/core/Random.h"

using namespace Tamsel;
using tuning_test::MakeAbility;

namespace {

SpiceFragmentInventory::Stock MakeStock(std::shared_ptr<Ability> a, int count, int weight,
                                        bool infinite = false) {
    SpiceFragmentInventory::Stock s;
    s.ability = std::move(a);
    s.count = count;
    s.weight = weight;
    s.isInfinite = infinite;
    return s;
}

}  // namespace

TEST(FragmentStock, FiniteStockRunsOutAndZeroWeightsGiveNothing) {
    testing_support::TestWorld world;
    auto* inv = engine::SceneObject::Create("Stage")->AddComponent<SpiceFragmentInventory>();
    auto a = MakeAbility(1);
    inv->stockList = {MakeStock(a, 2, 100)};
    // Three are asked for but the count is 2, so two come back, and the entry leaves stockList
    // once it is used up.
    auto drawn = inv->Pick(3);
    EXPECT_EQ(drawn, (std::vector<std::shared_ptr<Ability>>{a, a}));
    EXPECT_TRUE(inv->stockList.empty());
    EXPECT_TRUE(inv->Pick(2).empty());

    // Both entries still have 5 to give, but with a weight sum of 0 nothing is drawn and the
    // entries stay.
    inv->stockList = {MakeStock(a, 5, 0), MakeStock(MakeAbility(2), 5, 0)};
    EXPECT_EQ(inv->totalWeight(), 0);
    EXPECT_TRUE(inv->Pick(3).empty());
    EXPECT_EQ(inv->stockList.size(), 2u);
}

TEST(FragmentStock, WeightsInfiniteAndUnpickableStocks) {
    SpiceFragmentInventory inv;
    auto common = MakeAbility(1), rare = MakeAbility(2);
    inv.stockList = {MakeStock(common, 0, 300, true), MakeStock(rare, 0, 100, true)};
    EXPECT_EQ(inv.totalWeight(), 400);
    // The fixed seed makes the tally repeatable. The expected share is 300 / 400 = 0.75, and the
    // tolerance of 0.04 allows about 80 draws either way out of 2000.
    engine::Random::InitState(21);
    std::map<int32_t, int> tally;
    for (const auto& x : inv.Pick(2000)) ++tally[x->id.value];
    EXPECT_EQ(tally[1] + tally[2], 2000);
    EXPECT_NEAR(tally[1] / 2000.0, 0.75, 0.04);
    EXPECT_EQ(inv.stockList.size(), 2u);  // infinite stocks stay

    // A stock without an ability, or finite with a count of 0, is drawn but yields nothing.
    inv.stockList = {MakeStock(nullptr, 3, 100), MakeStock(rare, 0, 100)};
    EXPECT_TRUE(inv.Pick(10).empty());
    EXPECT_EQ(inv.stockList.size(), 2u);
}

TEST(FragmentStock, HiddenAbilitiesAreRemoved) {
    SpiceFragmentInventory inv;
    auto shown = MakeAbility(1), hidden = MakeAbility(2);
    inv.stockList = {MakeStock(shown, 1, 100), MakeStock(hidden, 1, 100)};
    ExhibitionSettings preset;
    preset.notAvailableAbilities = {hidden};
    inv.RemoveUnavailableStocks(&preset);
    ASSERT_EQ(inv.stockList.size(), 1u);
    EXPECT_EQ(inv.stockList[0].ability, shown);
    for (const auto& x : inv.Pick(5)) EXPECT_NE(x, hidden);
}

TEST(ExhibitionChoice, EmptyEntryFallsBackToNoExhibition) {
    ExhibitionSettingsList list;
    auto none = std::make_shared<ExhibitionSettings>(), party = std::make_shared<ExhibitionSettings>();
    list.list = {none, party, nullptr};
    GameSettings s;
    struct Case {
        Exhibition exhibition;
        std::shared_ptr<ExhibitionSettings> expected;
    };
    const Case cases[] = {
        {Exhibition::NoExhibition, none}, {Exhibition::MediaParty, party}, {Exhibition::FullKorvell, none}};
    for (const Case& c : cases) {
        s.exhibition = c.exhibition;
        EXPECT_EQ(s.exhibitionSettings(list), c.expected) << static_cast<int>(c.exhibition);
    }
    ExhibitionSettingsList shortList;
    shortList.list = {none};
    // With one entry in the list, MediaParty lies past its end, and the first entry is used just
    // as it is for a null one.
    s.exhibition = Exhibition::MediaParty;
    EXPECT_EQ(s.exhibitionSettings(shortList), none);
}

/*
 * Calls `DrawSpiceBag` with hand-made containers and ability lists, without needing a save record,
 * because the unlocked abilities and the lookup of earlier fragments are arguments. A draw merges
 * containers whose rarity has no ability into a lower one, picks distinct abilities per group,
 * shares out the group's fragments and returns the rewards ordered by rarity. The tests check
 * these rules, not exact picks, and use captured log messages to tell which path was taken. The
 * last test covers the totals of a bag and of a single reward.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <set>

#include "TuningFixtures.h"
#include "data/ShopItem.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

using namespace Tamsel;
using tuning_test::MakeAbility;

namespace {

using Container = ShopItem::SpiceBagContainer;

// Makes `n` normal abilities with consecutive ids. The tests here start at id 1 and use at most
// five, so they do not collide with the ids 9 and 50 used for other rarities.
std::vector<std::shared_ptr<Ability>> Normals(int n, int firstId = 1) {
    std::vector<std::shared_ptr<Ability>> out;
    for (int i = 0; i < n; ++i) out.push_back(MakeAbility(firstId + i));
    return out;
}

// Counts only drawn fragments; a bonus would not be included.
int SumFragments(const std::vector<ShopItem::SpiceBagReward>& rewards) {
    int s = 0;
    for (const auto& r : rewards) s += r.spiceFragments;
    return s;
}

void ExpectDistinct(const std::vector<ShopItem::SpiceBagReward>& rewards) {
    std::set<int32_t> ids;
    for (const auto& r : rewards) EXPECT_TRUE(ids.insert(r.spice->id.value).second) << "ability given twice";
}

}  // namespace

// With five abilities the container's three different spices can be met. With two, the draw gives
// both, warns once, and still hands out all 10 fragments.
TEST(SpiceBagDraw, OneNormalContainerOverFiveAndOverTwo) {
    ShopItemSpiceBag bag;
    const std::vector<Container> contains = {{AbilityRarity::Normal, 3, 10}};
    struct Case {
        int unlocked;
        size_t rewards;
        int warnings;
    };
    const Case cases[] = {{5, 3, 0}, {2, 2, 1}};
    for (const Case& c : cases) {
        // How the fragments are split depends on the random state, so the rules are tried with
        // twenty seeds.
        for (int seed = 1; seed <= 20; ++seed) {
            engine::Random::InitState(seed);
            engine::LogCapture log;
            // The function stands in for the saved amounts: ability 2 reports 20 fragments, which
            // must come back as its previous amount.
            auto rewards =
                bag.DrawSpiceBag(contains, Normals(c.unlocked), [](IntHash id) { return id.value * 10; });
            ASSERT_EQ(rewards.size(), c.rewards) << c.unlocked;
            EXPECT_EQ(SumFragments(rewards), 10);
            ExpectDistinct(rewards);
            for (const auto& r : rewards) {
                EXPECT_GE(r.spiceFragments, 1);
                // Drawing alone grants no bonus; in the record tests it appears after
                // `OpenSpiceBag`.
                EXPECT_EQ(r.spiceBonus, 0);
                EXPECT_EQ(r.previousFragments, r.spice->id.value * 10);
                // Compared by address, so the reward must refer to this very bag and not to a
                // copy.
                EXPECT_EQ(r.parentBag.get(), &bag);
            }
            // The lines are counted one by one because a repeated warning must fail too, which a
            // plain search for the text would not notice.
            int notEnough = 0;
            for (const auto& l : log.lines())
                if (l.text.find("Not enough abilities with rarity 'Normal' are in the Ability list!") !=
                    std::string::npos)
                    ++notEnough;
            EXPECT_EQ(notEnough, c.warnings) << c.unlocked;
        }
    }
}

// There are normal abilities and one super rare, but no rare or ultra rare. A container of a
// missing rarity passes its fragments down to the nearest lower rarity that has an ability. If a
// container of that rarity exists, the amounts add up, 4 + 6 = 10, and its count of different
// spices stays at 2.
TEST(SpiceBagDraw, MissingRarityFallsToTheNearestLower) {
    ShopItemSpiceBag bag;
    auto abilities = Normals(4);
    abilities.push_back(MakeAbility(50, AbilityRarity::SuperRare));
    struct Case {
        const char* what;
        std::vector<Container> contains;
        // Numbers of rewards, not fragments. Joining an existing container adds fragments without
        // adding rewards.
        size_t normals, superRares;
        int normalFragments;
        // Tells apart the two ways down, since joining a container and creating one can give
        // similar rewards.
        const char* logged;
    };
    const Case cases[] = {
        // Rare has no ability: its 6 fragments join the existing normal group.
        {"to existing",
         {{AbilityRarity::Normal, 2, 4}, {AbilityRarity::Rare, 1, 6}},
         2,
         0,
         10,
         "Added amount to existing rarity container!"},
        // The existing normal container comes later: its amount grows before it is drawn.
        {"to later existing",
         {{AbilityRarity::Rare, 1, 6}, {AbilityRarity::Normal, 2, 4}},
         2,
         0,
         10,
         "Added amount to existing rarity container!"},
        // No normal container: a new one with the rare container's distinct count.
        {"to new", {{AbilityRarity::Rare, 3, 7}}, 3, 0, 7, "Added amount to new rarity container!"},
        // Ultra rare falls past the missing rare... to super rare, which exists.
        {"skips to super rare",
         {{AbilityRarity::UltraRare, 1, 2}},
         0,
         1,
         0,
         "Added amount to new rarity container!"},
    };
    for (const Case& c : cases) {
        engine::Random::InitState(11);
        engine::LogCapture log;
        // Without a lookup function the draw still works; this test does not look at previous
        // amounts.
        auto rewards = bag.DrawSpiceBag(c.contains, abilities, nullptr);
        size_t normals = 0, supers = 0;
        int normalFragments = 0;
        for (const auto& r : rewards) {
            if (r.spice->rarity == AbilityRarity::Normal) {
                ++normals;
                normalFragments += r.spiceFragments;
            } else if (r.spice->rarity == AbilityRarity::SuperRare) {
                ++supers;
            }
        }
        EXPECT_EQ(normals, c.normals) << c.what;
        EXPECT_EQ(supers, c.superRares) << c.what;
        EXPECT_EQ(normalFragments, c.normalFragments) << c.what;
        // The searched text leaves out the rarity's name so that it fits both the rare and the
        // ultra rare cases.
        EXPECT_TRUE(log.Contains("is in the Ability list!", engine::LogLevel::Warning)) << c.what;
        EXPECT_TRUE(log.Contains(c.logged)) << c.what;
    }
}

TEST(SpiceBagDraw, SortedByRarityAndStable) {
    ShopItemSpiceBag bag;
    std::vector<std::shared_ptr<Ability>> abilities = {MakeAbility(1, AbilityRarity::UltraRare),
                                                       MakeAbility(2, AbilityRarity::Rare), MakeAbility(3),
                                                       MakeAbility(4)};
    // The containers are listed from highest to lowest rarity, the reverse of the expected result,
    // so the order cannot simply be carried over from the input.
    const std::vector<Container> contains = {
        {AbilityRarity::UltraRare, 1, 1}, {AbilityRarity::Rare, 1, 1}, {AbilityRarity::Normal, 2, 2}};
    engine::Random::InitState(5);
    auto rewards = bag.DrawSpiceBag(contains, abilities, nullptr);
    ASSERT_EQ(rewards.size(), 4u);
    for (size_t i = 1; i < rewards.size(); ++i)
        EXPECT_LE(static_cast<int>(rewards[i - 1].spice->rarity), static_cast<int>(rewards[i].spice->rarity));
    // The two normal rewards take places 0 and 1, so the rare one must be third and the ultra rare
    // one last.
    EXPECT_EQ(rewards[2].spice->rarity, AbilityRarity::Rare);
    EXPECT_EQ(rewards[3].spice->rarity, AbilityRarity::UltraRare);
}

// Covers three ways to end with no rewards: no abilities at all, none of a fitting rarity, and a
// container that asks for zero different spices. The first two use separate log captures, so a
// message from one cannot satisfy the other.
TEST(SpiceBagDraw, NothingToGive) {
    ShopItemSpiceBag bag;
    const std::vector<Container> contains = {{AbilityRarity::Normal, 3, 10}};
    {
        engine::LogCapture log;
        EXPECT_TRUE(bag.DrawSpiceBag(contains, {}, nullptr).empty());
        EXPECT_TRUE(log.Contains("There are no unlocked abilities!", engine::LogLevel::Error));
    }
    {
        // Only a rare ability, a normal container: nothing lower to fall to, so the group goes.
        engine::LogCapture log;
        // The fall goes only downwards, so a rare ability never stands in for a normal container,
        // even when it is the only one available.
        auto rewards = bag.DrawSpiceBag(contains, {MakeAbility(9, AbilityRarity::Rare)}, nullptr);
        EXPECT_TRUE(rewards.empty());
        EXPECT_TRUE(log.Contains("No ability with rarity 'Normal' is in the Ability list!",
                                 engine::LogLevel::Warning));
        EXPECT_TRUE(log.Contains("dropped", engine::LogLevel::Warning));
    }
    {
        // A group with no distinct ability made no reward to receive its fragments.
        auto rewards = bag.DrawSpiceBag({{AbilityRarity::Normal, 0, 5}}, Normals(3), nullptr);
        // The 5 fragments are not given to anyone, and sharing them among zero rewards must not
        // fail.
        EXPECT_TRUE(rewards.empty());
    }
}

TEST(SpiceBagItem, TotalsAndHighestRarity) {
    ShopItemSpiceBag bag;
    EXPECT_EQ(bag.TotalSpiceAmount(), 0);
    // An empty bag yields a normal container with zero amounts, so callers get a usable value
    // without checking for emptiness.
    auto empty = bag.GetHighestRaritySettings();
    EXPECT_EQ(empty.rarity, AbilityRarity::Normal);
    EXPECT_EQ(empty.differentSpices, 0);
    EXPECT_EQ(empty.defaultAmount, 0);
    bag.contains = {{AbilityRarity::Rare, 1, 3},
                    {AbilityRarity::SuperRare, 2, 4},
                    {AbilityRarity::SuperRare, 5, 6},
                    {AbilityRarity::Normal, 1, 1}};
    // Adds the amounts of all containers, 3 + 4 + 6 + 1, including both of the same rarity.
    EXPECT_EQ(bag.TotalSpiceAmount(), 14);
    auto best = bag.GetHighestRaritySettings();
    EXPECT_EQ(best.rarity, AbilityRarity::SuperRare);
    EXPECT_EQ(best.differentSpices, 2);  // the first of equals

    ShopItem::SpiceBagReward r;
    r.spice = MakeAbility(1, AbilityRarity::Normal, 3);
    r.spiceFragments = 4;
    EXPECT_EQ(r.totalFragments(), 4);
    r.spiceBonus = 1;
    // The bonus counts in whole uses, so with a requirement of 3 the total is 4 + 3 * 1.
    EXPECT_EQ(r.totalFragments(), 7);
}

/*
 * Checks what happens to the global save record when spice bags are opened, and how that record
 * and the active preset decide which abilities, shuffle rewards and shop items are offered. The
 * fixture replaces the global settings, registry, save links and record before a test and puts
 * them back afterwards, so the code under test finds the test's data through the same globals it
 * normally reads. A test first fills the tuning through `Add` and `UsePreset`, then changes the
 * record, calls the code, and reads the record back. Random draws start from a fixed seed, which
 * makes them repeatable.
 */
#include <gtest/gtest.h>

#include <set>

#include "TestWorld.h"
#include "TuningFixtures.h"
#include "data/AssetList.h"
#include "data/ExhibitionSettings.h"
#include "data/GameSettings.h"
#include "data/SaveLinks.h"
#include "data/SaveState.h"
#include "data/ShopItem.h"
#include "data/SpiceFragmentInventory.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

using namespace Tamsel;
using tuning_test::MakeAbility;
using tuning_test::MakeStage;

namespace {

// A fresh saved record, a tuning asset and a registry of the test's own.
class RecordRewards : public ::testing::Test {
protected:
    // The previous registry and settings are kept before being replaced, because `TearDown` needs
    // them. Listeners are removed before the record is cleared, so none left over from another
    // test can react to it.
    void SetUp() override {
        previousList_ = AssetList::main;
        previousSettings_ = GameSettings::main;
        SaveLinks::main() = SaveLinks{};
        Progress::ClearListeners();
        SaveState::Clear();
        GameSettings::main = std::make_shared<GameSettings>();
        // `abilities` is an optional, so it has to hold an empty list before `Add` can push into
        // it.
        GameSettings::main->abilities.emplace();
        AssetList::main = std::make_shared<AssetList>();
        engine::Random::InitState(17);
    }
    // Clears the record while the test's own settings are still installed, and only then restores
    // the earlier globals.
    void TearDown() override {
        SaveState::Clear();
        Progress::ClearListeners();
        SaveLinks::main() = SaveLinks{};
        AssetList::main = previousList_;
        GameSettings::main = previousSettings_;
    }

    GameSettings& tuning() { return *GameSettings::main; }
    // The record is looked up on each call rather than held, so tests that call
    // `SaveState::Clear()` midway still read the current one.
    SaveState& record() { return *SaveState::main(); }
    Inventory& inventory() { return record().inventory; }

    // Adds an ability at the end of the tuning list and returns it for later use. The order of
    // calls matters to tests that compare whole id lists. With the default requirement of 1, one
    // fragment is one full use.
    std::shared_ptr<Ability> Add(int32_t id, AbilityRarity rarity = AbilityRarity::Normal,
                                 int32_t requirement = 1) {
        auto a = MakeAbility(id, rarity, requirement);
        tuning().abilities->push_back(a);
        return a;
    }
    // The three presets; `hidden` is hidden by MediaParty, which becomes the active one.
    void UsePreset(const std::vector<std::shared_ptr<Ability>>& hidden, bool fullUnlock = false) {
        auto list = std::make_shared<ExhibitionSettingsList>();
        auto none = std::make_shared<ExhibitionSettings>();
        auto party = std::make_shared<ExhibitionSettings>();
        party->notAvailableAbilities = hidden;
        party->fullKorvellExperience = fullUnlock;
        // MediaParty takes the second entry, so `party` must stay in that place. The first entry
        // hides nothing and the last is null.
        list->list = {none, party, nullptr};
        AssetList::main->exhibitionSettingsList = list;
        tuning().exhibition = Exhibition::MediaParty;
    }
    // Sums the raw fragment counts of all inventory entries, whether or not the ability is
    // unlocked or hidden.
    int TotalFragments() const {
        int sum = 0;
        for (const auto& e : SaveState::main()->inventory.abilities) sum += e.value;
        return sum;
    }

    ShopItemSpiceBag bag;
    testing_support::TestWorld world;

private:
    std::shared_ptr<AssetList> previousList_;
    std::shared_ptr<GameSettings> previousSettings_;
};

using Container = ShopItem::SpiceBagContainer;

}  // namespace

// Opens the same bag twice on one record, first with the first-time bonus enabled and then
// without. The record is not cleared in between, so the second round also meets abilities gained
// in the first. Three distinct abilities are drawn from five and only two start with an entry, so
// the first round has at least one that earns the bonus.
TEST_F(RecordRewards, BagFragmentsAndFirstTimeBonus) {
    for (int i = 1; i <= 5; ++i) Add(i, AbilityRarity::Normal, 3);
    inventory().SetAbilityFragments(IntHash(1), 2);
    inventory().CreateAbility(tuning().abilities->at(1).get());  // owned once, now at 0
    bag.contains = {{AbilityRarity::Normal, 3, 10}};

    struct Case {
        bool bonusEnabled;
    };
    for (const Case& c : {Case{true}, Case{false}}) {
        tuning().enableFirstSpiceBonus = c.bonusEnabled;
        // The snapshot must be taken before the bag is opened, since opening writes the new
        // fragments into these same entries.
        std::map<int32_t, int> before;
        for (const auto& e : inventory().abilities) before[e.id.value] = e.value;
        const int totalBefore = TotalFragments();
        auto rewards = bag.OpenSpiceBag();
        ASSERT_EQ(rewards.size(), 3u);
        int expectedGain = 0;
        for (const auto& r : rewards) {
            // Having an entry is what counts, not its amount: ability 2 sits at 0 fragments and
            // still gets no bonus.
            const bool everOwned = before.count(r.spice->id.value) > 0;
            EXPECT_EQ(r.spiceBonus, c.bonusEnabled && !everOwned ? 1 : 0) << r.spice->id.value;
            EXPECT_EQ(r.previousFragments, everOwned ? before[r.spice->id.value] : 0);
            // One bonus is worth a full use, here 3 fragments. An ability never owned that draws 4
            // fragments therefore gains 4 + 3 * 1 = 7.
            EXPECT_EQ(r.totalFragments(), r.spiceFragments + 3 * r.spiceBonus);
            EXPECT_EQ(inventory().GetAbilityFragments(r.spice->id), r.previousFragments + r.totalFragments());
            expectedGain += r.totalFragments();
        }
        // Comparing the whole inventory with the sum of the rewards also catches fragments
        // credited to an ability that is not among the rewards.
        EXPECT_EQ(TotalFragments() - totalBefore, expectedGain);
    }
}

// The result key is reached when an opening completes at least one use, not merely when fragments
// arrive. With a requirement of 100, going from 50 to 60 completes none, while going from 95 to
// 105 does. A first-time bonus adds 100 by itself, giving 110 in all.
TEST_F(RecordRewards, ResultKeyOnlyWhenAUseIsCompleted) {
    struct Case {
        const char* what;
        int requirement;
        // A value of -1 leaves the ability without an inventory entry, which is what makes it
        // eligible for the bonus.
        int startFragments;
        bool bonus;
        bool achieved;
    };
    const Case cases[] = {
        {"ten fragments of a 100-fragment ability", 100, 50, false, false},
        {"ten fragments finishing a use", 100, 95, false, true},
        {"first-time bonus alone completes a use", 100, -1, true, true},
        {"one-fragment uses", 1, 0, false, true},
    };
    for (const Case& c : cases) {
        // Clearing the record also resets the key, which would otherwise stay achieved from an
        // earlier case.
        SaveState::Clear();
        // With one ability in the list, all ten fragments must go to it, so the outcome does not
        // depend on the draw.
        tuning().abilities->clear();
        auto a = Add(1, AbilityRarity::Normal, c.requirement);
        tuning().enableFirstSpiceBonus = c.bonus;
        if (c.startFragments >= 0) inventory().SetAbilityFragments(a->id, c.startFragments);
        if (c.startFragments == 0) inventory().CreateAbility(a.get());
        bag.contains = {{AbilityRarity::Normal, 1, 10}};
        bag.OpenSpiceBag();
        EXPECT_EQ(record().progress.IsAchieved(ProgressKey::RESULT_GET_SPICE), c.achieved) << c.what;
    }
}

// An opening with nothing unlocked returns no rewards and logs an error. The locked ability keeps
// its 4 fragments, no entry is added, and the result key stays unset.
TEST_F(RecordRewards, NoUnlockedAbilityLeavesTheRecordAlone) {
    auto gift = Add(1);
    tuning().tutorialGiftAbilities =
        std::vector<std::shared_ptr<Ability>>{gift};  // hidden before the first level-up
    inventory().SetAbilityFragments(IntHash(1), 4);
    bag.contains = {{AbilityRarity::Normal, 2, 6}};
    engine::LogCapture log;
    EXPECT_TRUE(bag.OpenSpiceBag().empty());
    EXPECT_TRUE(log.Contains("There are no unlocked abilities!", engine::LogLevel::Error));
    EXPECT_EQ(inventory().abilities.size(), 1u);
    EXPECT_EQ(inventory().GetAbilityFragments(IntHash(1)), 4);
    EXPECT_FALSE(record().progress.IsAchieved(ProgressKey::RESULT_GET_SPICE));
}

// Puts three abilities behind one gate each and leaves the fourth free, then opens the gates one
// after another on the same record. Each step builds on the previous ones, so the steps cannot be
// reordered without changing the expected lists.
TEST_F(RecordRewards, UnlockedListFollowsTheRecord) {
    auto gift = Add(1), caught = Add(2), gated = Add(3), plain = Add(4);
    tuning().tutorialGiftAbilities = std::vector<std::shared_ptr<Ability>>{gift};
    tuning().lightCatcherRewardAbilities = std::vector<std::shared_ptr<Ability>>{caught};
    GameSettings::AbilityPlayerLevelRequirement req;
    req.playerLevel = 3;
    req.abilities = std::vector<std::shared_ptr<Ability>>{gated};
    tuning().abilityPlayerLevelRequirements = std::vector<GameSettings::AbilityPlayerLevelRequirement>{req};
    // Asks the settings afresh on each call and keeps their order, so the comparisons check the
    // order of the tuning list as well as its members.
    auto ids = [&] {
        std::vector<int32_t> out;
        for (const auto& a : tuning().GetUnlockedAbilities()) out.push_back(a->id.value);
        return out;
    };
    EXPECT_EQ(ids(), (std::vector<int32_t>{4}));  // a fresh record
    record().progress.Achieve(ProgressKey::FIRST_PLAYER_LEVEL_UP);
    EXPECT_EQ(ids(), (std::vector<int32_t>{1, 4}));
    record().lightCatcherState.RewardAbility(caught.get());
    EXPECT_EQ(ids(), (std::vector<int32_t>{1, 2, 4}));
    // The level gate is inclusive: reaching exactly level 3 is enough for a required level of 3.
    inventory().spectra = tuning().LevelSpectraFormula(3);  // level 3
    EXPECT_EQ(ids(), (std::vector<int32_t>{1, 2, 3, 4}));
    // Ability 4 has no gate on the record, so its disappearance shows that the preset filters on
    // top of the other conditions.
    UsePreset({plain});
    EXPECT_EQ(ids(), (std::vector<int32_t>{1, 2, 3}));
}

// The reel uses the list with gardens only while the tutorial is complete and no shuffle garden
// has been rewarded yet; otherwise it uses the list without them.
TEST_F(RecordRewards, ShuffleReelFollowsTheRecord) {
    auto garden = MakeStage(5);
    auto gardenReward = ShuffleReward{};
    gardenReward.garden = garden;
    gardenReward.count = 2;
    auto bagReward = ShuffleReward{};
    bagReward.spiceBag = std::make_shared<ShopItemSpiceBag>();
    tuning().shuffleRewardsHasGarden = std::vector<ShuffleReward>{gardenReward, bagReward};
    tuning().shuffleRewardsNoGarden = std::vector<ShuffleReward>{bagReward};
    auto gardens = [&] {
        int n = 0;
        for (const auto& r : tuning().GetShuffleRewards()) n += r.garden ? 1 : 0;
        return n;
    };
    EXPECT_EQ(gardens(), 0);  // tutorial not complete
    record().hasCompletedTutorial = true;
    // One reward with a count of 2 appears as two entries on the reel.
    EXPECT_EQ(gardens(), 2);
    record().SetRewardShuffleGarden(garden.get());
    EXPECT_EQ(gardens(), 0);
    EXPECT_EQ(tuning().GetShuffleRewards().size(), 1u);
}

// Follows one hidden ability through the unlocked list, bag openings, a stage's fragment stock and
// the check for owned fragments.
TEST_F(RecordRewards, HiddenAbilityNeverComesOut) {
    std::vector<std::shared_ptr<Ability>> normals;
    for (int i = 1; i <= 4; ++i) normals.push_back(Add(i));
    auto hidden = normals[2];
    UsePreset({hidden});
    record().progress.Achieve(ProgressKey::FIRST_PLAYER_LEVEL_UP);

    for (const auto& a : tuning().GetUnlockedAbilities()) EXPECT_NE(a, hidden);
    // Four different abilities are asked for while only three are visible, so a draw has to take
    // all it may. If the hidden one were allowed, it would have to turn up.
    bag.contains = {{AbilityRarity::Normal, 4, 12}};
    for (int round = 0; round < 20; ++round)
        for (const auto& r : bag.OpenSpiceBag()) EXPECT_NE(r.spice, hidden);
    EXPECT_EQ(inventory().GetAbilityFragments(hidden->id), 0);

    engine::SceneObject* stage = engine::SceneObject::Create("Stage");
    // The object stays inactive until its stock is filled, because the stock is filtered when the
    // component is set up on activation. Activating it earlier would filter an empty list.
    stage->SetActive(false);
    auto* stock = stage->AddComponent<SpiceFragmentInventory>();
    for (const auto& a : normals) {
        SpiceFragmentInventory::Stock s;
        s.ability = a;
        // Infinite stock keeps the hundred picks below from running out.
        s.isInfinite = true;
        stock->stockList.push_back(s);
    }
    stage->SetActive(true);
    for (const auto& a : stock->Pick(100)) EXPECT_NE(a, hidden);

    // Its fragments do not count as owning some.
    SaveState::Clear();
    // The record was cleared first because the bags above gave fragments to visible abilities.
    // These 5 are now the only ones in it.
    inventory().SetAbilityFragments(hidden->id, 5);
    EXPECT_FALSE(inventory().hasAnyFragments());
    inventory().SetAbilityFragments(normals[0]->id, 1);
    EXPECT_TRUE(inventory().hasAnyFragments());
}

// Applies the full unlock to a nearly empty record, first with the preset's switch off, then on.
// When off, the call returns false and leaves the record as it was.
TEST_F(RecordRewards, FullUnlockOfAFreshRecord) {
    for (int i = 1; i <= 3; ++i) Add(i, AbilityRarity::Normal, i);
    auto caught = Add(9, AbilityRarity::Rare, 2);
    auto rewardGarden = MakeStage(40);
    tuning().lightCatcherRewardAbilities = std::vector<std::shared_ptr<Ability>>{caught};
    tuning().lightCatcherRewardStages = std::vector<std::shared_ptr<StageProfile>>{rewardGarden};
    tuning().stageAttemptCount = 4;
    AssetList::main->levelStageProfiles = {MakeStage(10), MakeStage(11), rewardGarden};

    // Without the preset's switch nothing happens.
    UsePreset({}, false);
    EXPECT_FALSE(ExhibitionSettings::ApplyFullKorvellExperience(record()));
    EXPECT_FALSE(record().hasCompletedTutorial);
    EXPECT_TRUE(record().levelStates.empty());

    UsePreset({}, true);
    // A state for a level that no profile has. The count of three further down proves that old
    // states are replaced, not added to.
    record().levelStates.emplace_back(IntHash(77));
    ASSERT_TRUE(ExhibitionSettings::ApplyFullKorvellExperience(record()));
    EXPECT_TRUE(record().hasGeneratedTutorial);
    EXPECT_TRUE(record().hasCompletedTutorial);
    for (int k = 0; k < 64; ++k) EXPECT_TRUE(record().progress.IsAchieved(static_cast<ProgressKey>(k))) << k;
    EXPECT_TRUE(record().lightCatcherState.IsRewardedStage(rewardGarden.get()));
    EXPECT_TRUE(record().lightCatcherState.IsRewardedAbility(caught.get()));
    ASSERT_EQ(record().levelStates.size(), 3u);  // replaced, one per level profile
    // Level states follow the order of the registry's profiles, and the menu slot is the position
    // in that order. The reward garden, id 40, therefore gets slot 2.
    const int32_t expectedIds[] = {10, 11, 40};
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(record().levelStates[i].has_value());
        const LevelState& s = *record().levelStates[i];
        EXPECT_EQ(s.levelID, IntHash(expectedIds[i]));
        EXPECT_EQ(s.menuSlotIndex, i);
        EXPECT_EQ(s.remainingAttempts, 4);
        EXPECT_EQ(s.variation, 0);
        EXPECT_FALSE(s.spectraCollected);
    }
    for (const auto& a : *tuning().abilities) {
        const int uses = inventory().GetAbilityUsableCount(a.get());
        // The number of uses is held to a range, 3 to 10 with both ends included, whatever the
        // ability's requirement.
        EXPECT_GE(uses, 3) << a->id.value;
        EXPECT_LE(uses, 10) << a->id.value;
        EXPECT_EQ(inventory().GetAbilityRelativeValue(a.get()), 0);
    }
    // The fixture's settings are default-constructed, so their default level formula turns 508
    // spectra into level 23. The shipped tuning is checked for the same pair.
    EXPECT_EQ(inventory().spectra, 508);
    EXPECT_EQ(inventory().spectraLevel(), 23);
}

TEST_F(RecordRewards, AffordingShopItems) {
    ShopDailyItem item;
    item.priceGem = 5;
    inventory().gem = 4;
    EXPECT_FALSE(item.CanAfford());
    // Exactly the price. The amount stays at 5 for the cases below, so a lack of gems is not what
    // makes one of them fail.
    inventory().gem = 5;
    struct Case {
        ShopDailyItem::ItemType type;
        // The slots are numbered 0 to 2. The cases with 3 and -1 lie just outside and must come
        // out as not affordable, even though no slot is marked as used.
        int index;
        bool used;
        bool affordable;
    };
    using T = ShopDailyItem::ItemType;
    const Case cases[] = {
        {T::DailySale, 0, false, true},  {T::DailySale, 0, true, false}, {T::DailySaleGems, 2, false, true},
        {T::FreeItem, 1, false, true},   {T::FreeItem, 1, true, false},  {T::DailySale, 3, false, false},
        {T::FreeItem, -1, false, false},
    };
    for (const Case& c : cases) {
        SaveState::ShopInfo& shop = record().shopInfo;
        shop = SaveState::ShopInfo{};
        // Free items have their own slots, while both kinds of daily sale use the purchase slots.
        auto& slots = c.type == T::FreeItem ? shop.freePackHasUsed : shop.dailySaleHasPurchased;
        for (auto& s : slots) s = false;
        // The guard keeps the test itself from writing outside the slots in the out-of-range
        // cases.
        if (c.index >= 0 && c.index < 3) slots[c.index] = c.used;
        item.type = c.type;
        item.assignedIndex = c.index;
        EXPECT_EQ(item.CanAfford(), c.affordable) << static_cast<int>(c.type) << " " << c.index;
    }
}

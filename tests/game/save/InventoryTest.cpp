/*
 * Checks how the inventory counts ability fragments, turns them into uses, caps its amounts and
 * derives levels from them. Each test builds its own Inventory, while abilities, tuning and
 * exhibition settings come from the shared fixture. Changes go in through the fragment calls and
 * are seen again in the getters and in the callbacks of the global SaveLinks object. Callbacks and
 * settings therefore have to be in place before the change or query they should affect.
 */
#include <climits>
#include <string>
#include <vector>

#include "SaveFixture.h"
#include "data/ExhibitionSettings.h"

using Tamsel::Ability;
using Tamsel::IntHash;
using Tamsel::Inventory;

namespace {

// Collects what the inventory reports to analytics, in order.
struct Reports {
    std::vector<std::string> lines;
    // The callbacks capture this and are stored in a global object, so a Reports must stay where
    // it is, uncopied and alive, while changes are being made.
    void Attach() {
        auto& links = Tamsel::SaveLinks::main();
        links.onSpiceGet = [this](const Ability& a) { lines.push_back("get " + std::to_string(a.id.value)); };
        links.onSpiceUse = [this](const Ability& a) { lines.push_back("use " + std::to_string(a.id.value)); };
        // n is the signed change, not the new total: going from 5 to 1 reports -4.
        links.onFragmentAlter = [this](const Ability& a, int n) {
            lines.push_back("alter " + std::to_string(a.id.value) + " " + std::to_string(n));
        };
    }
};

}  // namespace

class InventoryTest : public SaveFixture {};

TEST_F(InventoryTest, FragmentChangesClampAndCreateEntriesOnlyForGains) {
    Inventory inv;
    // A loss for an ability without an entry leaves the list empty, so no entry with 0 or fewer
    // fragments appears.
    inv.AddAbilityFragments(IntHash(1), -5);
    EXPECT_TRUE(inv.abilities.empty());
    inv.SetAbilityFragments(IntHash(1), -3);
    EXPECT_TRUE(inv.abilities.empty());
    inv.AddAbilityFragments(IntHash(1), 4);
    inv.SetAbilityFragments(IntHash(2), 7);
    EXPECT_EQ(inv.GetAbilityFragments(IntHash(1)), 4);
    inv.AddAbilityFragments(IntHash(1), -10);
    EXPECT_EQ(inv.GetAbilityFragments(IntHash(1)), 0);  // stops at 0, the entry stays
    ASSERT_EQ(inv.abilities.size(), 2u);
    inv.SetAbilityFragments(IntHash(2), INT_MAX);
    inv.AddAbilityFragments(IntHash(2), 10);
    EXPECT_EQ(inv.GetAbilityFragments(IntHash(2)), INT_MAX);  // no wrap into a negative count
    // Reading an ability without an entry gives 0.
    EXPECT_EQ(inv.GetAbilityFragments(IntHash(3)), 0);
}

TEST_F(InventoryTest, ChangesAreReportedAsUsesAndFragmentAlterations) {
    // Two fragments make one use of this ability, which decides when a change also counts as a get
    // or a use.
    AddAbility(10, 2);
    Reports r;
    r.Attach();
    Inventory inv;
    inv.AddAbilityFragments(IntHash(10), 5);
    // 5 fragments make 5 / 2 = 2 uses, yet the gain is reported by one "get", after the
    // alteration.
    EXPECT_EQ(r.lines, (std::vector<std::string>{"alter 10 5", "get 10"}));
    r.lines.clear();
    inv.SetAbilityFragments(IntHash(10), 1);
    // Dropping from 5 to 1 takes the uses from 2 to 0. Each lost use gets its own line, and these
    // come before the alteration.
    EXPECT_EQ(r.lines, (std::vector<std::string>{"use 10", "use 10", "alter 10 -4"}));
    r.lines.clear();
    inv.AddAbilityFragments(IntHash(10), -1);
    // 1 and 0 fragments both make 0 uses, so no "use" is reported.
    EXPECT_EQ(r.lines, (std::vector<std::string>{"alter 10 -1"}));
    r.lines.clear();
    inv.SetAbilityFragments(IntHash(10), 0);  // no change
    // The fragments are stored all the same. With no Ability known for the id, there is nothing to
    // hand to the callbacks.
    inv.AddAbilityFragments(IntHash(99), 3);  // unknown to the tuning asset
    EXPECT_TRUE(r.lines.empty());
    EXPECT_EQ(inv.GetAbilityFragments(IntHash(99)), 3);
}

TEST_F(InventoryTest, UsesEntriesAndLimits) {
    auto a = AddAbility(10, 3);
    auto b = AddAbility(11, 1);
    Inventory inv;
    EXPECT_FALSE(inv.IsAbilityEverUnlocked(a.get()));
    inv.CreateAbility(a.get());
    // Creating the same ability again adds no second entry, hence the size of 2 below.
    inv.CreateAbility(a.get());
    inv.CreateAbility(b.get());
    ASSERT_EQ(inv.abilities.size(), 2u);
    EXPECT_TRUE(inv.IsAbilityEverUnlocked(a.get()));
    inv.SetAbilityFragments(a->id, 7);
    // Three fragments make a use: 7 / 3 = 2 uses, and the relative value is the 1 left over.
    EXPECT_EQ(inv.GetAbilityUsableCount(a.get()), 2);
    EXPECT_EQ(inv.GetAbilityRelativeValue(a.get()), 1);
    EXPECT_EQ(inv.GetAbilityUsableCount(nullptr), 0);
    // b has an entry but 0 fragments, so it is left out here, although an entry alone is enough
    // for IsAbilityEverUnlocked.
    EXPECT_EQ(inv.unlockedAbilities(), (std::vector<std::shared_ptr<Ability>>{a}));
    inv.DeleteAbility(a.get());
    ASSERT_EQ(inv.abilities.size(), 1u);
    EXPECT_EQ(inv.abilities[0].id, b->id);

    inv.spectra = inv.seed = inv.pollen = inv.crystal = inv.gem = 50;
    inv.SetAbilityFragments(b->id, 40);
    inv.ApplyLimits(20, 30);
    // The first limit caps four amounts separately, 4 * 20 = 80. Gems are not capped, and the
    // second limit cuts b's fragments from 40 to 30.
    EXPECT_EQ(inv.spectra + inv.seed + inv.pollen + inv.crystal, 80);
    EXPECT_EQ(inv.gem, 50);
    EXPECT_EQ(inv.GetAbilityFragments(b->id), 30);
}

TEST_F(InventoryTest, AnyFragmentsIgnoresAbilitiesTheExhibitionHides) {
    auto hidden = AddAbility(20, 1);
    auto none = std::make_shared<Tamsel::ExhibitionSettings>();
    auto party = std::make_shared<Tamsel::ExhibitionSettings>();
    party->notAvailableAbilities = {hidden};
    Registry().exhibitionSettingsList = std::make_shared<Tamsel::ExhibitionSettingsList>();
    // The second entry is the one that applies under MediaParty, so the order of this list
    // matters.
    Registry().exhibitionSettingsList->list = {none, party};
    Tuning().exhibition = Tamsel::Exhibition::MediaParty;
    Inventory inv;
    EXPECT_FALSE(inv.hasAnyFragments());
    inv.SetAbilityFragments(hidden->id, 5);
    EXPECT_FALSE(inv.hasAnyFragments());
    inv.CreateAbility(AddAbility(21, 1).get());
    EXPECT_FALSE(inv.hasAnyFragments());  // an entry with 0 fragments
    inv.SetAbilityFragments(IntHash(21), 1);
    EXPECT_TRUE(inv.hasAnyFragments());
    // Takes the visible ability back to 0, so the hidden one's 5 fragments are all that can make
    // the last check true.
    inv.SetAbilityFragments(IntHash(21), 0);
    Tuning().exhibition = Tamsel::Exhibition::NoExhibition;  // the hidden one counts again
    EXPECT_TRUE(inv.hasAnyFragments());
}

TEST_F(InventoryTest, LevelsComeFromTheTuningAsset) {
    Inventory inv;
    EXPECT_EQ(inv.spectraLevel(), 0);  // no tuning asset
    // The first call creates the tuning asset, so the check without one has to come before it.
    Tuning();
    inv.spectra = 508;
    EXPECT_EQ(inv.spectraLevel(), Tuning().CalculateLevelFromSpectra(508));
    Tuning().seed.emplace();
    // The table has a single step at 10, and 35 lies well beyond it, so this also covers an amount
    // past the table's end.
    Tuning().seed->experience = {10};
    inv.seed = 35;
    EXPECT_EQ(inv.seedLevel(), Tamsel::GameSettings::CalculateLevel(35, {10}));
    EXPECT_EQ(inv.pollenLevel(), 0);
}

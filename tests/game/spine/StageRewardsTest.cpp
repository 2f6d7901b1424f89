// The end of a timed stage: what a victory or a timeout grants (currencies, fragments from
// crystal levels and picked up, spice bags from seed levels, a level-up bag) and the result
// keys, with the draws on the seeded random source.

#include <gtest/gtest.h>

#include <map>
#include <numeric>

#include "SpineFixture.h"
#include "data/Ability.h"
#include "data/Character.h"
#include "data/GameSettings.h"
#include "data/LevelState.h"
#include "data/ProgressKey.h"
#include "data/ProgressState.h"
#include "data/SaveState.h"
#include "data/ShopItem.h"
#include "data/StageResult.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Assets.h"
#include "engine/data/Template.h"
#include "game/LevelGameMode.h"
#include "game/LevelGameModeVariation.h"
#include "levelselect/LevelSelectGameMode.h"

using spine_test::SpineTest;
using Tamsel::Ability;
using Tamsel::AbilityRarity;
using Tamsel::FragmentRewardTier;
using Tamsel::GameMode;
using Tamsel::GameSettings;
using Tamsel::IntHash;
using Tamsel::LevelGameMode;
using Tamsel::LevelGameModeVariation;
using Tamsel::LevelSelectGameMode;
using Tamsel::ProgressKey;
using Tamsel::SaveState;
using Tamsel::ShopItemSpiceBag;
using Tamsel::SpiceBagRewardTier;
using Tamsel::StageResult;

namespace {

// Selects which end of the stage Finish triggers: Victory calls OnGameVictory, Timeout calls
// OnGameOver.
enum class End { Victory, Timeout };

// Records the result keys in the order they are achieved.
class KeyRecorder : public engine::Behaviour, public Tamsel::IProgressListener {
public:
    std::vector<ProgressKey> keys;
    // Called only for keys this object was registered for. The fixture registers three RESULT_
    // keys, so achieving another key leaves the list unchanged.
    void OnProgressTrigger(ProgressKey key) override { keys.push_back(key); }
};

// A requirement high enough that no draw of these tests makes a usable unit by chance.
std::shared_ptr<Ability> MakeAbility(int id, AbilityRarity rarity, int requirement = 20) {
    auto a = std::make_shared<Ability>();
    a->id = IntHash(id);
    a->rarity = rarity;
    a->requirement = requirement;
    a->SetName("ability" + std::to_string(id));
    return a;
}

// Makes a bag with a single Normal entry, so its draws come from abilities 0 and 1 of the fixture.
// With one different ability the whole amount lands on it: MakeBag(1, 3) must give a fragment sum
// of 3.
std::shared_ptr<ShopItemSpiceBag> MakeBag(int differentSpices, int amount) {
    auto bag = std::make_shared<ShopItemSpiceBag>();
    bag->contains = {{AbilityRarity::Normal, differentSpices, amount}};
    return bag;
}

// The bounds are stored as given, without sorting, so a test can pass min above max on purpose.
FragmentRewardTier FragmentTier(AbilityRarity rarity, int min, int max, float percentage = 1.0f) {
    FragmentRewardTier t;
    t.percentage = percentage;
    t.rarity = rarity;
    t.min = min;
    t.max = max;
    return t;
}

SpiceBagRewardTier BagTier(std::shared_ptr<ShopItemSpiceBag> bag) {
    SpiceBagRewardTier t;
    t.percentage = 1.0f;
    t.reward = std::move(bag);
    return t;
}

// Sums totalFragments rather than spiceFragments, so a first-reward bonus would be counted as
// well.
int FragmentSum(const std::vector<Tamsel::ShopItem::SpiceBagReward>& rewards) {
    int s = 0;
    for (const auto& r : rewards) s += r.totalFragments();
    return s;
}

// Drives one stage from a clean record to its result. The constructor fixes the settings, a test
// adds its tiers, StartStage makes the record and the mode, the test then fills in what was
// collected, and Finish ends the stage and hands out the result. A test that plays several stages
// calls EndScene and steps the world before the next StartStage.
class StageRewards : public SpineTest {
protected:
    // Replaces the settings that influence rewards, so the outcome depends on what a test
    // configures and not on the loaded data. Currencies start without tiers, and gifts, level
    // requirements, character unlocks and the first-reward bonus are off until a test turns them
    // on.
    StageRewards() {
        GameSettings& s = *registry->gameSettings;
        // Abilities 0 and 1 are Normal, 2 is unused Super Rare, 3 is Rare.
        abilities = {MakeAbility(0x100, AbilityRarity::Normal), MakeAbility(0x101, AbilityRarity::Normal),
                     MakeAbility(0x102, AbilityRarity::SuperRare), MakeAbility(0x103, AbilityRarity::Rare)};
        s.abilities = abilities;
        s.tutorialGiftAbilities.reset();
        s.lightCatcherRewardAbilities.reset();
        s.abilityPlayerLevelRequirements.reset();
        s.enableFirstSpiceBonus = false;
        s.crystal = Tamsel::FragmentCurrency{};
        // Costs per level, with the last entry repeating: levels 1, 2, 3 and 4 are reached at 50,
        // 90, 130 and 170 crystals.
        s.crystal->experience = {50, 40};
        s.seed = Tamsel::SpiceBagCurrency{};
        // A single entry repeats for each level, so a seed level comes at 10, 20, 30 and so on.
        s.seed->experience = {10};
        s.exceededCharacterUnlockTiers.reset();
        s.characters = std::vector<std::shared_ptr<Tamsel::Character>>{};
        recorder = engine::SceneObject::Create("Keys")->AddComponent<KeyRecorder>();
        for (ProgressKey k : {ProgressKey::RESULT_GET_SPECTRA, ProgressKey::RESULT_GET_SPICE,
                              ProgressKey::RESULT_GET_SPICEFRAGMENT_WITH_CRYSTAL})
            Tamsel::Progress::AddListener(k, recorder);
    }
    // Listeners, the stage selection and the level-up rewards are static and outlive the fixture,
    // so they are reset here to keep one test from influencing the next.
    ~StageRewards() override {
        Tamsel::Progress::ClearListeners();
        GameMode::selection.levelStateIndex = -1;
        GameMode::selection.ClearAbilities();
        LevelSelectGameMode::SetLevelUpRewards({});
    }

    // A fresh record with one save slot, and a stage on it.
    LevelGameMode* StartStage(bool slotWonBefore = false) {
        // Clearing replaces the whole record, so tests must write inventory values after
        // StartStage; values written earlier would be lost.
        SaveState::Clear();
        Tamsel::LevelState slot(IntHash(0x55));
        // Marks the slot as already won. A timeout then still grants one spectra, while on a fresh
        // slot it grants none.
        slot.spectraCollected = slotWonBefore;
        slot.remainingAttempts = 3;
        SaveState::main()->levelStates.assign(1, slot);
        // Points the selection at the only slot made above; the destructor sets it back to -1.
        GameMode::selection.levelStateIndex = 0;
        auto* variation = engine::SceneObject::Create("Variation")->AddComponent<LevelGameModeVariation>();
        LevelGameMode* mode = CreateMode<LevelGameMode>(
            "Mode", [&](LevelGameMode& m) { m.variations.emplace_back(variation); });
        // Runs the scene start, which has to be over before a test fills in collected amounts or
        // seeds the random source.
        world.Step();
        // Drops keys achieved during the start, so the recorder holds only those of the stage's
        // end.
        recorder->keys.clear();
        return mode;
    }
    // The returned reference points into the mode's own result, so callers read or copy what they
    // need before EndScene. The null check is an EXPECT because gtest's ASSERT macros work only in
    // functions returning void.
    static const StageResult& Finish(LevelGameMode* mode, End end) {
        if (end == End::Victory)
            mode->OnGameVictory();
        else
            mode->OnGameOver();
        EXPECT_NE(mode->stageResult(), nullptr);
        return *mode->stageResult();
    }
    // Reads the balance from the saved inventory, not from the stage result, so the two can be
    // compared with each other.
    static int Fragments(const std::shared_ptr<Ability>& a) {
        return SaveState::main()->inventory.GetAbilityFragments(a->id);
    }
    // Empties the static main pointers by hand, so a following StartStage in the same test does
    // not meet the finished mode there. Callers step the world afterwards.
    static void EndScene(LevelGameMode* mode) {
        engine::Object::Destroy(&mode->gameObject());
        LevelGameMode::main = {};
        Tamsel::PlayableGameMode::main = {};
    }

    // The position matters: collectedSpiceFragments is indexed by it, so index 3 there means the
    // Rare ability.
    std::vector<std::shared_ptr<Ability>> abilities;
    // Not owned: the component belongs to the "Keys" scene object.
    KeyRecorder* recorder = nullptr;
};

// Plays one full stage per row and compares the result, the saved inventory and the achieved keys
// with the row's expectation.
TEST_F(StageRewards, EachOutcomeGrantsItsShare) {
    struct Case {
        const char* what;
        End end;
        bool slotWonBefore;
        int crystalBefore, seedBefore;
        int crystals, seeds, pollen;
        std::vector<FragmentRewardTier> crystalTiers;
        int pickedUpOfRare;  // fragments of ability index 3 picked up in the stage
        bool seedBag;        // a seed tier with a bag of one ability and 3 fragments
        // Expected.
        int spectraGain;
        std::vector<int> crystalLevels;
        // Smallest and largest allowed amount per crystal reward. It is read only inside the loop
        // over crystal levels, so rows without such levels leave it at {0, 0}.
        std::pair<int, int> amountRange;
        std::vector<int> seedLevels;
        std::vector<ProgressKey> keys;
    };
    // The bounds are reversed deliberately: the draw must still stay within 3 to 5, as the crystal
    // row's amountRange demands.
    const FragmentRewardTier normal53 = FragmentTier(AbilityRarity::Normal, 5, 3);
    // Equal bounds make the amount certain, so this row can expect exactly 4.
    const FragmentRewardTier rare4 = FragmentTier(AbilityRarity::Rare, 4, 4);
    // None of the fixture's abilities is UltraRare. The level at 50 crystals is passed without an
    // entry in the result and without the crystal key.
    const FragmentRewardTier ultra = FragmentTier(AbilityRarity::UltraRare, 1, 1);
    const Case cases[] = {
        {"victory with nothing collected",
         End::Victory,
         false,
         0,
         0,
         0,
         0,
         0,
         {normal53},
         0,
         false,
         1,
         {},
         {0, 0},
         {},
         {ProgressKey::RESULT_GET_SPECTRA}},
        {"timeout on a fresh slot",
         End::Timeout,
         false,
         0,
         0,
         0,
         0,
         7,
         {normal53},
         0,
         false,
         0,
         {},
         {0, 0},
         {},
         {}},
        {"timeout on a slot won before",
         End::Timeout,
         true,
         0,
         0,
         0,
         0,
         0,
         {},
         0,
         false,
         1,
         {},
         {0, 0},
         {},
         {ProgressKey::RESULT_GET_SPECTRA}},
        {"crystal 45 -> 130 over steps 50, 40, 40",
         End::Victory,
         false,
         45,
         0,
         85,
         0,
         0,
         {normal53},
         0,
         false,
         1,
         {1, 2, 3},
         {3, 5},
         {},
         {ProgressKey::RESULT_GET_SPECTRA, ProgressKey::RESULT_GET_SPICEFRAGMENT_WITH_CRYSTAL}},
        {"a rarity nobody has uses the level up",
         End::Timeout,
         false,
         0,
         0,
         50,
         0,
         0,
         {ultra},
         0,
         false,
         0,
         {},
         {0, 0},
         {},
         {}},
        {"picked-up fragments come after the crystal reward",
         End::Timeout,
         false,
         0,
         0,
         50,
         0,
         0,
         {rare4},
         2,
         false,
         0,
         {1},
         {4, 4},
         {},
         {ProgressKey::RESULT_GET_SPICEFRAGMENT_WITH_CRYSTAL}},
        {"seeds 5 -> 21 open two bags",
         End::Timeout,
         false,
         0,
         5,
         0,
         16,
         0,
         {},
         0,
         true,
         0,
         {},
         {0, 0},
         {1, 2},
         {}},
        {"no crystal tiers: crystals are only counted",
         End::Victory,
         false,
         0,
         0,
         500,
         0,
         0,
         {},
         0,
         false,
         1,
         {},
         {0, 0},
         {},
         {ProgressKey::RESULT_GET_SPECTRA}},
    };
    // All rows share one fixture, so each pass replaces the tiers, starts on a fresh record and
    // removes its mode at the end.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        registry->gameSettings->crystal->tiers = c.crystalTiers;
        registry->gameSettings->seed->tiers.clear();
        if (c.seedBag) registry->gameSettings->seed->tiers.push_back(BagTier(MakeBag(1, 3)));
        LevelGameMode* mode = StartStage(c.slotWonBefore);
        engine::Random::InitState(7);
        Tamsel::Inventory& inventory = SaveState::main()->inventory;
        inventory.crystal = c.crystalBefore;
        inventory.seed = c.seedBefore;
        // Gives the Rare ability a balance above zero, so previousFragments has something to show.
        // In the picked-up row it goes 10 + 4 from the crystal + 2 picked up = 16, still below the
        // requirement of 20.
        inventory.SetAbilityFragments(abilities[3]->id, 10);
        mode->crystalCollected = c.crystals;
        mode->pollenCollected = c.pollen;
        // The ids are distinct, so each entry stands for a different seed and the seed difference
        // must equal c.seeds.
        for (int i = 0; i < c.seeds; ++i) mode->seedCollectedIDs[0].push_back(IntHash(1000 + i));
        mode->collectedSpiceFragments[3] = c.pickedUpOfRare;
        // Balances before the end of the stage, taken after the 10 fragments above were set, so
        // that later differences contain only what the stage granted.
        std::map<int, int> before;
        for (const auto& a : abilities) before[a->id.value] = Fragments(a);

        const StageResult& r = Finish(mode, c.end);
        EXPECT_EQ(r.spectra.difference(), c.spectraGain);
        EXPECT_EQ(r.crystal.oldValue, c.crystalBefore);
        EXPECT_EQ(r.crystal.newValue, c.crystalBefore + c.crystals);
        EXPECT_EQ(r.seed.difference(), c.seeds);
        EXPECT_EQ(r.pollen.difference(), c.pollen);
        EXPECT_EQ(inventory.pollen, c.pollen) << "added to the record";
        EXPECT_EQ(inventory.spectra, c.spectraGain);

        std::vector<int> crystalLevels;
        int crystalFragments = 0;
        // Follows each ability's balance from reward to reward. If one ability is drawn at two
        // levels, with 4 fragments at the first, the second reward must report a previous count 4
        // higher.
        std::map<int, int> running = before;
        for (const auto& [level, rewards] : r.spiceFragmentsGained) {
            crystalLevels.push_back(level);
            // An ASSERT, because the front() below needs an element.
            ASSERT_EQ(rewards.size(), 1u) << "one ability per level";
            const auto& reward = rewards.front();
            EXPECT_GE(reward.spiceFragments, c.amountRange.first);
            EXPECT_LE(reward.spiceFragments, c.amountRange.second);
            EXPECT_EQ(reward.parentBag.get(), nullptr);
            EXPECT_EQ(reward.previousFragments, running[reward.spice->id.value])
                << "the fragments before this reward, without those picked up";
            bool tierRarity = false;
            // One matching tier is enough; the drawn ability's rarity has to belong to a tier of
            // this row.
            for (const auto& t : c.crystalTiers) tierRarity |= t.rarity == reward.spice->rarity;
            EXPECT_TRUE(tierRarity);
            running[reward.spice->id.value] += reward.totalFragments();
            crystalFragments += reward.totalFragments();
        }
        // Compared outside the loop, so rows expecting no level also fail if one appears. For 45 +
        // 85 = 130 crystals the thresholds 50, 90 and 130 are all passed, the last one exactly,
        // giving levels 1, 2 and 3.
        EXPECT_EQ(crystalLevels, c.crystalLevels);

        std::vector<int> seedLevels;
        int bagFragments = 0;
        for (const auto& [level, rewards] : r.spiceBagRewardsGained) {
            seedLevels.push_back(level);
            EXPECT_EQ(FragmentSum(rewards), 3);
            bagFragments += FragmentSum(rewards);
        }
        // From 5 to 21 seeds the thresholds 10 and 20 are crossed, hence levels 1 and 2.
        EXPECT_EQ(seedLevels, c.seedLevels);

        // Balances the books over all abilities: the growth of the inventory must equal crystal,
        // bag and picked-up fragments together. A reward that is listed but not saved, or saved
        // twice, breaks the equality.
        int gained = 0;
        for (const auto& a : abilities) gained += Fragments(a) - before[a->id.value];
        EXPECT_EQ(gained, crystalFragments + bagFragments + c.pickedUpOfRare)
            << "every fragment granted is kept";
        EXPECT_TRUE(r.charactersGained.empty());
        EXPECT_FALSE(r.gemRewarded.has_value());
        // Compares order as well as content: the spectra key comes before the crystal fragment
        // key.
        EXPECT_EQ(recorder->keys, c.keys);
        // Must follow the last use of r, which belongs to this mode.
        EndScene(mode);
        world.Step();
    }
}

TEST_F(StageRewards, TheFirstRewardOfANeverOwnedAbilityBringsAFullUseAndItsKey) {
    registry->gameSettings->enableFirstSpiceBonus = true;
    // Leaves a single candidate, so the draw is certain and needs no seed.
    registry->gameSettings->abilities = std::vector<std::shared_ptr<Ability>>{abilities[0]};
    registry->gameSettings->crystal->tiers = {FragmentTier(AbilityRarity::Normal, 2, 2)};
    LevelGameMode* mode = StartStage();
    // Exactly the first threshold, so one level and one reward.
    mode->crystalCollected = 50;
    const StageResult& r = Finish(mode, End::Victory);
    ASSERT_EQ(r.spiceFragmentsGained.size(), 1u);
    const auto& reward = r.spiceFragmentsGained[0].second.at(0);
    EXPECT_EQ(reward.spiceBonus, 1);
    EXPECT_EQ(reward.totalFragments(), 2 + 20) << "one requirement extra";
    EXPECT_EQ(Fragments(abilities[0]), 22);
    // The key for a usable ability comes last, after the crystal reward. With the bonus the
    // ability holds 22 fragments against a requirement of 20; the 2 fragments alone would not have
    // reached it.
    const std::vector<ProgressKey> inOrder{ProgressKey::RESULT_GET_SPECTRA,
                                           ProgressKey::RESULT_GET_SPICEFRAGMENT_WITH_CRYSTAL,
                                           ProgressKey::RESULT_GET_SPICE};
    EXPECT_EQ(recorder->keys, inOrder);
}

TEST_F(StageRewards, TheSameSeedDrawsTheSameRewards) {
    registry->gameSettings->crystal->tiers = {FragmentTier(AbilityRarity::Normal, 1, 9),
                                              FragmentTier(AbilityRarity::Rare, 1, 9)};
    registry->gameSettings->seed->tiers = {BagTier(MakeBag(2, 6))};
    // Plays a whole stage with the given seed and returns its draws as plain values, copied before
    // the mode and its result are destroyed. Each call starts from a cleared record, so two runs
    // differ only by their seed.
    auto run = [&](int seed) {
        LevelGameMode* mode = StartStage();
        engine::Random::InitState(seed);  // after the scene start, which seeds it too
        mode->crystalCollected = 500;
        for (int i = 0; i < 40; ++i) mode->seedCollectedIDs[0].push_back(IntHash(1000 + i));
        std::vector<std::tuple<int, int, int, int>> drawn;  // level, ability, amount, previous
        const StageResult& r = Finish(mode, End::Timeout);
        // Crystal rewards are listed first, then bag rewards; a fixed order is needed for
        // comparing two runs element by element.
        for (const auto* list : {&r.spiceFragmentsGained, &r.spiceBagRewardsGained})
            for (const auto& [level, rewards] : *list)
                for (const auto& x : rewards)
                    drawn.emplace_back(level, x.spice->id.value, x.spiceFragments, x.previousFragments);
        EndScene(mode);
        world.Step();
        return drawn;
    };
    const auto first = run(11);
    // 500 crystals: 50 + 11 * 40 = 490 is reached and 530 is not, so 12 levels with one ability
    // each. 40 seeds open 4 bags of 2 abilities, so 20 entries in total.
    EXPECT_EQ(first.size(), 12u + 4u * 2u) << "twelve crystal levels, four bags of two abilities";
    EXPECT_EQ(run(11), first);
    EXPECT_NE(run(12), first);
}

TEST_F(StageRewards, AVictoryWithSpiceBagsButNoUsableAbilityStillEnds) {
    // An empty list, so neither crystal tiers nor bags find an ability to draw.
    registry->gameSettings->abilities = std::vector<std::shared_ptr<Ability>>{};
    registry->gameSettings->crystal->tiers = {FragmentTier(AbilityRarity::Normal, 1, 1)};
    registry->gameSettings->seed->tiers = {BagTier(MakeBag(1, 3))};
    LevelGameMode* mode = StartStage();
    // The victory is played with the level UI present, so its follow-up runs too and not just the
    // granting of rewards.
    ASSERT_TRUE(
        engine::Instantiate(*engine::Assets::Load<engine::Template>("templates/ui/LevelUI.template.json")));
    world.Step();
    mode->crystalCollected = 200;
    for (int i = 0; i < 30; ++i) mode->seedCollectedIDs[0].push_back(IntHash(1000 + i));
    // Created after the scene start, so the messages checked below come from the end of the stage.
    engine::LogCapture log;
    const StageResult& r = Finish(mode, End::Victory);
    // 200 crystals pass four levels, yet a crystal level without an ability leaves no entry. A
    // seed level does leave one, with an empty reward list: 10, 20 and 30 seeds give three
    // entries.
    EXPECT_TRUE(r.spiceFragmentsGained.empty());
    ASSERT_EQ(r.spiceBagRewardsGained.size(), 3u) << "each seed level is still reached";
    for (const auto& [level, rewards] : r.spiceBagRewardsGained) EXPECT_TRUE(rewards.empty());
    EXPECT_TRUE(log.Contains("There are no unlocked abilities!"));
    EXPECT_EQ(SaveState::main()->inventory.seed, 30);
    EXPECT_EQ(SaveState::main()->lifetimeStagesCompleted, 1);

    // The result does not follow in the same frame as the victory, so time has to pass before the
    // pause and the log lines can be checked.
    world.StepSeconds(3.2);
    EXPECT_TRUE(mode->gamePaused()) << "the result followed";
    EXPECT_TRUE(log.Contains("Stage won: "));
    EXPECT_TRUE(log.Contains("Stage rewards: seed 0 -> 30, pollen 0 -> 0, crystal 0 -> 200, spectra 0 -> 1"));
}

// Starts one spectra below level 5 and wins, so the single spectra gained causes the level-up.
// With five characters the level brings a bag; with six it brings none.
TEST_F(StageRewards, ALevelUpThatUnlocksNoCharacterBringsOneBagToTheLevelSelect) {
    GameSettings& s = *registry->gameSettings;
    s.exceededCharacterUnlockTiers = std::vector<SpiceBagRewardTier>{BagTier(MakeBag(1, 4))};
    // The spectra count one below level 5.
    int spectra = 0;
    // Searches for the border using the settings' own level calculation, so the test holds no
    // fixed spectra count. The increment sits inside the assertion, which also ends the search at
    // 1000.
    while (!(s.CalculateSpectraLevel(spectra).level == 4 && s.CalculateSpectraLevel(spectra + 1).level == 5))
        ASSERT_LT(++spectra, 1000);
    struct Case {
        const char* what;
        int characters;
        size_t bagRewards;
    };
    const Case cases[] = {{"five characters, all unlocked at level 4", 5, 1},
                          {"a sixth character unlocked at level 5", 6, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::shared_ptr<Tamsel::Character>> characters;
        for (int i = 0; i < c.characters; ++i) characters.push_back(std::make_shared<Tamsel::Character>());
        s.characters = characters;
        // The rewards are static, so those handed over by the previous row have to be emptied
        // first.
        LevelSelectGameMode::SetLevelUpRewards({});
        LevelGameMode* mode = StartStage();
        // Set after StartStage, which clears the record.
        SaveState::main()->inventory.spectra = spectra;
        const StageResult& r = Finish(mode, End::Victory);
        EXPECT_EQ(r.spectra.newValue, spectra + 1);
        EXPECT_EQ(r.totalCharactersGained(), 0);
        // Refers to static state of the level select, not to the mode's result.
        const auto& handed = LevelSelectGameMode::anim.levelUpRewards;
        EXPECT_EQ(handed.size(), c.bagRewards);
        // The row with six characters expects no bag, so there is no first element to look at.
        if (!handed.empty()) {
            EXPECT_EQ(handed[0].spiceFragments, 4);
        }
        EndScene(mode);
        world.Step();
    }
}

}  // namespace

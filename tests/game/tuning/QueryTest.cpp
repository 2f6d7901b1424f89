/*
 * Tests the questions the game asks of GameSettings and ExhibitionSettings: which abilities and
 * characters are unlocked, whether the asset lists are complete, what an exhibition hides and what
 * goes on the shuffle reel. Player progress is passed in as plain values and predicates, so each
 * case sets it up without a save. Several lookups compare the asset pointer and others the id, and
 * the tests use twins with equal ids to keep the two apart. The last test covers the static data
 * handed over to the level select.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "TuningFixtures.h"
#include "data/Character.h"
#include "data/ExhibitionSettings.h"
#include "data/GameSettings.h"
#include "data/ShopItem.h"

using namespace Tamsel;
using tuning_test::MakeAbility;
using tuning_test::MakeStage;

namespace {

// Keeps the order of the list, so comparing ids checks the order of the result as well as its
// members.
std::vector<int32_t> Ids(const std::vector<std::shared_ptr<Ability>>& list) {
    std::vector<int32_t> out;
    for (const auto& a : list) out.push_back(a->id.value);
    return out;
}

// Six abilities: 1 and 2 tutorial gifts, 3 from the light catcher, 4 locked below level 5,
// 5 hidden by the exhibition, 6 plain.
struct UnlockFixture {
    GameSettings settings;
    ExhibitionSettings exhibition;
    std::vector<std::shared_ptr<Ability>> a;

    // The list a is filled first because the other lists share its pointers; index i holds id i +
    // 1, so a[3] is the ability with id 4.
    UnlockFixture() {
        for (int i = 1; i <= 6; ++i) a.push_back(MakeAbility(i));
        settings.abilities = a;
        settings.tutorialGiftAbilities = std::vector<std::shared_ptr<Ability>>{a[0], a[1]};
        settings.lightCatcherRewardAbilities = std::vector<std::shared_ptr<Ability>>{a[2]};
        GameSettings::AbilityPlayerLevelRequirement req;
        req.playerLevel = 5;
        req.abilities = std::vector<std::shared_ptr<Ability>>{a[3]};
        settings.abilityPlayerLevelRequirements =
            std::vector<GameSettings::AbilityPlayerLevelRequirement>{req};
        exhibition.notAvailableAbilities = {a[4]};
    }
};

}  // namespace

TEST(UnlockedAbilities, EachFilterAloneAndTogether) {
    UnlockFixture f;
    // Answers yes only for id 3, the one light catcher ability in the fixture.
    auto rewarded = [](const Ability& a) { return a.id.value == 3; };
    struct Case {
        const char* what;
        bool levelUp;
        int level;
        bool lightCatcher;
        bool exhibition;
        std::vector<int32_t> expected;
    };
    const Case cases[] = {
        {"everything open", true, 5, true, false, {1, 2, 3, 4, 5, 6}},
        {"before the first level-up", false, 5, true, false, {3, 4, 5, 6}},
        {"light catcher not handed out", true, 5, false, false, {1, 2, 4, 5, 6}},
        {"below the level gate", true, 4, true, false, {1, 2, 3, 5, 6}},
        {"exactly at the level gate", true, 5, true, false, {1, 2, 3, 4, 5, 6}},
        {"exhibition hides one", true, 5, true, true, {1, 2, 3, 4, 6}},
        {"all filters", false, 0, false, true, {6}},
    };
    for (const Case& c : cases) {
        AbilityUnlockState state;
        state.firstPlayerLevelUp = c.levelUp;
        state.playerLevel = c.level;
        // Left empty otherwise, and an empty predicate counts as not rewarded, which is how id 3
        // disappears in those rows.
        if (c.lightCatcher) state.isLightCatcherRewarded = rewarded;
        state.exhibition = c.exhibition ? &f.exhibition : nullptr;
        // With all filters on, 1 and 2 go for want of a level-up, 3 for want of the reward, 4
        // because 0 is below 5, and 5 through the exhibition, which leaves 6. The level gate
        // itself is inclusive: 5 passes and 4 does not.
        EXPECT_EQ(Ids(f.settings.GetUnlockedAbilities(state)), c.expected) << c.what;
    }
}

TEST(UnlockedAbilities, AbsentListsAndLookups) {
    GameSettings empty;
    // The asset lists are optional. Queries treat an absent one as empty, while Validate treats it
    // as an error.
    EXPECT_TRUE(empty.GetUnlockedAbilities({}).empty());
    EXPECT_EQ(empty.abilityCount(), 0);
    EXPECT_EQ(empty.GetAbilityByID(IntHash(1)), nullptr);
    EXPECT_THROW(empty.Validate(), engine::InvalidDataException);

    UnlockFixture f;
    EXPECT_EQ(f.settings.abilityCount(), 6);
    EXPECT_EQ(f.settings.GetAbilityByID(IntHash(4)), f.a[3]);
    EXPECT_EQ(f.settings.GetAbilityByID(IntHash(99)), nullptr);
    EXPECT_EQ(f.settings.GetAbilityIndex(f.a[2].get()), 2);
    // Has the same id as a[2] but is another object, so the index search, which goes by pointer,
    // gives -1.
    auto stranger = MakeAbility(3);
    EXPECT_EQ(f.settings.GetAbilityIndex(stranger.get()), -1);
}

TEST(GameSettingsValidate, NullEntries) {
    auto c = std::make_shared<Character>();
    struct Case {
        const char* what;
        bool abilities, abilityHole, characters, characterHole, throws;
    };
    const Case cases[] = {
        {"complete", true, false, true, false, false},      {"no abilities", false, false, true, false, true},
        {"no characters", true, false, false, false, true}, {"ability hole", true, true, true, false, true},
        {"character hole", true, false, true, true, true},
    };
    for (const Case& k : cases) {
        GameSettings s;
        if (k.abilities) s.abilities = std::vector<std::shared_ptr<Ability>>{MakeAbility(1)};
        // Needs a list that is already set, so each row with a hole also turns on the flag for its
        // list.
        if (k.abilityHole) s.abilities->push_back(nullptr);
        if (k.characters) s.characters = std::vector<std::shared_ptr<Character>>{c};
        if (k.characterHole) s.characters->push_back(nullptr);
        if (k.throws) {
            try {
                s.Validate();
                ADD_FAILURE() << k.what;
            } catch (const engine::InvalidDataException& e) {
                EXPECT_STREQ(e.what(), "Unexpected null value in GameSettings asset list") << k.what;
            }
        } else {
            EXPECT_NO_THROW(s.Validate()) << k.what;
        }
    }
}

TEST(Characters, UnlockedByLevelIndex) {
    GameSettings s;
    auto c0 = std::make_shared<Character>(), c1 = std::make_shared<Character>(),
         c2 = std::make_shared<Character>();
    s.characters = std::vector<std::shared_ptr<Character>>{c0, c1, c2};
    // The level is the index of the last unlocked character: 0 gives one, 1 gives two, 99 stops at
    // the three there are, and -1 gives none.
    EXPECT_EQ(s.GetUnlockedCharacters(0), (std::vector<std::shared_ptr<Character>>{c0}));
    EXPECT_EQ(s.GetUnlockedCharacters(1).size(), 2u);
    EXPECT_EQ(s.GetUnlockedCharacters(99).size(), 3u);
    EXPECT_TRUE(s.GetUnlockedCharacters(-1).empty());
    EXPECT_EQ(s.GetCharacterIndex(c2.get()), 2);
    Character other;
    EXPECT_EQ(s.GetCharacterIndex(&other), -1);
}

TEST(Exhibition, AvailabilityByIdentityAndId) {
    auto hidden = MakeAbility(10);
    auto shown = MakeAbility(11);
    ExhibitionSettings e;
    // The null entry checks that both kinds of lookup get past a hole in the list.
    e.notAvailableAbilities = {hidden, nullptr};
    EXPECT_FALSE(e.IsAvailableAbility(hidden.get()));
    EXPECT_TRUE(e.IsAvailableAbility(shown.get()));
    // The overload that takes an id has no asset to compare, so it matches the ids of the hidden
    // abilities instead.
    EXPECT_FALSE(e.IsAvailableAbility(IntHash(10)));
    EXPECT_TRUE(e.IsAvailableAbility(IntHash(11)));
    // The identity test looks at the asset itself; a copy with the same id is another asset.
    auto twin = MakeAbility(10);
    EXPECT_TRUE(e.IsAvailableAbility(twin.get()));

    ExhibitionSettingsList list;
    auto none = std::make_shared<ExhibitionSettings>();
    list.list = {none, nullptr};
    EXPECT_EQ(list.GetSettings(Exhibition::NoExhibition), none);
    // GetSettings gives the bare entry with no fallback: null for the empty slot here, and null
    // for FullKorvell, which lies past the end of this list of two.
    EXPECT_EQ(list.GetSettings(Exhibition::MediaParty), nullptr);
    EXPECT_EQ(list.GetSettings(Exhibition::FullKorvell), nullptr);
}

namespace {

// The count says how many entries of the reel the reward fills.
ShuffleReward Reward(std::shared_ptr<StageProfile> garden, std::shared_ptr<ShopItemSpiceBag> bag, int count) {
    ShuffleReward r;
    r.garden = std::move(garden);
    r.spiceBag = std::move(bag);
    r.count = count;
    return r;
}

// Reel entries per garden id (0 for the bag-only entries).
std::map<int32_t, int> Tally(const std::vector<ShuffleReward>& reel) {
    std::map<int32_t, int> t;
    for (const auto& r : reel) {
        EXPECT_EQ(r.count, 1);
        ++t[r.garden ? r.garden->levelID.value : 0];
    }
    return t;
}

}  // namespace

TEST(ShuffleReel, ListChoice) {
    auto bag = std::make_shared<ShopItemSpiceBag>();
    auto g1 = MakeStage(1), g2 = MakeStage(2);
    GameSettings s;
    s.shuffleRewardsHasGarden =
        std::vector<ShuffleReward>{Reward(g1, nullptr, 2), Reward(g2, nullptr, 1), Reward(nullptr, bag, 3)};
    s.shuffleRewardsNoGarden = std::vector<ShuffleReward>{Reward(nullptr, bag, 4)};

    struct Case {
        const char* what;
        bool tutorialComplete;
        std::vector<int32_t> rewarded;
        std::map<int32_t, int> expected;
    };
    const Case cases[] = {
        {"tutorial not complete", false, {}, {{0, 4}}},
        {"no garden won yet", true, {}, {{1, 2}, {2, 1}, {0, 3}}},
        {"one garden won", true, {1}, {{2, 1}, {0, 3}}},
        {"every garden won", true, {1, 2}, {{0, 4}}},
    };
    // With garden 1 won, its two entries go, leaving one for garden 2 and three bags. Once both
    // are won, the reel switches to the list without gardens and its four bags, as it also does
    // before the tutorial is complete.
    for (const Case& c : cases) {
        auto isRewarded = [&](const StageProfile& p) {
            return std::find(c.rewarded.begin(), c.rewarded.end(), p.levelID.value) != c.rewarded.end();
        };
        EXPECT_EQ(Tally(s.GetShuffleRewards(c.tutorialComplete, isRewarded)), c.expected) << c.what;
    }
    GameSettings bare;
    // Absent lists give an empty reel, and a null predicate is accepted.
    EXPECT_TRUE(bare.GetShuffleRewards(true, nullptr).empty());
}

TEST(ShuffleReel, OrderIsShuffled) {
    GameSettings s;
    std::vector<ShuffleReward> list;
    for (int i = 1; i <= 8; ++i) list.push_back(Reward(MakeStage(i), nullptr, 1));
    // Ids rise with the index, so any entry whose id is not i + 1 has moved.
    s.shuffleRewardsHasGarden = list;
    engine::Random::InitState(3);
    bool anyMoved = false;
    // A fair shuffle may happen to return the starting order, so up to five reels are drawn and
    // one changed order is enough.
    for (int round = 0; round < 5 && !anyMoved; ++round) {
        // With a null predicate no garden counts as won, so all eight stay on the reel.
        auto reel = s.GetShuffleRewards(true, nullptr);
        ASSERT_EQ(reel.size(), 8u);
        for (int i = 0; i < 8; ++i)
            if (reel[i].garden->levelID.value != i + 1) anyMoved = true;
    }
    EXPECT_TRUE(anyMoved);
}

#include "levelselect/LevelSelectGameMode.h"

TEST(LevelSelectHandOver, KeepsCauseAndRewards) {
    ShopItem::SpiceBagReward r;
    r.spice = MakeAbility(3);
    r.spiceFragments = 2;
    LevelSelectGameMode::SetStageEndCause(LevelSelectGameMode::StageEnd::Timeout);
    LevelSelectGameMode::SetLevelUpRewards({r});
    EXPECT_EQ(LevelSelectGameMode::anim.stageEndCause, LevelSelectGameMode::StageEnd::Timeout);
    ASSERT_EQ(LevelSelectGameMode::anim.levelUpRewards.size(), 1u);
    EXPECT_EQ(LevelSelectGameMode::anim.levelUpRewards[0].spiceFragments, 2);
    // anim is static and outlives the test, so the cause and the rewards are put back to neutral
    // values for whatever runs next.
    LevelSelectGameMode::SetStageEndCause(LevelSelectGameMode::StageEnd::Undefined);
    LevelSelectGameMode::SetLevelUpRewards({});
}

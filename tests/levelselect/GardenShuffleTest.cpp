/*
 * These tests drive the garden shuffle panel and its reward reel inside a simulated world whose
 * frames advance only when a test steps them. The fixture builds a one-garden registry, starts a
 * game mode on it and records the sound effects requested. A test opens the panel, hands it
 * gardens, rewards and the full-clear flag, then starts the slot and steps until it stops. Results
 * are read from the panel, its nodes, the recorded sounds and the save record. All of this rests
 * on process-wide state, so the fixture resets it before and after each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "ShippedRegistry.h"
#include "TestWorld.h"
#include "data/AssetList.h"
#include "data/GameSettings.h"
#include "data/Inventory.h"
#include "data/LevelState.h"
#include "data/RewardTiers.h"
#include "data/SaveState.h"
#include "data/ShopItem.h"
#include "data/StageProfile.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/data/Assets.h"
#include "engine/data/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/LocalizationDictionary.h"
#include "game/GameMode.h"
#include "levelselect/GardenShuffleMenu.h"
#include "levelselect/GardenShuffleRewardNode.h"
#include "presentation/SoundEffects.h"

using Tamsel::GardenShuffleMenu;
using Tamsel::SaveState;
using Tamsel::ShuffleReward;
using Tamsel::SoundEffect;

namespace {

class GardenShuffleTest : public ::testing::Test {
protected:
    // The order matters: the registry is filled before any game mode exists, and the object stays
    // inactive until its component holds that registry, so activation never runs without an asset
    // list. The save record is cleared after the first step, so a test starts from an empty record
    // whatever start-up put there.
    GardenShuffleTest() {
        Tamsel::GameMode::ResetProcessState();
        registry = testing_support::ShippedRegistry();
        garden = engine::Assets::Load<Tamsel::StageProfile>("stages/Garden01.asset.json");
        registry->levelStageProfiles = {garden};
        registry->localizationDictionary = engine::Assets::Load<Tamsel::LocalizationDictionary>(
            "localization/LocalizationDictionary.asset.json");
        for (const char* a : {"abilities/PodTime.asset.json", "abilities/QuickPollen.asset.json",
                              "abilities/SeedSense.asset.json", "abilities/WideBloom.asset.json"})
            registry->gameSettings->abilities->push_back(engine::Assets::Load<Tamsel::Ability>(a));
        engine::SceneObject* o = engine::SceneObject::Create("Game Mode");
        o->SetActive(false);
        o->AddComponent<Tamsel::GameMode>()->assetList = registry;
        o->SetActive(true);
        world.Step();
        SaveState::Clear();
        sound = Tamsel::SoundEffects::requested.Add([this](SoundEffect e) { heard.push_back(e); });
    }
    // The listener captures this fixture, so it has to be removed before the fixture's members go
    // away; left in place, a later sound request would write into a destroyed vector.
    ~GardenShuffleTest() override {
        Tamsel::SoundEffects::requested.Remove(sound);
        Tamsel::GameMode::ResetProcessState();
    }
    // Returns null when the template does not load or carries no menu component, so callers assert
    // on the result before touching the panel.
    GardenShuffleMenu* OpenPanel() {
        auto t = engine::Assets::Load<engine::Template>("templates/ui/GardenShuffle.template.json");
        engine::SceneObject* o = t ? engine::Instantiate(*t) : nullptr;
        panel = o ? o->GetComponent<GardenShuffleMenu>() : nullptr;
        return panel;
    }
    // The variations repeat 0, 1, 2 along the list, so the state at index 1 has variation 1, which
    // the tint check relies on.
    std::vector<Tamsel::LevelState> Gardens(int n) {
        std::vector<Tamsel::LevelState> states;
        for (int i = 0; i < n; ++i) {
            Tamsel::LevelState s(garden->levelID);
            s.variation = i % 3;
            states.push_back(s);
        }
        return states;
    }
    ShuffleReward GardenReward() const {
        ShuffleReward r;
        r.garden = garden;
        return r;
    }
    ShuffleReward BagReward() const {
        ShuffleReward r;
        r.spiceBag = engine::Assets::Load<Tamsel::ShopItemSpiceBag>("spicebags/SmallSpiceBag.asset.json");
        return r;
    }
    int Heard(SoundEffect e) const { return static_cast<int>(std::count(heard.begin(), heard.end(), e)); }
    // Steps until the slot goes inactive and returns false if it is still active after the given
    // number of unscaled seconds. The limit keeps a reel that never stops from hanging the test
    // run. The panel must already be open.
    bool RunToEnd(double seconds = 30.0) {
        const double end = engine::Time::unscaledTimeAsDouble() + seconds;
        while (panel->isSlotActive()) {
            if (engine::Time::unscaledTimeAsDouble() > end) return false;
            world.Step();
        }
        return true;
    }
    float NodeY(const Tamsel::GardenShuffleRewardNode* n) const {
        return n->rectTransform()->anchoredPosition.y;
    }

    testing_support::TestWorld world;
    std::shared_ptr<Tamsel::AssetList> registry;
    std::shared_ptr<Tamsel::StageProfile> garden;
    GardenShuffleMenu* panel = nullptr;
    std::vector<SoundEffect> heard;
    int sound = -1;
};

TEST_F(GardenShuffleTest, TwelveGardensFillRowsOfFiveFiveAndTwo) {
    ASSERT_TRUE(OpenPanel());
    const float spacing = panel->gardenImageDistanceX;
    ASSERT_GT(spacing, 0.0f);
    panel->SetClearedGardens(Gardens(12));
    // Images come in whole rows of five: twelve gardens need three rows, so 15 images exist and
    // the last three stay hidden.
    ASSERT_EQ(panel->clearedGardenImages.size(), 15u);
    auto x = [&](int i) {
        return panel->clearedGardenImages[i]->GetComponent<engine::RectTransform>()->anchoredPosition.x;
    };
    auto shown = [&](int i) { return panel->clearedGardenImages[i]->gameObject().activeSelf(); };
    for (int i = 0; i < 10; ++i) {
        EXPECT_TRUE(shown(i)) << i;
        // Full rows are centred on the third image: index 5 gives 0 - 2 = -2 spacings, index 7
        // gives 0, index 9 gives +2.
        EXPECT_FLOAT_EQ(x(i), spacing * static_cast<float>(i % 5 - 2)) << i;
    }
    // The short row is centred on its own count, so its two images sit half a spacing either side
    // of the middle instead of at the left-hand columns.
    EXPECT_FLOAT_EQ(x(10), -0.5f * spacing);
    EXPECT_FLOAT_EQ(x(11), 0.5f * spacing);
    for (int i = 12; i < 15; ++i) EXPECT_FALSE(shown(i)) << i;
    // Tinted by each state's variation, at full alpha.
    const engine::Color v1 = (*garden->variations)[1].color;
    EXPECT_EQ(panel->clearedGardenImages[1]->color, v1);
    EXPECT_EQ(panel->clearedGardenImages[1]->sprite, garden->uiSprite);
    EXPECT_EQ(panel->clearedGardenCount, 12);
}

TEST_F(GardenShuffleTest, ASetNotFullyClearedEndsWithoutReward) {
    ASSERT_TRUE(OpenPanel());
    panel->SetClearedGardens(Gardens(3));
    // Rewards are supplied on purpose: with a filled reel, only the full-clear flag can account
    // for the missing award.
    panel->SetRewards({GardenReward(), BagReward(), GardenReward()});
    panel->SetFullClear(false);
    // Comparing the whole serialized record catches a change to any stored field, not just to the
    // ones a reward would touch.
    const std::string before = SaveState::ToStoredText(*SaveState::main());
    panel->StartSlot();
    EXPECT_TRUE(panel->isSlotActive());
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(Heard(SoundEffect::ShuffleFailed), 1);
    EXPECT_EQ(Heard(SoundEffect::ShuffleSlotRolling), 0);
    EXPECT_FALSE(panel->gotGarden());
    EXPECT_TRUE(panel->gotSpiceBagRewards().empty());
    EXPECT_EQ(SaveState::ToStoredText(*SaveState::main()), before);
}

TEST_F(GardenShuffleTest, TheReelSpeedsUpAndBrakesInStepsPerFrame) {
    ASSERT_TRUE(OpenPanel());
    panel->SetClearedGardens(Gardens(2));
    panel->SetRewards({GardenReward(), GardenReward(), GardenReward(), GardenReward()});
    panel->SetFullClear(true);
    panel->StartSlot();
    // The reel's animation speed follows its velocity: rising frames spin up, falling frames
    // down to the speed of 40 units a second brake.
    engine::Animator* reel = panel->slotAnimator.get();
    ASSERT_TRUE(reel);
    // Spin-up: from the first step (10 units a second) to the top speed; brake: from the
    // first frame below the top down to 40 units a second.
    const float first = panel->AnimationSpeedFor(10.0f), top = panel->AnimationSpeedFor(panel->slotMaxVel),
                brakeEnd = panel->AnimationSpeedFor(40.0f);
    // Both counts include their end frames: rising runs from the first frame at 10 units a second
    // through the first at top speed, braking from the first below the top through the one at 40.
    // A frame that misses an expected speed exactly would leave a phase open and throw the count
    // off.
    int rising = 0, braking = 0;
    bool spinning = false, atTop = false, brakeDone = false;
    while (panel->isSlotActive() && !brakeDone) {
        world.Step();
        const float s = reel->speed();
        if (!spinning && s == first) spinning = true;
        if (spinning && !atTop) {
            ++rising;
            atTop = s == top;
        } else if (atTop && s < top) {
            ++braking;
            brakeDone = s == brakeEnd;
        }
    }
    EXPECT_EQ(rising, 200);
    EXPECT_EQ(braking, 79);
}

TEST_F(GardenShuffleTest, TheRollingSoundFollowsTheDistanceOncePerFrameAtMost) {
    ASSERT_TRUE(OpenPanel());
    panel->SetRewards({GardenReward(), GardenReward(), GardenReward(), GardenReward()});
    const float h = panel->rewardNodeTemplate->height();
    ASSERT_GT(h, 0.0f);
    panel->slotMoveSoundFreq = h;
    for (int i = 0; i < 12; ++i) panel->MoveNodes(h * 0.4f);
    // One sound for the first move, then one per full node height over the other eleven: 11 * 0.4
    // = 4.4 heights, cut to 4, so 5 in all.
    EXPECT_EQ(Heard(SoundEffect::ShuffleSlotRolling), 1 + static_cast<int>(11 * 0.4f));
    heard.clear();
    panel->MoveNodes(h * 10.0f);  // one long frame
    // A move of zero distance would give away any leftover that the long frame had carried over;
    // the count has to stay at 1.
    panel->MoveNodes(0.0f);
    EXPECT_EQ(Heard(SoundEffect::ShuffleSlotRolling), 1) << "the long frame's distance sounds once";
}

// The cycle holds frame lengths in seconds, played in order and repeated. It must not be empty,
// because the frame index is taken modulo its size. The name becomes the test's suffix, so it must
// be unique and made of characters GoogleTest accepts.
struct FrameTimes {
    const char* name;
    std::vector<double> cycle;
};

class GardenShufflePickTest : public GardenShuffleTest, public ::testing::WithParamInterface<FrameTimes> {};

TEST_P(GardenShufflePickTest, ThePickEndsExactlyOnThePointer) {
    ASSERT_TRUE(OpenPanel());
    panel->SetClearedGardens(Gardens(5));
    std::vector<ShuffleReward> rewards;
    for (int i = 0; i < 7; ++i) rewards.push_back(GardenReward());
    panel->SetRewards(rewards);
    panel->SetFullClear(true);
    panel->StartSlot();
    const std::vector<double>& cycle = GetParam().cycle;
    size_t frame = 0;
    const double end = engine::Time::unscaledTimeAsDouble() + 40.0;
    while (panel->isSlotActive() && engine::Time::unscaledTimeAsDouble() < end) {
        // The step length is set before each step, so every frame of the spin, including the one
        // where the reel stops, uses the next length in the cycle.
        world.clock().SetStep(cycle[frame++ % cycle.size()]);
        world.Step();
    }
    ASSERT_FALSE(panel->isSlotActive());
    int onPointer = 0;
    // Each comparison adds 0 or 1. The equality is exact, so a node that stops a fraction away
    // does not count, and two nodes on the pointer fail as well as none.
    for (const auto& n : panel->nodeList) onPointer += NodeY(n.get()) == panel->basePosition.y;
    EXPECT_EQ(onPointer, 1);
}

INSTANTIATE_TEST_SUITE_P(Frames, GardenShufflePickTest,
                         ::testing::Values(FrameTimes{"Steady60", {1.0 / 60.0}},
                                           FrameTimes{"Alternating", {1.0 / 30.0, 1.0 / 144.0}},
                                           FrameTimes{"Uneven", {0.011, 0.023, 0.0167, 0.041, 0.007, 0.019}},
                                           FrameTimes{"Hitches", {1.0 / 60.0, 1.0 / 60.0, 1.0 / 60.0, 0.1}}),
                         [](const ::testing::TestParamInfo<FrameTimes>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(GardenShuffleTest, AGardenAwardIsMarkedAndSaved) {
    ASSERT_TRUE(OpenPanel());
    // All entries are of one kind, so the outcome is a garden whichever entry the reel picks.
    panel->SetRewards({GardenReward(), GardenReward(), GardenReward()});
    panel->SetFullClear(true);
    panel->StartSlot();
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(panel->gotGarden(), garden);
    // Dropping the record in memory and loading it again means the check sees what was stored, not
    // what the panel left in memory.
    SaveState::Clear();
    SaveState::Load();
    ASSERT_TRUE(SaveState::main()->lightCatcherState.rewardedStages);
    const auto& won = *SaveState::main()->lightCatcherState.rewardedStages;
    EXPECT_NE(std::find(won.begin(), won.end(), garden->levelID), won.end()) << "saved";
    EXPECT_EQ(Heard(SoundEffect::ShuffleSlotFinish), 1);
}

TEST_F(GardenShuffleTest, ABagAwardAddsItsFragmentsToTheInventory) {
    ASSERT_TRUE(OpenPanel());
    panel->SetRewards({BagReward(), BagReward(), BagReward()});
    panel->SetFullClear(true);
    panel->StartSlot();
    ASSERT_TRUE(RunToEnd());
    const auto& rewards = panel->gotSpiceBagRewards();
    ASSERT_FALSE(rewards.empty());
    EXPECT_FALSE(panel->gotGarden());
    const Tamsel::Inventory& inventory = SaveState::main()->inventory;
    // Each reward remembers the count from before the award, so the inventory must equal that plus
    // the fragments granted.
    for (const auto& r : rewards)
        EXPECT_EQ(inventory.GetAbilityFragments(r.spice->id), r.previousFragments + r.totalFragments());
}

TEST_F(GardenShuffleTest, AReelWithoutEntriesAwardsNothing) {
    ASSERT_TRUE(OpenPanel());
    // No rewards are set here, so the reel is empty although the set counts as cleared. The slot
    // still has to finish by itself within the time limit.
    panel->SetFullClear(true);
    panel->StartSlot();
    ASSERT_TRUE(RunToEnd());
    EXPECT_FALSE(panel->gotGarden());
    EXPECT_TRUE(panel->gotSpiceBagRewards().empty());
}

}  // namespace

// The light catcher's panel without a camera: the colour match, the bars' speed, the full
// effects, caught charges and their rewards, the cool-down and its timer, the ready-again
// notice, the tip freeze and the stored colour set. Sampling from a real feed is in
// tests/levelselect_gl.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ShippedLevelSelect.h"
#include "ShippedRegistry.h"
#include "TestWorld.h"
#include "data/AssetList.h"
#include "data/GameSettings.h"
#include "data/Preferences.h"
#include "data/ProgressKey.h"
#include "data/SaveState.h"
#include "data/ShopItem.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/data/DateTime.h"
#include "engine/ui/Image.h"
#include "engine/ui/SdfText.h"
#include "engine/ui/Slider.h"
#include "levelselect/LevelSelectGameMode.h"
#include "levelselect/LightCatcherMenu.h"
#include "presentation/InputStream.h"
#include "presentation/SoundEffects.h"
#include "services/INotificationSystem.h"
#include "services/NotificationManager.h"
#include "ui/ShowTipsText.h"

using Tamsel::GameSettings;
using Tamsel::LightCatcherMenu;
using Tamsel::Preferences;
using Tamsel::SaveState;
using Tamsel::SoundEffect;
using Tamsel::SoundEffects;

namespace {

// Remembers what the game plans and cancels.
class RecordingNotices : public VeskShared::INotificationSystem {
public:
    // A false value stands for a device without a working notification service. IsValid hands it
    // straight back, so one class serves both the fixture and the test that expects the notice to
    // be skipped.
    explicit RecordingNotices(bool valid) : valid_(valid) {}
    std::vector<VeskShared::Notification> scheduled;
    // Ids pile up here and nothing in the class takes them out again, nor does a cancel remove the
    // matching entry from `scheduled`. A test that wants the cancels of one phase clears this list
    // by hand first.
    std::vector<int> cancelled;

    int NotificationCount() override { return static_cast<int>(scheduled.size()); }
    std::vector<VeskShared::Notification> Notifications() override { return scheduled; }
    std::vector<VeskShared::Notification> ScheduledNotifications() override { return scheduled; }
    void Initialize() override {}
    bool IsValid() override { return valid_; }
    void CancelAllNotifications() override { scheduled.clear(); }
    // Both ways of cancelling end in the same list, so a test need not care which overload the
    // panel uses.
    void CancelNotification(const VeskShared::Notification& n) override { CancelNotification(n.id); }
    void CancelNotification(int id) override { cancelled.push_back(id); }
    void ClearNotifications() override {}
    VeskShared::Notification GetNotification(int index) override {
        return scheduled.at(static_cast<size_t>(index));
    }
    void ScheduleNotification(const VeskShared::Notification& n) override { scheduled.push_back(n); }

private:
    bool valid_;
};

engine::AnimationCurve Flat(float value) {
    return engine::AnimationCurve::Constant(0.0f, 1.0f, value);
}

// A panel built in code: three bars with their images and charging objects, the reward bar,
// the counter, the camera view and the cool-down overlay with its timer, on a settable clock.
class LightCatcherTest : public ::testing::Test {
protected:
    // The settings go in before OnLoadCallback runs on the fresh state. Tests that change the
    // charge count afterwards call OnLoadCallback again before they build the panel, and a new
    // test should do the same. The allowed notice hours 0 to 23 keep the date shift out of the way
    // until a test narrows them.
    void SetUp() override {
        engine::Random::InitState(5);
        previousRegistry = Tamsel::AssetList::main;
        Tamsel::AssetList::main = testing_support::ShippedRegistry();
        engine::DateTime::SetClock([this] { return utcTicks; });
        SaveState::Clear();
        Preferences::Clear();
        settings = std::make_shared<GameSettings>();
        settings->lightCatcherChargeCount = 3;
        settings->lightCatcherRechargeMinuteDuration = Tamsel::Timespan(60, 0);
        settings->notificationHourMin = 0;
        settings->notificationHourMax = 23;
        previousSettings = GameSettings::main;
        GameSettings::main = settings;
        State().OnLoadCallback();
        notices = new RecordingNotices(true);
        // The manager takes ownership here. `notices` is a plain pointer kept for reading the
        // recorded calls, so a test that installs another system must leave it alone from then on.
        VeskShared::NotificationManager::SetSystem(std::unique_ptr<RecordingNotices>(notices));
        Tamsel::ShowTipsText::tipsCount = 0;

        auto* sounds = engine::SceneObject::Create("Sound Effects");
        sounds->AddComponent<SoundEffects>();
        soundListener = SoundEffects::requested.Add([this](SoundEffect e) {
            if (e == SoundEffect::TrophyGet) ++trophies;
        });
    }
    void TearDown() override {
        // The sound listener and the clock function both capture this fixture. They are static, so
        // each would outlive the fixture and call into a destroyed object if it were left in
        // place. The saved registry and settings go back for the tests that follow.
        SoundEffects::requested.Remove(soundListener);
        Tamsel::ShowTipsText::tipsCount = 0;
        VeskShared::NotificationManager::Reset();
        engine::DateTime::SetClock(nullptr);
        GameSettings::main = previousSettings;
        Tamsel::AssetList::main = previousRegistry;
        LightCatcherMenu::main.reset();
    }

    Tamsel::LightCatcherState& State() { return SaveState::main()->lightCatcherState; }

    // The root stays inactive while the fields are filled, so that the panel starts up with its
    // colours, bars and timer in place. The single step at the end lets it run a first frame
    // without moving the date clock. A test that needs a special record, setting or stored colour
    // set must prepare it before this call.
    LightCatcherMenu* MakeMenu() {
        root = engine::SceneObject::Create("Light Catcher");
        root->SetActive(false);
        menu = root->AddComponent<LightCatcherMenu>();
        // Four colours for three bars: a drawn set has to leave one out, and index 3 is a valid
        // entry that tests can ask for. The equal weights of 1.0 keep the bars alike.
        for (const engine::Color c : {engine::Color(1, 0, 0, 1), engine::Color(0, 1, 0, 1),
                                      engine::Color(0, 0, 1, 1), engine::Color(1, 1, 0, 1)})
            menu->colors.push_back({c, 1.0f});
        for (int i = 0; i < LightCatcherMenu::ColorCount; ++i) {
            LightCatcherMenu::ColorSlider bar;
            auto* o = engine::SceneObject::Create("Bar " + std::to_string(i), root);
            bar.slider = o->AddComponent<engine::Slider>();
            bar.fill = engine::SceneObject::Create("Fill", o)->AddComponent<engine::Image>();
            bar.colorIndicator = engine::SceneObject::Create("Indicator", o)->AddComponent<engine::Image>();
            bar.anim = engine::SceneObject::Create("Charging", o);
            menu->colorSliders.push_back(bar);
        }
        menu->white = engine::SceneObject::Create("White", root)->AddComponent<engine::Slider>();
        menu->chargeCounter = engine::SceneObject::Create("Counter", root)->AddComponent<engine::SdfText>();
        menu->cameraInput = engine::SceneObject::Create("Camera", root);
        menu->cooldownOverlay = engine::SceneObject::Create("Cool-down", root);
        menu->cooldownTimer = engine::SceneObject::Create("Timer", menu->cooldownOverlay.get())
                                  ->AddComponent<engine::SdfText>();
        menu->speedCurve = Flat(1.0f);
        root->SetActive(true);
        world.Step();
        return menu;
    }
    // Moves the date clock alone. No frame runs, so the panel learns of the new time at the next
    // world step.
    void Advance(double seconds) {
        utcTicks += static_cast<int64_t>(seconds * engine::DateTime::TicksPerSecond);
    }
    // Steps frames with the clock moving along.
    void Run(double seconds) {
        // Rounding matters because a quotient such as 2.4 / 0.02 may land just below its whole
        // number, and a plain cast would then drop a frame. Each pass moves the clock first and
        // steps second, by the same 0.02 s the world uses, so game time and date stay together.
        const int frames = static_cast<int>(std::lround(seconds / 0.02));
        for (int i = 0; i < frames; ++i) {
            Advance(0.02);
            world.Step();
        }
    }
    std::string Counter() const { return menu->chargeCounter->text; }
    // Catches one charge at once through the override.
    void CatchOne() {
        menu->SetChargeOverride(1.0f);
        // The caller must set `before` to the present count first; with its initial -1 the loop
        // would end before a single frame. It stops in the frame the count changes, or after 200
        // frames, which is 4 s. With a charge count of 1 the count goes from 0 back to 0 unseen,
        // so all 200 frames run, and the cool-down keeps a second charge from being caught
        // meanwhile.
        for (int i = 0; i < 200 && State().charges == before; ++i) Run(0.02);
        menu->SetChargeOverride(0.0f);
    }
    // Ends a running cool-down.
    void PassCooldown() {
        // Two hours and a second outlast the one-hour cool-down of the fixture as well as a
        // two-hour one. The jump costs no frames, and the one step afterwards lets the panel see
        // that the time is up.
        Advance(2.0 * 3600.0 + 1.0);
        world.Step();
    }

    testing_support::TestWorld world{0.02};
    int64_t utcTicks = engine::DateTime(2026, 6, 1, 12, 0, 0, 0, engine::DateTimeKind::Utc).ticks();
    std::shared_ptr<GameSettings> settings, previousSettings;
    std::shared_ptr<Tamsel::AssetList> previousRegistry;
    RecordingNotices* notices = nullptr;
    engine::SceneObject* root = nullptr;
    LightCatcherMenu* menu = nullptr;
    int soundListener = 0;
    int trophies = 0;
    int before = -1;
};

TEST(LightCatcherMatch, HSLOfPureAndGreyColours) {
    struct Row {
        float r, g, b, h, s, l;
    };
    // Hue is counted in turns, so green is 1/3 and blue 2/3. For the last row the largest part is
    // 0.5 and the smallest 0.25: lightness is their mean, 0.375, and saturation is 0.25 / 0.75 =
    // 1/3. Grey and white have no hue and must give 0 instead of dividing by a zero spread.
    for (const Row row :
         {Row{1, 0, 0, 0, 1, 0.5f}, Row{0, 1, 0, 1 / 3.0f, 1, 0.5f}, Row{0, 0, 1, 2 / 3.0f, 1, 0.5f},
          Row{1, 0, 1, 5 / 6.0f, 1, 0.5f}, Row{0.5f, 0.5f, 0.5f, 0, 0, 0.5f}, Row{1, 1, 1, 0, 0, 1},
          Row{0.5f, 0.25f, 0.25f, 0, 1 / 3.0f, 0.375f}}) {
        SCOPED_TRACE(testing::Message() << row.r << "," << row.g << "," << row.b);
        const LightCatcherMenu::HSL hsl = LightCatcherMenu::RGBToHSL(row.r, row.g, row.b);
        EXPECT_NEAR(hsl.h, row.h, 1e-5);
        EXPECT_NEAR(hsl.s, row.s, 1e-5);
        EXPECT_NEAR(hsl.l, row.l, 1e-5);
    }
    // The distance is signed from the first hue to the second and doubled, so that half a turn
    // counts as 1. From 0.95 to 0.05 the short way is 0.1 of a turn forward, hence 0.2.
    EXPECT_NEAR(LightCatcherMenu::HueDistance(0.95f, 0.05f), 0.2f, 1e-5);  // across red, the short way
    EXPECT_NEAR(LightCatcherMenu::HueDistance(0.05f, 0.95f), -0.2f, 1e-5);
}

TEST(LightCatcherMatch, ATargetsHueAddsItsWeightNinetyDegreesAnEighthGreyNothing) {
    testing_support::TestWorld world;
    auto* o = engine::SceneObject::Create("Catcher");
    auto* menu = o->AddComponent<LightCatcherMenu>();
    // Three different weights make a mix-up between targets visible. The fourth byte of
    // `colorData` below is no index; the first three pick the colour of each bar.
    menu->colors = {{engine::Color(1, 0, 0, 1), 2.0f},
                    {engine::Color(0, 1, 0, 1), 1.0f},
                    {engine::Color(0, 0, 1, 1), 0.5f}};
    menu->colorData = {0, 1, 2, 255};
    struct Row {
        engine::Color32 pixel;
        std::array<float, 3> expected;
    };
    // (127, 0, 255) sits a hair off 270 degrees, as eight bits allow.
    const auto match = [](engine::Color32 p, float targetHue) {
        // The expected value goes through the class's own hue helpers, which the test above pins
        // with fixed numbers. What is checked here is therefore the cube, the weight and the
        // averaging. For red against green the distance is 2/3, leaving 1/3, and its cube is the
        // 1/27 in the table.
        const float h = LightCatcherMenu::RGBToHSL(p.r / 255.0f, p.g / 255.0f, p.b / 255.0f).h;
        return std::pow(1.0f - std::fabs(LightCatcherMenu::HueDistance(h, targetHue)), 3.0f);
    };
    const engine::Color32 violetPixel{127, 0, 255};
    const float violet = match(violetPixel, 0.0f);
    for (const Row row :
         {Row{{255, 0, 0}, {2.0f, 1.0f / 27.0f, 0.5f / 27.0f}},
          Row{{0, 255, 0}, {2.0f / 27.0f, 1.0f, 0.5f / 27.0f}},
          Row{violetPixel,
              {2.0f * violet, match(violetPixel, 1 / 3.0f), 0.5f * match(violetPixel, 2 / 3.0f)}},
          Row{{128, 128, 128}, {0, 0, 0}}, Row{{0, 0, 0}, {0, 0, 0}}, Row{{255, 255, 255}, {0, 0, 0}}}) {
        SCOPED_TRACE(testing::Message()
                     << int(row.pixel.r) << "," << int(row.pixel.g) << "," << int(row.pixel.b));
        // With every pixel alike the average equals the value of one pixel, so the table can hold
        // exact results whatever the number of pixels sampled.
        const std::vector<engine::Color32> pixels(4096, row.pixel);
        menu->UpdateHueWeights(pixels);
        for (size_t k = 0; k < 3; ++k) EXPECT_NEAR(menu->targetValues[k], row.expected[k], 2e-3) << k;
    }
    EXPECT_NEAR(violet, 0.125f, 2e-3);  // a quarter turn away is an eighth at hueExp 3

    // Half red, half grey: half the weight.
    std::vector<engine::Color32> half(4096, engine::Color32(128, 128, 128));
    // Grey pixels add nothing but still count in the divisor: 2048 of 4096 pixels at weight 2.0
    // average to 1.0. If they were left out, the result would stay at 2.0 and a small spot of
    // colour would charge like a full view.
    std::fill(half.begin(), half.begin() + 2048, engine::Color32(255, 0, 0));
    menu->UpdateHueWeights(half);
    EXPECT_NEAR(menu->targetValues[0], 1.0f, 1e-4);
}

TEST(LightCatcherMatch, CooldownTextsInHoursMinutesAndSeconds) {
    EXPECT_EQ(LightCatcherMenu::CooldownText(7200), "02:00:00");
    EXPECT_EQ(LightCatcherMenu::CooldownText(7199), "01:59:59");
    // Hours are neither wrapped at a day nor cut to two digits: 360000 / 3600 is 100. A time
    // already past, such as -5, reads as zero instead of showing a minus sign.
    EXPECT_EQ(LightCatcherMenu::CooldownText(360000), "100:00:00");
    EXPECT_EQ(LightCatcherMenu::CooldownText(61), "00:01:01");
    EXPECT_EQ(LightCatcherMenu::CooldownText(-5), "00:00:00");
}

TEST_F(LightCatcherTest, TheColourSetIsDrawnStoredLittleEndianAndTinted) {
    MakeMenu();
    const auto& d = menu->colorData;
    EXPECT_EQ(d[3], 255);
    EXPECT_NE(d[0], d[1]);
    EXPECT_NE(d[1], d[2]);
    EXPECT_NE(d[0], d[2]);
    for (int i = 0; i < 3; ++i) EXPECT_LT(d[static_cast<size_t>(i)], 4);
    // The record holds a signed number and the top byte is 255, so the stored value is negative.
    // The cast to unsigned lets it be compared with the bytes put together: indices 3, 1, 0 with
    // the marker 255 give 0xFF000103, the first bar in the lowest byte.
    const uint32_t stored = static_cast<uint32_t>(Preferences::main()->lightCatcherState);
    EXPECT_EQ(stored, d[0] | d[1] << 8 | d[2] << 16 | 0xFF000000u);
    Preferences::Load();  // it was saved
    EXPECT_EQ(static_cast<uint32_t>(Preferences::main()->lightCatcherState), stored);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(menu->colorSliders[i].fill->color, menu->colors[d[i]].color);
        EXPECT_EQ(menu->colorSliders[i].colorIndicator->color, menu->colors[d[i]].color);
    }
}

TEST_F(LightCatcherTest, AStoredSetIsKeptAndOnePastTheTableIsDrawnAgain) {
    // The set has to be in the preferences before the panel starts, since that is when it is read.
    // The lowest byte is 3, so the first bar takes the fourth colour, yellow.
    Preferences::main()->lightCatcherState = static_cast<int32_t>(0xFF000103u);
    MakeMenu();
    EXPECT_EQ(menu->colorData, (std::array<uint8_t, 4>{3, 1, 0, 255}));
    EXPECT_EQ(menu->colorSliders[0].fill->color, engine::Color(1, 1, 0, 1));
    // The old panel must be gone before the next one is built, because a second panel is removed
    // while a first one exists.
    engine::Object::DestroyImmediate(root);

    engine::LogCapture log;
    // Only the lowest byte is wrong: 9 lies past the four colours, while the other two indices and
    // the marker are still good. One bad index is enough for the whole set to be drawn anew, with
    // a warning.
    Preferences::main()->lightCatcherState = static_cast<int32_t>(0xFF000109u);
    MakeMenu();
    EXPECT_TRUE(log.Contains("past the colour table", engine::LogLevel::Warning));
    for (int i = 0; i < 3; ++i) EXPECT_LT(menu->colorData[static_cast<size_t>(i)], 4);
}

TEST_F(LightCatcherTest, AtACurveValueOfOneAnEmptyBarFillsInFiveSeconds) {
    MakeMenu();
    menu->OnOpen();
    Run(2.5);
    // One frame adds 0.02 / 5 = 0.004, so the tolerance of 0.01 allows for a frame or two at the
    // start. The checks after it close in on five seconds from both sides: not full at 4.9 s,
    // caught by 5.1 s.
    EXPECT_NEAR(menu->chargeValues[0], 0.5f, 0.01f);
    EXPECT_NEAR(menu->colorSliders[0].slider->value(), menu->chargeValues[0], 1e-6);
    EXPECT_TRUE(menu->colorSliders[0].anim->activeSelf());
    Run(2.4);
    EXPECT_LT(menu->chargeValues[0], 1.0f);
    EXPECT_EQ(State().charges, 0);
    Run(0.2);
    EXPECT_EQ(State().charges, 1);  // all three full: a charge
    EXPECT_TRUE(menu->isOnCooldown);
    EXPECT_EQ(menu->chargeValues[0], 0.0f);
}

TEST_F(LightCatcherTest, TrophyGetPlaysOncePerBarPerCharge) {
    MakeMenu();
    // With this straight curve the speed equals the match. Bar 0 at 1.0 is full after 5 s, while
    // the bars at 0.3 reach about 0.6 in the 10 s. Targets and current values are set alike so
    // that no easing towards the target disturbs the sums.
    menu->speedCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    menu->targetValues = menu->currentValues = {1.0f, 0.3f, 0.3f};
    menu->OnOpen();
    Run(10.0);  // bar 0 full at 5 s, then held there
    EXPECT_EQ(menu->chargeValues[0], 1.0f);
    EXPECT_LT(menu->chargeValues[1], 1.0f);
    // Bar 0 has been full for about five seconds by now, so a count of one shows that the sound
    // belongs to the moment of filling and not to each full frame.
    EXPECT_EQ(trophies, 1);
    EXPECT_FALSE(menu->colorSliders[0].anim->activeSelf());
    before = State().charges;
    CatchOne();
    EXPECT_EQ(trophies, 3);
    // The mask remembers which bars have played their effect. It has to be empty once the charge
    // is caught, or the same bars would stay silent for the next one.
    EXPECT_EQ(menu->barFillEffectMask, 0);

    // The next charge plays them again.
    PassCooldown();
    menu->targetValues = menu->currentValues = {1.0f, 0.3f, 0.3f};
    // Six seconds are enough for bar 0 to fill again and leave the others near 0.36, so exactly
    // one more sound is due.
    Run(6.0);
    EXPECT_EQ(trophies, 4);
}

TEST_F(LightCatcherTest, TheThirdChargeOpensABagAndTheCounterReadsZeroOfThree) {
    auto bag = std::make_shared<Tamsel::ShopItemSpiceBag>();
    Tamsel::SpiceBagRewardTier tier;
    // A single tier at 1.0 leaves the draw nothing else to pick, so the bag does not depend on the
    // random seed.
    tier.percentage = 1.0f;
    tier.reward = bag;
    settings->exceededLightCatcherRewardTiers = std::vector<Tamsel::SpiceBagRewardTier>{tier};
    MakeMenu();
    menu->OnOpen();
    EXPECT_EQ(Counter(), "0 / 3");
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        before = State().charges;
        CatchOne();
        if (n < 3) {
            EXPECT_EQ(Counter(), std::to_string(n) + " / 3");
            EXPECT_FALSE(menu->rewarding());
            // A new charge cannot be caught during the cool-down, so it is skipped after the first
            // two. After the third it is left running, and the reward is still open when the
            // checks follow.
            PassCooldown();
        }
    }
    EXPECT_EQ(State().charges, 0);
    EXPECT_EQ(State().nextChargeCount, 3);
    EXPECT_EQ(Counter(), "0 / 3");
    EXPECT_TRUE(menu->rewarding());
    EXPECT_TRUE(SaveState::main()->progress.IsAchieved(Tamsel::ProgressKey::FIRST_FULL_CHARGE_COLOR_CATCH));
    // The record was saved with the charge.
    ASSERT_TRUE(SaveState::Load());
    EXPECT_EQ(SaveState::main()->lightCatcherState.charges, 0);
    EXPECT_NE(SaveState::main()->lightCatcherState.resetTimeBinary, 0);
}

TEST_F(LightCatcherTest, AnEmptyTierTableGivesNoBagWithOneWarning) {
    settings->lightCatcherChargeCount = 1;
    State().OnLoadCallback();
    MakeMenu();
    menu->OnOpen();
    // The capture begins after the panel is built and opened, so the count of warnings covers the
    // catch alone. CatchOne runs its full four seconds here, which also shows that the warning is
    // not repeated frame by frame.
    engine::LogCapture log;
    before = State().charges;
    CatchOne();
    EXPECT_FALSE(menu->rewarding());
    EXPECT_TRUE(log.Contains("no bag is given", engine::LogLevel::Warning));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_EQ(State().charges, 0);
}

TEST_F(LightCatcherTest, APendingRewardHoldsTheCooldownPastItsEnd) {
    auto bag = std::make_shared<Tamsel::ShopItemSpiceBag>();
    Tamsel::SpiceBagRewardTier tier;
    tier.percentage = 1.0f;
    tier.reward = bag;
    settings->exceededLightCatcherRewardTiers = std::vector<Tamsel::SpiceBagRewardTier>{tier};
    settings->lightCatcherChargeCount = 1;
    State().OnLoadCallback();
    MakeMenu();
    auto* dialog = engine::SceneObject::Create("Present", root);
    menu->presentDialogAnimator = dialog->AddComponent<engine::Animator>();
    // An active dialog means the present is still waiting. It starts hidden, and the panel is
    // expected to show it by itself after the catch.
    dialog->SetActive(false);
    menu->OnOpen();
    before = State().charges;
    CatchOne();
    world.Step();
    EXPECT_TRUE(dialog->activeSelf());  // the present waits for its tap
    PassCooldown();
    Run(1.0);
    // The hour is over, yet overlay and camera stay as they were during the cool-down, because
    // charging must not resume behind an unopened present. Once the dialog is hidden a few frames
    // are enough to end both the reward and the cool-down.
    EXPECT_TRUE(menu->isOnCooldown);
    EXPECT_TRUE(menu->cooldownOverlay->activeSelf());
    EXPECT_FALSE(menu->cameraInput->activeSelf());
    dialog->SetActive(false);  // tapped and closed
    Run(0.1);
    EXPECT_FALSE(menu->rewarding());
    EXPECT_FALSE(menu->isOnCooldown);
    EXPECT_TRUE(menu->cameraInput->activeSelf());
}

TEST_F(LightCatcherTest, TheTimerShowsTwoHoursAndChangesOncePerSecond) {
    MakeMenu();
    menu->OnOpen();
    before = State().charges;
    // Changed after opening but before the catch, which shows that the duration is taken when the
    // charge lands and not when the panel starts.
    settings->lightCatcherRechargeMinuteDuration = Tamsel::Timespan(120, 0);
    CatchOne();
    EXPECT_EQ(menu->cooldownTimer->text, "02:00:00");
    std::vector<std::string> shown{menu->cooldownTimer->text};
    for (int i = 0; i < 150; ++i) {  // 3 s
        Run(0.02);
        // Recording changes alone keeps the list short: a timer that jumped back, skipped a second
        // or flickered within one would add or alter an entry.
        if (menu->cooldownTimer->text != shown.back()) shown.push_back(menu->cooldownTimer->text);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"02:00:00", "01:59:59", "01:59:58", "01:59:57"}));

    // A cool-down of 100 hours shows its hours whole.
    engine::Object::DestroyImmediate(root);
    // The end date is written straight into the save state, which outlives the destroyed panel.
    // The new panel has to pick up the running cool-down from there at its start, without a catch
    // of its own.
    State().SetResetTime(engine::DateTime::Now().AddHours(100));
    MakeMenu();
    EXPECT_TRUE(menu->isOnCooldown);
    EXPECT_EQ(menu->cooldownTimer->text, "100:00:00");
    Run(1.0);
    EXPECT_EQ(menu->cooldownTimer->text, "99:59:59");
}

TEST_F(LightCatcherTest, AnOpenTipFreezesSamplingChargingAndTheLoop) {
    MakeMenu();
    menu->OnOpen();
    Run(1.0);
    const auto charged = menu->chargeValues;
    ASSERT_GT(charged[0], 0.0f);
    ASSERT_TRUE(SoundEffects::main->IsLoopEnabled(SoundEffect::GateVacuum));
    menu->OnClose();
    menu->OnOpen();  // stops the sampling routine; the next step would start it
    Tamsel::ShowTipsText::tipsCount = 1;
    // The first second of charging has already recorded cancels. They are cleared so that an empty
    // list at the end proves that the frozen panel does not even reach its notice handling, while
    // the sound loop is left as it was.
    notices->cancelled.clear();
    Run(2.0);
    EXPECT_EQ(menu->chargeValues, charged);
    EXPECT_FALSE(menu->sampling());
    EXPECT_TRUE(SoundEffects::main->IsLoopEnabled(SoundEffect::GateVacuum));
    EXPECT_TRUE(notices->cancelled.empty());
    Tamsel::ShowTipsText::tipsCount = 0;
    Run(0.1);
    EXPECT_GT(menu->chargeValues[0], charged[0]);
    EXPECT_TRUE(menu->sampling());
}

TEST_F(LightCatcherTest, ANoticeIsPlannedAtTheMovedDateAndCancelledWhileCharging) {
    settings->notificationHourMin = 9;
    settings->notificationHourMax = 20;
    // A cool-down that ends at 23 h local time, past the allowed hours.
    int hours = (23 - engine::DateTime::Now().hour() + 24) % 24;
    // At 23 h the sum above gives 0, which would be a cool-down without length, so a whole day is
    // used. From 12 h local time it gives 11. The local hour is computed because the fixed UTC
    // start falls on a different hour in each time zone.
    if (hours == 0) hours = 24;
    settings->lightCatcherRechargeMinuteDuration = Tamsel::Timespan(hours * 60, 0);
    MakeMenu();
    menu->OnOpen();
    Run(0.1);
    EXPECT_FALSE(notices->cancelled.empty());
    for (int id : notices->cancelled) EXPECT_EQ(id, 1000);
    before = State().charges;
    CatchOne();
    EXPECT_TRUE(notices->scheduled.empty());  // a second of real time first
    Run(1.1);
    ASSERT_EQ(notices->scheduled.size(), 1u);
    const VeskShared::Notification& n = notices->scheduled[0];
    EXPECT_EQ(n.id, 1000);
    EXPECT_FALSE(n.repeat);
    EXPECT_EQ(State().resetTime().hour(), 23);
    // The reset time itself stays at 23 h; the notice alone moves. Since 20 is the last allowed
    // hour, it goes to 9 h on the following day, which is also why it must be later than the reset
    // time.
    EXPECT_EQ(n.dateTime, settings->GetAvailableNotificationDate(State().resetTime()));
    EXPECT_EQ(n.dateTime.hour(), 9);  // moved to the next morning
    EXPECT_GT(n.dateTime, State().resetTime());

    // Charging again cancels it every frame.
    notices->cancelled.clear();
    Advance(hours * 3600.0 + 1.0);
    Run(0.1);
    EXPECT_FALSE(menu->isOnCooldown);
    // Run(0.1) makes five frames. One may go to ending the cool-down, so four cancels are the
    // least that a cancel in each charging frame gives.
    EXPECT_GE(notices->cancelled.size(), 4u);
}

TEST_F(LightCatcherTest, WithoutANotificationServiceTheNoticeIsSkippedWithOneLine) {
    VeskShared::NotificationManager::SetSystem(std::make_unique<RecordingNotices>(false));
    MakeMenu();
    menu->OnOpen();
    engine::LogCapture log;
    before = State().charges;
    CatchOne();
    // The notice is planned about a second after the catch, so the run must last longer than that
    // to reach the check for a service. Charge and cool-down have to survive its absence.
    Run(1.5);
    EXPECT_TRUE(log.Contains("no notification service"));
    EXPECT_EQ(State().charges, 1);
    EXPECT_TRUE(menu->isOnCooldown);
}

TEST_F(LightCatcherTest, AChargeCountOfZeroKeepsTheRewardBarFiniteAndPaysNoBagAtOnce) {
    auto bag = std::make_shared<Tamsel::ShopItemSpiceBag>();
    Tamsel::SpiceBagRewardTier tier;
    tier.percentage = 1.0f;
    tier.reward = bag;
    settings->exceededLightCatcherRewardTiers = std::vector<Tamsel::SpiceBagRewardTier>{tier};
    settings->lightCatcherChargeCount = 0;
    State().OnLoadCallback();
    MakeMenu();
    menu->OnOpen();
    Run(1.0);
    // The bar's fill is a share of the charge count, and dividing by zero would hand the slider an
    // infinite or undefined value.
    EXPECT_TRUE(std::isfinite(menu->white->value()));
    before = State().charges;
    CatchOne();
    EXPECT_FALSE(menu->rewarding());
    EXPECT_EQ(State().charges, 1);

    // A stored count of 0 reads as the tuning's, at least 1.
    State().nextChargeCount = 0;
    EXPECT_EQ(LightCatcherMenu::NextChargeCount(State()), 1);
    settings->lightCatcherChargeCount = 4;
    // Negative stored counts are treated like 0 and give way to the setting, here 4. In the case
    // above the setting was 0 as well, so the lower limit of 1 applied.
    State().nextChargeCount = -2;
    EXPECT_EQ(LightCatcherMenu::NextChargeCount(State()), 4);
}

TEST_F(LightCatcherTest, WithoutAValidFeedNoSampleIsTakenAndTheTargetsStay) {
    MakeMenu();
    menu->targetValues = {0.4f, 0.2f, 0.1f};
    EXPECT_FALSE(menu->SampleNow());
    auto* feedObject = engine::SceneObject::Create("Feed");
    feedObject->SetActive(false);
    auto* feed = feedObject->AddComponent<Tamsel::InputStream>();
    // Set while the object is inactive, so that the stream does not start by itself on activation.
    // This gives the second case: a feed that exists but delivers no picture.
    feed->playOnAwake = false;
    feedObject->SetActive(true);
    EXPECT_FALSE(menu->SampleNow());
    menu->OnOpen();
    Run(2.0);
    EXPECT_EQ(menu->targetValues, (std::array<float, 3>{0.4f, 0.2f, 0.1f}));
    // The kept targets must not pull the current values along either. Without a sample the bars'
    // match stays at zero, even with the panel open for two seconds.
    EXPECT_EQ(menu->currentValues, (std::array<float, 3>{0.0f, 0.0f, 0.0f}));
    engine::Object::DestroyImmediate(feedObject);
}

TEST_F(LightCatcherTest, OpeningAchievesTheFirstOpenAndTheOverrideIsClamped) {
    MakeMenu();
    EXPECT_FALSE(SaveState::main()->progress.IsAchieved(Tamsel::ProgressKey::FIRST_OPEN_COLOR_CATCHER));
    menu->OnOpen();
    EXPECT_TRUE(menu->isCharging);
    EXPECT_TRUE(SaveState::main()->progress.IsAchieved(Tamsel::ProgressKey::FIRST_OPEN_COLOR_CATCHER));
    menu->OnClose();
    EXPECT_FALSE(menu->isCharging);
    const auto held = menu->chargeValues;
    Run(1.0);
    EXPECT_EQ(menu->chargeValues, held);  // closed: no charging
    menu->SetChargeOverride(3.0f);
    EXPECT_EQ(menu->chargeOverride(), 1.0f);
    menu->SetChargeOverride(-1.0f);
    EXPECT_EQ(menu->chargeOverride(), 0.0f);
    menu->chargeValues = {1.0f, 1.0f, 0.9999f};
    // The mean of these three is about 0.99997; times 1.0001 it passes 1 and is cut back to
    // exactly 1. Without the lift a bar short by a rounding error would hold up the charge. The
    // next case shows the same factor on a mean of 0.2.
    EXPECT_EQ(menu->chargeValue(), 1.0f);  // the mean's small lift catches rounding
    menu->chargeValues = {0.5f, 0.0f, 0.1f};
    EXPECT_NEAR(menu->chargeValue(), 0.2f * 1.0001f, 1e-6);
}

TEST_F(LightCatcherTest, ASecondPanelIsRemovedAtOnce) {
    MakeMenu();
    auto* other = engine::SceneObject::Create("Second");
    engine::Ref<engine::SceneObject> ref(other);
    // The object is active, so the panel starts inside AddComponent and removes its object there.
    // The returned pointer is therefore ignored, and the reference is already empty without a
    // world step.
    other->AddComponent<LightCatcherMenu>();
    EXPECT_FALSE(ref);
    EXPECT_EQ(LightCatcherMenu::main.get(), menu);
}

// The shipped panel: the strip opens it on its slot and closes it when it leaves; the tips
// button shows the shipped tip, which freezes the panel.
TEST(LightCatcherShipped, TheStripOpensAndClosesThePanelAndItsTipFreezesIt) {
    testing_support::TestWorld world(0.02);
    levelselect_test::FreshRecordWithFirstGarden(3);
    ASSERT_TRUE(levelselect_test::LoadLevelSelect(world));
    Tamsel::LevelSelectGameMode* mode = Tamsel::LevelSelectGameMode::main.get();
    ASSERT_NE(mode, nullptr);
    const auto settle = [&](float slot) {
        // The strip lands exactly on its slot, so comparing floats for equality works; 300 frames
        // limit the wait. The extra step gives the panel a frame to react to the arrival, and the
        // result is checked again after it.
        for (int i = 0; i < 300 && mode->backgroundCurrent != slot; ++i) world.Step();
        world.Step();
        return mode->backgroundCurrent == slot;
    };
    mode->OnStageNext();
    ASSERT_TRUE(settle(1.0f));
    LightCatcherMenu* menu = LightCatcherMenu::main.get();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isCharging);
    EXPECT_EQ(menu->colors.size(), 8u);
    EXPECT_EQ(menu->colorSliders.size(), 3u);
    const size_t first = menu->colorData[0];
    EXPECT_EQ(menu->colorSliders[0].colorIndicator->color,
              menu->colors[first].color);  // the fill's alpha blinks
    EXPECT_NE(Preferences::main()->lightCatcherState, 0);

    menu->OnOpenTips();
    world.Step(2);
    EXPECT_TRUE(menu->tipsMenu);
    EXPECT_TRUE(Tamsel::ShowTipsText::tipsOpen());
    // With the override at full the bars would rise in every frame, so unchanged values after 30
    // frames can come from the open tip alone.
    menu->SetChargeOverride(1.0f);
    const auto held = menu->chargeValues;
    world.Step(30);
    EXPECT_EQ(menu->chargeValues, held);
    Tamsel::ShowTipsText::tipsCount = 0;
    engine::Object::DestroyImmediate(&menu->tipsMenu->gameObject());
    world.Step(5);
    EXPECT_GT(menu->chargeValues[0], held[0]);

    mode->OnStagePrevious();
    // One step is enough: the panel closes as soon as the strip starts to leave, not when it
    // reaches the next slot.
    world.Step();
    EXPECT_FALSE(menu->isCharging);
    // The mode keeps static state beyond the scene, so it is reset for the next test in the same
    // process.
    Tamsel::LevelSelectGameMode::ResetStatics();
    Tamsel::GameMode::ResetProcessState();
}

}  // namespace

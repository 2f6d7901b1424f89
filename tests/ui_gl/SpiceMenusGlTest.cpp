// The spice-bag menu and the garden shuffle drawn through the real GLES device on a hidden
// window of half the reference size (a canvas unit is half a pixel), checked by colour at
// known places: the screens a player sees mid-flight, at the results row and at rest.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Requires.h"
#include "ShippedRegistry.h"
#include "TestWorld.h"
#include "data/Ability.h"
#include "data/AssetList.h"
#include "data/GameSettings.h"
#include "data/LevelState.h"
#include "data/RewardTiers.h"
#include "data/SaveState.h"
#include "data/StageProfile.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/data/Assets.h"
#include "engine/data/Template.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/GlesRenderDevice.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/RectTransform.h"
#include "foundation/LocalizationDictionary.h"
#include "game/GameMode.h"
#include "levelselect/GardenShuffleMenu.h"
#include "ui/SpiceBagMenu.h"

namespace {

// Half of 720 by 1280. The conversion in At relies on that ratio, so a change of size needs a
// change of its factor too.
constexpr int kW = 360, kH = 640;

// Sets up the window, device and camera, and adds two ways of looking at moving screens: StepUntil
// waits for a state instead of a fixed time, and CountNear finds a colour wherever it happens to
// be.
class SpiceMenusGl : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<engine::Window>("spice menus test", kW, kH, true);
        window->Startup();
        // Checked before the device is replaced, since nothing after this can draw without a
        // context.
        TAMSEL_REQUIRE_MACHINE(window->hasContext(), "no GL context from the offscreen driver");
        engine::Screen::SetSize(kW, kH);
        engine::RenderModule::main()->SetDevice(std::make_unique<engine::GlesRenderDevice>());
        Tamsel::GameMode::ResetProcessState();
        // Fetched after the reset of the process state. The shuffle test fills in more of it
        // before handing it to a GameMode.
        registry = testing_support::ShippedRegistry();
        engine::SceneObject* cam = engine::SceneObject::Create("Camera");
        cam->SetTag("MainCamera");
        cam->transform().SetPosition({0, 0, -10});
        auto* camera = cam->AddComponent<engine::Camera>();
        camera->SetOrthographic(true);
        camera->SetBackgroundColor(engine::Color(0, 0, 0, 1));
    }
    void TearDown() override {
        // The device is swapped before the window goes, because a GLES device is of no use without
        // its context.
        if (engine::RenderModule::main())
            engine::RenderModule::main()->SetDevice(std::make_unique<engine::NullRenderDevice>());
        window.reset();
        Tamsel::GameMode::ResetProcessState();
        engine::Screen::SetSize(720, 1280);
    }
    // A point given in reference-canvas units from the screen's centre.
    engine::Color32 At(float cx, float cy) {
        std::vector<uint8_t> rgba;
        EXPECT_TRUE(window->ReadPixels(rgba));
        // The point (250, -40) becomes x = 180 + 125 = 305 and y = 320 - 20 = 300, counted from
        // the bottom left. Points must stay within 360 units of the centre across and 640 up or
        // down.
        const int x = static_cast<int>(kW / 2 + cx * 0.5f), y = static_cast<int>(kH / 2 + cy * 0.5f);
        const size_t i = (static_cast<size_t>(y) * kW + static_cast<size_t>(x)) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
    }
    // Counts the pixels whose red, green and blue are each within the tolerance. It serves for
    // things in flight, whose place cannot be known in advance.
    int CountNear(engine::Color32 want, int tolerance = 24) {
        std::vector<uint8_t> rgba;
        EXPECT_TRUE(window->ReadPixels(rgba));
        int n = 0;
        for (size_t i = 0; i + 3 < rgba.size(); i += 4)
            n += std::abs(rgba[i] - want.r) <= tolerance && std::abs(rgba[i + 1] - want.g) <= tolerance &&
                 std::abs(rgba[i + 2] - want.b) <= tolerance;
        return n;
    }
    // Saves the picture for a look when TAMSEL_SCREENSHOT_DIR is set.
    void Keep(const char* name) {
        const char* dir = std::getenv("TAMSEL_SCREENSHOT_DIR");
        if (!dir) return;
        std::vector<uint8_t> rgba, flipped;
        ASSERT_TRUE(window->ReadPixels(rgba));
        flipped.resize(rgba.size());
        const size_t row = static_cast<size_t>(kW) * 4;
        // Turns the picture over, because the read-back begins with the bottom row and the PNG
        // with the top one.
        for (int y = 0; y < kH; ++y)
            std::copy_n(&rgba[static_cast<size_t>(kH - 1 - y) * row], row,
                        &flipped[static_cast<size_t>(y) * row]);
        engine::WritePng(std::string(dir) + "/" + name + ".png", kW, kH, flipped.data());
    }
    template <class F>
    bool StepUntil(F done, double seconds = 20.0) {
        // The limit is counted in unscaled time, so it also runs out while the game is paused, and
        // a state that never comes ends in false instead of a hang.
        const double end = engine::Time::unscaledTimeAsDouble() + seconds;
        // The condition is tested before the first step, so a state already reached costs no
        // frame. The deadline is looked at only while the condition is false.
        while (!done()) {
            if (engine::Time::unscaledTimeAsDouble() > end) return false;
            world.Step();
        }
        return true;
    }

    testing_support::TestWorld world;
    std::unique_ptr<engine::Window> window;
    std::shared_ptr<Tamsel::AssetList> registry;
};

void ExpectColor(engine::Color32 got, engine::Color32 want, const char* where, int tolerance = 12) {
    EXPECT_NEAR(got.r, want.r, tolerance) << where;
    EXPECT_NEAR(got.g, want.g, tolerance) << where;
    EXPECT_NEAR(got.b, want.b, tolerance) << where;
}

// The expected colours, named once because both tests compare against the card colour. They have
// to follow the templates and pictures they stand for.
const engine::Color32 kSkin0(0x1F, 0x4A, 0x3A, 255), kCard(0xF4, 0xEB, 0xD9, 255),
    kFragment(0xFF, 0xD6, 0x6B, 255), kSpice(0xE0, 0x91, 0x3A, 255), kWindow(0x16, 0x20, 0x2B, 255);

Tamsel::ShopItem::SpiceBagReward Reward(int given) {
    Tamsel::ShopItem::SpiceBagReward r;
    r.spiceFragments = given;
    // Each reward gets an ability of its own, so the two rewards in the list are different spices
    // and take two places in the results row.
    r.spice = std::make_shared<Tamsel::Ability>();
    r.spice->requirement = 5;
    return r;
}

TEST_F(SpiceMenusGl, TheBagMenuMidFlightAndAtItsResults) {
    auto t = engine::Assets::Load<engine::Template>("templates/ui/SpiceBagMenu.template.json");
    ASSERT_TRUE(t);
    engine::Ref<Tamsel::SpiceBagMenu> menu = engine::Instantiate(*t)->GetComponent<Tamsel::SpiceBagMenu>();
    auto bag = engine::Assets::Load<Tamsel::ShopItemSpiceBag>("spicebags/SmallSpiceBag.asset.json");
    ASSERT_TRUE(bag);
    // With a requirement of 5, one reward brings more fragments than needed and the other fewer,
    // so both sides of the requirement are on screen.
    std::vector<Tamsel::ShopItem::SpiceBagReward> rewards = {Reward(12), Reward(3)};
    // The parent is set before the list is handed to the menu, and the local bag holds the asset
    // until the end of the test.
    for (auto& r : rewards) r.parentBag = bag.get();
    menu->SetRewardList(rewards);
    // Waits for several fragments to be in the air at once, so the picture does not depend on how
    // long the menu takes to open.
    ASSERT_TRUE(StepUntil([&] { return menu->flyingCount() >= 4; }));
    Keep("spice_bag_flight");
    ExpectColor(At(-330, 0), kSkin0, "the skin beside the board");
    ExpectColor(At(250, -40), kCard, "the first board");
    // Fragments move, so their colour is counted over the whole picture. More than 20 pixels rules
    // out a few stray ones from blended edges.
    EXPECT_GT(CountNear(kFragment), 20) << "fragments in the air";

    menu->SkipToResults();
    // The exact comparison works only because the results view ends on 0 itself; a slide that
    // merely came close would run into the time limit.
    ASSERT_TRUE(StepUntil([&] { return menu->resultsView->anchoredPosition.x == 0.0f; }));
    world.Step(30);  // the results layer fades in
    Keep("spice_bag_results");
    // The row's icons sit 90 units apart, 60 above the middle of the board window (40 below centre).
    ExpectColor(At(-225, 20), kSpice, "the first result");
    // One place further along the row: -225 + 90 = -135, at the same height.
    ExpectColor(At(-135, 20), kSpice, "the second result");
    // Five places right of the first icon (-225 + 5 * 90 = 225), where a row with two results must
    // be empty.
    ExpectColor(At(225, 20), kCard, "no third spice: the row's card shows");
    // Expecting exactly zero calls for a closer match than in flight, so the tolerance drops from
    // 24 to 8 and similar shades at rest are not counted.
    EXPECT_EQ(CountNear(kFragment, 8), 0) << "nothing flies any more";
}

TEST_F(SpiceMenusGl, TheShuffleAtRestWithItsPickUnderThePointer) {
    auto garden = engine::Assets::Load<Tamsel::StageProfile>("stages/Garden01.asset.json");
    ASSERT_TRUE(garden);
    registry->levelStageProfiles = {garden};
    registry->localizationDictionary = engine::Assets::Load<Tamsel::LocalizationDictionary>(
        "localization/LocalizationDictionary.asset.json");
    engine::SceneObject* o = engine::SceneObject::Create("Game Mode");
    // The GameMode is kept inactive until it has its asset list, so that activation does not run
    // without one.
    o->SetActive(false);
    o->AddComponent<Tamsel::GameMode>()->assetList = registry;
    o->SetActive(true);
    world.Step();
    // Cleared once the GameMode has had its first frame, so the panel is built over an empty save.
    Tamsel::SaveState::Clear();

    auto t = engine::Assets::Load<engine::Template>("templates/ui/GardenShuffle.template.json");
    ASSERT_TRUE(t);
    auto* panel = engine::Instantiate(*t)->GetComponent<Tamsel::GardenShuffleMenu>();
    std::vector<Tamsel::LevelState> states;
    // Seven gardens fill a row of five and leave two for the next. The variations run 0, 1, 2, 0,
    // 1, 2, 0, so the first gate takes the first variation's colour.
    for (int i = 0; i < 7; ++i) {
        Tamsel::LevelState s(garden->levelID);
        s.variation = i % 3;
        states.push_back(s);
    }
    panel->SetClearedGardens(states);
    Tamsel::ShuffleReward reward;
    reward.garden = garden;
    // All six rewards are the same garden, so the colours checked below hold whichever one the
    // reel picks.
    panel->SetRewards(std::vector<Tamsel::ShuffleReward>(6, reward));
    panel->SetFullClear(true);
    panel->StartSlot();
    // The spin gets 40 s of unscaled time, twice the default limit, and the test goes on as soon
    // as the slot reports that it has stopped.
    ASSERT_TRUE(StepUntil([&] { return !panel->isSlotActive(); }, 40.0));
    world.Step();
    Keep("garden_shuffle_rest");
    // The reel window is 300 units high, 220 below the centre; the pick's card fills the
    // middle, the gaps between cards lie 60 units above and below it.
    ExpectColor(At(150, -220), kCard, "the pick's card at the pointer");
    // One unit inside the gap's 60. After halving, the pick's centre is pixel row 210 and this
    // point is row 239.
    ExpectColor(At(150, -220 + 59), kWindow, "the gap above the pick");
    // The matching gap below, at pixel row 180. Finding both shows the card resting centred on the
    // pointer, not merely covering it.
    ExpectColor(At(150, -220 - 59), kWindow, "the gap below the pick");
    // Gaps 60 units either side of the pick put the next card's centre 120 up, so 100 falls on
    // that card and still inside the window's half height of 150.
    ExpectColor(At(150, -220 + 100), kCard, "the next card up");
    // The grid: row one holds five gardens, tinted by their variations; row two two.
    const engine::Color v0 = (*garden->variations)[0].color;
    // The tint comes from the garden's own data, so the test follows a change of colour there.
    // Adding 0.5 rounds to the nearest byte: a channel of 0.5 gives 128, not 127.
    const engine::Color32 tint(static_cast<uint8_t>(v0.r * 255 + 0.5f),
                               static_cast<uint8_t>(v0.g * 255 + 0.5f),
                               static_cast<uint8_t>(v0.b * 255 + 0.5f), 255);
    // A gate's left post: 33 units left of and 22 below its picture's centre.
    ExpectColor(At(-224 - 33, 330 + 150 - 22), tint, "the first garden's gate", 20);
    // The last column mirrors the first one at -224, and row two lies 110 units below row one.
    // Only two gardens are in that row, so the plain dark background must show here.
    ExpectColor(At(224 + 30, 330 + 40 - 22), engine::Color32(0x0B, 0x14, 0x20, 255),
                "no sixth garden in row two", 20);
}

}  // namespace

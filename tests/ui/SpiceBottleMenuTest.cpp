/*
 * Opens the spice gift menu beside a level select mode and follows its cards from the first to the
 * confirmation. The menu shows one card at a time and brings up its buttons after a delay; OnNext
 * moves on, and on the last card it clears the mode's awaitingUIConfirm and closes the menu.
 */
#include "ShippedRegistry.h"
#include "SpiceMenusFixture.h"
#include "data/AssetList.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "levelselect/LevelSelectGameMode.h"
#include "ui/SpiceBottleMenu.h"
#include "ui/SpiceBottleMenuItem.h"

using namespace spice_menus;
using Tamsel::LevelSelectGameMode;
using Tamsel::SpiceBottleMenu;

namespace {

class SpiceBottleMenuTest : public ::testing::Test {
protected:
    SpiceBottleMenuTest() {
        Tamsel::GameMode::ResetProcessState();
        engine::SceneObject* o = engine::SceneObject::Create("Level Select");
        // Inactive until the asset list is set, so the mode wakes with it in place and can become
        // LevelSelectGameMode::main.
        o->SetActive(false);
        mode = o->AddComponent<LevelSelectGameMode>();
        mode->assetList = testing_support::ShippedRegistry();
        o->SetActive(true);
        world.Step();
    }
    ~SpiceBottleMenuTest() override {
        // The time scale is global, and a test that pauses the game would leave later ones
        // stopped.
        engine::Time::SetTimeScale(1.0f);
        Tamsel::GameMode::ResetProcessState();
    }
    SpiceBottleMenu* OpenWith(const std::vector<std::shared_ptr<Tamsel::Ability>>& gifts) {
        SpiceBottleMenu* m = Open<SpiceBottleMenu>("templates/ui/SpiceGiftMenu.template.json");
        if (m) m->SetAbilities(gifts);
        menu = m;
        // Raised as a waiting dialog would, so that a test can see the menu clear it.
        mode->awaitingUIConfirm = true;
        return m;
    }
    bool buttonsShown() const { return menu->nextButton->gameObject().activeSelf(); }

    testing_support::TestWorld world;
    LevelSelectGameMode* mode = nullptr;
    engine::Ref<SpiceBottleMenu> menu;
};

TEST_F(SpiceBottleMenuTest, OneCardPerGiftEachHeldForTwoSecondsOfRealTime) {
    ASSERT_EQ(LevelSelectGameMode::main.get(), mode);
    ASSERT_TRUE(OpenWith({MakeSpice(3), nullptr, MakeSpice(5)}));
    world.Step();
    ASSERT_EQ(menu->items.size(), 2u) << "the empty gift has no card";
    EXPECT_TRUE(menu->items[0]->gameObject().activeSelf());
    EXPECT_FALSE(menu->items[1]->gameObject().activeSelf());
    EXPECT_EQ(Shown(menu->items[0]->amountLocalizable.get()), "x1");

    // Paused game: the delay counts real time all the same.
    engine::Time::SetTimeScale(0.0f);
    EXPECT_FALSE(buttonsShown());
    // Just past the 2 s delay. The second card starts its own: 1.9 s is too early, and 0.15 s more
    // is enough.
    world.StepSeconds(2.05);
    ASSERT_TRUE(buttonsShown());
    menu->OnNext();
    EXPECT_FALSE(buttonsShown()) << "a second quick tap finds no button";
    EXPECT_TRUE(menu->items[1]->gameObject().activeSelf());
    world.StepSeconds(1.9);
    EXPECT_FALSE(buttonsShown());
    EXPECT_TRUE(mode->awaitingUIConfirm);
    world.StepSeconds(0.15);
    ASSERT_TRUE(buttonsShown());

    menu->OnNext();
    EXPECT_FALSE(mode->awaitingUIConfirm) << "the last card confirms the dialog wait";
    // Raised again because a second confirmation could not be seen on a flag that is already down.
    mode->awaitingUIConfirm = true;
    menu->OnNext();
    EXPECT_TRUE(mode->awaitingUIConfirm) << "only once";
    world.StepSeconds(0.5);
    EXPECT_FALSE(menu) << "closed by its closing state";
}

TEST_F(SpiceBottleMenuTest, NoGiftClosesAndConfirmsAtOnce) {
    // A list holding only an empty gift yields no cards, so no tap is needed.
    ASSERT_TRUE(OpenWith({nullptr}));
    world.Step();
    EXPECT_FALSE(mode->awaitingUIConfirm);
    world.StepSeconds(1.0);
    EXPECT_FALSE(menu);
}

}  // namespace

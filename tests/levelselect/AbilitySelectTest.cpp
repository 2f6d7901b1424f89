/*
 * Drives the spice panel of the shipped level select through its own handlers and checks the grid,
 * the slots and the hint balloon. A test usually stocks the save record and the settings with its
 * own spices, opens the menu so that it builds its items, then taps items by grid index. Results
 * are read from the widgets and from GameMode::selection, the shared state that holds the chosen
 * spices. Stock has to come before Open, since the items are built from what it wrote. The last
 * test leaves the slots aside and checks the swaying plant against its formula.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "ShippedLevelSelect.h"
#include "TestWorld.h"
#include "data/Ability.h"
#include "data/GameSettings.h"
#include "data/LevelState.h"
#include "data/SaveState.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextBase.h"
#include "game/GameMode.h"
#include "levelselect/AbilitySelectItem.h"
#include "levelselect/AbilitySelectMenu.h"
#include "levelselect/AbilitySelectRenderer.h"
#include "levelselect/LevelSelectGameMode.h"
#include "levelselect/LevelSelectUIBehaviour.h"

using Tamsel::Ability;
using Tamsel::AbilitySelectItem;
using Tamsel::AbilitySelectMenu;
using Tamsel::GameMode;
using Tamsel::IntHash;
using Tamsel::LevelSelectGameMode;
using Tamsel::SaveState;

namespace {

// False for a null pointer and also when a parent is switched off, so it answers whether the
// object is active on screen and not just its own flag.
bool Shown(const engine::Behaviour* b) {
    return b && b->gameObject().activeInHierarchy();
}

// The shipped level select with the spice panel over a list of test spices; spice i has the
// id 0x5A000001 + i.
class AbilitySelectTest : public ::testing::Test {
protected:
    AbilitySelectTest() {
        levelselect_test::FreshRecordWithFirstGarden(3);
        EXPECT_TRUE(levelselect_test::LoadLevelSelect(world));
        menu = AbilitySelectMenu::main.get();
        EXPECT_NE(menu, nullptr);
        // Kept so that the destructor can put the shipped spices back; Stock replaces the list in
        // the shared settings.
        saved = Tamsel::GameSettings::main->abilities;
    }
    ~AbilitySelectTest() override {
        // The settings may be gone by now, hence the check.
        if (Tamsel::GameSettings::main) Tamsel::GameSettings::main->abilities = saved;
        LevelSelectGameMode::ResetStatics();
        GameMode::ResetProcessState();
    }
    // Spices with these requirements, owned with these fragments (nullopt: never owned).
    void Stock(std::vector<std::pair<int, std::optional<int>>> spices) {
        std::vector<std::shared_ptr<Ability>> list;
        SaveState& r = *SaveState::main();
        // Without this, entries from the fresh record would add items the test did not ask for.
        r.inventory.abilities.clear();
        for (size_t i = 0; i < spices.size(); ++i) {
            auto a = std::make_shared<Ability>();
            a->id = IntHash(static_cast<int32_t>(0x5A000001 + i));
            a->requirement = spices[i].first;
            list.push_back(a);
            // A spice never owned gets no entry at all, which differs from an entry with 0
            // fragments: the grid leaves out the first and shows the second.
            if (spices[i].second) r.inventory.abilities.push_back({a->id, *spices[i].second});
        }
        Tamsel::GameSettings::main->abilities = list;
    }
    void Open() {
        // Closing first makes this a real opening even when the panel is already open, which the
        // reopening test relies on.
        menu->SetIsOpen(false);
        menu->SetIsOpen(true);
        world.Step();
    }
    AbilitySelectItem* ItemOf(int spice) const {
        // Grid order follows the stock and not the spice number, so an item has to be found by id.
        // The result is null for a spice without an item.
        for (const auto& item : menu->items)
            if (item && item->ability() && item->ability()->id == IntHash(0x5A000001 + spice))
                return item.get();
        return nullptr;
    }
    IntHash Slot(int i) const { return GameMode::selection.m_abilities[i]; }
    static IntHash Id(int spice) { return IntHash(0x5A000001 + spice); }

    testing_support::TestWorld world;
    AbilitySelectMenu* menu = nullptr;
    std::optional<std::vector<std::shared_ptr<Ability>>> saved;
};

TEST_F(AbilitySelectTest, ItemsShowStockAndOnlyUsableSpicesFillSlots) {
    Stock({{4, 9}, {4, 3}});
    Open();
    struct Case {
        int spice;
        float bar;
        const char* progress;
        bool badge;
        float alpha;
        bool fills;
    };
    // Spice 0 has 9 fragments at 4 per use: two uses, shown on the badge, and 1 left over, so the
    // bar stands at 1/4. Spice 1 has 3 of 4: the bar stands at 3/4, there is no badge, the icon is
    // faded and a tap fills no slot.
    for (const Case& c : {Case{0, 0.25f, "1", true, 1.0f, true}, Case{1, 0.75f, "3", false, 0.3f, false}}) {
        SCOPED_TRACE(c.spice);
        AbilitySelectItem* item = ItemOf(c.spice);
        ASSERT_NE(item, nullptr);
        EXPECT_FLOAT_EQ(item->slider->value(), c.bar);
        EXPECT_EQ(item->progressText->text, c.progress);
        EXPECT_EQ(item->requirementText->text, "4");
        EXPECT_EQ(Shown(item->overflowText.get()), c.badge);
        if (c.badge) {
            EXPECT_EQ(item->overflowText->text, "2");
        }
        EXPECT_FLOAT_EQ(item->icon->color.a, c.alpha);
        menu->OnAbilitySelect(item->index);
        EXPECT_EQ(GameMode::selection.FindAbilitySlot(Id(c.spice)) >= 0, c.fills);
        EXPECT_EQ(Shown(item->glow.get()), c.fills);
        // The tap selects the item either way.
        EXPECT_EQ(menu->selectedIndex, item->index);
        EXPECT_TRUE(Shown(item->select.get()));
    }
}

TEST_F(AbilitySelectTest, FullSlotsShowTheHintAndASlotTapMovesTheOthersForward) {
    // One fragment per use and five in stock keep every spice usable, so only the slots can limit
    // the choice.
    Stock({{1, 5}, {1, 5}, {1, 5}, {1, 5}});
    Open();
    for (int spice : {0, 1, 2}) menu->OnAbilitySelect(ItemOf(spice)->index);
    EXPECT_TRUE(Shown(menu->fullSlotBalloon.get()));
    // All slots taken: a fourth usable spice only moves the selection.
    menu->OnAbilitySelect(ItemOf(3)->index);
    // -1 means the spice is in no slot.
    EXPECT_EQ(GameMode::selection.FindAbilitySlot(Id(3)), -1);

    // Slots hold spices 0, 1, 2 before the tap. Emptying the first gives 1, 2, empty, so a gap
    // doesn't stay in the middle, and the icons below follow: the second is shown and the third
    // hidden.
    menu->OnAbilitySlotClick(0);
    EXPECT_EQ(Slot(0), Id(1));
    EXPECT_EQ(Slot(1), Id(2));
    EXPECT_EQ(Slot(2), IntHash());
    EXPECT_FALSE(Shown(menu->fullSlotBalloon.get()));
    EXPECT_FALSE(Shown(ItemOf(0)->glow.get()));
    EXPECT_TRUE(Shown(menu->abilitySlotIconImages[1].get()));
    EXPECT_FALSE(Shown(menu->abilitySlotIconImages[2].get()));
}

TEST_F(AbilitySelectTest, TheHintWaitsForTheTutorial) {
    // Set after the fixture has loaded the scene and before the panel opens; the rest matches the
    // case where the balloon does show.
    SaveState::main()->hasCompletedTutorial = false;
    Stock({{1, 5}, {1, 5}, {1, 5}});
    Open();
    for (int spice : {0, 1, 2}) menu->OnAbilitySelect(ItemOf(spice)->index);
    // Proves the slots are full, so the missing balloon can only come from the tutorial flag.
    EXPECT_TRUE(GameMode::selection.isFilledAbilities());
    EXPECT_FALSE(Shown(menu->fullSlotBalloon.get()));
}

TEST_F(AbilitySelectTest, TappingASlottedSpiceEmptiesItsSlotAndStopsItsGlow) {
    Stock({{1, 5}, {1, 5}, {1, 5}});
    Open();
    for (int spice : {0, 1, 2}) menu->OnAbilitySelect(ItemOf(spice)->index);
    AbilitySelectItem* third = ItemOf(2);
    world.Step(10);
    EXPECT_GE(third->glow->color.a, 0.3f);  // pulsing between 0.3 and 1
    // A second tap on a slotted spice takes it out again. It sits in the last slot, so the others
    // keep their places.
    menu->OnAbilitySelect(third->index);
    EXPECT_EQ(Slot(2), IntHash());
    EXPECT_EQ(Slot(0), Id(0));
    EXPECT_FALSE(Shown(third->glow.get()));
    // The index has to leave the glow list as well as the widget being hidden; the two spices
    // still slotted stay in it.
    EXPECT_EQ(std::count(menu->glowIndices.begin(), menu->glowIndices.end(), third->index), 0);
    EXPECT_EQ(menu->glowIndices.size(), 2u);
}

TEST_F(AbilitySelectTest, TheGridRunsInRowsOfFourBestStockedFirst) {
    // Ratios 0.5, 3, 0 (owned once, spent), never owned, 1, 2, 0.25.
    Stock({{2, 1}, {1, 3}, {5, 0}, {1, std::nullopt}, {3, 3}, {2, 4}, {4, 1}});
    Open();
    ASSERT_EQ(menu->items.size(), 6u);
    std::vector<int32_t> order;
    for (const auto& item : menu->items) order.push_back(item->ability()->id.value - 0x5A000001);
    // Sorted by fragments over requirement, highest first: spice 1 (3), 5 (2), 4 (1), 0 (0.5), 6
    // (0.25), 2 (0). Spice 3 was never owned, which is why there are six items for seven spices.
    EXPECT_EQ(order, (std::vector<int32_t>{1, 5, 4, 0, 6, 2}));

    const engine::Vector2 size = menu->abilityTemplate->rectTransform()->rect().size();
    // With a width of 0 each expected x below would be 0 and the column check would prove nothing.
    ASSERT_GT(size.x, 0.0f);
    for (int n = 0; n < 6; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(menu->items[n]->index, n);
        const engine::Vector2 p = menu->items[n]->rectTransform()->anchoredPosition;
        // Columns stand at -2, -1, 0 and 1 item widths. Item 4 opens the second row: x is back at
        // -2 widths and y is one height down.
        EXPECT_FLOAT_EQ(p.x, static_cast<float>(n % 4 - 2) * size.x);
        EXPECT_FLOAT_EQ(p.y, n < 4 ? 0.0f : -size.y);
    }
    // Six items fill one row and start another, so the content is two rows high.
    EXPECT_FLOAT_EQ(menu->content->sizeDelta.y, 2.0f * size.y);
    EXPECT_FALSE(Shown(menu->abilityTemplate.get()));
}

TEST_F(AbilitySelectTest, ReopeningEmptiesTheSlotsAndIndicesOutsideTheGridDoNothing) {
    Stock({{1, 5}, {1, 5}});
    Open();
    menu->OnAbilitySelect(ItemOf(0)->index);
    // Two items use indices 0 and 1, so 2 is the first one past the end.
    for (int index : {-1, 2, 100}) {
        SCOPED_TRACE(index);
        menu->OnAbilitySelect(index);
        EXPECT_EQ(menu->selectedIndex, ItemOf(0)->index);
        EXPECT_EQ(GameMode::selection.countUseAbilitySlot(), 1);
    }
    Open();
    EXPECT_EQ(GameMode::selection.countUseAbilitySlot(), 0);
    EXPECT_EQ(menu->selectedIndex, -1);
    EXPECT_TRUE(menu->glowIndices.empty());
    // Still two: a second opening must not add its items to those of the first.
    EXPECT_EQ(menu->items.size(), 2u);
}

TEST_F(AbilitySelectTest, CancelGivesTheLevelSelectBack) {
    Stock({{1, 5}});
    // Paused by hand so that the check at the end can see cancelling lift the pause.
    GameMode::main->SetGamePaused(true);
    Open();
    menu->OnCancelStage();
    world.Step(30);
    EXPECT_FALSE(menu->isOpen());
    EXPECT_FALSE(GameMode::main->gamePaused());
}

TEST_F(AbilitySelectTest, ThePlantSwaysWithTheBonesOnItsTip) {
    Stock({{1, 5}});
    Open();
    auto* plant = menu->gameObject().GetComponentInChildren<Tamsel::AbilitySelectRenderer>();
    ASSERT_NE(plant, nullptr);
    // Until about a quarter period of the sway (sin(0.6 t) = 1 at t = 2.618 s) and a bit after.
    for (double seconds : {0.0, 2.618, 1.2}) {
        // The steps add up: the second lands near the peak of the sway and the third 1.2 s after
        // that.
        world.StepSeconds(seconds);
        const double t = engine::Time::unscaledTimeAsDouble();
        SCOPED_TRACE(t);
        // The expected lean in radians, at most 0.1 either way. It uses the engine's unscaled
        // clock, since that already stood above zero when the loop began.
        const double a = std::sin(t * 0.6) * 0.1;
        const engine::Vector4* bones = plant->bones();
        // The root bone stays 250 below the origin and unturned: its w is the cosine of 0.
        EXPECT_NEAR(bones[0].x, 0.0, 1e-4);
        EXPECT_NEAR(bones[0].y, -250.0, 1e-4);
        EXPECT_NEAR(bones[0].w, 1.0, 1e-4);
        // Angles go through the sine table: within a table step or two of the exact values.
        EXPECT_NEAR(bones[1].x, 250.0 * std::sin(a / 2.0), 0.1);
        // The tip moves by half the angle but turns by all of it. At the peak, a = 0.1, it stands
        // near x = 12.5 and y = -0.31, while z and w hold the sine and cosine of 0.1.
        EXPECT_NEAR(bones[1].y, -250.0 + 250.0 * std::cos(a / 2.0), 0.1);
        EXPECT_NEAR(bones[1].z, std::sin(a), 1e-3);
        EXPECT_NEAR(bones[1].w, std::cos(a), 1e-3);
        const engine::Vector2 p = plant->abilitySelect->anchoredPosition;
        // The panel is compared with the bone itself and not the formula, so the table's error
        // drops out and the tolerance can be tight.
        EXPECT_NEAR(p.x, bones[1].x, 1e-4);
        EXPECT_NEAR(p.y, bones[1].y, 1e-4);
    }
}

}  // namespace

/*
 * Checks how a UI root takes charge of its panels and its HUD. On first activation the root
 * collects the sub menus it refers to and closes them, and from then on SetIsOpen calls a panel's
 * hooks when its state really changes. A second root gives way to the first. The HUD's visibility
 * combines a remembered wish with a debug flag that is read when the HUD is refreshed.
 */
#include <gtest/gtest.h>

#include "SpineFixture.h"
#include "debug/DebugSettings.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Registry.h"
#include "ui/HudComponent.h"
#include "ui/LevelUIBehaviour.h"
#include "ui/SubMenuComponent.h"

using spine_test::SpineTest;

namespace {

// Counts its creation and its openings.
class CountingPanel : public Tamsel::SubMenuComponent {
public:
    int awakes = 0, opens = 0, closes = 0;
    void Awake() override { ++awakes; }
    void OnOpen() override { ++opens; }
    void OnClose() override { ++closes; }
};

ENGINE_REGISTER(CountingPanel, Tamsel::SubMenuComponent) {}

class UIRoot : public SpineTest {};

TEST_F(UIRoot, SubMenuPanelsGetOneCreationPassAndStartClosed) {
    engine::SceneObject* root = engine::SceneObject::Create("UI");
    // Kept inactive until the references are set, because the root collects its panels on its
    // first activation and would find none before that.
    root->SetActive(false);
    engine::SceneObject* result = engine::SceneObject::Create("Result", root);
    result->SetActive(false);
    auto* panel = result->AddComponent<CountingPanel>();
    engine::SceneObject* bar = engine::SceneObject::Create("Timer Bar", root);
    auto* animator = bar->AddComponent<engine::Animator>();
    auto* ui = root->AddComponent<Tamsel::LevelUIBehaviour>();
    ui->resultMenu = result;
    ui->timebarAnimator = animator;
    root->SetActive(true);

    EXPECT_EQ(panel->awakes, 1) << "activated once at creation";
    EXPECT_FALSE(result->activeSelf()) << "closed again at the first activation";
    ASSERT_EQ(ui->subMenuArray.size(), 1u) << "the animator is marked but never collected";
    EXPECT_TRUE(bar->activeSelf());
    EXPECT_EQ(panel->opens + panel->closes, 0) << "switching the object is no opening";

    panel->SetIsOpen(false);
    EXPECT_EQ(panel->closes, 0) << "already closed";
    panel->SetIsOpen(true);
    EXPECT_TRUE(result->activeSelf());
    EXPECT_EQ(panel->opens, 1);
    panel->SetIsOpen(true);
    EXPECT_EQ(panel->opens, 1);

    // A second root is destroyed at once; the first keeps main.
    engine::Ref<Tamsel::UIBehaviour> second(
        engine::SceneObject::Create("Second UI")->AddComponent<Tamsel::LevelUIBehaviour>());
    // The reference turns false once its object is destroyed. A plain pointer would dangle here.
    EXPECT_FALSE(second);
    EXPECT_EQ(Tamsel::UIBehaviour::main.get(), ui);
    EXPECT_EQ(Tamsel::LevelUIBehaviour::main.get(), ui);
}

TEST_F(UIRoot, TheHudShowsOnlyWhenWantedAndAllowedByTheDebugFlag) {
    engine::SceneObject* root = engine::SceneObject::Create("UI");
    auto* hud = engine::SceneObject::Create("HUD", root)->AddComponent<Tamsel::HudComponent>();
    auto* ui = root->AddComponent<Tamsel::UIBehaviour>();
    ui->hud = hud;
    Tamsel::DebugSettings::hudVisible = false;
    ui->SetHudVisible(true);
    EXPECT_FALSE(hud->gameObject().activeSelf());
    Tamsel::DebugSettings::hudVisible = true;
    EXPECT_FALSE(hud->gameObject().activeSelf()) << "until the next refresh";
    // The wish from SetHudVisible(true) was kept while the flag blocked it, so a refresh is enough
    // to show the HUD.
    ui->RefreshHUDVisible();
    EXPECT_TRUE(hud->gameObject().activeSelf());
    ui->SetHudVisible(false);
    EXPECT_FALSE(hud->gameObject().activeSelf());
    EXPECT_FALSE(ui->hasUIPressed()) << "no event system: false";
    ui->ResetUIInput();
}

}  // namespace

/*
 * OpenStageMenu pauses the game, hides the HUD and opens one of two start panels. From there
 * OnEnterStage runs a routine that locks input, holds the player, waits and loads the chosen
 * stage, while OnCancelStage undoes the pause and gives back HUD, player and camera. The stage
 * itself is never passed along: both opening and entering read it from the shared
 * GameMode::selection.
 */
#include "ui/MenuUIBehaviour.h"

#include "data/Preferences.h"
#include "data/SaveState.h"
#include "data/StageProfile.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Registry.h"
#include "foundation/Utility.h"
#include "game/GameMode.h"
#include "game/GameSelection.h"
#include "player/PlayerBehaviour.h"
#include "presentation/CameraBehaviour.h"
#include "presentation/SoundEffects.h"
#include "ui/SubMenuComponent.h"

namespace Tamsel {
namespace {

// A panel with a SubMenuComponent is opened through it; a plain one is just activated, and a null
// one is ignored.
void OpenPanel(engine::SceneObject* panel) {
    if (!panel) return;
    if (auto* menu = panel->GetComponent<SubMenuComponent>())
        menu->SetIsOpen(true);
    else
        panel->SetActive(true);
}

}  // namespace

void MenuUIBehaviour::Awake() {
    if (!AwakeRoot()) return;
    main = Utility::EnsureInstance(main, this);
}

void MenuUIBehaviour::OpenStageMenu() {
    Preferences* prefs = Preferences::main();
    const SaveState* save = SaveState::main();
    // Owning any fragments turns the ability panel on. The choice is saved and not reset here, so
    // it holds even if the fragments are later gone.
    if (prefs && !prefs->showAbilitySelect && save && save->inventory.hasAnyFragments()) {
        prefs->showAbilitySelect = true;
        Preferences::Save(true);
    }
    if (GameMode* mode = GameMode::main.get()) mode->SetGamePaused(true);
    SetHudVisible(false);
    const StageProfile* profile = GameMode::selection.stageProfile.get();
    // The ability panel needs both the saved preference and a stage that allows spices; without a
    // selected profile the simple panel opens.
    if (prefs && prefs->showAbilitySelect && profile && profile->canUseSpice)
        OpenPanel(abilitySelectMenu.get());
    else
        OpenPanel(simpleStartMenu.get());
}

void MenuUIBehaviour::OnEnterStage() {
    ResetUIInput();
    StartRoutine(EnterStageRoutine());
}

engine::Routine MenuUIBehaviour::EnterStageRoutine() {
    SetInputEnabled(false);
    if (PlayerBehaviour* player = PlayerBehaviour::main.get())
        player->ApplyStasis(static_cast<Behaviour2D*>(nullptr), Blocking, 5.0f, player->position(), {});
    SoundEffects::PlaySound(SoundEffect::GateWarp, 1.0f);
    // The wait is in real time, so a stopped or slowed time scale cannot stretch it.
    co_await engine::WaitForSecondsRealtime{enterStageFadeDuration};
    const GameSelection& selection = GameMode::selection;
    // The mode and selection are read after the wait, so the load uses what is current then rather
    // than when the player confirmed.
    GameMode* mode = GameMode::main.get();
    if (mode && !selection.spawnScenePath.empty()) {
        mode->LoadStage(GameMode::LoadSceneSettings(selection));
        co_return;
    }
    // Nothing loads: give the player the menu and the creature back instead of a dead screen.
    engine::Log::Warning("Entering a stage without a scene to load; the menu takes input again");
    // Undoes the two locks taken at the start of the routine: input first, then the player's
    // stasis, released with NoFlags and zero duration.
    SetInputEnabled(true);
    if (PlayerBehaviour* player = PlayerBehaviour::main.get())
        player->ApplyStasis(player->stasisObject(), NoFlags, 0.0f, {}, {});
}

void MenuUIBehaviour::OnCancelStage() {
    SetHudVisible(true);
    if (GameMode* mode = GameMode::main.get()) mode->SetGamePaused(false);
    ResetUIInput();
    // Stasis is lifted only if an object is holding the player; otherwise the player is left
    // alone.
    if (PlayerBehaviour* player = PlayerBehaviour::main.get(); player && player->stasisObject())
        player->ApplyStasis(player->stasisObject(), NoFlags, 0.0f, {}, {});
    if (CameraBehaviour* camera = CameraBehaviour::main.get()) camera->ClearCameraEvent();
}

void MenuUIBehaviour::EnableStaticText(bool enabled) {
    if (engine::SceneObject* o = textParent.get()) o->SetActive(enabled);
}

ENGINE_REGISTER(MenuUIBehaviour, UIBehaviour) {
    type.Field("enterStageFadeDuration", &MenuUIBehaviour::enterStageFadeDuration);
    type.Field("simpleStartMenu", &MenuUIBehaviour::simpleStartMenu).Attribute(SubMenuAttribute::name);
    type.Field("abilitySelectMenu", &MenuUIBehaviour::abilitySelectMenu).Attribute(SubMenuAttribute::name);
    type.Field("textParent", &MenuUIBehaviour::textParent);
    type.Method("OpenStageMenu", &MenuUIBehaviour::OpenStageMenu);
    type.Method("OnEnterStage", &MenuUIBehaviour::OnEnterStage);
    type.Method("OnCancelStage", &MenuUIBehaviour::OnCancelStage);
    type.Method("EnableStaticText", &MenuUIBehaviour::EnableStaticText);
}

}  // namespace Tamsel

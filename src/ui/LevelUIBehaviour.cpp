#include "ui/LevelUIBehaviour.h"

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Registry.h"
#include "foundation/CLog.h"
#include "foundation/Utility.h"
#include "game/LevelGameMode.h"
#include "ui/HudComponent.h"
#include "ui/SubMenuComponent.h"

namespace Tamsel {

void LevelUIBehaviour::Awake() {
    if (!AwakeRoot()) return;
    main = Utility::EnsureInstance(main, this);
}

void LevelUIBehaviour::EndStage(const char* what) {
    if (HudComponent* h = hud.get()) h->ForceDestroyCurrentMenu();
    SetHudVisible(false);
    if (engine::SceneObject* panel = resultMenu.get()) {
        if (auto* menu = panel->GetComponent<SubMenuComponent>())
            menu->SetIsOpen(true);
        else
            panel->SetActive(true);
    }
    if (const LevelGameMode* mode = LevelGameMode::main.get())
        CLog::Log(fmt::format("Stage {}: {} pollen, {} crystals, {} seeds, {:.1f} s left", what,
                              mode->pollenCollected, mode->crystalCollected, mode->seedCollected(),
                              mode->levelTimer()));
    else
        CLog::Log(fmt::format("Stage {}", what));
}

void LevelUIBehaviour::OnGameVictory() {
    EndStage("won");
}

void LevelUIBehaviour::OnGameOver() {
    EndStage("over");
}

void LevelUIBehaviour::OnTutorialVictory() {
    EndStage("won (tutorial)");
}

ENGINE_REGISTER(LevelUIBehaviour, UIBehaviour) {
    type.Field("resultMenu", &LevelUIBehaviour::resultMenu).Attribute(SubMenuAttribute::name);
    // Marked as well, but an animator reference is never collected as a panel.
    type.Field("timebarAnimator", &LevelUIBehaviour::timebarAnimator).Attribute(SubMenuAttribute::name);
}

}  // namespace Tamsel

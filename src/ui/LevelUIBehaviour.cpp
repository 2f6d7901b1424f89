/*
 * The three stage-end callbacks differ only in the label, result and tutorial flag they pass to
 * EndStage, which does all the work. It clears the HUD, logs, fills the result screen and opens
 * it, in that order. The screen has to exist before the root is set up, so Awake may create it
 * first. Reward formatting serves the log alone and changes no result.
 */
#include "ui/LevelUIBehaviour.h"

#include <fmt/format.h>

#include <string>
#include <vector>

#include "data/StageResult.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Template.h"
#include "engine/reflect/Registry.h"
#include "foundation/CLog.h"
#include "foundation/Utility.h"
#include "game/LevelGameMode.h"
#include "ui/HudComponent.h"
#include "ui/ResultMenuBase.h"
#include "ui/SubMenuComponent.h"

namespace Tamsel {

namespace {

// "seed level 2: Dash +4, Shield +1" for each level of a reward list.
void AppendLevelRewards(std::string& out, const char* currency,
                        const std::vector<StageResult::LevelRewards>& levels) {
    // Each level adds its own "; ..." section to the same line, and a level without rewards reads
    // "nothing".
    for (const auto& [level, rewards] : levels) {
        out += fmt::format("; {} level {}:", currency, level);
        if (rewards.empty()) out += " nothing";
        for (size_t i = 0; i < rewards.size(); ++i) {
            const ShopItem::SpiceBagReward& r = rewards[i];
            // The separator is empty for the first reward and a comma after that, giving " Dash
            // +4, Shield +1". A reward with no spice set is named "?".
            out += fmt::format("{} {} +{}", i == 0 ? "" : ",", r.spice ? r.spice->name() : std::string("?"),
                               r.totalFragments());
        }
    }
}

std::string FormatRewards(const StageResult& r) {
    std::string out =
        fmt::format("Stage rewards: seed {} -> {}, pollen {} -> {}, crystal {} -> {}, spectra {} -> {}",
                    r.seed.oldValue, r.seed.newValue, r.pollen.oldValue, r.pollen.newValue,
                    r.crystal.oldValue, r.crystal.newValue, r.spectra.oldValue, r.spectra.newValue);
    AppendLevelRewards(out, "crystal", r.spiceFragmentsGained);
    AppendLevelRewards(out, "seed", r.spiceBagRewardsGained);
    return out;
}

}  // namespace

void LevelUIBehaviour::Awake() {
    // Made before the root collects its panels, so the screen is set up with them.
    if (!resultMenu && resultMenuTemplate && !UIBehaviour::main)
        resultMenu = engine::Instantiate(*resultMenuTemplate, &gameObject());
    // If the root setup refuses this canvas, it must not claim the stage-level main either.
    if (!AwakeRoot()) return;
    main = Utility::EnsureInstance(main, this);
}

void LevelUIBehaviour::EndStage(const char* what, const StageResult* result, bool tutorial) {
    // The open menu goes first, so it is no longer there when the HUD is hidden and the result
    // opens.
    if (HudComponent* h = hud.get()) h->ForceDestroyCurrentMenu();
    SetHudVisible(false);
    // The collected amounts and time left come from the timed mode; without one only the label is
    // logged.
    if (const LevelGameMode* mode = LevelGameMode::main.get())
        CLog::Log(fmt::format("Stage {}: {} pollen, {} crystals, {} seeds, {:.1f} s left", what,
                              mode->pollenCollected, mode->crystalCollected, mode->seedCollected(),
                              mode->levelTimer()));
    else
        CLog::Log(fmt::format("Stage {}", what));
    if (result) CLog::Log(FormatRewards(*result));
    if (engine::SceneObject* panel = resultMenu.get()) {
        if (auto* menu = panel->GetComponent<ResultMenuBase>()) {
            // After the tutorial the screen holds an empty result.
            menu->m_stageResult = result ? *result : StageResult{};
            menu->m_isTutorial = tutorial;
        }
        // The result is already in the menu at this point, so whatever runs on opening can read
        // it. A panel with no SubMenuComponent is simply activated.
        if (auto* menu = panel->GetComponent<SubMenuComponent>())
            menu->SetIsOpen(true);
        else
            panel->SetActive(true);
    }
}

void LevelUIBehaviour::OnGameVictory(const StageResult& result) {
    EndStage("won", &result, false);
}

void LevelUIBehaviour::OnGameOver(const StageResult& result) {
    EndStage("over", &result, false);
}

void LevelUIBehaviour::OnTutorialVictory() {
    // A tutorial has no StageResult, so null is passed: the reward log is skipped and the screen
    // is marked as a tutorial's.
    EndStage("won (tutorial)", nullptr, true);
}

ENGINE_REGISTER(LevelUIBehaviour, UIBehaviour) {
    type.Field("resultMenu", &LevelUIBehaviour::resultMenu).Attribute(SubMenuAttribute::name);
    type.Field("resultMenuTemplate", &LevelUIBehaviour::resultMenuTemplate);
    // Marked as well, but an animator reference is never collected as a panel.
    type.Field("timebarAnimator", &LevelUIBehaviour::timebarAnimator).Attribute(SubMenuAttribute::name);
}

}  // namespace Tamsel

/*
 * Builds one card per stage from a template, slides the cards along with the strip's current
 * position, and carries a tapped gate through to loading its stage. UpdateStageDescriptions fills
 * stageDescriptions, and the methods that take a slot then reach a card by its index in that list.
 * Update reads the game mode's backgroundCurrent to place the cards, the light-catcher panel, the
 * slider and the arrows. A tap runs from OpenStageMenu to OpenStageMenuRoutine, which either hands
 * over to the spice panel or goes on to OnEnterStage and EnterStageRoutine. animStageGate stays
 * set along that path and turns further taps away until OnCancelStage or a failed load clears it.
 */
#include "levelselect/LevelSelectUIBehaviour.h"

#include <algorithm>
#include <cmath>

#include "data/LevelState.h"
#include "data/Preferences.h"
#include "data/SaveState.h"
#include "data/StageProfile.h"
#include "engine/anim/Animator.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/data/Template.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "foundation/CLog.h"
#include "foundation/Utility.h"
#include "game/GameMode.h"
#include "levelselect/LevelSelectGameMode.h"
#include "levelselect/LevelSelectStrip.h"
#include "levelselect/LevelSelectionStageDescription.h"
#include "levelselect/StageGate.h"
#include "presentation/SoundEffects.h"
#include "ui/ImageFader.h"
#include "ui/ShowTipsText.h"
#include "ui/SubMenuComponent.h"

namespace Tamsel {

namespace {

// Does nothing for a null object or one already in the wanted state, so Update can call it every
// frame without switching anything twice.
void SetActive(engine::SceneObject* o, bool on) {
    if (o && o->activeSelf() != on) o->SetActive(on);
}

// Without a save record the lock checks run against a default-constructed level.
SpectraLevelInfo PlayerLevel() {
    const SaveState* record = SaveState::main();
    return record ? record->inventory.spectraLevelInfo() : SpectraLevelInfo{};
}

}  // namespace

// main is left untouched when AwakeRoot refuses this instance.
void LevelSelectUIBehaviour::Awake() {
    if (!AwakeRoot()) return;
    main = Utility::EnsureInstance(main, this);
}

// ---------------------------------------------------------------------------------------------
// Cards

void LevelSelectUIBehaviour::UpdateStageDescriptions() {
    // The old cards go first, so calling this again after the strip has changed replaces the cards
    // instead of adding to them. Destroying goes through the card's object, since the Ref points
    // at a component on it.
    for (auto& card : stageDescriptions)
        if (card) engine::Object::Destroy(&card->gameObject());
    stageDescriptions.clear();
    LevelSelectionStageDescription* tmpl = stageDescriptionTemplate.get();
    const LevelSelectGameMode* mode = LevelSelectGameMode::main.get();
    // With no template or no game mode the list stays empty, and the slider is still brought in
    // line with that.
    if (!tmpl || !mode) {
        UpdateSliderCount();
        return;
    }
    // The template is active just while the cards are copied from it; it is hidden again once the
    // loop is done.
    SetActive(&tmpl->gameObject(), true);
    const float w = tmpl->rectTransform() ? tmpl->rectTransform()->rect().width : 0.0f;
    engine::SceneObject* parent = tmpl->gameObject().transform().parent()
                                      ? &tmpl->gameObject().transform().parent()->gameObject()
                                      : nullptr;
    const SpectraLevelInfo level = PlayerLevel();
    for (const auto& stage : mode->stages()) {
        engine::SceneObject* o = engine::Instantiate(&tmpl->gameObject(), parent);
        auto* card = o ? o->GetComponent<LevelSelectionStageDescription>() : nullptr;
        if (!card) continue;
        o->SetName("Stage Description " + std::to_string(stage->slotIndex));
        // Starting layout, one card width per slot: at a width of 300, slot 2 starts at x = 600.
        // Update replaces it with a position relative to the strip.
        if (engine::RectTransform* rt = card->rectTransform())
            rt->anchoredPosition = engine::Vector2(w * static_cast<float>(stage->slotIndex), 0.0f);
        if (stage->stageProfile && stage->levelState) {
            UpdateStageText(card, *stage->stageProfile, *stage->levelState, true);
            // The lock is decided here and afterwards changed through EnableStageLock;
            // UpdateStageText swaps the words but leaves the lock as it is.
            if (card->stageLock)
                SetActive(&card->stageLock->gameObject(), !stage->stageProfile->IsUnlocked(level, false));
        }
        // The banner stays hidden until OpenLightCatcherUnlock shows it.
        if (card->newGardenAnimator) SetActive(&card->newGardenAnimator->gameObject(), false);
        stageDescriptions.emplace_back(card);
    }
    SetActive(&tmpl->gameObject(), false);
    UpdateSliderCount();
}

// Picks one of three looks. No attempts left gives the deplete title, even for a locked garden;
// attempts left but not unlocked gives the locked text; otherwise the card shows the garden's name
// and description for its variation. Any nonzero remainingAttempts, a negative one included,
// counts as attempts left.
void LevelSelectUIBehaviour::UpdateStageText(LevelSelectionStageDescription* card,
                                             const StageProfile& profile, const LevelState& state,
                                             bool showSpectraCollectedText) {
    if (!card) return;
    if (state.remainingAttempts != 0) {
        if (profile.IsUnlocked(PlayerLevel(), false))
            card->Apply(profile, state.variation);
        else
            card->ApplyText(stageLockedTextKey);
    } else {
        card->ApplyTitle(stageDepleteTitleKey);
    }
    if (card->gardenClearedText)
        SetActive(card->gardenClearedText.get(), state.spectraCollected && showSpectraCollectedText);
}

void LevelSelectUIBehaviour::UpdateStageText(int slot, const StageProfile& profile, const LevelState& state,
                                             bool showSpectraCollectedText) {
    UpdateStageText(GetStageDescription(slot), profile, state, showSpectraCollectedText);
}

void LevelSelectUIBehaviour::UpdateStageText(int slot, const StageProfile& profile, int variation) {
    if (LevelSelectionStageDescription* card = GetStageDescription(slot)) card->Apply(profile, variation);
}

// Null for a slot without a card, such as the light-catcher slot that follows the last card; the
// methods that take a slot rely on this and then do nothing.
LevelSelectionStageDescription* LevelSelectUIBehaviour::GetStageDescription(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(stageDescriptions.size())) return nullptr;
    return stageDescriptions[static_cast<size_t>(slot)].get();
}

// Works with the index of the last page. Five cards alone give last = 4; an enabled light catcher
// adds a page and makes it 5. The slider is hidden for two pages or fewer, but its range is still
// set, because Update compares against maxValue to hide the right arrow. With no pages, last is -1
// and the range is held at 0.
void LevelSelectUIBehaviour::UpdateSliderCount() {
    engine::Slider* slider = levelSelectSlider.get();
    if (!slider) return;
    const LevelSelectGameMode* mode = LevelSelectGameMode::main.get();
    int last = static_cast<int>(stageDescriptions.size()) - 1;
    if (mode && mode->lightCatcherEnabled()) ++last;
    SetActive(&slider->gameObject(), last > 1);
    slider->maxValue = static_cast<float>(std::max(last, 0));
    // The width is one height per page, so six pages on a slider 20 high make it 120 wide and each
    // page gets a square.
    if (auto* rt = slider->gameObject().GetComponent<engine::RectTransform>())
        rt->sizeDelta.x = static_cast<float>(last + 1) * rt->sizeDelta.y;
}

void LevelSelectUIBehaviour::EnableStageLock(int slot, bool on) {
    LevelSelectionStageDescription* card = GetStageDescription(slot);
    if (card && card->stageLock) SetActive(&card->stageLock->gameObject(), on);
}

// Starts the animation and its sound but leaves the lock object active; EnableStageLock is the
// call that hides it.
void LevelSelectUIBehaviour::PlayStageLockAnim(int slot) {
    LevelSelectionStageDescription* card = GetStageDescription(slot);
    if (!card || !card->stageLock) return;
    card->stageLock->SetTrigger("unlock");
    SoundEffects::PlaySound(SoundEffect::RockMove);
}

void LevelSelectUIBehaviour::OpenLightCatcherUnlock(int slot) {
    LevelSelectionStageDescription* card = GetStageDescription(slot);
    if (!card || !card->newGardenAnimator) return;
    SetActive(&card->newGardenAnimator->gameObject(), true);
    if (card->lightCatcherUnlockTextParent)
        SetActive(&card->lightCatcherUnlockTextParent->gameObject(), true);
}

// Fires the closing trigger and returns at once; a caller that needs the banner gone awaits
// WaitCloseLightCatcherUnlock afterwards.
void LevelSelectUIBehaviour::CloseLightCatcherUnlock(int slot) {
    LevelSelectionStageDescription* card = GetStageDescription(slot);
    if (card && card->newGardenAnimator) card->newGardenAnimator->SetTrigger("Close");
}

engine::Routine LevelSelectUIBehaviour::WaitCloseLightCatcherUnlock(int slot) {
    LevelSelectionStageDescription* card = GetStageDescription(slot);
    // Held as a Ref and tested again each frame, since the cards can be rebuilt, and the banner
    // destroyed, during the wait. The deadline uses unscaled time, so a changed time scale does
    // not stretch it.
    engine::Ref<engine::Animator> banner = card ? card->newGardenAnimator : engine::Ref<engine::Animator>();
    // Its closing animation hides it; a banner without one would never go, so give up after a while.
    const float until = engine::Time::unscaledTime() + 5.0f;
    while (banner && banner->gameObject().activeInHierarchy() && engine::Time::unscaledTime() < until)
        co_await engine::NextFrame{};
}

void LevelSelectUIBehaviour::EnableStaticText(bool on) {
    SetActive(textParent.get(), on);
}

void LevelSelectUIBehaviour::OnStageNext() {
    if (LevelSelectGameMode* mode = LevelSelectGameMode::main.get()) mode->OnStageNext();
}

void LevelSelectUIBehaviour::OnStagePrevious() {
    if (LevelSelectGameMode* mode = LevelSelectGameMode::main.get()) mode->OnStagePrevious();
}

// ---------------------------------------------------------------------------------------------
// Gate taps and the stage entry

void LevelSelectUIBehaviour::OpenStageMenu(StageGate* gate) {
    // One gate at a time: a tap is dropped while an earlier gate is still on its way into its
    // stage.
    if (animStageGate || !gate) return;
    StartRoutine(OpenStageMenuRoutine(engine::Ref<StageGate>(gate)));
}

engine::Routine LevelSelectUIBehaviour::OpenStageMenuRoutine(engine::Ref<StageGate> gate) {
    // Set before the first wait, so a second tap during the animation already finds the gate
    // taken.
    animStageGate = gate;
    gate->SetTrigger("Tap");
    // Leaves the tap animation time to play before anything covers the gate.
    co_await engine::WaitForSeconds{1.5f};
    Preferences* prefs = Preferences::main();
    const SaveState* record = SaveState::main();
    // The first tap made with fragments in the inventory turns showAbilitySelect on for good and
    // saves it, so the check just below already sees it on.
    if (prefs && !prefs->showAbilitySelect && record && record->inventory.hasAnyFragments()) {
        prefs->showAbilitySelect = true;
        Preferences::Save(true);
    }
    const auto& profile = GameMode::selection.stageProfile;
    // The panel needs the preference, a selected stage that allows spice, and a registered opener;
    // if one is missing, the stage is entered directly.
    if (prefs && prefs->showAbilitySelect && profile && profile->canUseSpice && openSpicePanel) {
        // The game is paused and the HUD hidden before the panel opens. If it opens, the routine
        // ends with both left that way, and OnCancelStage restores them on a cancel. If it reports
        // false, both are undone here and entry continues.
        if (GameMode::main) GameMode::main->SetGamePaused(true);
        SetHudVisible(false);
        if (openSpicePanel()) co_return;
        SetHudVisible(true);
        if (GameMode::main) GameMode::main->SetGamePaused(false);
    }
    OnEnterStage();
}

// Does nothing while a fader exists or when there is no template; entry then goes on without one.
// The fader gets the same duration that EnterStageRoutine waits, so the two must stay matched for
// the screen to be covered when loading starts.
void LevelSelectUIBehaviour::MakeScreenFader() {
    if (screenFader || !screenFaderTemplate) return;
    engine::SceneObject* o = engine::Instantiate(*screenFaderTemplate);
    if (!o) return;
    if (auto* fader = o->GetComponent<ImageFader>()) {
        fader->duration = enterStageFadeDuration;
        fader->isFadeOut = false;
    }
    screenFader = o;
}

void LevelSelectUIBehaviour::OnEnterStage() {
    ResetUIInput();
    StartRoutine(EnterStageRoutine());
}

engine::Routine LevelSelectUIBehaviour::EnterStageRoutine() {
    MakeScreenFader();
    // Input goes off before the wait, so nothing else can be pressed during the fade; the failure
    // path below has to switch it on again.
    SetInputEnabled(false);
    SoundEffects::PlaySound(SoundEffect::GateWarp);
    // Counted in real time, so the time scale does not hold up the entry.
    co_await engine::WaitForSecondsRealtime{enterStageFadeDuration};
    const GameSelection& selection = GameMode::selection;
    const std::string& path = selection.spawnScenePath;
    // Loading needs a path that is in the build list, shown by an index of 0 or more, and a
    // running game mode.
    if (!path.empty() && engine::SceneManager::GetBuildIndexByScenePath(path) >= 0 && GameMode::main) {
        GameMode::LoadSceneSettings settings(selection);
        // The stage's level is marked unlocked for the infinite mode just before the load is asked
        // for.
        if (SaveState* record = SaveState::main(); record && selection.stageProfile)
            record->infiniteModeState.SetUnlockLevel(selection.stageProfile->levelID, true);
        GameMode::main->LoadStage(settings);
        co_return;  // the gate stays awaited: no further tap while the stage loads
    }
    // Nothing can be loaded: give the screen back rather than leave it covered.
    CLog::LogWarning(fmt::format("The stage cannot be entered: \"{}\" is no scene of the build list", path));
    // Undoes the entry step by step: fader, input, gate animation. Clearing animStageGate comes
    // last and lets gates be tapped again.
    if (screenFader) engine::Object::Destroy(screenFader.get());
    screenFader = nullptr;
    SetInputEnabled(true);
    if (animStageGate) animStageGate->SetTrigger("TapCancel");
    animStageGate = nullptr;
}

// Reverses what OpenStageMenuRoutine did for the panel. TapCancel is sent before the Ref is
// cleared, as the gate could not be reached afterwards.
void LevelSelectUIBehaviour::OnCancelStage() {
    SetHudVisible(true);
    if (GameMode::main) GameMode::main->SetGamePaused(false);
    ResetUIInput();
    if (animStageGate) {
        animStageGate->SetTrigger("TapCancel");
        animStageGate = nullptr;
    }
}

// ---------------------------------------------------------------------------------------------
// Frame

void LevelSelectUIBehaviour::Update() {
    UIBehaviour::Update();
    const LevelSelectGameMode* mode = LevelSelectGameMode::main.get();
    // With no cards the last layout simply stays, slider and panel included.
    if (!mode || stageDescriptions.empty()) return;
    const engine::RectTransform* root = rectTransform.get();
    const engine::Rect r = root ? root->rect() : engine::Rect();
    const float w = r.width, h = r.height;
    const float c = mode->backgroundCurrent;
    // The strip's position is fractional while it moves. At 2.3 the cards of slots 2 and 3 are
    // shown, at x = -0.3 and 0.7 widths; at exactly 2 both bounds are 2 and one card is left.
    const int lo = static_cast<int>(std::floor(c)), hi = static_cast<int>(std::ceil(c));
    for (size_t i = 0; i < stageDescriptions.size(); ++i) {
        LevelSelectionStageDescription* card = stageDescriptions[i].get();
        if (!card) continue;
        const int slot = static_cast<int>(i);
        const bool on = slot == lo || slot == hi;
        SetActive(&card->gameObject(), on);
        if (!on) continue;
        if (engine::RectTransform* rt = card->rectTransform()) {
            rt->anchoredPosition = engine::Vector2(w * (static_cast<float>(slot) - c), 0.0f);
            // Cards take the canvas size each frame, so they follow a change of resolution or
            // orientation.
            rt->sizeDelta = engine::Vector2(w, h);
        }
    }
    const int n = static_cast<int>(stageDescriptions.size());
    // The panel takes the slot right after the last card. With five cards it sits at slot 5 and
    // appears once the position passes 4, provided the light catcher is enabled.
    if (engine::RectTransform* panel = lightCatcherMenu.get()) {
        panel->anchoredPosition = engine::Vector2(w * (static_cast<float>(n) - c), 0.0f);
        SetActive(&panel->gameObject(), c > static_cast<float>(n - 1) && mode->lightCatcherEnabled());
    }
    if (engine::Slider* slider = levelSelectSlider.get()) {
        // The slider jumps between whole pages, and is set without notifying so that following the
        // strip does not look like the player dragging it. The arrows vanish at either end of its
        // range.
        const float value = std::nearbyint(c);
        slider->SetValueWithoutNotify(value);
        if (levelSelectLeft) SetActive(&levelSelectLeft->gameObject(), value > 0.0f);
        if (levelSelectRight) SetActive(&levelSelectRight->gameObject(), value < slider->maxValue);
    }
}

// stageDescriptions, animStageGate and screenFader are not registered, because the methods above
// fill them at run time.
ENGINE_REGISTER(LevelSelectUIBehaviour, UIBehaviour) {
    type.Field("screenFaderTemplate", &LevelSelectUIBehaviour::screenFaderTemplate);
    type.Field("enterStageFadeDuration", &LevelSelectUIBehaviour::enterStageFadeDuration);
    type.Field("spiceBagMenuTemplate", &LevelSelectUIBehaviour::spiceBagMenuTemplate);
    type.Field("textParent", &LevelSelectUIBehaviour::textParent);
    type.Field("spectraGetAnimation", &LevelSelectUIBehaviour::spectraGetAnimation);
    type.Field("gardenShuffleMenuTemplate", &LevelSelectUIBehaviour::gardenShuffleMenuTemplate);
    type.Field("firstLevelUpTips", &LevelSelectUIBehaviour::firstLevelUpTips);
    type.Field("firstLevelUpPresentTips", &LevelSelectUIBehaviour::firstLevelUpPresentTips);
    type.Field("stageDescriptionTemplate", &LevelSelectUIBehaviour::stageDescriptionTemplate);
    type.Field("stageDepleteTitleKey", &LevelSelectUIBehaviour::stageDepleteTitleKey);
    type.Field("stageLockedTextKey", &LevelSelectUIBehaviour::stageLockedTextKey);
    type.Field("abilitySelectMenu", &LevelSelectUIBehaviour::abilitySelectMenu)
        .Attribute(SubMenuAttribute::name);
    type.Field("lightCatcherMenu", &LevelSelectUIBehaviour::lightCatcherMenu);
    type.Field("levelSelectSlider", &LevelSelectUIBehaviour::levelSelectSlider);
    type.Field("levelSelectLeft", &LevelSelectUIBehaviour::levelSelectLeft);
    type.Field("levelSelectRight", &LevelSelectUIBehaviour::levelSelectRight);
    type.Method("OnStageNext", &LevelSelectUIBehaviour::OnStageNext);
    type.Method("OnStagePrevious", &LevelSelectUIBehaviour::OnStagePrevious);
}

}  // namespace Tamsel

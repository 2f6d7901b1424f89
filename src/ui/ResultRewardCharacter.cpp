/*
 * Presents the gained characters one after another on a single reused card. Open starts
 * ShowRoutine, which fills the card, triggers "Open" and holds it until a button or a tap ends the
 * "get" state, then waits for "idle" before the next character. The buttons don't talk to the
 * routine directly: they set the "Close" trigger and pressedChangeNimbitButton, and the routine
 * polls both the animator state and that flag. The change button also stores the new selection in
 * the preferences.
 */
#include "ui/ResultRewardCharacter.h"

#include "data/Character.h"
#include "data/Preferences.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Template.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "foundation/AnimatorExtensions.h"
#include "foundation/LocalizableBase.h"
#include "levelselect/LevelSelectGameMode.h"
#include "presentation/SoundEffects.h"
#include "ui/ResultUtility.h"

namespace Tamsel {

namespace {
// The key is set before Apply, which then shows it in the current language; a text that is not
// assigned is skipped.
void ApplyKey(const engine::Ref<LocalizableBase>& text, LocalizationKey key) {
    if (LocalizableBase* t = text.get()) {
        t->SetKey(key);
        t->Apply(ResultUtility::Language(), {});
    }
}
}  // namespace

// The old picture goes first, so a null character still clears it, but the four texts then keep
// their last content.
void ResultRewardCharacter::SetCharacter(std::shared_ptr<Character> c) {
    if (characterImageObject) engine::Object::Destroy(characterImageObject.get());
    characterImageObject = {};
    characterValue = std::move(c);
    const Character* ch = characterValue.get();
    if (!ch) return;
    if (ch->characterResultTemplate) {
        // Without an imageParent the picture hangs directly under the card.
        engine::SceneObject* parent = imageParent ? &imageParent->gameObject() : &gameObject();
        characterImageObject = engine::Instantiate(*ch->characterResultTemplate, parent);
    } else {
        engine::Log::Warning("Character card: {} has no characterResultTemplate; no picture",
                             ch->assetPath());
    }
    ApplyKey(nameLocalizable, ch->characterNameKey);
    ApplyKey(descriptionLocalizable, ch->characterDescriptionKey);
    ApplyKey(characterEffect0, ch->characterEffectKey0);
    ApplyKey(characterEffect1, ch->characterEffectKey1);
}

// The index is checked for a negative value before the cast, which would turn -1 into a huge
// position. With three entries, index 3 is also out of range and counts as no reward.
bool ResultRewardCharacter::IsRewarded() const {
    const int i = levelIndex();
    const auto& gained = stageResult.charactersGained;
    return i >= 0 && i < static_cast<int>(gained.size()) && !gained[static_cast<size_t>(i)].empty();
}

// The object is activated before the routine starts, because a routine ends when its object is
// deactivated.
void ResultRewardCharacter::Open() {
    if (isOpened()) return;
    pressedChangeNimbitButton = false;
    SetButtonInteractable(false);
    SoundEffects::PlaySound(SoundEffect::ResultRewardGet);
    gameObject().SetActive(true);
    StartRoutine(ShowRoutine());
}

engine::Routine ResultRewardCharacter::ShowRoutine() {
    const int i = levelIndex();
    // A local copy keeps the loop's elements valid across the many frames it waits.
    std::vector<std::shared_ptr<Character>> list;
    if (i >= 0 && i < static_cast<int>(stageResult.charactersGained.size()))
        list = stageResult.charactersGained[static_cast<size_t>(i)];
    for (const auto& c : list) {
        // The card is filled while still closed, so the previous character is not seen during the
        // opening.
        SetCharacter(c);
        pressedChangeNimbitButton = false;
        SetButtonInteractable(false);
        if (animator) animator->SetTrigger("Open");
        co_await AnimatorExtensions::WaitState(animator, "get");
        co_await engine::WaitForSecondsRealtime{0.25f};
        // The change button works only from here until the close, so a press can't cut the opening
        // short.
        SetButtonInteractable(true);
        // The card's own buttons close it through OnClose; a tap elsewhere closes it here.
        while (!pressedChangeNimbitButton && !ResultUtility::IsTap() && Showing())
            co_await engine::NextFrame{};
        // If a button has already moved the animator out of "get", no second trigger is set.
        if (animator && Showing()) animator->SetTrigger("Close");
        SetButtonInteractable(false);
        co_await AnimatorExtensions::WaitState(animator, "idle");
        // A second close (a button and a tap together) must not close the next card at once.
        if (animator) animator->ResetTrigger("Close");
    }
    gameObject().SetActive(false);
}

// Looks at animator layer 0 only.
bool ResultRewardCharacter::Showing() const {
    const engine::Animator* a = animator.get();
    return !a || a->GetCurrentAnimatorStateInfo(0).IsName("get");
}

void ResultRewardCharacter::SetButtonInteractable(bool on) {
    if (engine::Button* b = changeNimbitButton.get()) b->SetInteractable(on);
}

// Saves only when the shown character differs from the selected one. Pressing the button for the
// current selection just closes the card, and changedSelection() stays false.
void ResultRewardCharacter::OnChangeNimbitNow() {
    Preferences* prefs = Preferences::main();
    const Character* shown = characterValue.get();
    if (prefs && shown && prefs->GetSelectedCharacter().get() != shown) {
        prefs->SetSelectedCharacter(shown);
        Preferences::Save(true);
        pressedChangeNimbitButton = true;
    }
    OnClose();
}

// Serves both users of the card: the cleared flag releases the level select's dialog, and the
// trigger takes the animator out of "get", which ends the wait in ShowRoutine.
void ResultRewardCharacter::OnClose() {
    if (LevelSelectGameMode* mode = LevelSelectGameMode::main.get()) mode->awaitingUIConfirm = false;
    if (engine::Animator* a = animator.get()) a->SetTrigger("Close");
}

ENGINE_REGISTER(ResultRewardCharacter, ResultReward) {
    type.Field("imageParent", &ResultRewardCharacter::imageParent);
    type.Field("nameLocalizable", &ResultRewardCharacter::nameLocalizable);
    type.Field("descriptionLocalizable", &ResultRewardCharacter::descriptionLocalizable);
    type.Field("characterEffect0", &ResultRewardCharacter::characterEffect0);
    type.Field("characterEffect1", &ResultRewardCharacter::characterEffect1);
    type.Field("animator", &ResultRewardCharacter::animator);
    type.Field("changeNimbitButton", &ResultRewardCharacter::changeNimbitButton);
    type.Method("OnChangeNimbitNow", &ResultRewardCharacter::OnChangeNimbitNow);
    type.Method("OnClose", &ResultRewardCharacter::OnClose);
}

}  // namespace Tamsel

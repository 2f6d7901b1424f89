// The return sequence after a stage entered from a gate, the new-garden reveal and their waits.

#include <cmath>

#include "data/AssetList.h"
#include "data/GameSettings.h"
#include "data/SaveState.h"
#include "data/StageProfile.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/data/Template.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "foundation/AnimatorExtensions.h"
#include "foundation/CLog.h"
#include "levelselect/GardenShuffleMenu.h"
#include "levelselect/LevelSelectGameMode.h"
#include "levelselect/LevelSelectStrip.h"
#include "levelselect/LevelSelectUIBehaviour.h"
#include "levelselect/StageGate.h"
#include "presentation/OverlayControl.h"
#include "presentation/SoundEffects.h"
#include "ui/ResultRewardCharacter.h"
#include "ui/ShowTipsText.h"
#include "ui/SpectraCounter.h"
#include "ui/SpiceBagMenu.h"
#include "ui/SpiceBottleMenu.h"

namespace Tamsel {

namespace {

// Counts as not paused while there is no game mode, so the waits below cannot hang on an absent
// singleton.
bool Paused() {
    return GameMode::main && GameMode::main->gamePaused();
}

// Accepts null and leaves an object alone that already has the wanted state, so callers can pass
// optional objects and repeat a call without a second activation.
void SetActive(engine::SceneObject* o, bool on) {
    if (o && o->activeSelf() != on) o->SetActive(on);
}

// Without settings this yields a default SpectraLevelInfo for whatever count is passed. Two calls
// then agree, and the level-up part of the sequence is skipped.
SpectraLevelInfo LevelOf(int spectra) {
    return GameSettings::main ? GameSettings::main->CalculateSpectraLevel(spectra) : SpectraLevelInfo{};
}

void FadeIn(float duration) {
    if (OverlayControl* o = OverlayControl::main.get()) o->FadeIn(duration);
}

void FadeOut(float duration) {
    if (OverlayControl* o = OverlayControl::main.get()) o->FadeOut(duration);
}

// Until a tip opened by showing `tips` has closed again (its window hides the trigger or the
// trigger stops counting as open).
engine::Routine WaitTips(engine::Ref<ShowTipsText> tips) {
    // The Ref is tested again after each wait because the tip can be destroyed while this routine
    // is suspended.
    if (!tips) co_return;
    SetActive(&tips->gameObject(), true);
    // The trigger gets one frame to open its window after being activated. If neither the trigger
    // nor the global flag reports an open tip by then, the loop ends at once and the trigger is
    // hidden again.
    co_await engine::NextFrame{};
    while (tips && tips->gameObject().activeInHierarchy() && (tips->isOpened() || ShowTipsText::tipsOpen()))
        co_await engine::NextFrame{};
    if (tips) SetActive(&tips->gameObject(), false);
}

// Ends when the Ref reads empty, so whoever closes the object has to destroy it; merely
// deactivating it would keep the caller waiting.
engine::Routine WaitGone(engine::Ref<engine::SceneObject> o) {
    while (o) co_await LevelSelectGameMode::YieldFrameAndGamePause();
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Waits

engine::Routine LevelSelectGameMode::YieldFrameAndGamePause() {
    // The first wait is unconditional, so a loop built on this routine gives up at least one frame
    // per pass even when nothing is paused.
    co_await engine::WaitForEndOfFrame{};
    while (Paused() || ShowTipsText::tipsOpen()) co_await engine::WaitForEndOfFrame{};
}

// Waits t seconds of unpaused time. One frame passes before the countdown starts, so even zero or
// a negative t costs a frame. With t = 0.5 and frames of 0.25 s, it resumes after three frames.
engine::Routine LevelSelectGameMode::YieldTimeAndGamePause(float t) {
    co_await engine::WaitForEndOfFrame{};
    while (t > 0.0f) {
        co_await engine::WaitForEndOfFrame{};
        // Frames spent in a pause or under an open tip are not subtracted, so the remaining time
        // is kept and continues afterwards.
        if (!Paused() && !ShowTipsText::tipsOpen()) t -= engine::Time::deltaTime();
    }
}

engine::Routine LevelSelectGameMode::YieldUIConfirm(float t) {
    // The flag is raised here and has to be cleared from outside, by the confirming UI. Raising it
    // before the first wait means a confirmation in the very next frame still counts. The extra t
    // seconds start only after that.
    awaitingUIConfirm = true;
    while (awaitingUIConfirm) co_await YieldFrameAndGamePause();
    co_await YieldTimeAndGamePause(t);
}

// ---------------------------------------------------------------------------------------------
// The return sequence

engine::Routine LevelSelectGameMode::LevelSelectAnimationRoutine(StateChangeType stateType) {
    // Marks a sequence as running until the matching decrement at the end. The routine has no
    // early exit; one added later must lower the count too.
    ++animCount;
    const SaveState* record = SaveState::main();
    // The count is read once, before the long waits, so the level compared, the characters
    // unlocked and the stages revealed further down rest on the same number.
    const int spectra = record ? record->inventory.spectra : 0;
    const SpectraLevelInfo levelInfo = LevelOf(spectra);
    Stage* stage = current ? current->stage(anim.stageIndex) : nullptr;
    LevelSelectUIBehaviour* u = ui.get();
    const GameSettings* settings = GameSettings::main.get();
    StageGate* gate = stage ? stage->stageGate.get() : nullptr;

    // The cause falls back to Undefined unless the stage, its profile and its level state exist.
    // That single test is what allows both branches below to dereference the profile and state
    // without checking again.
    const StageEnd cause =
        stage && stage->stageProfile && stage->levelState ? anim.stageEndCause : StageEnd::Undefined;
    if (cause == StageEnd::CollectedSpectra) {
        const StageProfile& profile = *stage->stageProfile;
        if (u) u->UpdateStageText(stage->slotIndex, profile, *stage->levelState, false);
        // A gate whose spectra is collected fails IsStageGateActive and is built hidden. It is
        // shown once more here so that it can play its "disappear" later.
        if (gate) SetActive(&gate->gameObject(), true);
        co_await YieldFrameAndGamePause();
        SpectraCounter* counter = SpectraCounter::main.get();
        // The record already includes the new spectra, so the counter is first given -1 and
        // receives 0 once the animation has played.
        if (counter)
            counter->UpdateText(-1);
        else
            CLog::LogWarning("The level select has no spectra counter: the count-up is skipped");
        co_await YieldTimeAndGamePause(2.0f);
        if (u && u->spectraGetAnimation) {
            SetActive(&u->spectraGetAnimation->gameObject(), true);
            SoundEffects::PlaySound(SoundEffect::ResultLevelUp);
            co_await AnimatorExtensions::WaitState(u->spectraGetAnimation, "up");
            // The animation object is checked again because the wait above spans frames in which
            // it may have been destroyed.
            if (u->spectraGetAnimation) SetActive(&u->spectraGetAnimation->gameObject(), false);
        } else {
            CLog::LogWarning("The level select has no spectra animation: it is skipped");
        }
        if (SpectraCounter* c = SpectraCounter::main.get()) c->UpdateText(0);
        // The earlier level is recomputed from one spectra less, which assumes that a return adds
        // exactly one. With 10 in the record, LevelOf(9) is compared with LevelOf(10).
        const SpectraLevelInfo before = LevelOf(spectra - 1);
        if (before.level != levelInfo.level) SoundEffects::PlaySound(SoundEffect::TrophyGet);
        if (before.level < levelInfo.level) {
            if (SpectraCounter* c = SpectraCounter::main.get()) {
                c->PlayLevelupAnimation();
                co_await c->WaitPlayerLevelupAnimation();
            }
            SoundEffects::PlaySound(SoundEffect::PlayerDead);
            bool firstLevelUp = false;
            // The achievement is written before the tip is awaited, and a local flag remembers the
            // occasion, because the record can no longer tell the gift step below that this was
            // the first level-up.
            if (SaveState* r = SaveState::main();
                r && !r->progress.IsAchieved(ProgressKey::FIRST_PLAYER_LEVEL_UP)) {
                r->progress.Achieve(ProgressKey::FIRST_PLAYER_LEVEL_UP);
                firstLevelUp = true;
                if (u) co_await WaitTips(u->firstLevelUpTips);
            }
            co_await YieldTimeAndGamePause(0.2f);
            // Comparing the number of unlocked characters at both levels decides the reward: a
            // larger number opens the character dialog, an equal one leads to the spice bag.
            const size_t charsBefore = settings ? settings->GetUnlockedCharacters(before.level).size() : 0;
            const size_t charsAfter = settings ? settings->GetUnlockedCharacters(levelInfo.level).size() : 0;
            if (charsAfter > charsBefore) {
                engine::SceneObject* dialog =
                    AssetList::main && AssetList::main->newNimbitMenuTemplate
                        ? engine::Instantiate(*AssetList::main->newNimbitMenuTemplate)
                        : nullptr;
                // The call takes the level plus one, while the card below indexes the list with
                // the level itself. At level 2 it passes 3 and shows characters[2], the third
                // entry. It runs even if no dialog could be created.
                OnCharacterGet(levelInfo.level + 1);
                if (dialog) {
                    ResultRewardCharacter* card = dialog->GetComponent<ResultRewardCharacter>();
                    const auto& characters = settings ? settings->characters : std::nullopt;
                    // The level is checked against the list because it comes from the spectra
                    // table and need not have a character at that index.
                    if (card && characters && levelInfo.level >= 0 &&
                        levelInfo.level < static_cast<int>(characters->size()))
                        card->SetCharacter((*characters)[static_cast<size_t>(levelInfo.level)]);
                    // Prefers the animator the card names and otherwise takes one found among the
                    // dialog's children, inactive ones included.
                    engine::Animator* a = card && card->animator
                                              ? card->animator.get()
                                              : dialog->GetComponentInChildren<engine::Animator>(true);
                    if (a) a->SetTrigger("Open");
                    // The dialog stays until the UI confirms and half a second more has passed;
                    // this routine then destroys it.
                    co_await YieldUIConfirm(0.5f);
                    engine::Object::Destroy(dialog);
                } else {
                    CLog::LogWarning("The registry has no new-character dialog");
                }
                if (firstLevelUp) {
                    if (u) co_await WaitTips(u->firstLevelUpPresentTips);
                    engine::SceneObject* gift =
                        AssetList::main && AssetList::main->spiceGiftMenuTemplate
                            ? engine::Instantiate(*AssetList::main->spiceGiftMenuTemplate)
                            : nullptr;
                    // The confirmation is awaited only when a bottle menu really exists, since
                    // otherwise nothing on screen could give it and the sequence would stop here.
                    if (SpiceBottleMenu* bottle = gift ? gift->GetComponent<SpiceBottleMenu>() : nullptr) {
                        if (settings && settings->tutorialGiftAbilities)
                            bottle->SetAbilities(*settings->tutorialGiftAbilities);
                        co_await YieldUIConfirm(0.5f);
                    }
                }
            } else if (u && u->spiceBagMenuTemplate) {
                if (engine::SceneObject* bag = engine::Instantiate(*u->spiceBagMenuTemplate)) {
                    if (auto* menu = bag->GetComponent<SpiceBagMenu>())
                        menu->SetRewardList(anim.levelUpRewards);
                    // Unlike the character dialog, the bag is not destroyed from here: the
                    // sequence continues once the bag object is gone.
                    co_await WaitGone(engine::Ref<engine::SceneObject>(bag));
                }
            }
        }
        if (gate) gate->SetTrigger("disappear");
        co_await YieldTimeAndGamePause(3.0f);
        // The gate is read again from the stage after the three seconds given to "disappear".
        // Hiding it earlier would cut the animation off.
        if (stage->stageGate) SetActive(&stage->stageGate->gameObject(), false);
        if (u) u->UpdateStageText(stage->slotIndex, profile, *stage->levelState, true);
    } else if (cause == StageEnd::Timeout) {
        const StageProfile& profile = *stage->stageProfile;
        LevelState& state = *stage->levelState;
        if (u) u->UpdateStageText(stage->slotIndex, profile, state.variation);
        // A stage with no attempts left is built with its background disabled. Enabling it lets
        // the garden be seen until the fade below.
        stage->backgroundEnabled = true;
        if (gate) {
            SetActive(&gate->gameObject(), true);
            // The attempt is already deducted in the state, so one petal more is shown first. With
            // 2 attempts left, 3 petals appear and PlayPetalAnimation then receives 2.
            gate->SetPetalsEnabled(state.remainingAttempts + 1);
        }
        co_await YieldTimeAndGamePause(2.0f);
        if (stage->stageGate) stage->stageGate->PlayPetalAnimation(state.remainingAttempts);
        co_await YieldTimeAndGamePause(2.0f);
        if (u) u->UpdateStageText(stage->slotIndex, profile, state, true);
        // The last attempt is gone: the gate leaves and the background fades, using the second
        // render material for the duration of the fade.
        if (state.remainingAttempts == 0) {
            if (stage->stageGate) stage->stageGate->SetTrigger("disappear");
            engine::MeshRenderer* target = renderTargets.empty() ? nullptr : renderTargets[0].get();
            std::shared_ptr<engine::Material> fading =
                renderMaterials.size() > 1 ? renderMaterials[1] : nullptr;
            if (target && fading) {
                // The render texture is bound per material, so the fading material needs it before
                // it replaces the one on the quad; otherwise the garden would vanish at the swap.
                fading->SetMainTexture(backgroundTextures[0]);
                target->SetMaterial(fading);
            }
            FadeIntoTrack(nullptr);
            // A named value: this compiler destroys a temporary argument of an awaited routine
            // twice.
            std::shared_ptr<engine::Material> faded = target ? target->material() : nullptr;
            co_await FadeBackgroundRoutine(3.0f, faded);
            if (stage->stageGate) SetActive(&stage->stageGate->gameObject(), false);
            // Puts the normal material back with the current texture, so that later frames no
            // longer draw with the faded one.
            if (target && !renderMaterials.empty() && renderMaterials[0]) {
                renderMaterials[0]->SetMainTexture(backgroundTextures[0]);
                target->SetMaterial(renderMaterials[0]);
            }
            // With no attempts left this turns false: the background colour becomes black and
            // EnableBackgrounds keeps the garden's object hidden.
            stage->backgroundEnabled = state.remainingAttempts > 0;
        }
    }

    // The set.
    if (stateType == StateChangeType::RemoveDepleted) {
        // The wait is slightly longer than the fade, so the slots are replaced behind a covered
        // screen.
        FadeOut(0.5f);
        co_await YieldTimeAndGamePause(0.6f);
        // Both `stage` and `gate` were looked up before the rebuild, and nothing after it uses
        // them. Code added below should fetch its stage from `current` again.
        RebuildStageArray();
        // Moves one slot to the left, from 3 to 2 for instance, and stays put at 0. Setting
        // position and target together makes it a jump instead of a visible glide.
        if (backgroundTarget > 0.0f) backgroundCurrent = backgroundTarget = backgroundTarget - 1.0f;
        co_await YieldTimeAndGamePause(0.5f);
        UpdateCurrentTrack();
        FadeIn(0.5f);
        co_await YieldTimeAndGamePause(0.6f);
    } else if (stateType == StateChangeType::NewStages) {
        co_await YieldTimeAndGamePause(1.0f);
        FadeOut(0.5f);
        co_await YieldTimeAndGamePause(0.6f);
        if (generateShuffleRewards && !generateShuffleRewards->empty() && u && u->gardenShuffleMenuTemplate) {
            engine::SceneObject* o = engine::Instantiate(*u->gardenShuffleMenuTemplate);
            engine::Ref<GardenShuffleMenu> shuffle = o ? o->GetComponent<GardenShuffleMenu>() : nullptr;
            if (shuffle) {
                // The menu gets its gardens, rewards and full-clear flag before StartSlot sets it
                // going.
                shuffle->SetClearedGardens(clearedGardenStates);
                shuffle->SetRewards(*generateShuffleRewards);
                shuffle->SetFullClear(allStageCompleted);
                shuffle->StartSlot();
                while (shuffle && shuffle->isSlotActive()) co_await YieldFrameAndGamePause();
                if (shuffle) {
                    // A garden won here is inserted before RebuildStageArray runs below, so that
                    // the rebuilt strip can include it.
                    if (shuffle->gotGarden()) InsertRewardGardenLevelState(shuffle->gotGarden());
                    if (!shuffle->gotSpiceBagRewards().empty() && u->spiceBagMenuTemplate) {
                        if (engine::SceneObject* bag = engine::Instantiate(*u->spiceBagMenuTemplate)) {
                            if (auto* menu = bag->GetComponent<SpiceBagMenu>()) {
                                menu->SetRewardList(shuffle->gotSpiceBagRewards());
                                // One sorting step above the shuffle menu, which is still open
                                // underneath.
                                menu->SetSortingOrder(shuffle->sortingOrder() + 1);
                            }
                            co_await WaitGone(engine::Ref<engine::SceneObject>(bag));
                        }
                    }
                }
                // The button is enabled only after the rewards have been handed over and the bag
                // is gone. The loop that follows then waits for the menu to be destroyed.
                if (shuffle) shuffle->SetNextButtonEnabled(true);
                while (shuffle) co_await YieldFrameAndGamePause();
            }
            // Clearing the rewards keeps them from being offered again the next time new stages
            // arrive.
            generateShuffleRewards.reset();
        }
        RebuildStageArray();
        // The screen is still faded out at this point; the called routine fades it in after hiding
        // the gates.
        co_await ShowNewStagesAnim();
    } else if (cause == StageEnd::CollectedSpectra && current) {
        bool shown = false;
        // `current` is tested in each pass because the reveal inside the loop takes several
        // seconds.
        for (size_t i = 0; current && i < current->stages.size(); ++i) {
            const Stage* s = current->stages[i].get();
            if (s->stageProfile && s->stageProfile->IsUnlocked(levelInfo, true)) {
                co_await ShowNewUnlockedStageAnimation(static_cast<int>(i));
                shown = true;
            }
        }
        // The reveals moved the strip to other slots, so it glides back to the one the player
        // returned from.
        if (shown) backgroundTarget = static_cast<float>(anim.stageIndex);
    }

    co_await YieldFrameAndGamePause();
    SaveIfNeeded();
    // Cleared last, since the branches above read the cause, slot index and rewards from it. The
    // blank value also keeps a finished return from being played again.
    anim = LevelSelectAnim();
    --animCount;
    UpdateCurrentTrack();
}

// ---------------------------------------------------------------------------------------------
// Reveals

engine::Routine LevelSelectGameMode::ShowNewStagesAnim() {
    // Counts on top of the calling sequence, which already holds one, so the end of this reveal
    // does not mark the outer one as finished.
    ++animCount;
    // Setting both values places the strip at the first slot without a glide. Together with hiding
    // the gates this happens before FadeIn, so neither is seen.
    backgroundTarget = backgroundCurrent = 0.0f;
    for (const auto& s : stages())
        if (s->stageGate) SetActive(&s->stageGate->gameObject(), false);
    const SaveState* record = SaveState::main();
    // This switch adds a position after the last garden in UpdateStageArray, so it is set before
    // the slider count is refreshed.
    lightCatcherEnabledValue = record && record->hasCompletedTutorial;
    if (ui) ui->UpdateSliderCount();
    UpdateCurrentTrack();
    FadeIn(0.5f);
    co_await YieldTimeAndGamePause(0.6f);
    const SpectraLevelInfo levelInfo = record ? record->inventory.spectraLevelInfo() : SpectraLevelInfo{};
    // Pans over the slots one at a time. A slot without an active gate still takes its waiting
    // time, which keeps the pace even.
    for (int i = 0; i < slotCount(); ++i) {
        backgroundTarget = static_cast<float>(i);
        Stage* s = current ? current->stage(i) : nullptr;
        if (s && s->stageGate && s->IsStageGateActive(levelInfo)) {
            SetActive(&s->stageGate->gameObject(), true);
            s->stageGate->SetTrigger("appear");
        }
        co_await YieldTimeAndGamePause(gardenAnimWaitTime);
    }
    if (!focusRewardGardens.empty()) {
        // Iterates over a copy because each focus suspends the routine, and a change to the member
        // meanwhile would invalidate the loop. The member is emptied before saving.
        const std::vector<int> focus = focusRewardGardens;
        for (int slot : focus) co_await FocusRewardGarden(slot);
        focusRewardGardens.clear();
        SaveIfNeeded();
    } else {
        SaveIfNeeded();
        backgroundTarget = 0.0f;
        co_await YieldTimeAndGamePause(1.0f);
    }
    while (backgroundCurrent != backgroundTarget) co_await YieldTimeAndGamePause(0.1f);
    // The float comparison in the loop above can succeed because UpdateStageArray assigns the
    // rounded target itself on its last gliding step.
    --animCount;
}

engine::Routine LevelSelectGameMode::ShowNewUnlockedStageAnimation(int slot) {
    backgroundTarget = static_cast<float>(slot);
    Stage* s = current ? current->stage(slot) : nullptr;
    // The gate is hidden while the lock is shown in its place, and it reappears once the lock's
    // animation has had a second to play.
    if (s && s->stageGate) SetActive(&s->stageGate->gameObject(), false);
    if (ui) ui->EnableStageLock(slot, true);
    co_await YieldTimeAndGamePause(0.5f);
    if (ui) ui->PlayStageLockAnim(slot);
    co_await YieldTimeAndGamePause(1.0f);
    // Looked up again, since the strip may have been replaced during the waits.
    s = current ? current->stage(slot) : nullptr;
    if (s && s->stageGate) {
        SetActive(&s->stageGate->gameObject(), true);
        s->stageGate->SetTrigger("appear");
    }
    if (ui) ui->EnableStageLock(slot, false);
    co_await YieldTimeAndGamePause(1.0f);
}

engine::Routine LevelSelectGameMode::FocusRewardGarden(int slot) {
    // Rounding lets the focus start when the slot is nearest, before the strip has settled: for
    // slot 3, a position of 2.6 is enough.
    backgroundTarget = static_cast<float>(slot);
    while (static_cast<int>(std::nearbyint(backgroundCurrent)) != slot) co_await YieldFrameAndGamePause();
    if (ui) ui->OpenLightCatcherUnlock(slot);
    co_await YieldTimeAndGamePause(1.5f);
    SoundEffects::PlaySound(SoundEffect::RewardGardenUnlock);
    if (ui) {
        ui->CloseLightCatcherUnlock(slot);
        co_await ui->WaitCloseLightCatcherUnlock(slot);
    }
}

engine::Routine LevelSelectGameMode::FadeBackgroundRoutine(float duration,
                                                           std::shared_ptr<engine::Material> material) {
    // Keeps the division below from dividing by zero and guarantees at least one pass, so the fade
    // value still reaches 1.
    if (duration <= 0.0f) duration = 0.001f;
    float t = 0.0f;
    while (t < duration) {
        // Time is added before the value is written, so the final pass clamps to exactly 1. With a
        // duration of 3, t = 1.5 writes 0.5. A pause holds the routine in the yield, and t does
        // not grow meanwhile.
        t += engine::Time::deltaTime();
        if (material) material->SetFloat(static_cast<int>(fadeID), std::clamp(t / duration, 0.0f, 1.0f));
        co_await YieldFrameAndGamePause();
    }
}

}  // namespace Tamsel

/*
 * Turns the saved spectra total into what the bar shows: level number, progress towards the next
 * level, fill and colour. The first OnEnable draws it once; later changes show when UpdateText is
 * called again. The level-up animation is separate: PlayLevelupAnimation triggers it and
 * WaitPlayerLevelupAnimation lets a coroutine follow it.
 */
#include "ui/SpectraCounter.h"

#include <string>

#include "data/GameSettings.h"
#include "data/SaveState.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextBase.h"
#include "foundation/AnimatorExtensions.h"
#include "foundation/Utility.h"

namespace Tamsel {
namespace {

void Show(const engine::Ref<engine::TextBase>& t, bool shown) {
    if (engine::TextBase* text = t.get()) text->gameObject().SetActive(shown);
}

void SetText(const engine::Ref<engine::TextBase>& t, int n) {
    if (engine::TextBase* text = t.get()) text->SetText(std::to_string(n));
}

}  // namespace

void SpectraCounter::Awake() {
    main = Utility::EnsureInstance(main, this);
}

void SpectraCounter::OnEnable() {
    // Captures the bar's colour once, on the first activation. UpdateText overwrites that colour,
    // so a second capture could take the reach colour for the default.
    if (started_) return;
    started_ = true;
    if (const engine::Image* bar = spectraBarImage.get()) spectraBarDefaultColor = bar->color;
    UpdateText(0);
}

void SpectraCounter::UpdateText(int overrideOffset) {
    const GameSettings* settings = GameSettings::main.get();
    const SaveState* save = SaveState::main();
    if (!settings || !save) return;
    const SpectraLevelInfo info = settings->CalculateSpectraLevel(save->inventory.spectra + overrideOffset);
    int levelShown = info.level;
    if (info.level < settings->spectraLevelMax) {
        // The fill is the share of the current target: 30 of 120 gives 0.25. A target of 0 gives
        // an empty bar instead of a division by zero.
        if (engine::Slider* s = spectraSlider.get())
            s->SetValue(
                info.currentTarget != 0
                    ? static_cast<float>(static_cast<double>(info.currentSpectra) / info.currentTarget)
                    : 0.0f);
        Show(spectraMax, false);
        Show(spectraValue, true);
        Show(spectraTarget, true);
        SetText(spectraTarget, info.currentTarget);
    } else {
        levelShown = settings->spectraLevelMax;
        if (engine::Slider* s = spectraSlider.get()) s->SetValue(1.0f);
        Show(spectraMax, true);
        Show(spectraValue, false);
        Show(spectraTarget, false);
    }
    // As written: the reach colour while the next spectra would not yet complete the level.
    if (engine::Image* bar = spectraBarImage.get())
        bar->color =
            info.currentSpectra + 1 <= info.currentTarget ? spectraBarReachColor : spectraBarDefaultColor;
    // Levels count from 0 but are shown from 1, so level 0 reads as 1 and the maximum as
    // spectraLevelMax + 1.
    SetText(levelNumber, levelShown + 1);
    SetText(spectraValue, info.currentSpectra);
}

void SpectraCounter::PlayLevelupAnimation() {
    if (engine::Animator* a = levelUpAnimation.get()) a->SetTrigger("Levelup");
}

engine::Routine SpectraCounter::WaitPlayerLevelupAnimation() {
    engine::Animator* a = levelUpAnimation.get();
    if (!a) co_return;
    co_await AnimatorExtensions::WaitState(a, "Levelup");
    // The reference is read again, since the animator may have been destroyed while the first wait
    // was suspended.
    co_await AnimatorExtensions::WaitState(levelUpAnimation.get(), "Wait");
}

// spectraBarDefaultColor is left out because OnEnable takes it from the image.
ENGINE_REGISTER(SpectraCounter, engine::Behaviour) {
    type.Field("levelNumber", &SpectraCounter::levelNumber);
    type.Field("spectraValue", &SpectraCounter::spectraValue);
    type.Field("spectraTarget", &SpectraCounter::spectraTarget);
    type.Field("spectraMax", &SpectraCounter::spectraMax);
    type.Field("spectraSlider", &SpectraCounter::spectraSlider);
    type.Field("levelUpAnimation", &SpectraCounter::levelUpAnimation);
    type.Field("spectraBarImage", &SpectraCounter::spectraBarImage);
    type.Field("spectraBarReachColor", &SpectraCounter::spectraBarReachColor);
    type.Method("PlayLevelupAnimation", &SpectraCounter::PlayLevelupAnimation);
}

}  // namespace Tamsel

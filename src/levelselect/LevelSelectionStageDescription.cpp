/*
 * Writes a stage card's two texts, the name and the description, in the current game language.
 * Apply and ApplyTitleText show both, while ApplyTitle and ApplyText show one and hide the other.
 * They go through Write, which also makes its text visible, so a card can be switched from one
 * look to another in any order.
 */
#include "levelselect/LevelSelectionStageDescription.h"

#include "data/GameSettings.h"
#include "data/StageProfile.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/RectTransform.h"
#include "foundation/LocalizableBase.h"

namespace Tamsel {

namespace {

// Falls back to language 0 when no language source is set or it has no answer.
int Language() {
    const auto language = LocalizableBase::gameLanguage ? LocalizableBase::gameLanguage() : std::nullopt;
    return language.value_or(0);
}

void Show(LocalizableBase* text, bool on) {
    if (text && text->gameObject().activeSelf() != on) text->gameObject().SetActive(on);
}

// Showing the text is part of writing it, since an earlier ApplyTitle or ApplyText may have hidden
// it.
void Write(LocalizableBase* text, LocalizationKey key) {
    if (!text) return;
    text->SetKey(key);
    Show(text, true);
    text->Apply(Language(), {});
}

}  // namespace

engine::RectTransform* LevelSelectionStageDescription::rectTransform() const {
    return gameObject().GetComponent<engine::RectTransform>();
}

void LevelSelectionStageDescription::Apply(const StageProfile& profile, int variation) {
    if (LocalizableBase* name = stageName.get()) {
        const GameSettings* settings = GameSettings::main.get();
        const int variations = profile.variations ? static_cast<int>(profile.variations->size()) : 0;
        // The name gets a variation suffix only if the garden has at least two variations and the
        // settings hold a key for this index. Otherwise old suffixes are cleared, because the card
        // may have shown another variation before.
        if (settings && variation >= 0 && variations >= 2 &&
            variation < static_cast<int>(settings->variationLocKeys.size()))
            name->SetAppendKeys({settings->variationLocKeys[static_cast<size_t>(variation)]});
        else
            name->ClearAppendKeys();
        Write(name, profile.stageNameKey);
    }
    Write(stageText.get(), profile.stageDescKey);
}

// Suffixes are dropped first, or the title would carry the last garden's variation.
void LevelSelectionStageDescription::ApplyTitle(LocalizationKey name) {
    if (stageName) stageName->ClearAppendKeys();
    Write(stageName.get(), name);
    Show(stageText.get(), false);
}

void LevelSelectionStageDescription::ApplyText(LocalizationKey text) {
    Write(stageText.get(), text);
    Show(stageName.get(), false);
}

void LevelSelectionStageDescription::ApplyTitleText(LocalizationKey name, LocalizationKey text) {
    if (stageName) stageName->ClearAppendKeys();
    Write(stageName.get(), name);
    Write(stageText.get(), text);
}

ENGINE_REGISTER(LevelSelectionStageDescription, engine::Behaviour) {
    type.Field("stageName", &LevelSelectionStageDescription::stageName);
    type.Field("stageText", &LevelSelectionStageDescription::stageText);
    type.Field("stageLock", &LevelSelectionStageDescription::stageLock);
    type.Field("gardenClearedText", &LevelSelectionStageDescription::gardenClearedText);
    type.Field("newGardenAnimator", &LevelSelectionStageDescription::newGardenAnimator);
    type.Field("lightCatcherUnlockTextParent", &LevelSelectionStageDescription::lightCatcherUnlockTextParent);
}

}  // namespace Tamsel

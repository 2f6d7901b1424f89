#pragma once
// One stage card of the level select: the garden's name and description (or the deplete
// title, or the locked text), the lock over a garden not yet unlocked, the cleared mark and
// the new-garden banner.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "foundation/LocalizationKey.h"

namespace engine {
class Animator;
class RectTransform;
class SceneObject;
}  // namespace engine

namespace Tamsel {

class LocalizableBase;
class StageProfile;

class LevelSelectionStageDescription : public engine::Behaviour {
public:
    engine::Ref<LocalizableBase> stageName;
    engine::Ref<LocalizableBase> stageText;
    engine::Ref<engine::Animator> stageLock;
    engine::Ref<engine::SceneObject> gardenClearedText;
    engine::Ref<engine::Animator> newGardenAnimator;
    engine::Ref<engine::RectTransform> lightCatcherUnlockTextParent;

    engine::RectTransform* rectTransform() const;

    void Apply(const StageProfile& profile, int variation);
    void ApplyTitle(LocalizationKey name);
    void ApplyText(LocalizationKey text);
    void ApplyTitleText(LocalizationKey name, LocalizationKey text);
};

}  // namespace Tamsel

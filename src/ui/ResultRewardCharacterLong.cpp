/*
 * Shows all characters gained at a level on one card that opens and closes once. Open activates
 * the object and starts ShowRoutine, which puts in the first character, plays the opening, then
 * swaps picture and texts through Show at each tap or timeout. After the last one it plays the
 * closing and deactivates the object.
 */
#include "ui/ResultRewardCharacterLong.h"

#include "data/Character.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/Image.h"
#include "foundation/AnimatorExtensions.h"
#include "foundation/LocalizableBase.h"
#include "presentation/SoundEffects.h"
#include "ui/ResultUtility.h"

namespace Tamsel {

// Any index outside the list, negative or too large, means no reward, as does an empty entry.
bool ResultRewardCharacterLong::IsRewarded() const {
    const int i = levelIndex();
    const auto& gained = stageResult.charactersGained;
    return i >= 0 && i < static_cast<int>(gained.size()) && !gained[static_cast<size_t>(i)].empty();
}

void ResultRewardCharacterLong::Open() {
    if (isOpened()) return;
    gameObject().SetActive(true);
    StartRoutine(ShowRoutine());
}

// Each part is optional on its own; a missing image or text is skipped and the rest is still
// filled.
void ResultRewardCharacterLong::Show(const Character& c) {
    if (engine::Image* i = image.get()) i->sprite = c.characterImage;
    const int language = ResultUtility::Language();
    if (LocalizableBase* t = nameLocalizable.get()) {
        t->SetKey(c.characterNameKey);
        t->Apply(language, {});
    }
    if (LocalizableBase* t = descriptionLocalizable.get()) {
        t->SetKey(c.characterDescriptionKey);
        t->Apply(language, {});
    }
}

engine::Routine ResultRewardCharacterLong::ShowRoutine() {
    SoundEffects::PlaySound(SoundEffect::ResultRewardGet);
    const int index = levelIndex();
    std::vector<std::shared_ptr<Character>> list;
    if (index >= 0 && index < static_cast<int>(stageResult.charactersGained.size()))
        list = stageResult.charactersGained[static_cast<size_t>(index)];
    // Filled before the "Open" trigger, so the opening animation already carries the first
    // character. The loop below shows the same one again, which changes nothing, and then waits
    // for its tap.
    if (!list.empty() && list.front()) Show(*list.front());
    if (animator) animator->SetTrigger("Open");
    co_await AnimatorExtensions::WaitState(animator, "get");
    for (const auto& c : list) {
        // A null entry leaves the previous character on the card but still takes one wait.
        if (c) Show(*c);
        co_await ResultUtility::WaitTap();
    }
    if (animator) animator->SetTrigger("Close");
    // The object stays active until "idle" is reached, as deactivating it sooner would cut off the
    // closing animation.
    co_await AnimatorExtensions::WaitState(animator, "idle");
    gameObject().SetActive(false);
}

ENGINE_REGISTER(ResultRewardCharacterLong, ResultReward) {
    type.Field("animator", &ResultRewardCharacterLong::animator);
    type.Field("image", &ResultRewardCharacterLong::image);
    type.Field("nameLocalizable", &ResultRewardCharacterLong::nameLocalizable);
    type.Field("descriptionLocalizable", &ResultRewardCharacterLong::descriptionLocalizable);
}

}  // namespace Tamsel

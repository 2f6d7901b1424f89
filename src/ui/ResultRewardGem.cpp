/*
 * Plays a level's gems onto the total: Open works out what the total was before them, and
 * ShowRoutine adds them back one at a time. The save record already holds the gems and is only
 * read here. After the count comes an optional tip, then a tap or timeout closes the panel.
 */
#include "ui/ResultRewardGem.h"

#include <algorithm>

#include "data/Inventory.h"
#include "data/SaveState.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Registry.h"
#include "foundation/AnimatorExtensions.h"
#include "foundation/LocalizableBase.h"
#include "presentation/SoundEffects.h"
#include "ui/ResultUtility.h"

namespace Tamsel {

int ResultRewardGem::gems() const {
    const int i = levelIndex();
    const auto& list = stageResult.gemRewarded;
    if (!list || i < 0 || i >= static_cast<int>(list->size())) return 0;
    return (*list)[static_cast<size_t>(i)];
}

bool ResultRewardGem::IsRewarded() const {
    return gems() > 0;
}

// Number and text change together, so ShowRoutine can count on from totalValue.
void ResultRewardGem::SetTotal(int value) {
    totalValue = value;
    ResultUtility::ApplyNumber(totalLocalizable.get(), value);
}

void ResultRewardGem::Open() {
    if (isOpened()) return;
    gameObject().SetActive(true);
    SoundEffects::PlaySound(SoundEffect::ResultRewardGet);
    if (animator) animator->SetTrigger("Open");
    ResultUtility::ApplyNumber(valueLocalizable.get(), gems());
    // The total before this level-up's gems and every later one's.
    int later = 0;
    // A negative index is treated as the first level-up.
    const int i = std::max(levelIndex(), 0);
    if (const auto& list = stageResult.gemRewarded)
        for (size_t k = static_cast<size_t>(i); k < list->size(); ++k) later += (*list)[k];
    const SaveState* record = SaveState::main();
    // With 20 gems saved, rewards of 2, 3 and 1 and index 1, later is 3 + 1 = 4 and the count
    // starts at 16. It ends at 19, which is where the panel for index 2 starts.
    SetTotal((record ? record->inventory.gem : 0) - later);
    StartRoutine(ShowRoutine());
}

engine::Routine ResultRewardGem::ShowRoutine() {
    // Waits for "open" first, because the animator may still be in "idle" just after the trigger
    // and the second wait would then end at once. The closing below does the same with "close".
    co_await AnimatorExtensions::WaitState(animator, "open");
    co_await AnimatorExtensions::WaitState(animator, "idle");
    co_await engine::WaitForSecondsRealtime{0.5f};
    for (int n = gems(); n > 0; --n) {
        SetTotal(totalValue + 1);
        co_await engine::WaitForSecondsRealtime{0.25f};
    }
    if (tipsTextGetGleamlets.needDisplay()) co_await tipsTextGetGleamlets.ShowTipsTextRoutine();
    co_await ResultUtility::WaitTap();
    if (animator) animator->SetTrigger("Close");
    co_await AnimatorExtensions::WaitState(animator, "close");
    co_await AnimatorExtensions::WaitState(animator, "idle");
    gameObject().SetActive(false);
}

ENGINE_REGISTER(ResultRewardGem, ResultReward) {
    type.Field("animator", &ResultRewardGem::animator);
    type.Field("valueLocalizable", &ResultRewardGem::valueLocalizable);
    type.Field("totalLocalizable", &ResultRewardGem::totalLocalizable);
    type.Field("tipsTextGetGleamlets", &ResultRewardGem::tipsTextGetGleamlets);
}

}  // namespace Tamsel

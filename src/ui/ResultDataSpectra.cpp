/*
 * Lights the stage's icons in two parts: Setup lights those held before this result, and Countup
 * lights the gained ones one at a time, raising the total text with each. Both find the dividing
 * index as the stage count less the gain.
 */
#include "ui/ResultDataSpectra.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/reflect/Registry.h"
#include "foundation/LocalizableBase.h"
#include "game/LevelGameMode.h"
#include "ui/ResultDataSpectraIcon.h"
#include "ui/ResultUtility.h"

namespace Tamsel {

void ResultDataSpectra::Awake() {
    ResultData::Awake();
    // No level-up is counted here, so the text is hidden once the base has found it.
    if (LocalizableBase* t = levelUpLocalizable.get()) t->gameObject().SetActive(false);
}

int ResultDataSpectra::stageSpectras() const {
    if (const LevelGameMode* mode = LevelGameMode::main.get()) return mode->levelSpectraCollected;
    return stageResult.spectra.difference();
}

ResultDataSpectraIcon* ResultDataSpectra::Icon(int index) const {
    if (index < 0 || index >= static_cast<int>(icons.size())) return nullptr;
    return icons[static_cast<size_t>(index)].get();
}

void ResultDataSpectra::Setup() {
    resultItem = stageResult.spectra;
    const int gained = resultItem.newValue - resultItem.oldValue;
    // With 3 collected in the stage and 2 of them new, before is 1: Setup lights icon 0 and
    // Countup icons 1 and 2. A negative result lights nothing.
    const int before = stageSpectras() - gained;
    for (int i = 0; i < before; ++i)
        if (ResultDataSpectraIcon* icon = Icon(i)) icon->SetIsCollected(true);
    ResultUtility::ApplyNumber(totalValueLocalizable.get(), resultItem.oldValue);
}

engine::Routine ResultDataSpectra::Countup() {
    const int gained = resultItem.newValue - resultItem.oldValue;
    int total = resultItem.oldValue;
    int index = std::max(stageSpectras() - gained, 0);
    for (int n = 0; n < gained; ++n) {
        // An index past the icons gives null: the total still rises, without a wait.
        engine::Ref<ResultDataSpectraIcon> icon = Icon(index);
        ++index;
        ++total;
        if (icon) icon->StartAnimation();
        ResultUtility::ApplyNumber(totalValueLocalizable.get(), total);
        while (icon && icon->isAnimated()) co_await engine::NextFrame{};
    }
}

ENGINE_REGISTER(ResultDataSpectra, ResultData) {
    type.Field("icons", &ResultDataSpectra::icons);
}

}  // namespace Tamsel

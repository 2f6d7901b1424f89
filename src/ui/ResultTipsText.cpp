/*
 * Decides whether a tip is due and runs it to its end. A caller asks needDisplay first and then
 * awaits ShowTipsTextRoutine, which waits on the tip object's active state.
 */
#include "ui/ResultTipsText.h"

#include "data/ProgressState.h"
#include "data/SaveState.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Registry.h"
#include "ui/ShowTipsText.h"

namespace Tamsel {

// An unset or unknown trigger name that maps to NONE never shows the tip.
bool ResultTipsText::needDisplay() const {
    const SaveState* record = SaveState::main();
    const ShowTipsText* tip = showTipsText.get();
    if (!record || !tip) return false;
    const ProgressKey key = Progress::StringToKey(triggerProgress);
    return key != ProgressKey::NONE && record->progress.IsAchieved(key) && tip->canDisplay();
}

engine::Routine ResultTipsText::ShowTipsTextRoutine() const {
    if (delay > 0.0f) co_await engine::WaitForSecondsRealtime{delay};
    engine::Ref<ShowTipsText> tip = showTipsText;
    if (!tip) co_return;
    // Activation makes the tip start itself. If it declines, it deactivates its object again and
    // the wait below ends.
    tip->gameObject().SetActive(true);
    while (tip && tip->gameObject().activeSelf()) co_await engine::NextFrame{};
}

ENGINE_REGISTER(ResultTipsText, void) {
    type.Field("showTipsText", &ResultTipsText::showTipsText);
    type.Field("triggerProgress", &ResultTipsText::triggerProgress);
    type.Field("delay", &ResultTipsText::delay);
}

}  // namespace Tamsel

/*
 * Hands the page's result to its panels, waits for the animator's "countup" state, then awaits the
 * panels' counts in list order. It closes itself at the end of MainRoutine, so the inherited
 * FadeOut adds only a frame.
 */
#include "ui/ResultPageData.h"

#include "engine/anim/Animator.h"
#include "engine/reflect/Registry.h"
#include "foundation/AnimatorExtensions.h"
#include "ui/ResultData.h"
#include "ui/ResultUtility.h"

namespace Tamsel {

engine::Routine ResultPageData::MainRoutine() {
    // Set-up for the whole list comes before the first wait, so no panel shows stale figures while
    // another counts.
    for (const auto& ref : m_datas) {
        if (ResultData* data = ref.get()) {
            data->parentPage = this;
            data->stageResult = m_stageResult;
            data->Setup();
        }
    }
    co_await AnimatorExtensions::WaitState(m_animator, "countup");
    co_await engine::WaitForSecondsRealtime{0.75f};
    for (const auto& ref : m_datas) {
        engine::Ref<ResultData> data = ref;
        if (!data) continue;
        co_await data->Countup();
        co_await engine::WaitForSecondsRealtime{0.25f};
    }
    // The last page passes 0 and waits for a tap without limit.
    co_await ResultUtility::WaitTap(0.25f, m_isLastPage ? 0.0f : 3.0f);
    if (engine::Animator* a = m_animator.get()) {
        a->SetTrigger("Close");
        co_await AnimatorExtensions::WaitState(m_animator, "idle");
    }
}

ENGINE_REGISTER(ResultPageData, ResultPage) {
    type.Field("m_datas", &ResultPageData::m_datas);
}

}  // namespace Tamsel

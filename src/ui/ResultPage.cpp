/*
 * Supplies what result pages inherit: a minimal fade, an animator check and the reflected
 * settings.
 */
#include "ui/ResultPage.h"

#include "engine/anim/Animator.h"
#include "engine/reflect/Registry.h"

namespace Tamsel {

// A page without its own fade just stays one more frame before the menu hides it.
engine::Routine ResultPage::FadeOut() {
    co_await engine::NextFrame{};
}

// False without an animator.
bool ResultPage::HasAnimatorParameter(const char* name) const {
    const engine::Animator* a = m_animator.get();
    return a && a->HasParameter(name);
}

ENGINE_REGISTER(ResultPage, engine::Behaviour) {
    type.Field("m_animator", &ResultPage::m_animator);
    type.Field("m_isLastPage", &ResultPage::m_isLastPage);
    type.Field("m_nextPageTapDelay", &ResultPage::m_nextPageTapDelay);
    type.Field("m_nextPageTapTimeout", &ResultPage::m_nextPageTapTimeout);
}

}  // namespace Tamsel

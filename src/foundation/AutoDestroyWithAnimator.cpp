#include "foundation/AutoDestroyWithAnimator.h"

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Registry.h"

namespace Tamsel {

ENGINE_REGISTER(AutoDestroyWithAnimator, engine::Behaviour) {
    type.Field("m_animator", &AutoDestroyWithAnimator::m_animator);
}

void AutoDestroyWithAnimator::Awake() {
    if (!m_animator) m_animator = GetComponent<engine::Animator>();
    if (!m_animator) SetEnabled(false);
}

void AutoDestroyWithAnimator::Update() {
    engine::Animator* animator = m_animator.get();
    if (!animator) {
        // The animator went away with its object or on its own: nothing left to wait for.
        SetEnabled(false);
        return;
    }
    if (animator->GetCurrentAnimatorStateInfo(0).normalizedTime >= 1.0f)
        engine::Object::Destroy(&gameObject());
}

}  // namespace Tamsel

/*
 * Watches the animator each frame and hands the finished effect to its manager; Restore clears the
 * manager pointer, which keeps Update idle until the next play.
 */
#include "presentation/PoolAnimatorEffect.h"

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Registry.h"
#include "presentation/PoolAnimatorManager.h"

namespace Tamsel {

void PoolAnimatorEffect::Awake() {
    // An animator that is already set is kept.
    if (!animator) animator = gameObject().GetComponent<engine::Animator>();
}

void PoolAnimatorEffect::Update() {
    if (!manager) return;
    engine::Animator* a = animator.get();
    if (!a || a->layerCount() == 0) return;
    // Restore deactivates this object, so it stays the last step here.
    if (a->GetCurrentAnimatorStateInfo(0).normalizedTime >= 1.0f) manager->Restore(this);
}

void PoolAnimatorEffect::Describe(engine::TypeBuilder<PoolAnimatorEffect>& type) {
    type.Field("animator", &PoolAnimatorEffect::animator);
}

ENGINE_REGISTER(PoolAnimatorEffect, engine::Behaviour) {
    PoolAnimatorEffect::Describe(type);
}

}  // namespace Tamsel

/*
 * Watches one animator state and runs a subclass's ending action when it has played through. Awake
 * registers enter and update listeners, which share `ended_` so that the action runs once per
 * entry, and OnDestroy removes them.
 */
#include "ui/AnimStateEndHooks.h"

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Registry.h"
#include "ui/SubMenuComponent.h"

namespace Tamsel {

void AnimStateEndHook::Awake() {
    if (!animator) animator = GetComponent<engine::Animator>();
    engine::Animator* a = animator.get();
    if (!a) return;
    // The callbacks hold a Ref and test it before use, rather than capturing a bare `this`.
    engine::Ref<AnimStateEndHook> self(this);
    engine::AnimatorStateListener l;
    l.enter = [self](const engine::AnimatorStateInfo&) {
        // Entering the state again re-arms the hook.
        if (self) self->ended_ = false;
    };
    l.update = [self](const engine::AnimatorStateInfo& info) {
        AnimStateEndHook* h = self.get();
        // Updates at 0.98, 1.02 and 1.05 give nothing, the action, and nothing again.
        if (!h || h->ended_ || info.normalizedTime < 1.0f || !h->animator) return;
        // Set before the call, because the action may deactivate or destroy the animated object.
        h->ended_ = true;
        h->OnStateEnd(h->animator->gameObject());
    };
    listener_ = a->AddStateListener(state, std::move(l));
}

void AnimStateEndHook::OnDestroy() {
    // -1 means no listener was added, as when Awake found no animator.
    if (engine::Animator* a = animator.get(); a && listener_ >= 0) a->RemoveStateListener(listener_);
    listener_ = -1;
}

void AnimStateEndDeactivate::OnStateEnd(engine::SceneObject& animated) {
    animated.SetActive(false);
}

void AnimStateEndDestroy::OnStateEnd(engine::SceneObject& animated) {
    engine::Object::Destroy(&animated);
}

void AnimStateEndSubMenuClose::OnStateEnd(engine::SceneObject& animated) {
    if (auto* menu = animated.GetComponent<SubMenuComponent>()) menu->SetIsOpen(false);
}

ENGINE_REGISTER(AnimStateEndHook, engine::Behaviour) {
    type.Field("state", &AnimStateEndHook::state);
    type.Field("animator", &AnimStateEndHook::animator);
}
ENGINE_REGISTER(AnimStateEndDeactivate, AnimStateEndHook) {}
ENGINE_REGISTER(AnimStateEndDestroy, AnimStateEndHook) {}
ENGINE_REGISTER(AnimStateEndSubMenuClose, AnimStateEndHook) {}

}  // namespace Tamsel

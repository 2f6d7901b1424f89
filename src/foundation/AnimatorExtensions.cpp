#include "foundation/AnimatorExtensions.h"

#include <limits>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"

namespace Tamsel {
namespace {

// A wait on a name the controller lacks would never end (or end at once) without a word.
void CheckName(const engine::Ref<engine::Animator>& animator, const std::string& name) {
    engine::Animator* a = animator.get();
    if (a && !a->HasState(0, engine::Animator::StringToHash(name)))
        a->WarnOnce(engine::Animator::StringToHash("wait|" + name),
                    "waits for state '" + name + "', which layer 0 does not have");
}

// True when the wait can go on; false (with a warning) once the animator is gone.
bool Present(const engine::Ref<engine::Animator>& animator, const std::string& name) {
    if (animator) return true;
    engine::Log::Warning("A wait for animator state '{}' ends: the animator is gone", name);
    return false;
}

}  // namespace

engine::Routine AnimatorExtensions::WaitState(engine::Ref<engine::Animator> animator, std::string name) {
    return WaitState(std::move(animator), std::move(name), -std::numeric_limits<float>::infinity());
}

engine::Routine AnimatorExtensions::WaitState(engine::Ref<engine::Animator> animator, std::string name,
                                              float progress) {
    CheckName(animator, name);
    while (Present(animator, name)) {
        const engine::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
        if (info.IsName(name) && info.normalizedTime >= progress) co_return;
        co_await engine::NextFrame{};
    }
}

engine::Routine AnimatorExtensions::WaitStateNot(engine::Ref<engine::Animator> animator, std::string name) {
    CheckName(animator, name);
    while (Present(animator, name)) {
        if (!animator->GetCurrentAnimatorStateInfo(0).IsName(name)) co_return;
        co_await engine::NextFrame{};
    }
}

}  // namespace Tamsel

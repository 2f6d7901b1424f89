/*
 * Hands the frame's after-update hook to Animator::StepAll, which walks the live animators.
 */
#include "engine/anim/AnimationModule.h"

#include "engine/anim/Animator.h"

namespace engine {

void AnimationModule::AfterUpdate() {
    Animator::StepAll();
}

}  // namespace engine

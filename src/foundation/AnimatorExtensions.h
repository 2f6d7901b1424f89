#pragma once
// Routines that wait for an animator's layer-0 state: run them with co_await from a sequence.
// Each tests its condition at once (one that already holds ends without waiting a frame),
// then once per frame. A state matches by its short name or its full path.
//
//   co_await AnimatorExtensions::WaitState(animator, "exit");
//
// A name layer 0 does not have is logged once per animator and name; a wait whose animator is
// destroyed ends, with a warning.

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Animator;
}

namespace Tamsel {

class AnimatorExtensions {
public:
    // Until the current state matches `name`.
    static engine::Routine WaitState(engine::Ref<engine::Animator> animator, std::string name);
    // Until the current state matches `name` with a normalized time of `progress` or more.
    static engine::Routine WaitState(engine::Ref<engine::Animator> animator, std::string name,
                                     float progress);
    // Until the current state no longer matches `name`.
    static engine::Routine WaitStateNot(engine::Ref<engine::Animator> animator, std::string name);
};

}  // namespace Tamsel

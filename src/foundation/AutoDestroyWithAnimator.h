#pragma once
// Destroys its scene object once the animator's layer-0 state has played through once
// (normalized time 1 or more): one-shot effects end with their animation.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
}

namespace Tamsel {

class AutoDestroyWithAnimator : public engine::Behaviour {
public:
    // Unset: the animator of this component's own object.
    engine::Ref<engine::Animator> m_animator;

    // Without any animator the component switches itself off for good.
    void Awake() override;
    void Update() override;
};

}  // namespace Tamsel

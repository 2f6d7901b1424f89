#pragma once
// The root component of a pooled animated effect: once the current state of its animator's
// first layer has played to the end (normalized time 1), it returns itself to the manager that
// played it, which deactivates it until the next play.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Tamsel {

class PoolAnimatorManager;

class PoolAnimatorEffect : public engine::Behaviour {
public:
    // Unset in the template: the animator on the same object.
    engine::Ref<engine::Animator> animator;
    // The manager that played it; null while idle. Cleared by the manager when it goes first.
    PoolAnimatorManager* manager = nullptr;

    void Awake() override;
    void Update() override;

    static void Describe(engine::TypeBuilder<PoolAnimatorEffect>& type);
};

}  // namespace Tamsel

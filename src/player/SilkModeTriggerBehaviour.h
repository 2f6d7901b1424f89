#pragma once
// A stage object the player anchors to like a plant (it sits on the plant layer with a native
// circle of its own). Anchoring to it arms silk mode for the player's next swing; that swing's
// trail watches for the player circling the anchor and, after enough near-perfect circles in
// one sense, launches the vision disk and uses the trigger up. A used trigger never arms
// again, and a player reset never takes the player back to it.

#include <cstdint>

#include "engine/core/Object.h"
#include "foundation/native/NativePhysics.h"
#include "world/ObjectBehaviour.h"

namespace engine {
class Animator;
class ParticleSystem;
}  // namespace engine

namespace Tamsel {

class SpriteCollection;

class SilkModeTriggerBehaviour : public ObjectBehaviour {
public:
    enum class State { Idle = 0, Active = 1, Despawning = 2 };

    float triggerRadius = 0.5f;  // before the object's scale
    engine::Ref<SpriteCollection> sprite;
    engine::Ref<engine::ParticleSystem> particles;
    TamselNative::CircleColliderHandle colliderHandle;
    engine::Ref<engine::Animator> animator;
    State state = State::Idle;

    // The trigger launched its vision disk.
    bool wasActivated() const { return wasActivatedValue; }
    // Uses the trigger up: the second sprite and the particles go, the animator gets "Stop".
    void OnPlayerActivate();

    void InitializeComponents() override;
    void FixedSimulate() override;
    void OnPlayerAttached(PlayerBehaviour* player) override;
    void OnPlayerDetached(PlayerBehaviour* player) override;
    void OnObjectVisible(bool visible) override;

private:
    void SetEmission(bool on);
    bool wasActivatedValue = false;
};

}  // namespace Tamsel

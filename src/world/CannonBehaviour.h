#pragma once
// A cannon: a distance-field object with a small native trigger circle at its mouth. A flying
// player sweeping into the circle is held at the mouth for a second, then fired off along
// `launchAngle` (in the cannon's own frame, so it turns with the cannon) at `launchForce`.
// The circle is on exactly while the cannon is visible, fully grown and not cooling down
// (three seconds after each shot).

#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "foundation/native/NativePhysics.h"
#include "world/DistanceFieldBehaviour.h"

namespace Tamsel {

class CannonBehaviour : public DistanceFieldBehaviour {
public:
    static constexpr float HoldDuration = 1.0f;
    static constexpr float CoolDown = 3.0f;

    engine::Vector2 offset;      // the mouth, in the cannon's own (scaled) space
    float triggerRadius = 0.5f;  // before scaling
    float launchAngle = 0.0f;    // degrees, as maths angles: direction (sin a, cos a)
    float launchForce = 60.0f;
    TamselNative::CircleColliderHandle colliderHandle;
    engine::RoutineHandle enableTriggerRoutine;

    bool coolingDown() const { return enableTriggerRoutine.running(); }
    // The circle is off for `delay` seconds of scaled time (a running cool-down starts over).
    void StartEnableTriggerDelayed(float delay);

    void InitializeComponents() override;
    void FixedSimulate() override;
    void OnPlayerHit(PlayerBehaviour* player) override;
    void OnObjectFullyGrown() override;
    void OnObjectVisible(bool visible) override;

private:
    void UpdateCircle();
    engine::Routine EnableTriggerDelayed(float delay);
};

}  // namespace Tamsel

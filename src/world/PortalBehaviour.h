#pragma once
// What both teleporter kinds share: a portal on the object layer that grows in by sprite alpha,
// and whose native circle is on exactly when it is visible, grown and no collider-off timer runs.
// Its sprites may sit on child objects: their visibility is handed to the portal.

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "foundation/native/NativePhysics.h"
#include "world/ObjectBehaviour.h"

namespace Tamsel {

class SpriteCollection;

class PortalBehaviour : public ObjectBehaviour {
public:
    // Authored.
    float triggerRadius = 0.5f;
    engine::Ref<SpriteCollection> sprite;
    float growSpeed = 1.0f;
    float growDelay = 0.0f;

    float growProgress = 0.0f;
    bool isObjectFullGrown = false;
    TamselNative::CircleColliderHandle colliderHandle;
    bool forceColliderDisabled = false;
    // The native circle's radius: the authored one times the absolute scale.
    float collisionRadius = 1.0f;

    bool isFullGrown() const override { return isObjectFullGrown; }
    bool colliderEnabled() const { return colliderOn; }
    // Switches the circle off for `duration` scaled seconds; a running timer is replaced.
    void StartDisableCollider(float duration);

    void InitializeComponents() override;
    void FixedSimulate() override;
    void OnObjectVisible(bool visible) override;
    // Out of view only once none of its sprites is seen.
    void OnBecameInvisible() override;

private:
    void ForwardSpriteVisibility();
    void SetCollider(bool on);
    void SetAlpha(float a);
    bool spritesVisible() const;
    engine::Routine DisableColliderRoutine(float duration);

    bool colliderOn = false;
    engine::RoutineHandle disableColliderRoutine;
};

}  // namespace Tamsel

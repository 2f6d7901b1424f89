#pragma once
// A portal paired with another in the same scene. It catches the flying player, draws a
// fading connector towards its target for a second, then moves the player into a short stasis
// at the target, from where it is launched (along the target's launch angle unless the
// target keeps the player's own launch). Grows in by sprite alpha; its native circle is on
// exactly when it is visible, grown and no collider-off timer runs.

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "foundation/native/NativePhysics.h"
#include "world/ObjectBehaviour.h"

namespace engine {
class Renderer;
}

namespace Tamsel {

class SpriteCollection;

class TeleporterBehaviour : public ObjectBehaviour {
public:
    static constexpr float TransferDelay = 1.0f;

    // Authored.
    float triggerRadius = 0.5f;
    engine::Ref<TeleporterBehaviour> target;
    engine::Ref<SpriteCollection> sprite;
    float growSpeed = 1.0f;
    float growDelay = 0.0f;
    bool launchAngleIsDefault = true;
    float launchAngle = 0.0f;  // degrees, 0 is up

    // The connector drawn towards the target during a transfer.
    engine::Ref<engine::Renderer> teleportConnect;
    float growProgress = 0.0f;
    bool isObjectFullGrown = false;
    TamselNative::CircleColliderHandle colliderHandle;
    bool forceColliderDisabled = false;

    bool isFullGrown() const override { return isObjectFullGrown; }
    bool colliderEnabled() const { return colliderOn; }
    // Switches the circle off for `duration` scaled seconds, replacing a running timer.
    void StartDisableCollider(float duration);

    void InitializeComponents() override;
    void FixedSimulate() override;
    void OnPlayerHit(PlayerBehaviour* player) override;
    void OnObjectVisible(bool visible) override;

private:
    void SetCollider(bool on);
    void SetAlpha(float a);
    bool spritesVisible() const;
    void PlaceConnector(float alpha);
    engine::Routine DisableColliderRoutine(float duration);
    engine::Routine TeleportRoutine(engine::Ref<PlayerBehaviour> player, float delay);

    bool colliderOn = false;
    engine::RoutineHandle disableColliderRoutine;
};

}  // namespace Tamsel

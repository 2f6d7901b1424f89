#pragma once
// A portal into another scene of the same stage. It catches the flying player, holds it, stops
// the stage timer and a second later hands itself to the stage mode, which carries the attempt
// across and loads the target scene. Grows in by sprite alpha; its native circle is on exactly
// when it is visible, grown and no collider-off timer runs.

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "foundation/native/NativePhysics.h"
#include "world/ObjectBehaviour.h"

namespace Tamsel {

class SpriteCollection;
class StageProfile;

class SceneTeleporterBehaviour : public ObjectBehaviour {
public:
    // Where a scene teleporter leads: a scene of the stage, named as in the build list.
    struct StageSceneReference {
        std::shared_ptr<StageProfile> stageProfile;
        std::string scenePath;
    };

    // Authored.
    float triggerRadius = 0.5f;
    engine::Ref<SpriteCollection> sprite;
    StageSceneReference target;
    float growSpeed = 1.0f;
    float growDelay = 0.0f;

    // The player's velocity when it entered; zero again once the stage mode has taken it.
    engine::Vector2 playerHitVelocity;
    float growProgress = 0.0f;
    bool isObjectFullGrown = false;
    TamselNative::CircleColliderHandle colliderHandle;
    bool forceColliderDisabled = false;
    // The native circle's radius; the player counts itself gone from the teleporter it arrived
    // through beyond twice this distance.
    float collisionRadius = 1.0f;

    bool isFullGrown() const override { return isObjectFullGrown; }
    bool colliderEnabled() const { return colliderOn; }
    // Switches the circle off for `duration` scaled seconds; a running timer is replaced.
    void StartDisableCollider(float duration);

    void InitializeComponents() override;
    void FixedSimulate() override;
    void OnPlayerHit(PlayerBehaviour* player) override;
    void OnObjectVisible(bool visible) override;

private:
    void SetCollider(bool on);
    void SetAlpha(float a);
    bool spritesVisible() const;
    engine::Routine DisableColliderRoutine(float duration);
    engine::Routine EnterRoutine();

    bool colliderOn = false;
    engine::RoutineHandle disableColliderRoutine;
    static inline bool warnedNoStage = false;
};

}  // namespace Tamsel

#pragma once
// Shared base of the plant seed and the spectra: a stage object that absorbs pollen until it
// is full and is opened by the flying player's touch. The game mode registers every seed with
// the native pollen system at scene start and feeds consumed pollen back through
// ConsumePollen; the player's sweep reports a touch through OnPlayerHit.

#include <vector>

#include "engine/core/Object.h"
#include "foundation/native/PollenSystem.h"
#include "world/ObjectBehaviour.h"
#include "world/ObjectEvent.h"

namespace engine {
class SceneObject;
}

namespace Tamsel {

class PlayerBehaviour;
class TriggerSeed;

class SeedBase : public ObjectBehaviour {
public:
    // Pollen needed without a playable mode in the scene.
    static constexpr int DefaultPollenRequired = 100;

    int sizeCategory = 1;  // Middle
    int pollenCollected = 0;
    // The seed's record in the native pollen world, set at scene start.
    TamselNative::SeedHandle handle;
    // Shown while the seed is full; its emission switch is the activity of the instance.
    engine::Ref<engine::SceneObject> fullParticles;
    bool particlesEnabled = false;
    float triggerRadius = 0.5f;
    std::vector<ObjectEvent> onFilledEvents;
    bool activated = false;
    bool isFull = false;
    float blinkBoostSpeed = 0.0f;
    // The seed's event lists; found on the same object at scene start when not set.
    engine::Ref<TriggerSeed> trigerSeed;

    int pollenRequired() const;
    // Never negative: a mirrored seed still takes pollen in.
    float ScaledRadius() const;
    bool isFullGrown() const override { return true; }

    // Ignored for a non-positive count or a full seed.
    void ConsumePollen(int count);
    // Opened on an earlier visit.
    void OverrideActivated() { activated = true; }
    // Replays what opening did on the earlier visit.
    void FireEvents();
    void SetParticlesEnabled(bool enabled);

    virtual void OnSeedPollenConsume() {}
    virtual void OnSeedFill();
    virtual void OnSeedFinalize() {}
    virtual void OnSeedActivate(PlayerBehaviour*) {}
    virtual void ResetBlink() { blinkBoostSpeed = 0.0f; }

    // Refuses forbidden component pairings before the stage-object creation.
    void Awake() override;
    void InitializeObject() override;
    void InitializeComponents() override;
    void Simulate() override;
    // Opens a full seed once, for a flying player only.
    void OnPlayerHit(PlayerBehaviour* player) override;
};

}  // namespace Tamsel

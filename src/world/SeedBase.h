#pragma once
// Shared base of the plant seed and the spectra: a stage object that absorbs pollen until it
// is full. The game mode registers every seed with the native pollen system at scene start
// and feeds consumed pollen back through ConsumePollen.
// Stand-in: the pollen count and the hooks the game mode calls; the fill shader, decay and
// opening come with the seed work.

#include "foundation/native/PollenSystem.h"
#include "world/ObjectBehaviour.h"

namespace Tamsel {

class PlayerBehaviour;

class SeedBase : public ObjectBehaviour {
public:
    // Pollen needed without a playable mode in the scene.
    static constexpr int DefaultPollenRequired = 100;

    int sizeCategory = 1;  // Middle
    int pollenCollected = 0;
    // The seed's record in the native pollen world, set at scene start.
    TamselNative::SeedHandle handle;
    float triggerRadius = 0.5f;
    bool activated = false;
    bool isFull = false;

    int pollenRequired() const { return DefaultPollenRequired; }
    float ScaledRadius() const;

    // Ignored for a non-positive count or a full seed.
    void ConsumePollen(int count);
    void OverrideActivated() { activated = true; }

    virtual void OnSeedPollenConsume() {}
    virtual void OnSeedFill() {}
    virtual void OnSeedFinalize() {}
    virtual void OnSeedActivate(PlayerBehaviour*) {}
    virtual void ResetBlink() {}
};

}  // namespace Tamsel

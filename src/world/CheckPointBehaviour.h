#pragma once
// A flower-like stage object that grows in, glows while it waits, and is collected by touching
// it: the stage mode secures the attempt's progress and the player gets a short stasis there
// with a new respawn point. A collected checkpoint goes dark and, a moment later, becomes a
// plant the player can grip. The touch area is a native circle on the object layer (the radius
// of the authored circle collider times the object's scale), found by the player's sweep.

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "foundation/IUnique.h"
#include "foundation/IntHash.h"
#include "foundation/ShaderID.h"
#include "foundation/native/NativePhysics.h"
#include "world/ObjectBehaviour.h"

namespace engine {
class Animator;
class CircleCollider2D;
class SpriteRenderer;
}  // namespace engine

namespace Tamsel {

class PlantCollider;

class CheckPointBehaviour : public ObjectBehaviour, public IUnique {
public:
    // The plant grip comes on this long after collection.
    static constexpr float PlantGripDelay = 1.5f;

    // Authored.
    IntHash id;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Ref<engine::SpriteRenderer> glowRenderer;
    engine::Ref<PlantCollider> plantCollider;
    engine::Ref<engine::CircleCollider2D> circleCollider;
    engine::Ref<engine::SpriteRenderer> innerSprite;
    engine::Ref<engine::Animator> animator;
    float growSpeed = 1.0f;
    float growDelay = 0.0f;

    float glow = 1.0f;
    float growProgress = 0.0f;
    bool isObjectFullGrown = false;
    TamselNative::CircleColliderHandle colliderHandle;

    bool isPickedUp() const { return pickedUp; }
    bool colliderEnabled() const { return colliderOn; }
    // The collected state without any report: used for checkpoints taken on an earlier visit.
    void SetPickedUp();

    bool isFullGrown() const override { return isObjectFullGrown; }
    void InitializeComponents() override;
    void Simulate() override;
    void FixedSimulate() override;
    void OnPlayerHit(PlayerBehaviour* player) override;

    IntHash uniqueID() const override { return id; }
    void SetUniqueID(IntHash value) override { id = value; }
    std::string GetName() const override;

private:
    void SetCollider(bool on);
    void SetFade(float value);
    void SetGlow(float value);
    engine::Routine EnablePlantCollider();

    ShaderID fadeID{"_Fade"};
    bool pickedUp = false;
    bool colliderOn = false;
};

}  // namespace Tamsel

#pragma once
// Crystals: the stage's collectible currency. Pooled entities the player picks up by touch or
// with its silk; each adds its value to the timed stage's tally. A crystal is collected at most
// once per life, even when two contacts arrive in one dispatch.

#include "engine/core/Object.h"
#include "world/EntityBehaviour.h"

namespace engine {
class Animator;
class CircleCollider2D;
class SpriteRenderer;
}  // namespace engine

namespace Tamsel {

class CrystalBehaviour : public EntityBehaviour {
public:
    int crystalValue = 1;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    // Pick-up flash; without it the crystal vanishes at once.
    engine::Ref<engine::SpriteRenderer> pickupSprite;
    engine::Ref<engine::Animator> pickupAnim;
    engine::Ref<engine::CircleCollider2D> circleCollider;
    // The player draws this crystal to itself whatever its own attraction mode.
    bool canAbsorb = false;

    bool collected() const { return collectedValue; }
    // The pick-up trigger on or off (bursts and patterns hold it off while crystals fly).
    void SetColliderEnabled(bool enabled);

    void InitEntity() override;
    void OnPlayerHit(PlayerBehaviour* player, bool incrementCombo, bool on_enter) override;
    void OnPlayerSilkHit(PlayerBehaviour* player) override;

protected:
    // The kind's own part of a pick-up (sound, look, effect on the player), before the tally.
    virtual void OnPickup(PlayerBehaviour* player) = 0;
    // Shows or hides a renderer: its own object when it has one apart from the crystal's.
    void ShowRenderer(engine::SpriteRenderer* renderer, bool show);

private:
    bool collectedValue = false;
};

}  // namespace Tamsel

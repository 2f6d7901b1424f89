#pragma once
// The player's look, apart from its physics: spins in the air or turns back upright, faces the
// way it jumps, blinks after a hit, shows sparks and zero-gravity particles, flops its two
// mandibles (spring chains) with gravity and against its motion, and wears the selected
// character's body sprites.

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "foundation/Behaviour2D.h"

namespace engine {
class ParticleSystem;
}  // namespace engine

namespace Tamsel {

class Character;
class PlayerBehaviour;
class SpriteCollection;
class SpringObject;

class PlayerVisualBehaviour : public Behaviour2D {
public:
    // Set in the template.
    engine::Ref<PlayerBehaviour> player;
    engine::Ref<SpringObject> mandibleLeft;
    engine::Ref<SpringObject> mandibleRight;
    engine::Ref<SpriteCollection> visualSprite;  // the 11 body sprites
    float visualSpinSpeed = 800.0f;              // degrees per second
    float visualZeroGravitySpinSpeed = 200.0f;
    float visualHoverSpinSpeed = 1600.0f;  // hovering or holding the silk
    engine::Ref<engine::ParticleSystem> zeroGravityParticles;
    engine::Ref<engine::ParticleSystem> sparkParticles;

    // Run-time state.
    engine::Vector3 spriteScale = engine::Vector3::one();  // the body's local scale at start
    int sparkFrames = 0;
    bool spriteBlink = false;
    float jumpRotation = 0.0f;  // weight of the free spin against the upright pose, 0..1
    int mandibleDirection = 1;
    float spriteBlinkAnim = 0.0f;
    float spriteBlinkDuration = 0.0f;

    // 1 or -1; any other value stores -1.
    int jumpDirection() const { return jumpDirectionValue; }
    void SetJumpDirection(int direction) { jumpDirectionValue = direction == 1 ? 1 : -1; }
    // Turns the look so that its up points along `direction` (the player does it while it
    // stands or swings).
    void SetUpDirection(engine::Vector2 direction);
    // Blinks for `duration` seconds; 0 or less is ignored.
    void BlinkSprite(float duration);
    // Sparks for the next two frames.
    void SetSparks() { sparkFrames = 2; }
    // Dresses the creature as the character (its body sprites, material and modifiers);
    // nothing for none.
    void ApplyCharacterInfo(const Character* info);

    // Called by the player every frame, respectively every physics step.
    void Simulate();
    void FixedSimulate();

    void Awake() override;

private:
    PlayerBehaviour* Player();
    void FlipMandible(SpringObject* chain);

    int jumpDirectionValue = 1;
};

}  // namespace Tamsel

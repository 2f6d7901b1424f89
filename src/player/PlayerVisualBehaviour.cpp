/*
 * Turns the player's state into its look. Simulate sets rotation, facing, mandible pose, blink and
 * particles in that order; the mandible step needs the bend flag that the rotation step decides.
 * FixedSimulate then advances the spring chains under the gravity scale Simulate left on them.
 * SetJumpDirection, BlinkSprite and SetSparks only store a request for the next Simulate, while
 * SetUpDirection and ApplyCharacterInfo act at once.
 */
#include "player/PlayerVisualBehaviour.h"

#include <cmath>

#include "data/Character.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/Physics2D.h"
#include "engine/reflect/Registry.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/Mathf2.h"
#include "player/PlayerBehaviour.h"
#include "player/SpringObject.h"
#include "presentation/SpriteCollection.h"

namespace Tamsel {

using engine::Vector2;

namespace {

// From `a` towards `b` along the shorter arc, degrees.
float LerpAngle(float a, float b, float t) {
    // From 350 towards 10 at t = 0.5 the difference is 20, so the result is 360: it isn't wrapped
    // back to 0.
    return a + engine::Mathf::DeltaAngle(a, b) * engine::Mathf::Clamp01(t);
}

// Emission on exactly while `on`; the particles already out live on.
void SetEmitting(engine::ParticleSystem* particles, bool on) {
    // Simulate asks every frame, so Play and Stop are called only when the emission has to change.
    if (!particles || particles->isEmitting() == on) return;
    if (on)
        particles->Play();
    else
        particles->Stop(false);
}

}  // namespace

void PlayerVisualBehaviour::Awake() {
    if (!player) player = gameObject().GetComponentInParent<PlayerBehaviour>();
    // Kept because Simulate overwrites the local scale every frame; facing is always derived from
    // this copy, never from the mirrored value.
    if (SpriteCollection* body = visualSprite.get()) spriteScale = body->transform().localScale();
}

PlayerBehaviour* PlayerVisualBehaviour::Player() {
    return player.get();
}

void PlayerVisualBehaviour::SetUpDirection(Vector2 direction) {
    // A zero vector has no angle, so the last rotation stays.
    if (direction.sqrMagnitude() > 0.0f) SetUp(direction);
}

void PlayerVisualBehaviour::BlinkSprite(float duration) {
    // Written as a negation so that NaN is refused too. A call during a blink replaces the time
    // left.
    if (!(duration > 0.0f)) return;
    spriteBlink = true;
    spriteBlinkDuration = duration;
}

void PlayerVisualBehaviour::Simulate() {
    const float dt = engine::Time::deltaTime();
    PlayerBehaviour* p = Player();
    const bool zeroGravity = p && p->isZeroGravity();
    bool bend = false;

    // 1. In the air: spin, or ease back upright.
    if (p) {
        const PlayerState s = p->state();
        const bool hover = s == PlayerState::Hover;
        const bool silkHold = s == PlayerState::Swinging && p->isSilkSwingHold();
        if (s == PlayerState::Flying || s == PlayerState::Stasis || s == PlayerState::Bombing || hover ||
            silkHold) {
            // Free spin runs at full weight. Without it the weight falls by 0.5 per second, so the
            // spin takes two seconds to die out. In states outside the condition above, rotation
            // and weight both stay untouched.
            const bool free =
                p->isSpinning() || (s == PlayerState::Stasis && p->isStasisBlocking()) || zeroGravity;
            if (free) {
                jumpRotation = 1.0f;
                bend = !zeroGravity;
            } else {
                jumpRotation = engine::Mathf::Clamp01(jumpRotation - 0.5f * dt);
            }
            const float speed = hover || silkHold ? visualHoverSpinSpeed
                                : zeroGravity     ? visualZeroGravitySpinSpeed
                                                  : visualSpinSpeed;
            // Direction 1 turns by a negative angle: at 800 degrees per second, weight 1 and a
            // 0.02 s frame, z drops by 16 degrees; at weight 0.5 by 8.
            float z = rotation() + speed * jumpRotation * dt * static_cast<float>(-jumpDirectionValue);
            if (!free) {
                // Upright is taken against gravity, so it follows when gravity turns. The weight
                // is the share of the offset kept in this frame: 100 degrees off at weight 0.9
                // becomes 90, and at weight 0 the body stands upright at once.
                const float upright = 360.0f - Mathf2::VectorAngleDeg(-engine::Physics2D::gravity());
                z = LerpAngle(upright, z, jumpRotation);
            }
            SetRotation(z);
        }
    }

    // 2. Facing.
    if (SpriteCollection* body = visualSprite.get())
        body->transform().SetLocalScale(
            {spriteScale.x * static_cast<float>(jumpDirectionValue), spriteScale.y, spriteScale.z});

    // 3. Mandibles.
    for (SpringObject* chain : {mandibleLeft.get(), mandibleRight.get()}) {
        if (!chain) continue;
        // Written every frame, so the bend ends with the free spin. Zero gravity also spins freely
        // but leaves the chains unbent and weightless.
        chain->additiveTheta = bend ? static_cast<float>(-jumpDirectionValue) : 0.0f;
        chain->gravityScale = zeroGravity ? 0.0f : 1.0f;
    }
    // mandibleDirection remembers which side the chains are on. A flip undoes the one before, so
    // it must happen once per change of direction, not once per frame.
    if (jumpDirectionValue != mandibleDirection) {
        FlipMandible(mandibleLeft.get());
        FlipMandible(mandibleRight.get());
        mandibleDirection = jumpDirectionValue;
    }

    // 4. Hit blink: 0.3 and 1.0 alpha in turns, a change every 0.05 s.
    if (spriteBlink) {
        SpriteCollection* body = visualSprite.get();
        if (spriteBlinkDuration > 0.0f) {
            spriteBlinkDuration -= dt;
            spriteBlinkAnim += 20.0f * dt;
            // The counter gains 1 per 0.05 s and its whole part picks the alpha: 0.4 is even and
            // gives 0.3, 1.2 is odd and gives 1.0.
            const bool odd = std::fmod(std::floor(spriteBlinkAnim), 2.0f) != 0.0f;
            if (body) body->SetColor(engine::Color(1.0f, 1.0f, 1.0f, odd ? 1.0f : 0.3f));
        } else {
            // Reached on the frame after the time ran out. Restoring white here matters because
            // the last blink frame may have left the body at 0.3 alpha.
            spriteBlinkAnim = 0.0f;
            if (body) body->SetColor(engine::Color::white());
            spriteBlink = false;
        }
    }

    // 5. Particles.
    SetEmitting(zeroGravityParticles.get(), zeroGravity);
    if (engine::ParticleSystem* sparks = sparkParticles.get()) {
        // The object is switched on before Play is asked for, and isn't switched off afterwards,
        // so sparks already out can finish.
        if (sparkFrames > 0) sparks->gameObject().SetActive(true);
        SetEmitting(sparks, sparkFrames > 0);
    }
    // Counted down after use: 2 emits in this call and the next, and the third call stops the
    // emission.
    if (sparkFrames > 0) --sparkFrames;
}

void PlayerVisualBehaviour::FixedSimulate() {
    PlayerBehaviour* p = Player();
    // A drag against the motion: velocity (4, -2) gives force (-20, 10). Without a player, or in
    // zero gravity, nothing pulls.
    const Vector2 force = !p || p->isZeroGravity() ? Vector2::zero() : -p->velocity() * 5.0f;
    for (SpringObject* chain : {mandibleLeft.get(), mandibleRight.get()}) {
        if (!chain) continue;
        chain->externalForce = force;
        chain->FixedSimulate();
    }
}

// The chain's angles mirror in Flip; its root sits on the other side of the body too.
void PlayerVisualBehaviour::FlipMandible(SpringObject* chain) {
    if (!chain) return;
    chain->Flip();
    engine::Vector3 at = chain->transform().localPosition();
    at.x = -at.x;
    chain->transform().SetLocalPosition(at);
}

void PlayerVisualBehaviour::ApplyCharacterInfo(const Character* info) {
    if (!info) return;
    if (SpriteCollection* body = visualSprite.get()) {
        // Bounded by both the character's sprite count and the body's own list, so a shorter list
        // in the template is fine.
        for (int i = 0; i < Character::SpriteCount && i < static_cast<int>(body->sprites.size()); ++i) {
            engine::SpriteRenderer* r = body->sprites[static_cast<size_t>(i)].get();
            if (!r) continue;
            // A character without a sprite or material there keeps the template's, so a
            // half-made character never leaves a hole or a magenta body.
            if (std::shared_ptr<engine::Sprite> sprite = info->GetSprite(i)) r->SetSprite(std::move(sprite));
            if (info->material) r->SetSharedMaterial(info->material);
        }
    }
    // The modifiers reach the player even when there is no body to dress.
    if (PlayerBehaviour* p = Player())
        for (const Character::CharacterModifier& m : info->modifiers) p->AddUpdatedModifier(m.modifier);
}

}  // namespace Tamsel

using Tamsel::PlayerVisualBehaviour;

// Only what the template sets is registered; run-time state such as jumpRotation or sparkFrames
// isn't.
ENGINE_REGISTER(PlayerVisualBehaviour, Tamsel::Behaviour2D) {
    type.Field("player", &PlayerVisualBehaviour::player);
    type.Field("mandibleLeft", &PlayerVisualBehaviour::mandibleLeft);
    type.Field("mandibleRight", &PlayerVisualBehaviour::mandibleRight);
    type.Field("visualSprite", &PlayerVisualBehaviour::visualSprite);
    type.Field("visualSpinSpeed", &PlayerVisualBehaviour::visualSpinSpeed);
    type.Field("visualZeroGravitySpinSpeed", &PlayerVisualBehaviour::visualZeroGravitySpinSpeed);
    type.Field("visualHoverSpinSpeed", &PlayerVisualBehaviour::visualHoverSpinSpeed);
    type.Field("zeroGravityParticles", &PlayerVisualBehaviour::zeroGravityParticles);
    type.Field("sparkParticles", &PlayerVisualBehaviour::sparkParticles);
}

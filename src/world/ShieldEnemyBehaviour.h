#pragma once
// The shield enemy stands still behind a ring of turning shield pieces. A touch on a piece only
// bounces unless the player attacks, which knocks that piece out; the body falls only to an
// attack on itself.

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "world/EnemyBehaviour.h"

namespace engine {
class BoxCollider2D;
class CircleCollider2D;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace engine

namespace Tamsel {

class ShieldEnemyShield : public DynamicEntityBehaviour {
public:
    engine::Ref<engine::BoxCollider2D> boxCollider;
    float initialRotation = 0.0f;

    // For monitors: a piece turned the player away.
    static inline engine::Event<ShieldEnemyShield*> onBounce;

    bool isShieldActive() const { return shieldActive; }
    void SetShieldActive(bool active);

    void OnPlayerHit(PlayerBehaviour* player, bool incrementCombo, bool on_enter) override;
    void Awake() override;

private:
    bool shieldActive = true;
};

class ShieldEnemyBehaviour : public EnemyBehaviour {
public:
    int spawnPollen = 100;
    engine::Ref<engine::Rigidbody2D> shieldRoot;
    std::vector<engine::Ref<ShieldEnemyShield>> shields;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Ref<engine::CircleCollider2D> circleCollider;
    float rotationSpeed = 45.0f;
    bool isVisible = false;
    bool wasVisible = false;

    bool isReady() const;
    void SetIsReady(bool ready);

    std::unique_ptr<EntityPoolBase> CreatePool(const TemplateList& templates) override;
    void InitEntity() override;
    void CleanupEntity() override;
    void FixedSimulate() override;
    void OnPlayerHit(PlayerBehaviour* player, bool incrementCombo, bool on_enter) override;
    void OnPlayerSilkHit(PlayerBehaviour* player) override;
    void OnBecameVisible() override { isVisible = true; }
    void OnBecameInvisible() override { isVisible = false; }

private:
    engine::Routine ActivateShieldsDelayed(float delay);
    void SetRootActive(bool active);
};

}  // namespace Tamsel

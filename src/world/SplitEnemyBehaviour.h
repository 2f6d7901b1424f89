#pragma once
// The split enemy: a round body of six wedge fragments on a slowly turning ring. It circles the
// player and, when its cooldown is spent and it is on the ring, brakes, waits and charges at
// where the player stood. An attack does not kill it but splits it: the fragments fly apart,
// can be defeated one by one while loose, and drift back; the body is gone with the sixth.

#include <array>
#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "world/EnemyBehaviour.h"

namespace engine {
class CircleCollider2D;
class SceneObject;
class SpriteRenderer;
class Template;
}  // namespace engine

namespace Tamsel {

class SplitEnemyFragment;

class SplitEnemyBehaviour : public EnemyBehaviour {
public:
    static constexpr int FragmentCount = 6;

    float followRange = 25.0f;
    float followSpeed = 12.0f;
    float fleeSpeed = 20.0f;
    float circleSpeed = 8.0f;
    float chargeSpeed = 50.0f;
    float fragmentedSpeed = 5.0f;
    float chargeCooldown = 20.0f;
    float hitForce = 20.0f;
    int moveDir = 1;
    engine::Ref<engine::SpriteRenderer> mainSprite;
    engine::Ref<engine::CircleCollider2D> trigger;
    std::shared_ptr<engine::Template> fragmentTemplate;
    engine::Ref<engine::SceneObject> fragmentRoot;
    std::array<engine::Ref<SplitEnemyFragment>, FragmentCount> fragments;
    bool isFragmented = false;
    int fragmentCount = FragmentCount;
    bool isCharging = false;
    float chargeTimer = 0.0f;
    bool isVisible = false;
    float defaultRotationSpeed = 10.0f;
    std::unique_ptr<EntityPoolBase> fragmentPool;

    // For monitors: a body split apart, a charge set off.
    static inline engine::Event<SplitEnemyBehaviour*> onSplit;
    static inline engine::Event<SplitEnemyBehaviour*> onCharge;
    static inline engine::Event<SplitEnemyBehaviour*> onChargeHit;

    // Rises from 0 toward 1 as the next charge nears; 1 while charging.
    float attackIndicatorScalar() const;

    // A charge that something holds back ends after this many seconds all the same.
    static constexpr float MaxChargeSeconds = 5.0f;

    std::unique_ptr<EntityPoolBase> CreatePool(const TemplateList& templates) override;
    void InitEntity() override;
    void CleanupEntity() override;
    void FixedSimulate() override;
    void OnPlayerHit(PlayerBehaviour* player, bool incrementCombo, bool on_enter) override;
    void OnPlayerSilkHit(PlayerBehaviour* player) override;
    void OnEnterView() override;
    void OnLeaveView() override;

    void OnFragmentDestroyed(int index);

    void Awake() override;

private:
    engine::Routine ChargeWaitDelay();
    engine::Routine Charge();
    void ReturnFragments();
};

}  // namespace Tamsel

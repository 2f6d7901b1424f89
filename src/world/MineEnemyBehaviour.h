#pragma once
// The mine stands still, blinks and turns. Any touch knocks the player back, explodes it and
// costs stage time; the silk explodes it without the cost. Out of view it does nothing at all.

#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "presentation/ParticlePool.h"
#include "world/EnemyBehaviour.h"

namespace engine {
class SpriteRenderer;
class Template;
}  // namespace engine

namespace Tamsel {

class MineEnemyBehaviour : public EnemyBehaviour {
public:
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    float rotationSpeed = 45.0f;
    engine::Vector4 shaderParam;
    engine::Vector4 shaderParamInv;
    int blinkIdx = 0;
    float blinkSpeed = 1.0f;
    float blinkRandomOffset = 0.0f;
    std::shared_ptr<engine::Template> explosionTemplate;
    // One explosion pool for every mine, made by the first.
    static inline std::unique_ptr<ParticlePool> explosionParticlePool;
    float timeCost = 5.0f;

    // For monitors: a mine went off.
    static inline engine::Event<MineEnemyBehaviour*> onExplode;

    // Whether it blinks and turns: only while in view.
    bool processing() const { return isProcessing; }

    void Explode();

    std::unique_ptr<EntityPoolBase> CreatePool(const TemplateList& templates) override;
    void InitEntity() override;
    void FixedSimulate() override;
    void FixedUpdate() override;
    void Update() override;
    void OnPlayerHit(PlayerBehaviour* player, bool incrementCombo, bool on_enter) override;
    void OnPlayerSilkHit(PlayerBehaviour* player) override;
    void OnEnterView() override;
    void OnLeaveView() override;

    void Awake() override;

private:
    bool isProcessing = false;
};

}  // namespace Tamsel

#pragma once
// One wedge of a split enemy: carried on its body's ring, flung off when the body splits,
// touchable a second later, pulled back after three, defeated by any touch while loose.

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "world/EnemyBehaviour.h"

namespace engine {
class CircleCollider2D;
class SpriteRenderer;
}  // namespace engine

namespace Tamsel {

class SplitEnemyBehaviour;

class SplitEnemyFragment : public EnemyBehaviour {
public:
    enum class SpriteState { All = 0, None = 1, NoMain = 2, OutlineOnly = 3 };

    int spawnPollen = 20;
    engine::Ref<engine::SpriteRenderer> mainSprite;
    engine::Ref<engine::SpriteRenderer> outlineSprite;
    engine::Ref<engine::SpriteRenderer> filledSprite;
    float disperseSpeed = 30.0f;
    float detachedRotationSpeed = 30.0f;
    engine::Ref<engine::CircleCollider2D> trigger;
    bool isDetached = false;
    bool isDeactivated = false;
    engine::Ref<SplitEnemyBehaviour> owner;
    int fragmentIndex = 0;
    float parentAttract = 0.0f;

    bool isReadyForReattach() const { return parentAttract >= 0.0f; }

    std::unique_ptr<EntityPoolBase> CreatePool(const TemplateList& templates) override;
    void InitEntity() override;
    void FixedSimulate() override;
    void OnPlayerHit(PlayerBehaviour* player, bool incrementCombo, bool on_enter) override;
    void OnPlayerSilkHit(PlayerBehaviour* player) override;

    void OnDetach();
    void OnReattach();
    void SetSpriteState(SpriteState state);

private:
    engine::Routine EnableTriggerDelayed(float delay);
};

}  // namespace Tamsel

#pragma once
// The gravity enemy: circles the player until it is on the ring, then stops, spins up with
// warnings, turns the world's gravity by a quarter or half turn and fades away. It cannot be
// touched or defeated.

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "world/EnemyBehaviour.h"

namespace engine {
class Animator;
class SceneObject;
}  // namespace engine

namespace Tamsel {

class SpriteCollection;

class GravityEnemyBehaviour : public EnemyBehaviour {
public:
    engine::Ref<engine::SceneObject> rotateBody;
    engine::Ref<SpriteCollection> sprites;
    engine::Ref<engine::Animator> animator;
    float followRange = 25.0f;
    float followSpeed = 12.0f;
    float fleeSpeed = 20.0f;
    float circleSpeed = 8.0f;
    bool isFiring = false;
    float rotationSpeed = 30.0f;

    // For monitors: the gravity was turned to this angle (degrees, clockwise).
    static inline engine::Event<GravityEnemyBehaviour*, float> onGravityChange;

    // The new gravity's axis (0 up, 1 right, 2 down, 3 left) for a draw `dir`, never within 45
    // degrees of `gravity`.
    static int ChooseAxis(int dir, engine::Vector2 gravity);

    std::unique_ptr<EntityPoolBase> CreatePool(const TemplateList& templates) override;
    void InitEntity() override;
    void FixedSimulate() override;

private:
    engine::Routine ChangeGravityBehaviour();
    void SetAlpha(float alpha);
};

}  // namespace Tamsel

#pragma once
// A spice fragment: a pooled pick-up that counts one fragment of its ability for the running
// timed stage. Collected at most once per life.

#include <memory>

#include "engine/core/Object.h"
#include "world/EntityBehaviour.h"

namespace engine {
class CircleCollider2D;
}

namespace Tamsel {

class Ability;

class SpiceFragmentBehaviour : public EntityBehaviour {
public:
    std::shared_ptr<Ability> ability;
    engine::Ref<engine::CircleCollider2D> circleCollider;

    void SetColliderEnabled(bool enabled);

    std::unique_ptr<EntityPoolBase> CreatePool(const TemplateList& templates) override;
    void InitEntity() override;
    void OnPlayerHit(PlayerBehaviour* player, bool incrementCombo, bool on_enter) override;
    void OnPlayerSilkHit(PlayerBehaviour* player) override;

private:
    bool collected = false;
};

}  // namespace Tamsel

#pragma once
// A one-shot trigger: the first time the player enters its circle it creates a plain copy of its
// entity (not through a pool), where the template places it.

#include <memory>

#include "engine/core/Object.h"
#include "world/TriggerBehaviour.h"

namespace engine {
class CircleCollider2D;
class Template;
}  // namespace engine

namespace Tamsel {

class EntitySpawner : public TriggerBehaviour {
public:
    float triggerRadius = 10.0f;
    // An entity template; without one the trigger stays off.
    std::shared_ptr<engine::Template> entity;

    engine::CircleCollider2D* trigger() const { return triggerCollider.get(); }
    // The copy made on entry; none before (or when the template made no object).
    engine::SceneObject* spawned() const { return spawnedObject.get(); }

    void Start() override;
    void OnPlayerEnter(PlayerBehaviour* player) override;

private:
    engine::Ref<engine::CircleCollider2D> triggerCollider;
    engine::Ref<engine::SceneObject> spawnedObject;
};

}  // namespace Tamsel

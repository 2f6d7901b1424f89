#pragma once
// Replays a particle effect made from one template without making a new object while a pooled
// one has stopped. A plain record owned by a component. Members are held weakly: one whose
// scene ended is dropped and never touched, so a pool can outlive the scene it played in.

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class ParticleSystem;
class SceneObject;
class Template;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Tamsel {

class ParticlePool {
public:
    // A pool this large is most likely fed by an effect that never stops; said once.
    static constexpr int WarnMemberCount = 64;

    // The effect to copy: a template asset, or a particle system of the scene (kept weakly).
    std::shared_ptr<engine::Template> effectTemplate;
    engine::Ref<engine::ParticleSystem> sceneTemplate;
    std::vector<engine::Ref<engine::ParticleSystem>> pool;  // in creation order
    engine::Ref<engine::SceneObject> parent;                // new members go under it (else the root)
    int colorIndex = 0;                                     // the owner's tag; not read here
    float cooldown = 0.0f;                                  // least scaled seconds between two plays
    float lastPlayTime = 0.0f;

    // Takes the template when one is given; the cooldown runs from now in any case.
    void Init(std::shared_ptr<engine::Template> t);
    void Init(engine::ParticleSystem* t);

    // Plays a stopped member (the first in creation order) or a new one at the world position,
    // its up along `up`, whatever the parent's pose. Null without a live template or within
    // the cooldown.
    engine::ParticleSystem* Play(engine::Vector2 position) { return Play(position, {0.0f, 1.0f}); }
    engine::ParticleSystem* Play(engine::Vector2 position, engine::Vector2 up);

    bool hasTemplate() const;

    static void Describe(engine::TypeBuilder<ParticlePool>& type);

private:
    engine::ParticleSystem* Create(const engine::Vector3& position, const engine::Quaternion& rotation);

    bool warnedSize_ = false;
};

}  // namespace Tamsel

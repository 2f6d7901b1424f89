#pragma once
// Colour drops that bloom on the backdrop where the screen is touched (at most one per
// `interval`), or where the player bursts a pod with `onPodHit`. Each drop plays its "exit"
// animation for `lifetime` seconds and then waits in a pool for reuse. With `recyclePool` the
// objects of `templates` themselves are the drops, so no more show at once than there are.

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "foundation/Behaviour2D.h"

namespace engine {
class Animator;
class SceneObject;
}  // namespace engine

namespace Tamsel {

class ColorDropBackground : public Behaviour2D {
public:
    struct ColorDrop {
        float time = 0.0f;
        engine::Ref<engine::SceneObject> gameObject;
        engine::Ref<engine::Animator> animator;
    };

    static constexpr const char* exitName = "exit";

    bool onPodHit = false;
    bool isPodLinked = false;
    // Drop objects (inactive ones in the scene) copied for each new drop.
    std::vector<engine::Ref<engine::SceneObject>> templates;
    int spawnIdx = 0;
    float lifetime = 2.0f;
    float scaleMin = 0.8f;
    float scaleMax = 1.2f;
    // Seconds between two touch drops.
    float interval = 1.0f;
    float cooldown = 0.0f;
    std::vector<ColorDrop> active;
    std::vector<ColorDrop> pool;
    bool recyclePool = false;
    std::vector<engine::Ref<engine::SceneObject>> recycleList;

    // A pod burst at a world point: a drop where it shows on the screen.
    void OnPodHit(engine::Vector2 worldPoint);
    // A drop at p in this object's local space (the screen's square quad).
    void SpawnDrop(engine::Vector2 p);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    int hookId_ = 0;
    bool warnedEmpty_ = false;
};

}  // namespace Tamsel

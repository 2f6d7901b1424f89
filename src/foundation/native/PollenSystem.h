#pragma once
// The binding of the native pollen world. It registers the stage's seeds once per scene, feeds the
// library the player, camera and tuning state each physics step, polls the open seed nearest to the
// player twice a second, publishes the step's counts, spawns bursts, and draws all live pollen as
// one dynamic quad mesh that survives scene changes.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "foundation/native/PollenMeshRenderer.h"
#include "native_impl.h"

namespace engine {
class Material;
}

namespace TamselNative {

// How the player touches pollen this step.
enum class CollisionState : int32_t {
    Disabled = 0,  // no player
    Sweep = 1,     // swinging on the silk thread: from the player to its anchor
    Attract = 2,   // spinning
    Collide = 4,   // any other state
};

// What the game mode gives per seed before registration.
struct SeedInfo {
    engine::Vector2 position;
    float radius = 0.0f;
    int collected = 0;
    int capacity = 0;
    int state = 0;
};

class SeedHandle {
public:
    SeedHandle() = default;
    explicit SeedHandle(SeedHandleImpl* impl) : impl_(impl) {}

    engine::Vector2 position() const { return {impl_->position.x, impl_->position.y}; }
    void SetPosition(engine::Vector2 p) { impl_->position = {p.x, p.y}; }
    void SetRadius(float r) { impl_->radius = r; }
    int index() const { return impl_->index; }
    int collected() const { return impl_->collected; }
    // Clamped to 0..capacity.
    void SetCollected(int v) { impl_->collected = std::clamp(v, 0, std::max(impl_->capacity, 0)); }
    int capacity() const { return impl_->capacity; }
    void SetCapacity(int v) { impl_->capacity = v; }
    int state() const { return impl_->state; }
    void SetState(int v) { impl_->state = v; }
    void SetInRange(bool inRange) { impl_->in_range = inRange ? 1 : 0; }
    bool inRange() const { return impl_->in_range != 0; }

    explicit operator bool() const { return impl_ != nullptr; }
    SeedHandleImpl* impl() const { return impl_; }

private:
    SeedHandleImpl* impl_ = nullptr;
};

// What the game mode writes before each step: the view, the player's reach and the tuning.
struct PollenSettings {
    engine::Vector2 visionCoord;
    float visionRadius = 50.0f;
    engine::Rect viewRect;
    CollisionState state = CollisionState::Disabled;
    engine::Vector2 playerPosition;
    engine::Vector2 sweepEnd;
    float collisionRadius = 0.0f;
    float attractRadius = 0.0f;
    float attractSpeed = 0.0f;
    float seedTriggerRadius = 0.0f;
    float moveTowardsGravityAccel = 0.0f;
    float moveTowardsSeedAccel = 0.0f;
    float moveTowardsFadeAccel = 0.0f;
    float colorFadeSpeed = 0.0f;
    float alphaFadeSpeed = 0.0f;
};

// One pollen world. The game mode owns the process's instance; a fresh one is the state of a
// fresh process, so assigning `PollenSystem()` resets everything, the mesh object included.
class PollenSystem {
public:
    using InputState = ::PollenSystemInputState;
    using OutputState = ::PollenSystemOutputState;
    using Pollen = ::Pollen;

    static constexpr float kPollInterval = 0.5f;

    PollenSettings settings;

    // Published for readers.
    int activeCount = 0;
    int bufferSize = 0;
    int hitCount = 0;
    int consumedCount = 0;
    std::optional<std::vector<int>> viewSeedIndices;
    bool updatedNearestSeedThisFrame = false;

    // Starts a new pollen world with one record per seed and returns their handles. The first call
    // also creates the mesh renderer on `renderLayer`.
    std::vector<SeedHandle> Init(const std::vector<SeedInfo>& seedInfo, int renderLayer);
    // A null material is ignored.
    void SetMaterial(std::shared_ptr<engine::Material> material);
    // One physics step; nothing before the first Init.
    void Step();
    void SpawnRandom(engine::Vector2 location, int count, float velocityMin, float velocityMax,
                     float activationTimer, bool activateOnSpawn);
    // Polls the nearest seed at once, then lets touched pollen pick their target again.
    void ForceFindTarget();

    const std::vector<SeedHandle>& seeds() const { return seeds_; }
    std::shared_ptr<engine::Material> material() const { return material_; }
    PollenMeshRenderer* meshRenderer() const { return renderer_.get(); }

private:
    // Removes the renderer's scene object with the renderer.
    struct RendererDeleter {
        void operator()(PollenMeshRenderer* renderer) const;
    };

    void PollNearestSeed();

    InputState* input_ = nullptr;
    std::vector<SeedHandle> seeds_;
    float pollTimer_ = 0.0f;
    std::shared_ptr<engine::Material> material_;
    std::unique_ptr<PollenMeshRenderer, RendererDeleter> renderer_;
    std::vector<PollenSpawn> spawnBuffer_;
};

}  // namespace TamselNative

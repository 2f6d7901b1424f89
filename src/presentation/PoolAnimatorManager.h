#pragma once
// A pool of animated one-shot effects made from one template (a PoolAnimatorEffect on its
// root). Play takes the most recently returned effect (or makes one), places and restarts it;
// the effect comes back by itself once its animation has played to the end. Idle effects are
// held weakly, so a pool kept across scenes skips the ones that ended with their scene.

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Template;
}  // namespace engine

namespace Tamsel {

class PoolAnimatorEffect;

class PoolAnimatorManager {
public:
    // This many effects playing at once most likely means one never ends; said once.
    static constexpr int WarnLiveCount = 64;

    // Checks the template once: an effect that can never reach the end of its animation is
    // reported here rather than found as a pool that keeps growing.
    explicit PoolAnimatorManager(std::shared_ptr<engine::Template> t);
    ~PoolAnimatorManager();
    PoolAnimatorManager(const PoolAnimatorManager&) = delete;
    PoolAnimatorManager& operator=(const PoolAnimatorManager&) = delete;

    // The effect now playing at (x, y, 0); null without a template.
    PoolAnimatorEffect* Play(engine::Vector2 position);
    // Puts an effect played by this manager back (deactivated); others are left alone.
    void Restore(PoolAnimatorEffect* effect);

    const std::shared_ptr<engine::Template>& effectTemplate() const { return template_; }
    // Idle effects still alive, the next to play last.
    int idleCount() const;
    // Effects made by this manager that are playing now.
    int liveCount() const;
    // False when the check at construction found an effect that would never come back.
    bool templateReturns() const { return templateReturns_; }

private:
    PoolAnimatorEffect* Create(engine::Vector2 position);

    std::shared_ptr<engine::Template> template_;
    std::vector<engine::Ref<PoolAnimatorEffect>> pool_;  // idle
    std::vector<engine::Ref<PoolAnimatorEffect>> made_;  // every effect made, for the live count
    bool templateReturns_ = true;
    bool warnedLive_ = false;
};

}  // namespace Tamsel

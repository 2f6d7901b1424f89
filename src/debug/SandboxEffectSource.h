#pragma once
// A development aid for the sandbox stage: plays an effect template through the game's effect
// pools every few seconds, so the stage always shows the effect and the pools' reuse. Plays
// step along x within `spread`, and particle effects turn their up direction each time.

#include <memory>

#include "foundation/Behaviour2D.h"
#include "presentation/ParticlePool.h"

namespace engine {
class Template;
}  // namespace engine

namespace Tamsel {

class ChargeRingComponent;
class PoolAnimatorManager;

class SandboxEffectSource : public Behaviour2D {
public:
    std::shared_ptr<engine::Template> effect;
    float interval = 2.0f;   // seconds of scaled time between plays
    bool animated = false;   // an animated effect (PoolAnimatorManager), else a particle pool
    float spread = 0.0f;     // half width of the row the plays step along
    int steps = 3;           // places in that row
    bool showCount = false;  // writes "n/steps" into a seed burst's count text
    // A charge ring, made anew each time as a hover would and shrunk over the interval as
    // the hover time runs out.
    bool chargeRing = false;

    SandboxEffectSource();
    ~SandboxEffectSource() override;

    void Start() override;
    void Update() override;

    int plays() const { return plays_; }

private:
    void PlayOnce();

    std::unique_ptr<PoolAnimatorManager> animatorPool_;
    ParticlePool particlePool_;
    engine::Ref<ChargeRingComponent> ring_;
    float timer_ = 0.0f;
    int plays_ = 0;
};

}  // namespace Tamsel

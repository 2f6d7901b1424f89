#pragma once
// A development aid for the sandbox stage: builds an effect template at its position once and
// plays it again every few seconds, so the stage always shows the effect.

#include <memory>

#include "engine/core/Object.h"
#include "foundation/Behaviour2D.h"

namespace engine {
class Template;
class ParticleSystem;
}  // namespace engine

namespace Tamsel {

class SandboxEffectSource : public Behaviour2D {
public:
    std::shared_ptr<engine::Template> effect;
    float interval = 2.0f;  // seconds of scaled time between plays

    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::ParticleSystem> system_;  // the child built from the template
    float timer_ = 0.0f;
};

}  // namespace Tamsel

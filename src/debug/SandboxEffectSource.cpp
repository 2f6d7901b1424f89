#include "debug/SandboxEffectSource.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/Template.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/reflect/Registry.h"

namespace Tamsel {

void SandboxEffectSource::Start() {
    if (!effect) {
        engine::Log::Warning("SandboxEffectSource: no effect template set");
        return;
    }
    engine::SceneObject* o = engine::Instantiate(*effect, &gameObject());
    if (o) system_ = o->GetComponent<engine::ParticleSystem>();
}

void SandboxEffectSource::Update() {
    engine::ParticleSystem* system = system_.get();
    if (!system) return;
    timer_ += engine::Time::deltaTime();
    if (timer_ < interval) return;
    timer_ = 0.0f;
    system->Stop(false);
    system->Play();
}

ENGINE_REGISTER(SandboxEffectSource, Behaviour2D) {
    type.Field("effect", &SandboxEffectSource::effect);
    type.Field("interval", &SandboxEffectSource::interval);
}

}  // namespace Tamsel

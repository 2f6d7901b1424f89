/*
 * Start chooses one of three playback routes from the flags, and Update repeats PlayOnce on it
 * each time the timer reaches interval: a newly instantiated charge ring, the animator pool or the
 * particle pool. chargeRing wins over animated, and its route sets up no pool. The play count
 * plays_ picks both the place in the row and the particles' up direction.
 */
#include "debug/SandboxEffectSource.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/Template.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/TextBase.h"
#include "presentation/ChargeRingComponent.h"
#include "presentation/PoolAnimatorEffect.h"
#include "presentation/PoolAnimatorManager.h"
#include "world/SeedExplosion.h"

namespace Tamsel {

// Defined here because the unique_ptr member needs the complete PoolAnimatorManager, which the
// header only declares.
SandboxEffectSource::SandboxEffectSource() = default;
SandboxEffectSource::~SandboxEffectSource() = default;

void SandboxEffectSource::Start() {
    if (!effect) {
        engine::Log::Warning("SandboxEffectSource: no effect template set");
        return;
    }
    if (chargeRing) {
        PlayOnce();
        return;
    }
    if (animated)
        animatorPool_ = std::make_unique<PoolAnimatorManager>(effect);
    else
        particlePool_.Init(effect);
    PlayOnce();
}

void SandboxEffectSource::PlayOnce() {
    const int n = steps > 1 ? steps : 1;
    const int slot = plays_ % n;
    // With spread 3 and steps 3, slots 0, 1 and 2 give x of -3, 0 and 3. A single step stays at
    // the centre, which also avoids dividing by n - 1 = 0.
    const float x =
        n > 1 ? -spread + 2.0f * spread * static_cast<float>(slot) / static_cast<float>(n - 1) : 0.0f;
    const engine::Vector2 at = position() + engine::Vector2(x, 0.0f);
    ++plays_;
    if (chargeRing) {
        // The previous ring goes before its successor is made, so rings do not pile up.
        if (ring_) engine::Object::Destroy(&ring_->gameObject());
        ring_ = engine::Instantiate<ChargeRingComponent>(effect, {at.x, at.y, 0.0f},
                                                         engine::Quaternion::identity());
        return;
    }
    if (animatorPool_) {
        PoolAnimatorEffect* e = animatorPool_->Play(at);
        const SeedExplosion* explosion = e ? e->GetComponent<SeedExplosion>() : nullptr;
        if (engine::TextBase* text = explosion ? explosion->text.get() : nullptr) {
            text->SetEnabled(showCount);
            text->SetText(fmt::format("{}/{}", slot + 1, n));
        }
    } else {
        // Each play turns a quarter further, so the up direction shows.
        static const engine::Vector2 ups[4] = {{0, 1}, {-1, 0}, {0, -1}, {1, 0}};
        // plays_ has already been raised, so the first play uses entry 1, the direction (-1, 0).
        particlePool_.Play(at, ups[static_cast<size_t>(plays_ % 4)]);
    }
}

void SandboxEffectSource::Update() {
    if (!effect) return;
    timer_ += engine::Time::deltaTime();
    if (ChargeRingComponent* ring = ring_.get(); ring && interval > 0.0f)
        ring->scaleByRemainingTime = std::max(0.0f, 1.0f - timer_ / interval);
    if (timer_ < interval) return;
    // Setting zero drops any overshoot, so one long frame gives one play and not several.
    timer_ = 0.0f;
    PlayOnce();
}

ENGINE_REGISTER(SandboxEffectSource, Behaviour2D) {
    type.Field("effect", &SandboxEffectSource::effect);
    type.Field("interval", &SandboxEffectSource::interval);
    type.Field("animated", &SandboxEffectSource::animated);
    type.Field("spread", &SandboxEffectSource::spread);
    type.Field("steps", &SandboxEffectSource::steps);
    type.Field("showCount", &SandboxEffectSource::showCount);
    type.Field("chargeRing", &SandboxEffectSource::chargeRing);
}

}  // namespace Tamsel

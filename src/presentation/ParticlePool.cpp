/*
 * Plays copies of one particle effect, reusing a stopped copy before making another. Play checks
 * the template and the cooldown, drops members whose scene has ended, then restarts the first
 * stopped member or has Create make one for the pool. Each Init overload sets one kind of template
 * and clears the other, so Create has one source to copy. A refused or failed play leaves
 * lastPlayTime alone and so costs no cooldown.
 */
#include "presentation/ParticlePool.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/Template.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/reflect/Registry.h"
#include "foundation/CLog.h"
#include "foundation/Mathf2.h"

namespace Tamsel {

void ParticlePool::Init(std::shared_ptr<engine::Template> t) {
    if (t) {
        effectTemplate = std::move(t);
        sceneTemplate = nullptr;
    }
    lastPlayTime = engine::Time::levelTime();
}

void ParticlePool::Init(engine::ParticleSystem* t) {
    if (t) {
        sceneTemplate = t;
        effectTemplate = nullptr;
        // Copies start by themselves; the template itself is already awake.
        t->playOnAwake = true;
    }
    lastPlayTime = engine::Time::levelTime();
}

bool ParticlePool::hasTemplate() const {
    // A scene template reads as absent once its scene has ended.
    return effectTemplate || sceneTemplate;
}

engine::ParticleSystem* ParticlePool::Create(const engine::Vector3& position,
                                             const engine::Quaternion& rotation) {
    engine::SceneObject* under = parent.get();
    engine::SceneObject* o = nullptr;
    if (effectTemplate) {
        o = engine::Instantiate(*effectTemplate, position, rotation, under);
    } else if (engine::ParticleSystem* original = sceneTemplate.get()) {
        o = engine::Instantiate(&original->gameObject(), under);
        if (o) {
            // This copy was made without a pose, so it is placed first and only then switched on,
            // as the original may be inactive.
            o->transform().SetPositionAndRotation(position, rotation);
            o->SetActive(true);
        }
    }
    if (!o) return nullptr;
    engine::ParticleSystem* ps = o->GetComponent<engine::ParticleSystem>();
    if (!ps) {
        CLog::LogError(fmt::format("Particle pool: the template '{}' has no particle system", o->name()));
        // Without this the unusable copy would stay in the scene; Play passes the null on and
        // pools nothing.
        engine::Object::Destroy(o);
        return nullptr;
    }
    // An asset template cannot be changed, so a copy that did not start is started here.
    if (!ps->isPlaying()) ps->Play();
    return ps;
}

engine::ParticleSystem* ParticlePool::Play(engine::Vector2 position, engine::Vector2 up) {
    if (!hasTemplate()) return nullptr;
    const float now = engine::Time::levelTime();
    // A pool kept from an earlier level saw a clock that has since started again.
    if (now >= lastPlayTime && now - lastPlayTime < cooldown) return nullptr;

    if (up.x == 0.0f && up.y == 0.0f) up = {0.0f, 1.0f};
    const engine::Vector3 p(position.x, position.y, 0.0f);
    const engine::Quaternion q =
        engine::Quaternion::Euler(0.0f, 0.0f, Mathf2::VectorAngle(up) * -engine::Mathf::Rad2Deg);

    // The search below dereferences members without a check, so ended ones have to go first; the
    // rest keep their creation order.
    std::erase_if(pool, [](const engine::Ref<engine::ParticleSystem>& r) { return !r; });
    engine::ParticleSystem* ps = nullptr;
    for (const auto& member : pool)
        if (member->isStopped()) {
            ps = member.get();
            break;
        }
    if (ps) {
        ps->transform().SetPositionAndRotation(p, q);
        ps->Play();
    } else {
        ps = Create(p, q);
        if (!ps) return nullptr;
        pool.emplace_back(ps);
        // A member is added only when none had stopped, so the size here counts systems still in
        // use; the 65th sets off the warning.
        if (static_cast<int>(pool.size()) > WarnMemberCount && !warnedSize_) {
            warnedSize_ = true;
            CLog::LogWarning(
                fmt::format("Particle pool of '{}' holds {} systems that are all still playing: does the "
                            "effect ever stop?",
                            ps->gameObject().name(), pool.size()));
        }
    }
    lastPlayTime = now;
    return ps;
}

void ParticlePool::Describe(engine::TypeBuilder<ParticlePool>& type) {
    // Only the settings are registered; the pool and the time of the last play are run state.
    type.Field("template", &ParticlePool::effectTemplate);
    type.Field("sceneTemplate", &ParticlePool::sceneTemplate);
    type.Field("parent", &ParticlePool::parent);
    type.Field("colorIndex", &ParticlePool::colorIndex);
    type.Field("cooldown", &ParticlePool::cooldown);
}

ENGINE_REGISTER(ParticlePool, void) {
    ParticlePool::Describe(type);
}

}  // namespace Tamsel

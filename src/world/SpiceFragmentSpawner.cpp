#include "world/SpiceFragmentSpawner.h"

#include "data/Ability.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/Registry.h"
#include "game/GameMode.h"
#include "presentation/SoundEffects.h"
#include "world/RingBurst.h"
#include "world/SpiceFragmentBehaviour.h"

namespace Tamsel {

ENGINE_REGISTER(SpiceFragmentSpawner, Behaviour2D) {
    type.Field("fragmentsArray", &SpiceFragmentSpawner::fragmentsArray);
}

ENGINE_REGISTER(SpiceFragmentCircleSpawner, SpiceFragmentSpawner) {
    type.Field("delay", &SpiceFragmentCircleSpawner::delay);
    type.Field("lifeTime", &SpiceFragmentCircleSpawner::lifeTime);
}

void SpiceFragmentSpawner::Start() {
    if (fragmentsArray.empty()) {
        engine::Object::Destroy(&gameObject());
        return;
    }
    StartRoutine(SpawnRoutine());
}

engine::Routine SpiceFragmentCircleSpawner::SpawnRoutine() {
    const int count = static_cast<int>(fragmentsArray.size());
    if (delay > 0.0f) co_await engine::WaitForSeconds{delay};

    const engine::Vector2 center = position();
    fragmentList.clear();
    GameMode* mode = GameMode::main.get();
    if (mode && !mode->isSetUp()) mode = nullptr;  // a mode switched off has no pools
    for (int i = 0; i < count; ++i) {
        SpiceFragmentBehaviour* fragment =
            mode ? mode->spiceFragmentPool().CreateEntity(center, 0.0f) : nullptr;
        if (fragment) {
            fragment->ability = fragmentsArray[static_cast<size_t>(i)];
            fragment->DestroyEntity(lifeTime);
            fragment->SetColliderEnabled(false);
        }
        fragmentList.emplace_back(fragment);
    }
    SoundEffects::PlaySound(SoundEffect::TrophyGet, 1.0f);

    float t = 0.0f;
    do {
        co_await engine::WaitForFixedUpdate{};
        t += engine::Time::fixedDeltaTime();
        for (int i = 0; i < count; ++i) {
            SpiceFragmentBehaviour* fragment = fragmentList[static_cast<size_t>(i)].get();
            if (!fragment || !fragment->isEntityActive()) continue;
            fragment->SetPosition(center + RingBurst::Offset(i, count, t));
        }
    } while (t < 1.0f);

    for (const auto& ref : fragmentList)
        if (SpiceFragmentBehaviour* fragment = ref.get(); fragment && fragment->isEntityActive())
            fragment->SetColliderEnabled(true);
    engine::Object::Destroy(&gameObject());
}

}  // namespace Tamsel

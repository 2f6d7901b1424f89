/*
 * Releases pooled fragments in a ring and then removes the spawner. Start begins the routine,
 * which waits out the delay, creates a fragment per ability, and destroys the spawner's object
 * only after the ring has opened.
 */
#include "world/SpiceFragmentSpawner.h"

#include "data/Ability.h"
#include "engine/core/SceneObject.h"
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

    // Read after the wait, so the ring opens where the spawner is now.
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
            // The fragment's InitEntity switches the collider on; with it off, OnPlayerHit ignores
            // touches during the flight.
            fragment->SetColliderEnabled(false);
        }
        // Null entries are kept, so the list has one slot per ability: three abilities give three
        // slots even if one creation fails.
        fragmentList.emplace_back(fragment);
    }
    SoundEffects::PlaySound(SoundEffect::TrophyGet, 1.0f);

    co_await RingBurst::Open(center, fragmentList);
    engine::Object::Destroy(&gameObject());
}

}  // namespace Tamsel

/*
 * Builds a temporary object whose routine waits, takes crystals from the mode's pool, plays a
 * sound, opens them into a ring and then destroys the object. The crystals run on their own
 * timers, started at creation, so their 30 s include the opening.
 */
#include "world/CrystalComboSpawn.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Registry.h"
#include "game/GameMode.h"
#include "presentation/SoundEffects.h"
#include "world/RingBurst.h"
#include "world/SmallCrystalBehaviour.h"

namespace Tamsel {

ENGINE_REGISTER(CrystalComboSpawn, Behaviour2D) {}

CrystalComboSpawn* CrystalComboSpawn::Spawn(engine::Vector2 location, float delay, int count) {
    engine::SceneObject* o = engine::SceneObject::Create("Crystal Combo Spawn");
    o->transform().SetPosition({location.x, location.y, 0.0f});
    auto* spawn = o->AddComponent<CrystalComboSpawn>();
    if (count <= 0) {
        engine::Object::Destroy(o);
        return spawn;
    }
    spawn->StartRoutine(spawn->BurstRoutine(location, delay, count));
    return spawn;
}

// The arguments are taken by value because the routine outlives the Spawn call that starts it.
engine::Routine CrystalComboSpawn::BurstRoutine(engine::Vector2 location, float delay, int count) {
    if (delay > 0.0f) co_await engine::WaitForSeconds{delay};

    crystalList.clear();
    // Checked after the delay, as the mode may have changed meanwhile. Without one the list stays
    // empty, but the sound still plays.
    if (GameMode* mode = GameMode::main.get(); mode && mode->isSetUp()) {
        for (int i = 0; i < count; ++i) {
            SmallCrystalBehaviour* crystal = mode->smallCrystalPool().CreateEntity(location, 0.0f);
            if (crystal) {
                crystal->DestroyEntity(CrystalLifeTime);
                // Has to follow creation, because InitEntity can switch the collider on.
                crystal->SetColliderEnabled(false);
            }
            // A crystal the pool could not give is still added as an empty entry, so the list
            // keeps `count` places.
            crystalList.emplace_back(crystal);
        }
    }
    SoundEffects::PlaySound(SoundEffect::TrophyGet, 1.0f);

    // The object carries this routine, so it is destroyed only once the ring has opened.
    co_await RingBurst::Open(location, crystalList);
    engine::Object::Destroy(&gameObject());
}

}  // namespace Tamsel

/*
 * Counts timer down in scaled time and asks the game mode for a burst when it runs out.
 */
#include "debug/SandboxPollenSource.h"

#include "engine/core/Time.h"
#include "engine/reflect/Registry.h"
#include "game/GameMode.h"

namespace Tamsel {

void SandboxPollenSource::Update() {
    timer -= engine::Time::deltaTime();
    if (timer > 0.0f) return;
    // Adding keeps the overshoot: with interval 1, a timer at -0.02 becomes 0.98.
    timer += interval > 0.05f ? interval : 0.05f;
    if (GameMode* mode = GameMode::main.get()) mode->SpawnPollenRandom(position(), count, activateOnSpawn);
}

ENGINE_REGISTER(SandboxPollenSource, Behaviour2D) {
    type.Field("interval", &SandboxPollenSource::interval);
    type.Field("count", &SandboxPollenSource::count);
    type.Field("activateOnSpawn", &SandboxPollenSource::activateOnSpawn);
}

}  // namespace Tamsel

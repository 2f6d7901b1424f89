#include "world/GuideNimbitSpawner.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Registry.h"
#include "game/LevelGameMode.h"

namespace Tamsel {

std::string GuideNimbitSpawner::GetName() const {
    return gameObject().name();
}

void GuideNimbitSpawner::Start() {
    if (LevelGameMode* mode = LevelGameMode::main.get()) {
        if (!state) {
            state = std::make_shared<GuideNimbitState>();
            state->spawnerId = id;
        }
        mode->AddCurrentGuideNimbitState(state);
    }
    engine::Object::Destroy(&gameObject());
}

ENGINE_REGISTER(GuideNimbitSpawner, Behaviour2D) {
    type.Field("id", &GuideNimbitSpawner::id);
}

}  // namespace Tamsel

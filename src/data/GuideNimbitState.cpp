#include "data/GuideNimbitState.h"

#include "engine/reflect/Registry.h"

using Tamsel::GuideNimbitState;

ENGINE_REGISTER(GuideNimbitState, void) {
    type.Field("spawnerId", &GuideNimbitState::spawnerId);
    type.Field("characterId", &GuideNimbitState::characterId);
    type.Field("isCollected", &GuideNimbitState::isCollected);
}

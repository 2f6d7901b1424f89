/*
 * Links a spawner's saved record to the tuning's character list by storing an index and looking it
 * up again on each read, so the record itself holds no pointer to a character.
 */
#include "data/GuideNimbitState.h"

#include "data/GameSettings.h"
#include "engine/core/Log.h"
#include "engine/reflect/Registry.h"

namespace Tamsel {

std::shared_ptr<Character> GuideNimbitState::character() const {
    // A negative index means none and returns without a warning; past this test the casts to
    // size_t cannot turn -1 into a huge index.
    if (characterId < 0 || !GameSettings::main || !GameSettings::main->characters) return nullptr;
    const auto& list = *GameSettings::main->characters;
    if (static_cast<size_t>(characterId) >= list.size()) {
        // A record from a build with more characters: the spot shows nobody rather than a wrong one.
        engine::Log::Warning(
            "Guide spot {}: the stored character {} is outside the {} characters; none is used",
            spawnerId.ToString(), characterId, list.size());
        return nullptr;
    }
    return list[static_cast<size_t>(characterId)];
}

void GuideNimbitState::SetCharacter(const Character* value) {
    // A null character or an absent tuning asset clears the record to -1.
    characterId = GameSettings::main && value ? GameSettings::main->GetCharacterIndex(value) : -1;
}

}  // namespace Tamsel

using Tamsel::GuideNimbitState;

ENGINE_REGISTER(GuideNimbitState, void) {
    type.Field("spawnerId", &GuideNimbitState::spawnerId);
    type.Field("characterId", &GuideNimbitState::characterId);
    type.Field("isCollected", &GuideNimbitState::isCollected);
}

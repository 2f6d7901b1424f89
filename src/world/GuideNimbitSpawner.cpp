/*
 * Decides once, at scene start, whether a guide creature sits here and which character it wears,
 * then removes itself. Spawn either continues from the state it was handed or creates a new one,
 * and Start passes that state to the timed stage. Characters come from the playable mode's shared
 * candidate list, and each draw removes its pick, so later spawners cannot draw that entry again.
 */
#include "world/GuideNimbitSpawner.h"

#include "data/Character.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Template.h"
#include "engine/reflect/Registry.h"
#include "game/LevelGameMode.h"
#include "world/GuideNimbitTrigger.h"
#include "world/ObjectBehaviour.h"

namespace Tamsel {

std::string GuideNimbitSpawner::GetName() const {
    return gameObject().name();
}

void GuideNimbitSpawner::Start() {
    if (LevelGameMode* mode = LevelGameMode::main.get()) {
        Spawn();
        // Comes after Spawn because a first visit creates the state there. It is added even when
        // no creature appeared, which is how an empty spot gets remembered.
        mode->AddCurrentGuideNimbitState(state);
    }
    engine::Object::Destroy(&gameObject());
}

std::shared_ptr<Character> GuideNimbitSpawner::RandomPickCharacter() {
    PlayableGameMode* mode = PlayableGameMode::main.get();
    if (!mode) return nullptr;
    // A reference to the mode's own list, so the erase below takes the character away from the
    // other spawners too.
    auto& list = mode->candidateGuideCharacters();
    if (list.empty()) return nullptr;
    const int i = engine::Random::Range(0, static_cast<int>(list.size()));
    // Moved out before the erase, which shifts the later entries down over this slot.
    std::shared_ptr<Character> picked = std::move(list[static_cast<size_t>(i)]);
    list.erase(list.begin() + i);
    return picked;
}

void GuideNimbitSpawner::Spawn() {
    std::shared_ptr<Character> character;
    if (state) {
        if (state->isCollected) return;
        character = state->character();
        if (!character) return;  // nobody showed up here on the first visit
        if (useStateCharacter) {
            // Carried across a teleport: keep it, and out of the draws of spots new here.
            if (PlayableGameMode* mode = PlayableGameMode::main.get())
                std::erase(mode->candidateGuideCharacters(), character);
        } else {
            // A new visit draws anew. Without a candidate the spot stays as it was, so it
            // can show a creature again on a later visit.
            character = RandomPickCharacter();
            // On a failed draw the old character stays in the state, so the check above does not
            // take the spot for an empty one next time.
            if (character) state->SetCharacter(character.get());
        }
    } else {
        state = std::make_shared<GuideNimbitState>();
        state->spawnerId = id;
        // Returns with a state that has an id but no character; a later visit sees that and gives
        // up early. A first visit that finds no candidates ends the same way.
        if (engine::Random::value() < probabilityNoSpawn) return;
        character = RandomPickCharacter();
        if (character) state->SetCharacter(character.get());
    }
    if (!character) return;
    if (!triggerTemplate) {
        engine::Log::Warning("Guide spot '{}' has no creature template", gameObject().name());
        return;
    }
    const engine::Vector3 at = transform().position();
    auto* creature =
        engine::Instantiate<GuideNimbitTrigger>(triggerTemplate, {at.x, at.y, 0.0f}, transform().rotation());
    if (!creature) {
        engine::Log::Warning("Guide spot '{}': the creature template has no GuideNimbitTrigger on its root",
                             gameObject().name());
        return;
    }
    // Shared, not copied: when the creature marks the state as collected, the record held by the
    // stage changes with it. The creature's Start reads isFlip, so the fields must be filled in
    // before that runs.
    creature->state = state;
    creature->attachObject = attachObject;
    creature->bladeIndex = bladeIndex;
    creature->segmentIndex = segmentIndex;
    creature->isFlip = isFlip;
    creature->balloonDetectAngleBase = balloonDetectAngleBase;
    creature->balloonDetectAngleRange = balloonDetectAngleRange;
    creature->ApplyCharacterInfo(character);
    engine::Log::Info("Guide spot {} shows '{}'", id.ToString(), character->name());
}

ENGINE_REGISTER(GuideNimbitSpawner, Behaviour2D) {
    type.Field("id", &GuideNimbitSpawner::id);
    type.Field("triggerTemplate", &GuideNimbitSpawner::triggerTemplate);
    type.Field("attachObject", &GuideNimbitSpawner::attachObject);
    type.Field("bladeIndex", &GuideNimbitSpawner::bladeIndex);
    type.Field("segmentIndex", &GuideNimbitSpawner::segmentIndex);
    type.Field("isFlip", &GuideNimbitSpawner::isFlip);
    type.Field("probabilityNoSpawn", &GuideNimbitSpawner::probabilityNoSpawn);
    type.Field("balloonDetectAngleBase", &GuideNimbitSpawner::balloonDetectAngleBase);
    type.Field("balloonDetectAngleRange", &GuideNimbitSpawner::balloonDetectAngleRange);
}

}  // namespace Tamsel

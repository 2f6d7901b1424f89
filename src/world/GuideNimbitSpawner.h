#pragma once
// A spot where a guide creature may sit. The timed stage hands each spawner its saved or
// carried state before the spawner starts. At its start the spawner decides whether a creature
// shows up (the first visit rolls for it and the state remembers an empty spot for good), makes
// the creature dressed as a character not being played, gives its state to the stage's list of
// the scene and goes. Without a timed stage it only goes.

#include <memory>
#include <string>

#include "data/GuideNimbitState.h"
#include "engine/core/Object.h"
#include "foundation/Behaviour2D.h"
#include "foundation/IUnique.h"

namespace engine {
class Template;
}

namespace Tamsel {

class Character;
class ObjectBehaviour;

class GuideNimbitSpawner : public Behaviour2D, public IUnique {
public:
    IntHash id;
    std::shared_ptr<engine::Template> triggerTemplate;  // the creature (a GuideNimbitTrigger)
    engine::Ref<ObjectBehaviour> attachObject;          // what the creature rides on, if anything
    int32_t bladeIndex = 0;
    int32_t segmentIndex = 0;
    bool isFlip = false;
    float probabilityNoSpawn = 0.5f;      // chance of an empty spot on the first visit
    float balloonDetectAngleBase = 0.0f;  // degrees, added to the creature's rotation
    float balloonDetectAngleRange = 360.0f;

    // Set by the timed stage before Start: the same record the stage keeps (shared across a
    // scene teleport) or a copy of the saved one.
    std::shared_ptr<GuideNimbitState> state;
    bool useStateCharacter = false;

    IntHash uniqueID() const override { return id; }
    void SetUniqueID(IntHash value) override { id = value; }
    std::string GetName() const override;

    void Start() override;

    // Takes a character at a uniformly drawn place out of the playable mode's candidates;
    // none when the list is empty or there is no playable mode.
    static std::shared_ptr<Character> RandomPickCharacter();

private:
    void Spawn();
};

}  // namespace Tamsel

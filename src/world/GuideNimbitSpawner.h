#pragma once
// A spot where a guide creature may sit. The timed stage hands each spawner its saved or
// carried state before the spawner starts; at its start the spawner gives its state to the
// stage's list of the scene and goes.
// Stand-in: the roll for a creature, the character pick and the creature itself (balloon, tip,
// reward) come with the guide creatures; until then a spot without a state gets an empty one.

#include <memory>
#include <string>

#include "data/GuideNimbitState.h"
#include "foundation/Behaviour2D.h"
#include "foundation/IUnique.h"

namespace Tamsel {

class GuideNimbitSpawner : public Behaviour2D, public IUnique {
public:
    IntHash id;

    // Set by the timed stage before Start: the same record the stage keeps (shared across a
    // scene teleport) or a copy of the saved one.
    std::shared_ptr<GuideNimbitState> state;
    bool useStateCharacter = false;

    IntHash uniqueID() const override { return id; }
    void SetUniqueID(IntHash value) override { id = value; }
    std::string GetName() const override;

    void Start() override;
};

}  // namespace Tamsel

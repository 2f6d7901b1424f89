#pragma once
// Base of the authored stage objects. At scene start the game mode clears the registry,
// builds the stage and initialises its objects, in that order.
// Stand-in: collects the scene's enabled stage objects and runs their set-up hooks in order;
// the object trees, stepping and animation come with the stage-object work.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "foundation/Behaviour2D.h"

namespace Tamsel {

class PlayerBehaviour;

class ObjectBehaviour : public Behaviour2D {
public:
    // Scene-start steps, called by the game mode.
    static void Clear();
    static void InitializeStage();
    static void InitializeObjects();
    static const std::vector<engine::Ref<ObjectBehaviour>>& activeObjects() { return activeObjectList; }

    virtual void InitializeObject() {}
    virtual void InitializeComponents() { componentsInitializedValue = true; }
    virtual void PreSimulate() {}
    virtual void Simulate() {}
    virtual void FixedSimulate() {}
    // The player touched the object.
    virtual void OnPlayerHit(PlayerBehaviour*) {}

    bool componentsInitialized() const { return componentsInitializedValue; }

private:
    static inline std::vector<engine::Ref<ObjectBehaviour>> activeObjectList;
    bool componentsInitializedValue = false;
};

}  // namespace Tamsel

#pragma once
// A development aid for the sandbox stage: a stage object drawn by the sprite on its own
// scene object. It gives the sprite back the scale the tree build took away and draws it
// with the stage's shared sprite material for its colour key.

#include "world/ObjectBehaviour.h"

namespace Tamsel {

class SandboxStageObject : public ObjectBehaviour {
public:
    void InitializeComponents() override;
};

}  // namespace Tamsel

#pragma once
// A stage object that turns on its own, continuously, from the start of the stage.

#include "world/ObjectBehaviour.h"

namespace Tamsel {

class ObjectRotater : public ObjectBehaviour {
public:
    float duration = 30.0f;  // seconds per turn
    bool isReverse = false;

    void Awake() override;
};

}  // namespace Tamsel

#pragma once
// A development aid for the sandbox stage: releases pollen at its position every few seconds
// through the game mode, standing in for the pods that do it in real stages.

#include "foundation/Behaviour2D.h"

namespace Tamsel {

class SandboxPollenSource : public Behaviour2D {
public:
    float interval = 1.0f;  // seconds of scaled time between bursts
    int count = 20;
    bool activateOnSpawn = true;  // grains start touched and head for the seeds

    void Update() override;

private:
    float timer = 0.0f;
};

}  // namespace Tamsel

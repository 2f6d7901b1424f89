#pragma once
// A development aid for the sandbox stage: plays the listed sound effects one after another,
// standing in for the stage objects that trigger them in real stages.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"

namespace Tamsel {

class SandboxSoundCue : public engine::Behaviour {
public:
    std::vector<int32_t> effects;  // effect numbers, played in turn
    float interval = 0.5f;         // seconds of scaled time between two

    void Update() override;

private:
    float timer = 0.0f;
    size_t next = 0;
};

}  // namespace Tamsel

#pragma once
// A development aid for the sandbox stage: stands in for the player's sweep, which is not
// there yet, by taking the player to the first full seed and touching it, so a headless run
// opens seeds and shows what their opening grows.

#include "engine/core/Component.h"

namespace Tamsel {

class SandboxSeedToucher : public engine::Behaviour {
public:
    void Update() override;
};

}  // namespace Tamsel

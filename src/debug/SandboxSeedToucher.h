#pragma once
// A development aid for the sandbox stage: stands in for the player's sweep, which is not
// there yet, by taking the player to the first full seed and touching it, so a headless run
// opens seeds and shows what their opening grows. It reports the trigger areas the player
// enters, and while the player has no collider of its own it stands in for those contacts: a
// trigger whose collider holds the player's position is entered, and left once it no longer does.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Tamsel {

class PlayerBehaviour;
class TriggerBehaviour;

class SandboxSeedToucher : public engine::Behaviour {
public:
    void Update() override;

private:
    void TouchTriggers(PlayerBehaviour& player);
    std::vector<engine::Ref<TriggerBehaviour>> inside_;
};

}  // namespace Tamsel

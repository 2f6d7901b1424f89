#pragma once
// Now and then leaves a small decorative object where the flying player passes: every 1 to 2 s
// (`intervalMin` to `intervalMax`) while the player is off the ground and faster than 5 units a
// second, one of `playerDropObjects` at the player, scaled by `scaleMin` to `scaleMax`, gone
// after 5 s.

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Template;
}

namespace Tamsel {

class PlayerDropTrail : public engine::Behaviour {
public:
    static constexpr float MinSpeed = 5.0f;
    static constexpr float DropLifetime = 5.0f;
    // The shortest wait content can ask for, so a zero interval does not drop every frame.
    static constexpr float ShortestInterval = 0.1f;

    std::vector<std::shared_ptr<engine::Template>> playerDropObjects;
    float timer = 1.0f;
    float intervalMin = 1.0f;
    float intervalMax = 2.0f;
    float scaleMin = 0.8f;
    float scaleMax = 1.2f;

    void Awake() override;
    void Update() override;

private:
    float Range(float lo, float hi);
    // Its own draws: decoration must not shift the game's shared random sequence.
    std::minstd_rand random_;
};

}  // namespace Tamsel

#pragma once
// The hover charge ring: pops up from nothing in 1 / scaleSpeed seconds while it spins, and
// shrinks with the hover time the player has left (`scaleByRemainingTime`).

#include "engine/core/Component.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Tamsel {

class ChargeRingComponent : public engine::Behaviour {
public:
    float rotationSpeed = 360.0f;  // degrees per second about its own z
    float scaleSpeed = 5.0f;       // growth of `scale` per second
    float scaleByRemainingTime = 1.0f;
    float scale = 0.0f;  // 0 to 1

    void Awake() override;
    void Update() override;

    static void Describe(engine::TypeBuilder<ChargeRingComponent>& type);
};

}  // namespace Tamsel

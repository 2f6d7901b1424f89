#pragma once
// Surface response of 2D colliders. Where two colliders meet, friction combines as the
// geometric mean and bounciness as the larger of the two (Box2D's own mixing rules).

#include "engine/core/Asset.h"

namespace engine {

class PhysicsMaterial2D : public Asset {
public:
    float friction = 0.4f;
    float bounciness = 0.0f;

    static float CombineFriction(float a, float b);
    static float CombineBounciness(float a, float b);
    bool OnAfterLoad() override;
};

}  // namespace engine

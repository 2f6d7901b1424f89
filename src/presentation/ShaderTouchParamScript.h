#pragma once
// A touch flashes the global "_TouchParam" to 1; it falls back to 0 at `decay` per second.

#include "engine/core/Component.h"
#include "foundation/ShaderID.h"

namespace Tamsel {

class ShaderTouchParamScript : public engine::Behaviour {
public:
    ShaderID touchParamID{"_TouchParam"};
    float touchValue = 0.0f;
    float decay = 1.0f;

    void Awake() override;
    void Update() override;
};

}  // namespace Tamsel

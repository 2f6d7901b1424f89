#pragma once
// A button that moves a slider by a fixed step (negative steps move it down), stopping at the
// ends of its range without raising a change there.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Slider;
}

namespace Tamsel {

class SliderIncrement : public engine::Behaviour {
public:
    engine::Ref<engine::Slider> slider;
    float value = 0.0f;

    void OnIncrement();
};

}  // namespace Tamsel

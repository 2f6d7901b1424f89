#pragma once
// The spectra direction indicator: it sits at the spectra, or at `radius` from the camera's
// centre on the way to it, placed again after every frame's updates. It plays the sensor sound
// when it first appears.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Tamsel {

class SpectraPositionAnim : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> target;
    engine::Ref<engine::SceneObject> origin;
    float radius = 0.0f;

    // Where the indicator stands for these two points.
    static engine::Vector2 Place(engine::Vector2 origin, engine::Vector2 target, float radius);

    void OnEnable() override;
    void LateUpdate() override;

private:
    void UpdatePosition();
    bool started_ = false;
};

}  // namespace Tamsel

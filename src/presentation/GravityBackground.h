#pragma once
// A backdrop of two drifting particle layers that falls the way gravity pulls: when gravity
// changes it fades out ("_GravityBackgroundAlpha" 1 to 0 over a second), turns its root so
// that down is the new gravity, and fades back in. One turn runs at a time; a change during a
// turn is taken up after it.

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "foundation/Behaviour2D.h"
#include "foundation/ShaderID.h"

namespace engine {
class SceneObject;
}

namespace Tamsel {

class GravityBackground : public Behaviour2D {
public:
    engine::Ref<engine::SceneObject> transformRoot;
    engine::Ref<engine::SceneObject> particles0;
    engine::Ref<engine::SceneObject> particles1;
    engine::Ref<engine::SceneObject> slide;
    float layer0Speed = 0.5f;
    float layer1Speed = 0.75f;
    engine::Vector2 currentGravityDir;
    float offsetY = 2.0f;
    ShaderID alphaID{"_GravityBackgroundAlpha"};

    bool turning() const { return turning_; }

    void Awake() override;
    void Update() override;

private:
    engine::Routine Turn();
    bool turning_ = false;
};

}  // namespace Tamsel

#pragma once
// Makes the camera on its object show one world unit per screen pixel, whatever the screen.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Camera;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Tamsel {

class CameraUICenterScript : public engine::Behaviour {
public:
    engine::Ref<engine::Camera> cameraComponent;

    // Without a camera on its object it switches itself off.
    void Awake() override;
    void Update() override;

    static void Describe(engine::TypeBuilder<CameraUICenterScript>& type);
};

}  // namespace Tamsel

/*
 * Sets the camera's orthographic size every frame from the current screen height, so a resized
 * screen is picked up without any event.
 */
#include "presentation/CameraUICenterScript.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Camera.h"

namespace Tamsel {

void CameraUICenterScript::Awake() {
    cameraComponent = gameObject().GetComponent<engine::Camera>();
    if (!cameraComponent) SetEnabled(false);
}

void CameraUICenterScript::Update() {
    engine::Camera* cam = cameraComponent.get();
    if (!cam) return;
    // The orthographic size is half the view height: 1080 rows give 540.
    cam->SetOrthographicSize(static_cast<float>(engine::Screen::height() / 2));
}

void CameraUICenterScript::Describe(engine::TypeBuilder<CameraUICenterScript>&) {}

ENGINE_REGISTER(CameraUICenterScript, engine::Behaviour) {
    CameraUICenterScript::Describe(type);
}

}  // namespace Tamsel

/*
 * Sets the main camera's height for a vertically scrolling menu and registers the mode's tunable
 * fields.
 */
#include "game/MenuGameMode.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Registry.h"
#include "presentation/CameraBehaviour.h"

namespace Tamsel {

void MenuGameMode::FocusCamera(float height) {
    CameraBehaviour* camera = CameraBehaviour::main.get();
    if (!camera) return;
    // Only y changes, x is carried over. With the default view height of 100, a height of 300 puts
    // the camera's y at 250.
    camera->SetPosition({camera->position().x, height - menuCameraViewHeight * 0.5f});
}

ENGINE_REGISTER(MenuGameMode, GameMode) {
    type.Field("dragSpeed", &MenuGameMode::dragSpeed);
    type.Field("dragSlowDownFactor", &MenuGameMode::dragSlowDownFactor);
    type.Field("menuCameraViewHeight", &MenuGameMode::menuCameraViewHeight);
    type.Field("canScroll", &MenuGameMode::canScroll);
    type.Field("forceCameraNewContentHeight", &MenuGameMode::forceCameraNewContentHeight);
    type.Field("stageGates", &MenuGameMode::stageGates);
    type.Field("newStageGates", &MenuGameMode::newStageGates);
}

}  // namespace Tamsel

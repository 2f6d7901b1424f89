/*
 * Holds one shared set of gizmo settings and registers its fields by name. Awake passes the
 * current main and itself to Utility::EnsureInstance and stores the result as main; OnDestroy
 * gives the place up again.
 */
#include "debug/EditorGizmoDrawer.h"

#include "engine/reflect/Registry.h"
#include "foundation/Utility.h"

namespace Tamsel {

void EditorGizmoDrawer::Awake() {
    main = Utility::EnsureInstance(main, this);
}

void EditorGizmoDrawer::OnDestroy() {
    // The check matters when a duplicate is destroyed: it must not clear the reference to the
    // instance that stays.
    if (main.get() == this) main = nullptr;
}

ENGINE_REGISTER(EditorGizmoDrawer, Behaviour2D) {
    type.StaticField("main", &EditorGizmoDrawer::main);
    type.Field("debugSpawn", &EditorGizmoDrawer::debugSpawn);
    type.Field("drawCameraVision", &EditorGizmoDrawer::drawCameraVision);
    type.Field("aspect", &EditorGizmoDrawer::aspect);
    type.Field("drawPlayerMetrics", &EditorGizmoDrawer::drawPlayerMetrics);
    type.Field("jumpAngle", &EditorGizmoDrawer::jumpAngle);
    type.Field("playerInput", &EditorGizmoDrawer::playerInput);
    type.Field("silkModifier", &EditorGizmoDrawer::silkModifier);
    type.Field("enableRecordingMode", &EditorGizmoDrawer::enableRecordingMode);
    type.Field("overrideCameraHeight", &EditorGizmoDrawer::overrideCameraHeight);
}

}  // namespace Tamsel

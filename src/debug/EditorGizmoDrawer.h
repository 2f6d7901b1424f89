#pragma once
// Settings of the scene editor's gizmos. One instance: a second one removes itself. Nothing in
// the game reads the values.

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "foundation/Behaviour2D.h"

namespace Tamsel {

class EditorGizmoDrawer : public Behaviour2D {
public:
    static inline engine::Ref<EditorGizmoDrawer> main;

    bool debugSpawn = false;
    bool drawCameraVision = true;
    float aspect = 0.625f;
    bool drawPlayerMetrics = false;
    float jumpAngle = 45.0f;
    engine::Vector2 playerInput;
    float silkModifier = 1.0f;
    bool enableRecordingMode = false;
    float overrideCameraHeight = 0.0f;

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace Tamsel

/*
 * Places the object's quad from the camera's centre and half extents, read afresh each frame, so
 * no placement is carried over. The quad spans -1..1 before scaling, so a half extent serves
 * directly as its scale. Three modes sit on the camera's centre; the repeating one is shifted from
 * it by a wrapped offset.
 */
#include "presentation/CenterScript.h"

#include "data/GameSettings.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Registry.h"
#include "foundation/CLog.h"
#include "foundation/Mathf2.h"
#include "presentation/CameraBehaviour.h"

namespace Tamsel {

void CenterScript::LateUpdate() {
    const CameraBehaviour* cam = CameraBehaviour::main.get();
    if (!cam || !cam->camera()) return;
    const engine::Vector2 c = cam->position();
    const engine::Vector2 range = cam->viewRange();
    // With scaleZ off, z starts at 1 but still takes the scale: v 5 and scale 2 give (10, 10, 2).
    auto S = [this](float v) { return engine::Vector3(v, v, scaleZ ? v : 1.0f) * scale; };
    engine::Transform& t = transform();
    switch (mode) {
        case QuadDisplayMode::Scale:
            t.SetLocalScale(S(cam->viewMax()));
            t.SetPosition({c.x, c.y, 0.0f});
            break;
        case QuadDisplayMode::Fill:
            t.SetLocalScale({range.x, range.y, 1.0f});
            t.SetPosition({c.x, c.y, 0.0f});
            break;
        case QuadDisplayMode::Repeat: {
            // The largest half height the camera reaches: the quad always covers the view.
            static const GameSettings defaults;
            const GameSettings& gs = GameSettings::main ? *GameSettings::main : defaults;
            const float e = gs.cameraViewHeight * 0.5f + gs.cameraZoomHeight;
            t.SetLocalScale(S(e));
            // Half the camera's x, wrapped at 2e, is taken off: with e 10, x 30 puts the quad at
            // 15 and x 34 at 17, until x 40 wraps it to 40.
            t.SetPosition({c.x - Mathf2::ModAbs(c.x * 0.5f, 2.0f * e),
                           c.y - Mathf2::ModAbs(c.y * 0.5f, 2.0f * e), 0.0f});
            break;
        }
        case QuadDisplayMode::Radial:
            // Distance from centre to corner: half extents 8 and 6 give 10.
            t.SetLocalScale(S(range.magnitude()));
            t.SetPosition({c.x, c.y, 0.0f});
            break;
    }
}

void CenterScript::Apply(engine::Transform&, QuadDisplayMode, bool, float) {
    if (DEBUG_logAssert) return;
    CLog::LogError("Usage of legacy CenterScript.Apply");
    DEBUG_logAssert = true;
}

void CenterScript::Describe(engine::TypeBuilder<CenterScript>& type) {
    type.Field("mode", &CenterScript::mode);
    type.Field("scaleZ", &CenterScript::scaleZ);
    type.Field("scale", &CenterScript::scale);
}

ENGINE_REGISTER_ENUM(QuadDisplayMode, {{"Scale", 0}, {"Fill", 1}, {"Repeat", 2}, {"Radial", 3}});

ENGINE_REGISTER(CenterScript, engine::Behaviour) {
    CenterScript::Describe(type);
}

}  // namespace Tamsel

/*
 * Derives sway and map offset from the level time on every Update, so neither builds up error
 * between frames. Awake records the sway amplitude and picks the node to face.
 */
#include "presentation/TunnelBGScript.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace Tamsel {

ENGINE_REGISTER(TunnelBGScript, engine::Behaviour) {
    type.Field("tunnelRenderer", &TunnelBGScript::tunnelRenderer);
    type.Field("move", &TunnelBGScript::move);
    type.Field("timeScale", &TunnelBGScript::timeScale);
    type.Field("alternateMin", &TunnelBGScript::alternateMin);
    type.Field("alternateMax", &TunnelBGScript::alternateMax);
    type.Field("alternateSpeedRad", &TunnelBGScript::alternateSpeedRad);
    type.Field("lookatDistance", &TunnelBGScript::lookatDistance);
}

void TunnelBGScript::Awake() {
    baseX = transform().localPosition().x;
    engine::Transform* parent = transform().parent();
    engine::Transform* grandparent = parent ? parent->parent() : nullptr;
    // A piece with no grandparent uses its own transform as the reference.
    lookatParent = grandparent ? grandparent : &transform();
}

float TunnelBGScript::MapOffset(float t) const {
    // Maps the sine from -1..1 to 0..1 and then to the range. With the defaults, t = 0 gives 0.15,
    // and the value swings between 0.1 and 0.2.
    return alternateMin + (alternateMax - alternateMin) * (std::sin(t * alternateSpeedRad) + 1.0f) * 0.5f;
}

void TunnelBGScript::Update() {
    const float t = engine::Time::levelTime();
    if (move) {
        const engine::Vector3 p = transform().localPosition();
        // Sways about local x = 0, reaching baseX at the peak of the sine; a piece placed at x = 0
        // does not move. Local z is set to 0.
        transform().SetLocalPosition({std::sin(t * timeScale) * baseX, p.y, 0.0f});
    }
    // Lost with a destroyed grandparent: face the own point instead.
    engine::Transform* target =
        lookatParent && lookatParent->gameObject().alive() ? lookatParent : &transform();
    // Done after the move, because the direction depends on the new position.
    transform().LookAt(target->TransformPoint({0.0f, 0.0f, -lookatDistance}));
    // LookAt has just set the rotation anew, so the half turn does not add up from frame to frame.
    transform().SetLocalRotation(transform().localRotation() *
                                 engine::Quaternion::AngleAxis(180.0f, engine::Vector3::up()));
    if (engine::Renderer* r = tunnelRenderer.get(); r && r->sharedMaterial())
        r->material()->SetFloat(offset1ID, MapOffset(t));
}

}  // namespace Tamsel

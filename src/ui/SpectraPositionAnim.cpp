/*
 * Keeps an object on the line from an origin to a target, no further than a radius from the
 * origin.
 */
#include "ui/SpectraPositionAnim.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Registry.h"
#include "presentation/SoundEffects.h"

namespace Tamsel {

// With the origin at (0, 0), the target at (6, 8) and radius 5, the distance 10 is cut to 5,
// giving (3, 4). The early return also covers coinciding points, which have no direction to divide
// by.
engine::Vector2 SpectraPositionAnim::Place(engine::Vector2 o, engine::Vector2 t, float radius) {
    const engine::Vector2 d = t - o;
    const float length = d.magnitude();
    if (length <= radius) return t;
    return o + d / length * radius;
}

void SpectraPositionAnim::UpdatePosition() {
    engine::SceneObject* t = target.get();
    engine::SceneObject* o = origin.get();
    if (!t || !o) return;
    const engine::Vector3 tp = t->transform().position();
    const engine::Vector3 op = o->transform().position();
    const engine::Vector2 p = Place({op.x, op.y}, {tp.x, tp.y}, radius);
    transform().SetPosition({p.x, p.y, 0.0f});
}

void SpectraPositionAnim::OnEnable() {
    if (started_) return;
    started_ = true;
    UpdatePosition();
    SoundEffects::PlaySound(SoundEffect::SpectraSensor, 1.0f);
}

void SpectraPositionAnim::LateUpdate() {
    UpdatePosition();
}

ENGINE_REGISTER(SpectraPositionAnim, engine::Behaviour) {
    type.Field("target", &SpectraPositionAnim::target);
    type.Field("origin", &SpectraPositionAnim::origin);
    type.Field("radius", &SpectraPositionAnim::radius);
}

}  // namespace Tamsel

/*
 * Converts between the transform's 3D pose and a planar position, angle and pair of directions.
 * The directions read through the virtual rotation() and are set through the virtual
 * SetRotation(), so overriding those carries over to them.
 */
#include "foundation/Behaviour2D.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Registry.h"
#include "foundation/Mathf2.h"

namespace Tamsel {

ENGINE_REGISTER(Behaviour2D, engine::Behaviour) {}

namespace {
using engine::Mathf::Deg2Rad;
using engine::Mathf::Rad2Deg;
constexpr float kQuarterTurn = 0.5f * engine::Mathf::PI;
}  // namespace

engine::Vector2 Behaviour2D::position() const {
    engine::Vector3 p = transform().position();
    return {p.x, p.y};
}

void Behaviour2D::SetPosition(engine::Vector2 position) {
    transform().SetPosition({position.x, position.y, 0.0f});
}

float Behaviour2D::rotation() const {
    return transform().eulerAngles().z;
}

void Behaviour2D::SetRotation(float degrees) {
    transform().SetEulerAngles({0.0f, 0.0f, degrees});
}

engine::Vector2 Behaviour2D::up() const {
    // The minus sign turns counter-clockwise degrees into the clockwise angle: a rotation of 90
    // gives -pi/2, so up is (-1, 0).
    return Mathf2::AngleVec(-rotation() * Deg2Rad);
}

engine::Vector2 Behaviour2D::right() const {
    return Mathf2::AngleVec(-rotation() * Deg2Rad + kQuarterTurn);
}

void Behaviour2D::SetUp(engine::Vector2 direction) {
    SetRotation(Mathf2::VectorAngle(direction) * -Rad2Deg);
}

void Behaviour2D::SetRight(engine::Vector2 direction) {
    // Inverse of right(): a direction of (0, 1) has angle 0 and gives a rotation of 90.
    SetRotation(90.0f - Mathf2::VectorAngle(direction) * Rad2Deg);
}

}  // namespace Tamsel

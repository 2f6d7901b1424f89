/*
 * Scrolls the layers every frame from level time and starts a turn when physics gravity differs
 * from the direction last taken up. Update and the Turn routine share turning_, currentGravityDir
 * and offsetY: Turn changes the root's rotation and the offset between its two fades, and Update
 * applies the offset on its next run.
 */
#include "presentation/GravityBackground.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Shader.h"
#include "foundation/Mathf2.h"

namespace Tamsel {

ENGINE_REGISTER(GravityBackground, Behaviour2D) {
    type.Field("transformRoot", &GravityBackground::transformRoot);
    type.Field("particles0", &GravityBackground::particles0);
    type.Field("particles1", &GravityBackground::particles1);
    type.Field("slide", &GravityBackground::slide);
    type.Field("layer0Speed", &GravityBackground::layer0Speed);
    type.Field("layer1Speed", &GravityBackground::layer1Speed);
    type.Field("offsetY", &GravityBackground::offsetY);
}

void GravityBackground::Awake() {
    currentGravityDir = engine::Physics2D::gravity();
    engine::Shader::SetGlobalFloat(alphaID, 1.0f);
}

void GravityBackground::Update() {
    if (engine::Physics2D::gravity() != currentGravityDir && !turning_) StartRoutine(Turn());
    const float t = engine::Time::levelTime();
    // With offsetY 2 and speed 0.5, y falls from 2 towards 0 in four seconds, then fmod wraps it
    // back to 2.
    if (engine::SceneObject* p = particles0.get())
        p->transform().SetLocalPosition({0.0f, offsetY - std::fmod(t * layer0Speed, 2.0f), 0.0f});
    if (engine::SceneObject* p = particles1.get())
        p->transform().SetLocalPosition({0.0f, offsetY - std::fmod(t * layer1Speed, 2.0f), 0.0f});
    if (engine::SceneObject* s = slide.get()) s->transform().SetLocalPosition({0.0f, offsetY - 2.0f, 0.0f});
}

engine::Routine GravityBackground::Turn() {
    turning_ = true;
    const engine::Vector2 d = engine::Physics2D::gravity();
    float timer = 1.0f;
    do {
        timer -= engine::Time::deltaTime();
        engine::Shader::SetGlobalFloat(alphaID, timer);
        co_await engine::WaitForEndOfFrame{};
    } while (timer > 0.0f);
    if (engine::SceneObject* root = transformRoot.get()) {
        // Up against gravity, turned about the viewing axis only.
        const engine::Vector2 up = -d;
        // Gravity (0, -1) gives 0 degrees; gravity (1, 0) gives up (-1, 0) and so 90 degrees.
        const float degrees = std::atan2(-up.x, up.y) * engine::Mathf::Rad2Deg;
        root->transform().SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, degrees));
    }
    offsetY = (d.x < -0.001f || d.y < -0.001f) ? 2.0f : 0.0f;
    do {
        timer += engine::Time::deltaTime();
        engine::Shader::SetGlobalFloat(alphaID, timer);
        co_await engine::WaitForEndOfFrame{};
    } while (timer < 1.0f);
    turning_ = false;
    // The direction read at the start is stored, not the present one, so Update still sees a
    // change made during the turn.
    currentGravityDir = d;
}

}  // namespace Tamsel

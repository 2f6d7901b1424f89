/*
 * Steers an enemy around the player until CircleBehaviour reports true, then hands over to a
 * routine that spins the body up, lines it up, slows it down, turns gravity and fades the sprites.
 * FixedSimulate and the routine share rotationSpeed: the routine only changes the speed, while
 * FixedSimulate applies it to the body. isFiring keeps the two phases apart and stays set until
 * InitEntity prepares the entity for another life.
 */
#include "world/GravityEnemyBehaviour.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics2D.h"
#include "engine/reflect/Registry.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/Mathf2.h"
#include "game/GameMode.h"
#include "player/PlayerBehaviour.h"
#include "presentation/SoundEffects.h"
#include "presentation/SpriteCollection.h"

namespace Tamsel {

ENGINE_REGISTER(GravityEnemyBehaviour, EnemyBehaviour) {
    type.Field("rotateBody", &GravityEnemyBehaviour::rotateBody);
    type.Field("sprites", &GravityEnemyBehaviour::sprites);
    type.Field("animator", &GravityEnemyBehaviour::animator);
    type.Field("followRange", &GravityEnemyBehaviour::followRange);
    type.Field("followSpeed", &GravityEnemyBehaviour::followSpeed);
    type.Field("fleeSpeed", &GravityEnemyBehaviour::fleeSpeed);
    type.Field("circleSpeed", &GravityEnemyBehaviour::circleSpeed);
}

std::unique_ptr<EntityBehaviour::EntityPoolBase> GravityEnemyBehaviour::CreatePool(
    const TemplateList& templates) {
    return MakeEntityPool<GravityEnemyBehaviour>(templates);
}

// With gravity pointing down, a draw of 2 lies at 0 degrees from it and becomes 3, while 0, 1 and
// 3 are kept, so left comes up twice as often as up or right. The replacement is a quarter turn
// further on and therefore more than 45 degrees away.
int GravityEnemyBehaviour::ChooseAxis(int dir, engine::Vector2 gravity) {
    const engine::Vector2 g = gravity.normalized();
    const engine::Vector2 axis = Mathf2::AngleVecDeg(static_cast<float>(dir) * 90.0f);
    // Below 45 degrees from the gravity in force: the next axis instead.
    const float angle =
        std::acos(engine::Mathf::Clamp(engine::Vector2::Dot(axis, g), -1.0f, 1.0f)) * engine::Mathf::Rad2Deg;
    return angle < 45.0f ? (dir + 1) % 4 : dir;
}

void GravityEnemyBehaviour::SetAlpha(float alpha) {
    if (SpriteCollection* s = sprites.get()) {
        for (auto& sprite : s->sprites) {
            if (!sprite) continue;
            engine::Color c = sprite->color();
            c.a = alpha;
            sprite->SetColor(c);
        }
    }
}

// Undoes what a finished run leaves on a pooled entity: isFiring set, the spin at zero, the
// sprites almost transparent and the Indicate flag on.
void GravityEnemyBehaviour::InitEntity() {
    EnemyBehaviour::InitEntity();
    isFiring = false;
    rotationSpeed = 30.0f;
    SetAlpha(1.0f);
    if (engine::Animator* a = animator.get()) a->SetBool("Indicate", false);
}

void GravityEnemyBehaviour::FixedSimulate() {
    const float dt = engine::Time::fixedDeltaTime();
    if (isFiring) {
        // Brakes at 50 units per second squared, so a speed of 12 is gone in 0.24 seconds.
        SetVelocity(engine::Vector2::MoveTowards(velocity(), engine::Vector2::zero(), 50.0f * dt));
    } else if (CircleBehaviour(PlayerBehaviour::main.get(), followRange, followSpeed, fleeSpeed,
                               circleSpeed)) {
        StartRoutine(ChangeGravityBehaviour());
        isFiring = true;
    }
    if (rotateBody) {
        engine::Transform& t = rotateBody->transform();
        engine::Vector3 euler = t.localEulerAngles();
        euler.z += rotationSpeed * dt;
        t.SetLocalEulerAngles(euler);
    }
}

engine::Routine GravityEnemyBehaviour::ChangeGravityBehaviour() {
    SoundEffects::PlaySound(SoundEffect::GravityEnemyWarning);
    SoundEffects::PlaySoundDelayed(SoundEffect::GravityEnemyWarning, 2.0f);
    SoundEffects::PlaySoundDelayed(SoundEffect::GravityEnemyWarning, 4.0f);

    // From 30 at 250 per second the spin reaches 700 after about 2.7 seconds, inside the 3 second
    // window.
    for (float timer = 3.0f;;) {
        co_await engine::WaitForFixedUpdate{};
        const float dt = engine::Time::fixedDeltaTime();
        timer -= dt;
        if (timer <= 0.0f) break;
        rotationSpeed = engine::Mathf::MoveTowards(rotationSpeed, 700.0f, 250.0f * dt);
    }

    // Gravity is read after the spin-up, so a change made during it still counts in the choice.
    const int dir = ChooseAxis(engine::Random::Range(0, 4), engine::Physics2D::gravity());
    const float gravityAngle = static_cast<float>(dir) * 90.0f;

    // Slightly more than the body turns in one physics step, so the spin cannot jump over the
    // target between two checks. At 700 degrees per second and a 0.02 second step this is 14.7
    // degrees.
    const float step = rotationSpeed * engine::Time::fixedDeltaTime() * 1.05f;
    const float targetAngle = Mathf2::ModAbs(105.84f - gravityAngle, 360.0f);
    const engine::Vector2 target = Mathf2::AngleVecDeg(360.0f - targetAngle);
    while (rotateBody) {
        const engine::Vector2 up = Mathf2::AngleVecDeg(-rotateBody->transform().eulerAngles().z);
        const float between = std::acos(engine::Mathf::Clamp(engine::Vector2::Dot(target, up), -1.0f, 1.0f)) *
                              engine::Mathf::Rad2Deg;
        if (between < step) break;
        co_await engine::WaitForFixedUpdate{};
    }
    // The slowdown from 700 at 250 per second covers roughly 980 degrees, so the angle it starts
    // from decides where the body comes to rest. Snapping removes the error of up to one step left
    // by the loop.
    if (rotateBody) rotateBody->transform().SetLocalEulerAngles({0.0f, 0.0f, targetAngle});

    for (float timer = 3.0f;;) {
        co_await engine::WaitForFixedUpdate{};
        const float dt = engine::Time::fixedDeltaTime();
        timer -= dt;
        if (timer <= 0.0f) break;
        rotationSpeed = engine::Mathf::MoveTowards(rotationSpeed, 0.0f, 250.0f * dt);
    }

    SoundEffects::PlaySound(SoundEffect::GravityEnemyChangeGravity);
    if (GameMode* mode = GameMode::main.get()) mode->SetGravityAngle(gravityAngle + 180.0f);
    GameMode::gravityEnemyAngle = gravityAngle + 180.0f;
    onGravityChange.Invoke(this, gravityAngle + 180.0f);
    if (engine::Animator* a = animator.get()) a->SetBool("Indicate", true);
    co_await engine::WaitForSeconds{1.0f};

    for (float timer = 2.0f;;) {
        co_await engine::WaitForFixedUpdate{};
        timer -= engine::Time::fixedDeltaTime();
        // Leaves before SetAlpha could get a negative value; until then alpha falls in a line, 0.5
        // with one second left.
        if (timer <= 0.0f) {
            DestroyEntity();
            co_return;
        }
        SetAlpha(timer * 0.5f);
    }
}

}  // namespace Tamsel

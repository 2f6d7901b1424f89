/*
 * Runs an enemy that circles the player and sweeps a star of beams around itself. Awake builds the
 * beam quads once as children of the turning origin, and InitEntity resets timers and direction
 * for a new life. FixedSimulate switches between two states on isFiring, with fireTimer serving
 * first as cooldown and then as firing time. While firing, BeamTest restores the beam lengths,
 * lets one beam strike the player and bursts pods before the beams are switched on.
 */
#include "world/LaserEnemyBehaviour.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/Layers.h"
#include "foundation/Mathf2.h"
#include "foundation/Static.h"
#include "foundation/Trigonometrics.h"
#include "player/PlayerBehaviour.h"
#include "player/PlayerVisualBehaviour.h"
#include "presentation/SoundEffects.h"

namespace Tamsel {

ENGINE_REGISTER(LaserEnemyBehaviour, EnemyBehaviour) {
    type.Field("spawnPollen", &LaserEnemyBehaviour::spawnPollen);
    type.Field("laserOrigin", &LaserEnemyBehaviour::laserOrigin);
    type.Field("chargeSprite", &LaserEnemyBehaviour::chargeSprite);
    type.Field("laserCount", &LaserEnemyBehaviour::laserCount);
    type.Field("laserAngleStart", &LaserEnemyBehaviour::laserAngleStart);
    type.Field("laserMaterial", &LaserEnemyBehaviour::laserMaterial);
    type.Field("followRange", &LaserEnemyBehaviour::followRange);
    type.Field("followSpeed", &LaserEnemyBehaviour::followSpeed);
    type.Field("fleeSpeed", &LaserEnemyBehaviour::fleeSpeed);
    type.Field("circleSpeed", &LaserEnemyBehaviour::circleSpeed);
    type.Field("laserRotationSpeed", &LaserEnemyBehaviour::laserRotationSpeed);
    type.Field("fireCooldown", &LaserEnemyBehaviour::fireCooldown);
    type.Field("fireDuration", &LaserEnemyBehaviour::fireDuration);
    type.Field("m_laserDist", &LaserEnemyBehaviour::m_laserDist);
}

namespace {

// One quad serves every beam.
std::shared_ptr<engine::Mesh> BeamMesh() {
    // Held weakly, so the mesh lives only as long as something uses it and is built again on the
    // next request.
    static std::weak_ptr<engine::Mesh> shared;
    std::shared_ptr<engine::Mesh> mesh = shared.lock();
    if (!mesh) {
        mesh = Static::GenerateQuadMesh(0);
        shared = mesh;
    }
    return mesh;
}

// A transform's up in the plane, from its world turn about the viewing axis.
engine::Vector2 UpOf(const engine::Transform& t) {
    // Mathf2 angles run against the engine's z rotation, hence the minus sign here and in PointUp.
    return Mathf2::AngleVecDeg(-t.eulerAngles().z);
}

void PointUp(engine::Transform& t, engine::Vector2 direction) {
    t.SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, -Mathf2::VectorAngleDeg(direction)));
}

}  // namespace

std::unique_ptr<EntityBehaviour::EntityPoolBase> LaserEnemyBehaviour::CreatePool(
    const TemplateList& templates) {
    return MakeEntityPool<LaserEnemyBehaviour>(templates);
}

// Hangs the beam on the turning origin, or on the enemy itself when none is set. The turn comes
// before the length, because SetLaserLength places the quad along the beam's up.
engine::MeshRenderer* LaserEnemyBehaviour::CreateBeam(const char* name, float angle) {
    engine::SceneObject* beam = engine::SceneObject::Create(name);
    beam->SetLayer(Layers::Renderables);
    beam->AddComponent<engine::MeshFilter>()->SetSharedMesh(BeamMesh());
    auto* renderer = beam->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(laserMaterial);
    engine::Transform* origin = laserOrigin ? &laserOrigin->transform() : &gameObject().transform();
    beam->transform().SetParent(origin, false);
    PointUp(beam->transform(), Mathf2::AngleVecDeg(angle));
    SetLaserLength(*beam, m_laserDist);
    return renderer;
}

void LaserEnemyBehaviour::Awake() {
    EnemyBehaviour::Awake();
    laserRenderers.clear();
    float angle = laserAngleStart;
    // A negative count is taken as zero, and the division below is then never reached. Six beams
    // starting at 30 degrees are 60 apart: 30, 90, 150, 210, 270 and 330.
    const int count = std::max(laserCount, 0);
    for (int i = 0; i < count; ++i) {
        const std::string name = "Laser " + std::to_string(i);
        laserRenderers.emplace_back(CreateBeam(name.c_str(), angle));
        angle += 360.0f / static_cast<float>(count);
    }
    // Kept out of laserRenderers, so EnableLasers never lights it; BeamTest turns it on and aims
    // it when a beam is reflected.
    engine::MeshRenderer* reflection = CreateBeam("Reflection Laser", angle);
    reflection->SetEnabled(false);
    reflectionLaserRenderer = reflection;
}

// The quad is centred on its transform, so covering BeamStart to length takes a scale of their
// difference and a centre at their mean. A length of 162.5 gives 160 and a centre 82.5 units out;
// under a parent scaled by 2 the local scale is 80.
void LaserEnemyBehaviour::SetLaserLength(engine::SceneObject& beam, float length) {
    engine::Transform& t = beam.transform();
    const engine::Transform* parent = t.parent();
    const float parentScale = parent ? parent->lossyScale().y : 1.0f;
    // Cut closer than the start, the quad would turn inside out: nothing is drawn then.
    const float s = std::max(length - BeamStart, 0.0f) / parentScale;
    // A beam already this long keeps its place: as a child it is carried along by the enemy's
    // movement and turn.
    if (engine::Mathf::Approximately(t.localScale().y, s)) return;
    const engine::Vector2 at = position() + UpOf(t) * (length * 0.5f + BeamStart * 0.5f);
    t.SetPosition({at.x, at.y, t.position().z});
    t.SetLocalScale({0.1f, s, 1.0f});
}

void LaserEnemyBehaviour::EnableLasers(bool enabled) {
    for (auto& r : laserRenderers)
        if (r) r->SetEnabled(enabled);
}

void LaserEnemyBehaviour::StopFiring() {
    EnableLasers(false);
    if (reflectionLaserRenderer) reflectionLaserRenderer->SetEnabled(false);
}

// The quad's world scale is the box size, so a shortened beam reaches only the pods before its
// cut.
void LaserEnemyBehaviour::CheckPodAttack(const engine::MeshRenderer& beam) {
    const engine::Transform& t = beam.gameObject().transform();
    const engine::Vector3 scale = t.lossyScale();
    const engine::Vector3 at = t.position();
    AttackPodsInBox({at.x, at.y}, {scale.x, scale.y}, t.eulerAngles().z, PlayerBehaviour::main.get());
}

// Starts with a full cooldown, so a new enemy circles before its first shot. The random sign sets
// both the circling direction and the turn of the beams.
void LaserEnemyBehaviour::InitEntity() {
    isFiring = false;
    moveDir = engine::Random::Range(0, 2) == 0 ? 1 : -1;
    rotationAngle = 0.0f;
    fireTimer = fireCooldown;
    StopFiring();
}

void LaserEnemyBehaviour::FixedSimulate() {
    const float dt = engine::Time::fixedDeltaTime();
    PlayerBehaviour* player = PlayerBehaviour::main.get();

    // The angle advances in both states, which is what sweeps the beams while firing.
    rotationAngle += laserRotationSpeed * dt * static_cast<float>(moveDir);
    if (laserOrigin) laserOrigin->transform().SetLocalEulerAngles({0.0f, 0.0f, rotationAngle});

    if (isFiring) {
        // Braking takes 10 units per second off each second: from a speed of 12 the enemy stands
        // after about 1.2 seconds.
        SetVelocity(engine::Vector2::MoveTowards(velocity(), engine::Vector2::zero(), 10.0f * dt));
        // The firing time counts only once it has stopped.
        if (velocity().sqrMagnitude() <= 0.0001f) {
            fireTimer -= dt;
            if (fireTimer <= 0.0f) {
                isFiring = false;
                fireTimer = fireCooldown;
                moveDir = engine::Random::Range(0, 2) == 0 ? 1 : -1;
                StopFiring();
            } else {
                // Lengths are settled before the renderers go on, so a beam cut by the player is
                // not shown at full length first. Without a player the beams still show, untested.
                if (player) BeamTest(player);
                EnableLasers(true);
            }
        }
    } else {
        if (fireTimer > 0.0f) fireTimer -= dt;
        // CircleBehaviour stands first because it also steers: behind the timer test it would be
        // skipped for the whole cooldown. A timer that runs out off the ring waits here for the
        // enemy to reach it.
        if (CircleBehaviour(player, followRange, followSpeed, fleeSpeed,
                            circleSpeed * static_cast<float>(moveDir)) &&
            fireTimer <= 0.0f) {
            isFiring = true;
            fireTimer = fireDuration;
            // An earlier firing may have ended with a beam still cut at an invincible player.
            for (auto& r : laserRenderers)
                if (r) SetLaserLength(r->gameObject(), m_laserDist);
            SoundEffects::PlaySound(SoundEffect::LaserEnemyCharge);
            onFire.Invoke(this);
        }
    }

    if (engine::SpriteRenderer* charge = chargeSprite.get()) {
        // Full alpha while firing, otherwise a pulse; the absolute value folds the sine into 0 to
        // 1.
        const float alpha = isFiring && fireTimer > 0.0f
                                ? 1.0f
                                : std::fabs(Trigonometrics::Sin(2.0f * engine::Time::levelFixedTime()));
        engine::Color c = charge->color();
        c.a = alpha;
        charge->SetColor(c);
    }
}

// Splits the player's offset into a distance along each beam and one across it. With radius 1 and
// a beam pointing up, a player at (1.5, 20) gives along 20 and side 1.5, inside the limit of 2,
// and is struck. Beams are tried in list order and only the first hit counts in a step.
void LaserEnemyBehaviour::BeamTest(PlayerBehaviour* player) {
    const float r = player->colliderRadius();
    const engine::Vector2 here = position();
    const engine::Vector2 to = player->position() - here;
    engine::MeshRenderer* reflection = reflectionLaserRenderer.get();
    if (reflection) reflection->SetEnabled(false);
    bool struck = false;
    for (auto& ref : laserRenderers) {
        engine::MeshRenderer* beam = ref.get();
        if (!beam) continue;
        engine::SceneObject& beamObject = beam->gameObject();
        // Undoes the last step's cut, so the beam reaches out again once the player has left it.
        SetLaserLength(beamObject, m_laserDist);
        if (!struck) {
            const engine::Vector2 dir = UpOf(beamObject.transform());
            const float along = engine::Vector2::Dot(dir, to);
            // Without this test the line's extension behind the enemy would count as a hit too.
            if (along > 0.0f) {
                const float side = engine::Vector2::Dot(to, {dir.y, -dir.x});
                if (side >= -2.0f * r && side <= 2.0f * r) {
                    struck = true;
                    if (player->isInvincible()) {
                        // The cut lies two radii before the player: with radius 1 and along 20 the
                        // beam ends 18 units out.
                        SetLaserLength(beamObject, along - 2.0f * r);
                        if (reflection) {
                            reflection->SetEnabled(true);
                            const engine::Vector2 hit = here + dir * (along - 2.0f * r);
                            // Points from the player's centre through the cut: a centred player
                            // sends the beam straight back, one off to a side deflects it.
                            const engine::Vector2 back = (hit - player->position()).normalized();
                            engine::Transform& t = reflection->gameObject().transform();
                            PointUp(t, back);
                            const engine::Transform* parent = t.parent();
                            const float parentScale = parent ? parent->lossyScale().y : 1.0f;
                            // SetLaserLength measures from the enemy's centre and does not fit
                            // here: this quad begins at the cut and runs the full m_laserDist.
                            t.SetLocalScale({0.1f, m_laserDist / parentScale, 1.0f});
                            const engine::Vector2 at = hit + back * (m_laserDist * 0.5f);
                            t.SetPosition({at.x, at.y, t.position().z});
                            CheckPodAttack(*reflection);
                        }
                        if (PlayerVisualBehaviour* visual = player->visual.get()) visual->SetSparks();
                    } else {
                        // Read before Hit, so the event goes by the immunity the player had when
                        // struck.
                        const bool immune = player->attachImmunity();
                        player->Hit(dir * 10.0f);
                        if (!immune) onBeamStrike.Invoke(this);
                    }
                }
            }
        }
        // Comes after any cut, so this beam does not reach pods behind an invincible player.
        if (player->enemyPodAttack) CheckPodAttack(*beam);
    }
}

// The ability to attack is tested first and wins over invincibility. A player who is only
// invincible causes neither a defeat nor a knock-back.
void LaserEnemyBehaviour::OnPlayerHit(PlayerBehaviour* player, bool, bool) {
    if (!player || !isEntityActive()) return;
    if (player->canAttackEnemies())
        Defeat(spawnPollen);
    else if (!player->isInvincible())
        KnockBack(player);
}

void LaserEnemyBehaviour::OnPlayerSilkHit(PlayerBehaviour* player) {
    SnapSilk(player);
}

}  // namespace Tamsel

#pragma once
// The laser enemy: circles the player with a star of beams on a slowly turning origin. Once its
// cooldown is spent and it is on the ring it sounds its charge, brakes and fires: the beams are
// drawn and swept around, and the first beam that crosses the player pushes it along the beam.
// An invincible player cuts the beam and sends a reflected one back out.

#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "world/EnemyBehaviour.h"

namespace engine {
class Material;
class MeshRenderer;
class SceneObject;
class SpriteRenderer;
}  // namespace engine

namespace Tamsel {

class LaserEnemyBehaviour : public EnemyBehaviour {
public:
    // Beams start this far from the centre.
    static constexpr float BeamStart = 2.5f;

    int spawnPollen = 50;
    engine::Ref<engine::SceneObject> laserOrigin;
    engine::Ref<engine::SpriteRenderer> chargeSprite;
    int laserCount = 6;
    float laserAngleStart = 30.0f;
    std::shared_ptr<engine::Material> laserMaterial;
    float followRange = 25.0f;
    float followSpeed = 12.0f;
    float fleeSpeed = 20.0f;
    float circleSpeed = 8.0f;
    float laserRotationSpeed = 10.0f;
    float fireCooldown = 20.0f;
    float fireDuration = 5.0f;
    bool isFiring = false;
    int moveDir = 1;
    float fireTimer = 0.0f;
    std::vector<engine::Ref<engine::MeshRenderer>> laserRenderers;
    engine::Ref<engine::MeshRenderer> reflectionLaserRenderer;
    float rotationAngle = 0.0f;
    float m_laserDist = 162.5f;

    // For monitors: a firing has begun; a beam pushed the player.
    static inline engine::Event<LaserEnemyBehaviour*> onFire;
    static inline engine::Event<LaserEnemyBehaviour*> onBeamStrike;

    // Stretches the beam's quad from the start distance out to `length` from the centre.
    void SetLaserLength(engine::SceneObject& beam, float length);
    // Every beam but the reflected one.
    void EnableLasers(bool enabled);
    // Bursts every pod under the beam's quad.
    void CheckPodAttack(const engine::MeshRenderer& beam);

    std::unique_ptr<EntityPoolBase> CreatePool(const TemplateList& templates) override;
    void InitEntity() override;
    void FixedSimulate() override;
    void OnPlayerHit(PlayerBehaviour* player, bool incrementCombo, bool on_enter) override;
    void OnPlayerSilkHit(PlayerBehaviour* player) override;

    void Awake() override;

private:
    engine::MeshRenderer* CreateBeam(const char* name, float angle);
    void BeamTest(PlayerBehaviour* player);
    void StopFiring();
};

}  // namespace Tamsel

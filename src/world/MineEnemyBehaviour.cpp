/*
 * Runs a stationary hazard on one flag, isProcessing, which entering and leaving view set and
 * clear and which gates both the colour blink in Update and the fixed step. InitEntity reads the
 * base colour from the material and derives its swapped partner, and Update alternates between the
 * two. A player touch and a silk touch both end in Explode; the player path adds knockback, a
 * fragment drop and the stage time charge around it.
 */
#include "world/MineEnemyBehaviour.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/data/Template.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "game/LevelGameMode.h"
#include "player/PlayerBehaviour.h"
#include "presentation/ParticlePool.h"
#include "presentation/SoundEffects.h"

namespace Tamsel {

ENGINE_REGISTER(MineEnemyBehaviour, EnemyBehaviour) {
    type.Field("spriteRenderer", &MineEnemyBehaviour::spriteRenderer);
    type.Field("rotationSpeed", &MineEnemyBehaviour::rotationSpeed);
    type.Field("blinkSpeed", &MineEnemyBehaviour::blinkSpeed);
    type.Field("explosionTemplate", &MineEnemyBehaviour::explosionTemplate);
    type.Field("timeCost", &MineEnemyBehaviour::timeCost);
}

namespace {
const char* const kColorParam = "_ColorParam0";
}

std::unique_ptr<EntityBehaviour::EntityPoolBase> MineEnemyBehaviour::CreatePool(
    const TemplateList& templates) {
    return MakeEntityPool<MineEnemyBehaviour>(templates);
}

void MineEnemyBehaviour::Awake() {
    EnemyBehaviour::Awake();
    // A pool left from an earlier scene has lost its members with that scene.
    if (!explosionParticlePool || !explosionParticlePool->hasTemplate()) {
        explosionParticlePool = std::make_unique<ParticlePool>();
        // The pool is static, so the explosionTemplate of whichever mine creates it serves the
        // others too.
        explosionParticlePool->Init(explosionTemplate);
    }
    // A phase between 0 and 1, added to level time, keeps mines from blinking in step.
    blinkRandomOffset = engine::Random::value();
}

void MineEnemyBehaviour::InitEntity() {
    EnemyBehaviour::InitEntity();
    // Its own copy of the material: a write to the shared one would blink every mine together.
    if (engine::SpriteRenderer* r = spriteRenderer.get()) {
        if (std::shared_ptr<engine::Material> m = r->material()) shaderParam = m->GetVector(kColorParam);
    }
    // The second blink colour is the first with x and z swapped: (1, 0.5, 0, 1) becomes (0, 0.5,
    // 1, 1).
    shaderParamInv = {shaderParam.z, shaderParam.y, shaderParam.x, shaderParam.w};
    blinkIdx = 0;
    isProcessing = false;
}

void MineEnemyBehaviour::OnEnterView() {
    EnemyBehaviour::OnEnterView();
    isProcessing = true;
}

void MineEnemyBehaviour::OnLeaveView() {
    EnemyBehaviour::OnLeaveView();
    isProcessing = false;
}

void MineEnemyBehaviour::Update() {
    if (!isProcessing) return;
    const int a = static_cast<int>(std::floor((engine::Time::levelTime() + blinkRandomOffset) * blinkSpeed));
    // The remainder of a negative number is negative in C++, so 2 is added before the second
    // modulo: -3 gives -1, then 1.
    const int idx = ((a % 2) + 2) % 2;
    // The material is written only when the phase flips, not every frame.
    if (idx == blinkIdx) return;
    blinkIdx = idx;
    if (engine::SpriteRenderer* r = spriteRenderer.get())
        if (std::shared_ptr<engine::Material> m = r->material())
            m->SetVector(kColorParam, idx ? shaderParamInv : shaderParam);
}

void MineEnemyBehaviour::FixedUpdate() {
    // Out of view it is not even removed by distance.
    if (!isProcessing) return;
    DynamicEntityBehaviour::FixedUpdate();
}

void MineEnemyBehaviour::FixedSimulate() {
    // The angle is computed from level time rather than accumulated, so mines of equal
    // rotationSpeed turn in unison; 45 degrees per second is one turn in 8 seconds.
    SetRotation(engine::Time::levelFixedTime() * rotationSpeed);
}

void MineEnemyBehaviour::Explode() {
    // Listeners and the particle effect come before DestroyEntity, while the mine is still live
    // and its position valid.
    onExplode.Invoke(this);
    if (explosionParticlePool) explosionParticlePool->Play(position());
    DestroyEntity();
    SoundEffects::PlaySound(SoundEffect::MineEnemyExplosion);
}

void MineEnemyBehaviour::OnPlayerHit(PlayerBehaviour* player, bool, bool) {
    if (!player || !isEntityActive()) return;
    KnockBack(player);
    spiceFragmentDrop.Spawn(position());
    Explode();
    if (LevelGameMode* stage = LevelGameMode::main.get())
        stage->SetLevelTimer(stage->levelTimer() - timeCost);
}

void MineEnemyBehaviour::OnPlayerSilkHit(PlayerBehaviour* player) {
    if (!isEntityActive()) return;
    SnapSilk(player);
    Explode();
}

}  // namespace Tamsel

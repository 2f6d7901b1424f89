#include "world/SceneTeleporterBehaviour.h"

#include <algorithm>

#include "data/StageProfile.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Registry.h"
#include "foundation/Layers.h"
#include "game/LevelGameMode.h"
#include "player/PlayerBehaviour.h"
#include "presentation/SoundEffects.h"
#include "presentation/SpriteCollection.h"

namespace Tamsel {

namespace {
constexpr float kEnterDelay = 1.0f;
constexpr float kColliderOffAfterCatch = 4.0f;
}  // namespace

void SceneTeleporterBehaviour::InitializeComponents() {
    ObjectBehaviour::InitializeComponents();
    gameObject().SetLayer(Layers::Object);
    // The tree build resets scales; the sprites draw at the size the circle has.
    transform().SetLocalScale({localScale().x, localScale().y, 1.0f});
    if (!growEnabled) startFullGrown = false;
    if (growEnabled && startFullGrown) {
        growProgress = 1.0f;
        isObjectFullGrown = true;
    }
    collisionRadius = triggerRadius * absoluteScale();
    colliderHandle =
        TamselNative::NativePhysics::CreateCircleCollider(this, position(), collisionRadius, Layers::Object);
    SetCollider(isObjectFullGrown);
    SetAlpha(growProgress);
}

void SceneTeleporterBehaviour::FixedSimulate() {
    colliderHandle.SetPosition(position());
    if (!isObjectFullGrown && growEnabled && isParentFullGrown()) {
        const float dt = engine::Time::fixedDeltaTime();
        if (growDelay > 0.0f) {
            growDelay -= dt;
        } else {
            growProgress = std::clamp(growProgress + dt * growSpeed, 0.0f, 1.0f);
            if (growProgress >= 1.0f) {
                growProgress = 1.0f;
                isObjectFullGrown = true;
                if (!forceColliderDisabled) SetCollider(true);
            }
        }
    }
    SetAlpha(growProgress);
}

void SceneTeleporterBehaviour::OnPlayerHit(PlayerBehaviour* player) {
    if (!player || !player->isFlying() || !player->CanEnterSceneTeleporter(this)) return;
    LevelGameMode* mode = LevelGameMode::main.get();
    if (!mode) {
        // Only a timed stage spans scenes (the tutorial has none to go to).
        if (!warnedNoStage)
            engine::Log::Warning("Scene teleporter '{}': no timed stage to carry", fullName());
        warnedNoStage = true;
        return;
    }
    playerHitVelocity = player->velocity();
    mode->levelTimerPaused = true;
    player->ApplyStasis(this, Blocking | Infinite, 0.0f, {}, {});
    StartRoutine(EnterRoutine());
    SoundEffects::PlaySound(SoundEffect::PlayerEnterTeleporter);
    StartDisableCollider(kColliderOffAfterCatch);
}

engine::Routine SceneTeleporterBehaviour::EnterRoutine() {
    co_await engine::WaitForSeconds{kEnterDelay};
    if (LevelGameMode* mode = LevelGameMode::main.get()) mode->OnEnterSceneTeleporter(this);
    playerHitVelocity = {};
}

void SceneTeleporterBehaviour::StartDisableCollider(float duration) {
    if (duration <= 0.0f) return;
    // One timer at a time: a later catch or arrival restarts the count.
    StopRoutine(disableColliderRoutine);
    disableColliderRoutine = StartRoutine(DisableColliderRoutine(duration));
}

engine::Routine SceneTeleporterBehaviour::DisableColliderRoutine(float duration) {
    SetCollider(false);
    forceColliderDisabled = true;
    co_await engine::WaitForSeconds{duration};
    forceColliderDisabled = false;
    SetCollider(isObjectFullGrown && spritesVisible());
}

void SceneTeleporterBehaviour::OnObjectVisible(bool visible) {
    SetCollider(visible && isObjectFullGrown && !forceColliderDisabled);
}

void SceneTeleporterBehaviour::SetCollider(bool on) {
    colliderOn = on;
    colliderHandle.SetEnabled(on);
}

void SceneTeleporterBehaviour::SetAlpha(float a) {
    SpriteCollection* s = sprite.get();
    if (!s) return;
    engine::Color c = s->color();
    c.a = a;
    s->SetColor(c);
}

bool SceneTeleporterBehaviour::spritesVisible() const {
    const SpriteCollection* s = sprite.get();
    return s ? s->isVisible() : isVisible();
}

ENGINE_REGISTER(SceneTeleporterBehaviour::StageSceneReference, void) {
    type.Field("stageProfile", &SceneTeleporterBehaviour::StageSceneReference::stageProfile);
    type.Field("scenePath", &SceneTeleporterBehaviour::StageSceneReference::scenePath);
}
ENGINE_REGISTER(SceneTeleporterBehaviour, ObjectBehaviour) {
    type.Field("triggerRadius", &SceneTeleporterBehaviour::triggerRadius);
    type.Field("sprite", &SceneTeleporterBehaviour::sprite);
    type.Field("target", &SceneTeleporterBehaviour::target);
    type.Field("growSpeed", &SceneTeleporterBehaviour::growSpeed);
    type.Field("growDelay", &SceneTeleporterBehaviour::growDelay);
}

}  // namespace Tamsel

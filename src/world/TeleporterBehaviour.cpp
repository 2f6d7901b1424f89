/*
 * A hit by the flying player starts a relay: stasis at this portal, a routine that fades the
 * connector for the length of the transfer, then a second stasis at the target that carries the
 * launch. OnPlayerHit starts it and TeleportRoutine finishes it frames later, so the routine looks
 * up player and target afresh after waiting. The connector is created once, stays disabled between
 * transfers and is placed anew each frame of one.
 */
#include "world/TeleporterBehaviour.h"

#include <algorithm>

#include "data/AssetList.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/Template.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "foundation/Layers.h"
#include "foundation/Mathf2.h"
#include "player/PlayerBehaviour.h"
#include "presentation/SoundEffects.h"
#include "presentation/SpriteCollection.h"

namespace Tamsel {

namespace {
// Longer than TransferDelay (2 against 1), so the player is still held when the routine hands it
// to the target.
constexpr float kCatchStasis = 2.0f;
constexpr float kArrivalStasis = 1.0f;
constexpr float kColliderOffAfterCatch = 4.0f;
// Outlasts the arrival stasis (2 against 1), which gives the launched player time to leave before
// the target can catch it.
constexpr float kTargetColliderOff = 2.0f;
}  // namespace

void TeleporterBehaviour::InitializeComponents() {
    PortalBehaviour::InitializeComponents();
    if (target && AssetList::main && AssetList::main->teleportConnectTemplate) {
        engine::SceneObject* o = engine::Instantiate(*AssetList::main->teleportConnectTemplate);
        if (engine::Renderer* r = o ? o->GetComponentInChildren<engine::Renderer>(true) : nullptr) {
            teleportConnect = engine::Ref<engine::Renderer>(r);
            r->SetEnabled(false);
        }
    }
}

void TeleporterBehaviour::OnPlayerHit(PlayerBehaviour* player) {
    const TeleporterBehaviour* to = target.get();
    // A portal aimed at itself or at a target still growing lets the player fly on.
    if (!player || !player->isFlying() || !to || to == this || !to->isFullGrown()) return;
    player->ApplyStasis(this, Blocking, kCatchStasis, {}, {});
    StartRoutine(TeleportRoutine(engine::Ref<PlayerBehaviour>(player), TransferDelay));
    SoundEffects::PlaySound(SoundEffect::PlayerEnterTeleporter);
    StartDisableCollider(kColliderOffAfterCatch);
}

engine::Routine TeleporterBehaviour::TeleportRoutine(engine::Ref<PlayerBehaviour> player, float delay) {
    if (delay > 0.0f) {
        const float length = delay;
        if (engine::Renderer* r = teleportConnect.get()) r->SetEnabled(true);
        while (delay > 0.0f) {
            delay -= engine::Time::deltaTime();
            // Alpha is the share of time left: 0.25 s into a 1 s transfer gives 0.75. The clamp
            // covers the last frame, which can overshoot below zero.
            PlaceConnector(std::max(delay, 0.0f) / length);
            co_await engine::WaitForEndOfFrame{};
        }
        if (engine::Renderer* r = teleportConnect.get()) r->SetEnabled(false);
    }
    PlayerBehaviour* p = player.get();
    TeleporterBehaviour* to = target.get();
    // Either one may have gone during the wait.
    if (!p || !to) co_return;
    to->StartDisableCollider(kTargetColliderOff);
    const engine::Vector2 launch =
        to->launchAngleIsDefault
            ? engine::Vector2{}
            : Mathf2::AngleVec(to->launchAngle * engine::Mathf::Deg2Rad) * p->stasisLaunchForce;
    p->ApplyStasis(to, Blocking, kArrivalStasis, {}, launch);
}

void TeleporterBehaviour::PlaceConnector(float alpha) {
    engine::Renderer* r = teleportConnect.get();
    const TeleporterBehaviour* to = target.get();
    if (!r || !to) return;
    if (r->sharedMaterial()) {
        const std::shared_ptr<engine::Material> m = r->material();
        engine::Color c = m->color();
        c.a = alpha;
        m->SetColor(c);
    }
    const engine::Vector2 from = position();
    const engine::Vector2 d = to->position() - from;
    engine::Transform& t = r->gameObject().transform();
    t.SetPosition({(from.x + to->position().x) * 0.5f, (from.y + to->position().y) * 0.5f, 0.0f});
    // Its up axis points at the target.
    t.SetEulerAngles({0.0f, 0.0f, -Mathf2::VectorAngleDeg(d)});
    // The connector sits at the midpoint, so a distance of 6 gives a y scale of 3, enough for a
    // mesh two units tall.
    t.SetLocalScale({1.0f, d.magnitude() * 0.5f, 1.0f});
}

ENGINE_REGISTER(TeleporterBehaviour, PortalBehaviour) {
    type.Field("target", &TeleporterBehaviour::target);
    type.Field("launchAngleIsDefault", &TeleporterBehaviour::launchAngleIsDefault);
    type.Field("launchAngle", &TeleporterBehaviour::launchAngle);
}

}  // namespace Tamsel

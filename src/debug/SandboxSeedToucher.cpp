/*
 * Each update first works out trigger contacts at the player's position, then moves the player
 * onto the first full seed not yet activated and delivers the hit. Because the move comes last,
 * triggers around that seed are looked up in the next update. inside_ carries the trigger set from
 * one update to the next, so entering and leaving come from comparing two sets.
 */
#include "debug/SandboxSeedToucher.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/reflect/Registry.h"
#include "foundation/CLog.h"
#include "foundation/Layers.h"
#include "foundation/Physics2DBuffers.h"
#include "game/GameMode.h"
#include "player/PlayerBehaviour.h"
#include "world/SeedBehaviour.h"
#include "world/TriggerBehaviour.h"

namespace Tamsel {

void SandboxSeedToucher::Update() {
    PlayerBehaviour* player = PlayerBehaviour::main.get();
    const GameMode* mode = GameMode::main.get();
    if (!player || !mode) return;
    TouchTriggers(*player);
    for (const auto& ref : mode->seeds()) {
        auto* seed = dynamic_cast<SeedBehaviour*>(ref.get());
        if (!seed || !seed->isFull || seed->activated) continue;
        player->SetPosition(seed->position());
        seed->OnPlayerHit(player);
        CLog::Log(fmt::format("touched seed '{}'", seed->gameObject().name()));
        return;  // one a frame
    }
}

void SandboxSeedToucher::TouchTriggers(PlayerBehaviour& player) {
    auto& found = Physics2DBuffers::colliderBuffer();
    const int n = engine::Physics2D::OverlapPoint(player.position(), found, 1 << Layers::Trigger);
    // The hits are copied into refs before any callback runs, so the loops below no longer depend
    // on the query buffer.
    std::vector<engine::Ref<TriggerBehaviour>> now;
    for (int i = 0; i < n; ++i)
        if (TriggerBehaviour* t = found[static_cast<size_t>(i)]->GetComponent<TriggerBehaviour>())
            now.emplace_back(t);
    // A player with a collider of its own gets the contacts from the physics step; this only
    // reports them then.
    const bool standIn = !player.GetComponent<engine::Collider2D>();
    // Left first, then entered, as contacts end before new ones begin.
    const auto previous = inside_;
    // With previous {A, B} and now {B, C}, A is left, C is entered and B hears nothing.
    for (const auto& t : previous)
        if (t && standIn && std::find(now.begin(), now.end(), t) == now.end()) t->OnPlayerExit(&player);
    for (const auto& t : now) {
        if (!t || std::find(previous.begin(), previous.end(), t) != previous.end()) continue;
        CLog::Log(fmt::format("entered trigger '{}'", t->gameObject().name()));
        if (standIn) t->OnPlayerEnter(&player);
    }
    // Stored even when the player has its own collider, so that an entry is logged once and not
    // every frame.
    inside_ = std::move(now);
}

ENGINE_REGISTER(SandboxSeedToucher, engine::Behaviour) {}

}  // namespace Tamsel

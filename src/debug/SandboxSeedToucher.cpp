#include "debug/SandboxSeedToucher.h"

#include <fmt/format.h>

#include "engine/core/SceneObject.h"
#include "engine/reflect/Registry.h"
#include "foundation/CLog.h"
#include "game/GameMode.h"
#include "player/PlayerBehaviour.h"
#include "world/SeedBehaviour.h"

namespace Tamsel {

void SandboxSeedToucher::Update() {
    PlayerBehaviour* player = PlayerBehaviour::main.get();
    const GameMode* mode = GameMode::main.get();
    if (!player || !mode) return;
    for (const auto& ref : mode->seeds()) {
        auto* seed = dynamic_cast<SeedBehaviour*>(ref.get());
        if (!seed || !seed->isFull || seed->activated) continue;
        player->SetPosition(seed->position());
        seed->OnPlayerHit(player);
        CLog::Log(fmt::format("touched seed '{}'", seed->gameObject().name()));
        return;  // one a frame
    }
}

ENGINE_REGISTER(SandboxSeedToucher, engine::Behaviour) {}

}  // namespace Tamsel

/*
 * Start marks three abilities as achieved in the current save's progress, and Update logs a line
 * when the player's state differs from the last one seen. That line names what the current anchor
 * belongs to, or the floor when the player is grounded without an anchor.
 */
#include "debug/SandboxPlayerMonitor.h"

#include <fmt/format.h>

#include <string>

#include "data/ProgressKey.h"
#include "data/SaveState.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/Registry.h"
#include "foundation/CLog.h"
#include "player/PlayerBehaviour.h"
#include "world/ObjectBehaviour.h"
#include "world/PlantSegment.h"

namespace Tamsel {

namespace {

// The switch has no default label, so a compiler that warns about unhandled enumerators can point
// out a state missing here.
const char* StateName(PlayerState s) {
    switch (s) {
        case PlayerState::Grounded:
            return "Grounded";
        case PlayerState::Flying:
            return "Flying";
        case PlayerState::Swinging:
            return "Swinging";
        case PlayerState::Bombing:
            return "Bombing";
        case PlayerState::Stasis:
            return "Stasis";
        case PlayerState::Hover:
            return "Hover";
    }
    return "?";
}

// Tries the host as a component first, then as a plant segment, which is named after the plant
// that owns it. A null host, or a segment whose owner is gone, gives an empty string.
std::string HostName(const TamselNative::ITransformable* host) {
    if (const auto* c = dynamic_cast<const engine::Component*>(host)) return c->gameObject().name();
    if (const auto* segment = dynamic_cast<const PlantSegment*>(host))
        if (const ObjectBehaviour* plant = segment->owner.get()) return plant->gameObject().name();
    return "";
}

}  // namespace

void SandboxPlayerMonitor::Start() {
    if (!unlockMoves) return;
    if (SaveState* save = SaveState::main()) {
        for (ProgressKey key : {ProgressKey::PLAYER_CAN_SILK, ProgressKey::PLAYER_CAN_HOVER,
                                ProgressKey::PLAYER_CAN_DOUBLEJUMP})
            save->progress.SetAchieved(key, true);
    }
}

void SandboxPlayerMonitor::Update() {
    const PlayerBehaviour* player = PlayerBehaviour::main.get();
    if (!player) return;
    const int s = static_cast<int>(player->state());
    // Only the states found at an update are compared, so one entered and left between two updates
    // is not logged.
    if (s == lastState) return;
    lastState = s;
    const engine::Vector2 p = player->position();
    std::string line = fmt::format("player {} at ({:.1f}, {:.1f}) after {:.2f} s", StateName(player->state()),
                                   p.x, p.y, engine::Time::time());
    if (player->currentAnchor) {
        line += fmt::format(" on {} '{}'", player->currentAnchor.isPlant ? "plant" : "rock",
                            HostName(player->anchorObject()));
    } else if (player->isGrounded()) {
        line += " on the floor";
    }
    CLog::Log(line);
}

ENGINE_REGISTER(SandboxPlayerMonitor, engine::Behaviour) {
    type.Field("unlockMoves", &SandboxPlayerMonitor::unlockMoves);
}

}  // namespace Tamsel

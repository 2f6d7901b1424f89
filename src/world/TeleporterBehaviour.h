#pragma once
// A portal paired with another in the same scene. It catches the flying player, draws a
// fading connector towards its target for a second, then moves the player into a short stasis
// at the target, from where it is launched (along the target's launch angle unless the
// target keeps the player's own launch).

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "world/PortalBehaviour.h"

namespace engine {
class Renderer;
}

namespace Tamsel {

class TeleporterBehaviour : public PortalBehaviour {
public:
    static constexpr float TransferDelay = 1.0f;

    // Authored.
    engine::Ref<TeleporterBehaviour> target;
    bool launchAngleIsDefault = true;
    float launchAngle = 0.0f;  // degrees, 0 is up

    // The connector drawn towards the target during a transfer.
    engine::Ref<engine::Renderer> teleportConnect;

    void InitializeComponents() override;
    void OnPlayerHit(PlayerBehaviour* player) override;

private:
    void PlaceConnector(float alpha);
    engine::Routine TeleportRoutine(engine::Ref<PlayerBehaviour> player, float delay);
};

}  // namespace Tamsel

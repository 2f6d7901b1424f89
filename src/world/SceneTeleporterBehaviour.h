#pragma once
// A portal into another scene of the same stage. It catches the flying player, holds it, stops
// the stage timer and a second later hands itself to the stage mode, which carries the attempt
// across and loads the target scene.

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "world/PortalBehaviour.h"

namespace Tamsel {

class StageProfile;

class SceneTeleporterBehaviour : public PortalBehaviour {
public:
    // Where a scene teleporter leads: a scene of the stage, named as in the build list.
    struct StageSceneReference {
        std::shared_ptr<StageProfile> stageProfile;
        std::string scenePath;
    };

    // Authored.
    StageSceneReference target;

    // The player's velocity when it entered; zero again once the stage mode has taken it.
    engine::Vector2 playerHitVelocity;

    void OnPlayerHit(PlayerBehaviour* player) override;

private:
    engine::Routine EnterRoutine();

    static inline bool warnedNoStage = false;
};

}  // namespace Tamsel

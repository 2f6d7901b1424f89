#pragma once
// The splash scene's one component: it starts the platform services (so remote settings are
// fetched while the splash shows), sets the screen's resolution for the title, waits a moment
// and loads the title scene (build index 1) in place of the splash.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace Tamsel {

class GameSettings;
class ServicesSettings;

class SplashBehaviour : public engine::Behaviour {
public:
    static constexpr int TitleSceneIndex = 1;

    std::shared_ptr<GameSettings> gameSettings;
    std::shared_ptr<ServicesSettings> servicesSettings;
    // Seconds of scaled time.
    float splashDelay = 2.0f;

    void Start() override;

private:
    engine::Routine SplashRoutine();
};

}  // namespace Tamsel

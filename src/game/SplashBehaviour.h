#pragma once
// The splash scene's one component: it sets the screen's resolution for the title, waits a
// moment and loads the title scene (build index 1) in place of the splash.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace Tamsel {

class GameSettings;

class SplashBehaviour : public engine::Behaviour {
public:
    static constexpr int TitleSceneIndex = 1;

    std::shared_ptr<GameSettings> gameSettings;
    // Seconds of scaled time.
    float splashDelay = 2.0f;

    void Start() override;

private:
    engine::Routine SplashRoutine();
};

}  // namespace Tamsel

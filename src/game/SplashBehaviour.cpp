/*
 * Start configures the services, applies the target DPI when game settings are assigned, and
 * starts the routine that loads the title after the delay.
 */
#include "game/SplashBehaviour.h"

#include "data/GameSettings.h"
#include "data/ServicesSettings.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/reflect/Registry.h"
#include "game/GameMode.h"

namespace Tamsel {

void SplashBehaviour::Start() {
    // Handed on even when no services settings are assigned.
    GameMode::ConfigureServices(servicesSettings.get());
    if (gameSettings) GameMode::ApplyDPI(gameSettings->targetDPI);
    StartRoutine(SplashRoutine());
}

engine::Routine SplashBehaviour::SplashRoutine() {
    // With the time scale at 0 this wait does not end.
    co_await engine::WaitForSeconds{splashDelay};
    engine::Log::Info("Splash: loading the title");
    engine::SceneManager::LoadScene(TitleSceneIndex);
}

ENGINE_REGISTER(SplashBehaviour, engine::Behaviour) {
    type.Field("gameSettings", &SplashBehaviour::gameSettings);
    type.Field("splashDelay", &SplashBehaviour::splashDelay);
    type.Field("servicesSettings", &SplashBehaviour::servicesSettings);
}

}  // namespace Tamsel

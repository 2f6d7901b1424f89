/*
 * Runs a one-way shutdown: Close sets isClosing, which nothing here clears, and hands over to a
 * routine that fades, waits, logs and asks the application to quit.
 */
#include "ui/UpdateWarningMenu.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/reflect/Registry.h"
#include "presentation/OverlayControl.h"

namespace Tamsel {

ENGINE_REGISTER(UpdateWarningMenu, NavigatedMenuBehaviour) {
    type.Field("isClosing", &UpdateWarningMenu::isClosing);
}

void UpdateWarningMenu::Close() {
    if (isClosing) return;
    isClosing = true;
    StartRoutine(CloseRoutine());
}

engine::Routine UpdateWarningMenu::CloseRoutine() {
    // The fade is given 1 s of the 1.5 s wait; with no overlay the wait and the quit still follow.
    if (OverlayControl* overlay = OverlayControl::main.get()) overlay->FadeOut(FadeDuration);
    // Real time: with the game paused a scaled wait would never end.
    co_await engine::WaitForSecondsRealtime{QuitDelay};
    engine::Log::Info("Quitting: this version of the game is out of date");
    if (engine::Application* app = engine::Application::current()) app->Quit();
}

}  // namespace Tamsel

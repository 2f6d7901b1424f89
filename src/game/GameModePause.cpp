// GameMode: the game pause with its reaction to the application being suspended, and power
// saving.

#include "data/GameSettings.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/GameMode.h"
#include "presentation/CameraBehaviour.h"
#include "ui/HudComponent.h"
#include "ui/UIBehaviour.h"

namespace Tamsel {

// ---------------------------------------------------------------------------------------------
// Pause

void GameMode::SetGamePaused(bool paused) {
    // Repeated calls change nothing, so time scale and blur are touched only on a real change.
    if (paused == gamePausedValue) return;
    if (!paused) {
        ResumeGame();
        return;
    }
    gamePausedValue = true;
    // Besides stopping scaled time, a zero scale lets UpdateConservationMode count idle time.
    engine::Time::SetTimeScale(0.0f);
    if (CameraBehaviour* camera = CameraBehaviour::main.get()) camera->SetRenderBlurBackground(true);
}

void GameMode::ResumeGame() {
    gamePausedValue = false;
    // Goes to 1 and not to the scale in force before the pause; a slow-motion value would be lost
    // here.
    engine::Time::SetTimeScale(1.0f);
    if (CameraBehaviour* camera = CameraBehaviour::main.get()) camera->SetRenderBlurBackground(false);
}

void GameMode::OnApplicationPause(bool paused) {
    // Only the suspension opens the menu: reacting to the resume as well could turn a
    // suppressed pause into a pause menu when the application comes back.
    if (!paused) return;
    // With the game already paused the HUD is not asked a second time.
    if (gamePauseDisableOverrideValue || !isGamePauseAtApplicationPause() || gamePausedValue) return;
    UIBehaviour* ui = UIBehaviour::main.get();
    if (!ui) return;
    if (HudComponent* hud = ui->hud.get()) hud->OnGamePause();
}

void GameMode::EnableOverrideGamePauseDisable(float duration) {
    // The earlier routine must go first, or its end would cut the new window short: 5 s requested
    // at 0 s and again at 3 s would end at 5 s, not 8 s. A duration of zero or less just cancels
    // the suppression.
    if (gamePauseDisableRoutine.running()) StopRoutine(gamePauseDisableRoutine);
    gamePauseDisableRoutine = engine::RoutineHandle();
    gamePauseDisableOverrideValue = false;
    if (duration > 0.0f) gamePauseDisableRoutine = StartRoutine(GamePauseDisableRoutine(duration));
}

engine::Routine GameMode::GamePauseDisableRoutine(float duration) {
    gamePauseDisableOverrideValue = true;
    co_await engine::WaitForSeconds{duration};
    gamePauseDisableOverrideValue = false;
    gamePauseDisableRoutine = engine::RoutineHandle();
}

// ---------------------------------------------------------------------------------------------
// Power saving

void GameMode::UpdateConservationMode() {
    screenTouchActiveValue = engine::Input::GetMouseButton(0);
    if (conservationModeActiveValue) {
        // With the always-on flag, running game time is normal and only a touch wakes the game.
        // Without it, the first frame in which game time moves, such as after a resume, ends the
        // mode too.
        if (conservationModeAlwaysEnabled) {
            if (screenTouchActiveValue) EndConservationMode();
        } else if (engine::Time::deltaTime() > engine::Mathf::Epsilon || screenTouchActiveValue) {
            EndConservationMode();
        }
        return;
    }
    if (screenTouchActiveValue) {
        conservationModeTimerValue = 0.0f;
        return;
    }
    // Outside these two cases the timer holds its value; only a touch or the end of the mode
    // resets it.
    if (conservationModeAlwaysEnabled || engine::Time::timeScale() < engine::Mathf::Epsilon) {
        // Unscaled, because the scaled delta is 0 during a pause and the timer would never
        // advance.
        conservationModeTimerValue += engine::Time::unscaledDeltaTime();
        if (conservationModeTimerValue >=
            static_cast<float>(GameSettings::main->conservationModeDelay.totalSeconds()))
            StartConservationMode();
    }
}

void GameMode::StartConservationMode() {
    conservationModeActiveValue = true;
    if (GameSettings::main) engine::Time::SetTargetFrameRate(GameSettings::main->conservationFrameRate);
}

void GameMode::EndConservationMode() {
    // The timer is still at or above the delay when the mode ends. Left there, the next idle
    // update could start the mode again at once.
    conservationModeTimerValue = 0.0f;
    conservationModeActiveValue = false;
    if (GameSettings::main) engine::Time::SetTargetFrameRate(GameSettings::main->targetFrameRate);
}

}  // namespace Tamsel

/*
 * Runs one permission request from start to end: OnEnable freezes time and starts
 * PermissionRoutine, which polls InputStream and leaves through Finish. The routine waits in real
 * time because the time scale is 0 meanwhile.
 */
#include "ui/CameraRequestMenu.h"

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/TextBase.h"
#include "game/GameMode.h"
#include "presentation/InputStream.h"

namespace Tamsel {

ENGINE_REGISTER(CameraRequestMenu, NavigatedMenuBehaviour) {
    type.Field("animator", &CameraRequestMenu::animator);
    type.Field("boardObject", &CameraRequestMenu::boardObject);
    type.Field("reasonText", &CameraRequestMenu::reasonText);
    type.Method("OnOpenSettings", &CameraRequestMenu::OnOpenSettings);
}

void CameraRequestMenu::OnEnable() {
    NavigatedMenuBehaviour::OnEnable();
    // Only the first enable counts; a later one neither freezes the game again nor starts a second
    // routine.
    if (started_) return;
    started_ = true;
    engine::Time::SetTimeScale(0.0f);
    if (engine::SceneObject* board = boardObject.get()) board->SetActive(false);
    StartRoutine(PermissionRoutine());
}

void CameraRequestMenu::Close() {
    // Repeated calls trigger or destroy only once, but each of them puts the time scale back.
    if (!closed_) {
        closed_ = true;
        engine::Animator* a = animator.get();
        // The closing trigger needs an active animator that has the parameter; otherwise the
        // object is destroyed directly.
        if (a && a->isActiveAndEnabled() && a->HasParameter(CloseTrigger))
            a->SetTrigger(CloseTrigger);
        else
            engine::Object::Destroy(&gameObject());
    }
    engine::Time::SetTimeScale(1.0f);
}

void CameraRequestMenu::OnOpenSettings() {
    InputStream::OpenSettingsMenu();
}

void CameraRequestMenu::ShowBoard() {
    if (engine::SceneObject* board = boardObject.get()) board->SetActive(true);
    if (engine::TextBase* text = reasonText.get()) {
        const std::string reason = InputStream::permissionReason();
        text->SetText(reason.empty() ? "Asking for the camera..." : reason);
    }
}

void CameraRequestMenu::Finish() {
    Close();
    if (InputStream* feed = InputStream::main.get()) feed->Play();
}

engine::Routine CameraRequestMenu::PermissionRoutine() {
    if (InputStream::hasPermission()) {
        Finish();
        co_return;
    }
    // Asking may send the game to the background; that must not open the pause menu.
    if (GameMode* mode = GameMode::main.get()) mode->EnableOverrideGamePauseDisable(PauseSuppression);
    InputStream::RequestPermission();
    // Checks up to three times, one second apart, and stops early once permission is there, so a
    // quick answer never brings up the board.
    for (int i = 0; i < FirstChecks && !InputStream::hasPermission(); ++i)
        co_await engine::WaitForSecondsRealtime{1.0f};
    while (!InputStream::hasPermission()) {
        // Called again on each pass, so the board follows a reason that changes while it waits.
        ShowBoard();
        co_await engine::WaitForSecondsRealtime{BoardCheckInterval};
    }
    Finish();
}

}  // namespace Tamsel

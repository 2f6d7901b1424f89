#pragma once
// The camera permission panel a scene places (the title's request step). It freezes the game,
// asks for the camera and waits a few seconds for the answer; without one it shows its board
// (why the camera cannot be used, and a button that asks again) and checks every 0.2 s. Once
// the camera may be used it closes, puts the time scale back to 1 and starts the feed.

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "ui/NavigatedMenuBehaviour.h"

namespace engine {
class Animator;
class SceneObject;
class TextBase;
}  // namespace engine

namespace Tamsel {

class CameraRequestMenu : public NavigatedMenuBehaviour {
public:
    static constexpr float PauseSuppression = 8.0f;
    static constexpr int FirstChecks = 3;
    static constexpr float BoardCheckInterval = 0.2f;

    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::SceneObject> boardObject;
    // On the board: why the camera cannot be used (the device and the system's words).
    engine::Ref<engine::TextBase> reasonText;

    void Close() override;
    void SetAroundStatus(bool /*a_open*/) override {}
    // The board's button: the desktop has no settings page, so this asks again.
    void OnOpenSettings();

    void OnEnable() override;

private:
    engine::Routine PermissionRoutine();
    void Finish();
    void ShowBoard();

    bool started_ = false;
    bool closed_ = false;
};

}  // namespace Tamsel

#pragma once
// The root canvas of the old garden scene: it opens the stage-start panels and enters or
// cancels the chosen stage.

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "ui/UIBehaviour.h"

namespace Tamsel {

class MenuUIBehaviour : public UIBehaviour {
public:
    static inline engine::Ref<MenuUIBehaviour> main;

    float enterStageFadeDuration = 1.0f;  // seconds of real time
    engine::Ref<engine::SceneObject> simpleStartMenu;
    engine::Ref<engine::SceneObject> abilitySelectMenu;
    engine::Ref<engine::SceneObject> textParent;

    void OpenStageMenu();
    void OnEnterStage();
    void OnCancelStage();
    void EnableStaticText(bool enabled);

    void Awake() override;

private:
    engine::Routine EnterStageRoutine();
};

}  // namespace Tamsel

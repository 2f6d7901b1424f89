#pragma once
// The stage scenes' root canvas: it also takes a finished stage from the game mode. Until
// the result screen exists a finished stage ends the HUD's menu at once, hides the HUD, opens
// the result panel when the scene has one and logs the result with its rewards.

#include "engine/core/Object.h"
#include "ui/UIBehaviour.h"

namespace engine {
class Animator;
}

namespace Tamsel {

struct StageResult;

class LevelUIBehaviour : public UIBehaviour {
public:
    static inline engine::Ref<LevelUIBehaviour> main;

    engine::Ref<engine::SceneObject> resultMenu;
    engine::Ref<engine::Animator> timebarAnimator;

    void OnGameVictory(const StageResult& result);
    void OnGameOver(const StageResult& result);
    void OnTutorialVictory();

    void Awake() override;

private:
    void EndStage(const char* what, const StageResult* result);
};

}  // namespace Tamsel

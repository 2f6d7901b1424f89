#pragma once
// The stage scenes' root canvas: it also takes a finished stage from the game mode. A
// finished stage ends the HUD's menu at once, hides the HUD, logs the result with its rewards
// and hands it to the result screen, which it opens. The screen is the resultMenu panel, or
// one made under this canvas from resultMenuTemplate at creation.

#include <memory>

#include "engine/core/Object.h"
#include "ui/UIBehaviour.h"

namespace engine {
class Animator;
class Template;
}  // namespace engine

namespace Tamsel {

struct StageResult;

class LevelUIBehaviour : public UIBehaviour {
public:
    static inline engine::Ref<LevelUIBehaviour> main;

    engine::Ref<engine::SceneObject> resultMenu;
    std::shared_ptr<engine::Template> resultMenuTemplate;
    engine::Ref<engine::Animator> timebarAnimator;

    void OnGameVictory(const StageResult& result);
    void OnGameOver(const StageResult& result);
    void OnTutorialVictory();

    void Awake() override;

private:
    void EndStage(const char* what, const StageResult* result, bool tutorial);
};

}  // namespace Tamsel
